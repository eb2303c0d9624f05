// Scripts for the headless host: the commands a script file holds, parsed
// into the steps the host plays one after another.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sixteen {

enum class ScriptOp {
  Move,   // the mouse moves to (x, y)
  Down,   // a button goes down
  Up,     // a button comes up
  Key,    // one key is typed
  Wait,   // nothing happens for ms of virtual time
  Shot,   // a screenshot is written to file
  State,  // the state dump is written to file
  Quit,   // the script ends here
};

inline constexpr int16_t LEFT_BUTTON = 1;
inline constexpr int16_t RIGHT_BUTTON = 2;
// The longest wait a script may ask for: one day.
inline constexpr int MAX_WAIT_MS = 86'400'000;

struct ScriptStep {
  ScriptOp op = ScriptOp::Quit;
  int line = 0;                   // line of the script it came from
  int16_t x = 0;                  // Move: surface pixels
  int16_t y = 0;
  int16_t button = LEFT_BUTTON;   // Down, Up: the button's bit
  std::string key;                // Key: one character, or code 0 and the scan code
  int ms = 0;                     // Wait
  std::string file;               // Shot, State
};

// `click` becomes a move, a down and an up; `type` one key per character.
struct Script {
  std::string name;  // the file name, for messages
  std::vector<ScriptStep> steps;
};

// Parses script text; on a malformed line, false and a message such as
// "run.txt:7: unknown command 'foo'".
bool ParseScript(std::string_view text, std::string_view name, Script& script,
                 std::string& error);
// Reads and parses a script file.
bool LoadScript(const std::string& path, Script& script, std::string& error);

// The PC code of a key name (Enter, Esc, Tab, Backspace, the arrows, Home,
// End, PageUp, PageDown, Insert, Delete, F1 to F12, in any letter case) or
// of a single character; false for anything else.
bool KeyCode(std::string_view name, std::string& code);

}  // namespace sixteen
