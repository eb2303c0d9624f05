// Message boxes: a question on a framed box centred on the screen, which
// keeps control until one of its buttons is pressed.
#pragma once

#include <cstdint>
#include <string_view>

namespace sixteen {

// Buttons a box shows, lines of text, and characters a line holds.
inline constexpr int MESSAGE_BUTTON_CAPACITY = 6;
inline constexpr int MESSAGE_LINE_CAPACITY = 24;
inline constexpr int MESSAGE_LINE_CHARACTERS = 60;

// Shows the title, the text wrapped at its blanks (a line feed breaks a
// line too) and a row of push buttons, their captions separated by "|"
// ("OK" when empty), and returns the index of the button pressed: a press
// released over it, Enter for the first, Esc for the last. Without a mouse
// Enter presses the button under the pointer, or the first. A host that
// closes meanwhile answers as Esc. The screen beneath is put back exactly;
// no widget gets a press while the box is up.
int16_t MessageBox(std::string_view title, std::string_view text, std::string_view buttons);

}  // namespace sixteen
