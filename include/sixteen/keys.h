// Keys by name: the names scripts, recordings, menu shortcuts and the
// program's own key events use ("Enter", "F5", "Ctrl+S", "Alt+F", "a"),
// each with the PC keyboard's code for it (a character, or code 0 and the
// scan code) and the number a key event carries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sixteen {

// The PC code of a key name, in any letter case: Space, Enter, Esc, Tab,
// Backspace, the arrows, Home, End, PageUp, PageDown, Insert, Delete, F1
// to F12, Shift+Tab, Ctrl with a letter, Alt with a letter or a digit,
// Shift, Ctrl or Alt with F1 to F10, Ctrl with the arrows, Home, End,
// PageUp and PageDown, Alt+F4; or a single character. False for anything
// else.
bool KeyCode(std::string_view name, std::string& code);
// The other way: the name of the key with this code (a printable
// character stands for itself); empty for a code no name gives.
std::string KeyName(std::string_view code);

// The number of a key in an event: its character, 1 to 255, or
// EXTENDED_KEY_BASE plus the scan code of an extended key; 0 for no key.
inline constexpr int16_t EXTENDED_KEY_BASE = 256;
int16_t KeyNumber(std::string_view code);
// The PC code of a key number; empty for 0 or a number no key has.
std::string KeyOfNumber(int16_t number);

}  // namespace sixteen
