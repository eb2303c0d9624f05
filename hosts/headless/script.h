// Scripts for the headless host: the commands a script file holds, read
// and parsed a line at a time into the steps the host plays one after
// another, so that a script takes the same memory however long it is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/outside_files.h"

namespace sixteen {

enum class ScriptOp : uint8_t {
  Move,   // the mouse moves to (x, y)
  Down,   // a button goes down
  Up,     // a button comes up
  Key,    // one key is typed
  Type,   // each character of a text is typed as one key
  Wait,   // nothing happens for ms of virtual time
  Wheel,  // the mouse wheel turns notches at (x, y)
  Shot,   // a screenshot is written to file
  State,  // the state dump is written to file
  Quit,   // the script ends here
  // The steps that name a widget, which the host finds when it plays them.
  ToWidget,     // the mouse moves to widget id's centre unless it is on the widget already
  ToCentre,     // the mouse moves to widget id's centre
  FocusWidget,  // the mouse moves to text box id's centre unless the box has the focus
  MoveBy,       // the mouse moves by (x, y) from where the step before put it
  CheckFocus,   // text box id must have the focus now
  WheelWidget,  // the mouse wheel turns notches over widget id's centre
  Close,        // the user asks to close, as with the window's button
};

inline constexpr uint8_t LEFT_BUTTON = 1;
inline constexpr uint8_t RIGHT_BUTTON = 2;
// The longest wait a script may ask for: one day.
inline constexpr int MAX_WAIT_MS = 86'400'000;
// The most steps one line makes: `type-into` moves onto the box, presses
// and releases, checks the focus and types.
inline constexpr std::size_t LINE_STEPS = 5;

// One step. What a step says in words (a key's name, the text to type, a
// file name) stays in the text of its line, which the script holds while
// the line's steps are played.
struct ScriptStep {
  ScriptOp op = ScriptOp::Quit;
  uint8_t button = LEFT_BUTTON;  // Down, Up: the button's bit
  bool ofWidget = false;         // Down, Up: the press of a widget step, left out when it needs none
  int16_t id = 0;                // the widget steps: the widget named
  int16_t x = 0;                 // Move: surface pixels; MoveBy: the distance
  int16_t y = 0;
  int16_t notches = 0;           // Wheel: towards the user when positive
  uint32_t ms = 0;               // Wait
  uint32_t line = 0;             // the line it came from, from 1
  uint32_t start = 0;            // where the step's words begin in the line
  uint32_t size = 0;             // their length; 0 for steps without words
};

// A script being played: the text it was given whole, or the file it is
// read from a piece at a time, and the steps of the line it has reached.
struct Script {
  std::string name;                        // the file name, for messages
  OutsideFile file;                        // read from when open
  std::string pieces;                      // the text, or what was read of the file and not yet taken
  std::size_t taken = 0;                   // of pieces, the bytes taken as lines
  bool lastPiece = true;                   // pieces holds the rest of the text: no file to read on
  uint32_t lineNumber = 0;                 // of the line last taken
  std::string line;                        // the line whose steps are played
  std::array<ScriptStep, LINE_STEPS> steps{};
  std::size_t stepCount = 0;               // steps of the line
  std::size_t nextStep = 0;                // the one played next
  std::string fault;                       // "run.txt:7: ..." once play met a line it cannot read
};

// Checks the whole text, then makes the script play it from its start; on
// a malformed line, false and a message such as
// "run.txt:7: unknown command 'foo'".
bool ParseScript(std::string text, std::string_view name, Script& script, std::string& error);
// The same for a script file of at most SCRIPT_FILE_LIMIT bytes, read once
// to check it and then again a piece at a time as it is played; a file
// that cannot be read gives "run.txt: " and the reason.
bool LoadScript(const std::string& path, Script& script, std::string& error);

// The step to play next, reading on to the next line with steps when the
// line's are played; null at the end of the script, and when a line
// cannot be read (a file changed since it was checked), with the message
// in script.fault. The step and its words stay until StepPlayed.
const ScriptStep* CurrentStep(Script& script);
void StepPlayed(Script& script);

// The words of a step: the key's name of Key, the text between the quotes
// of Type (as written, with its backslashes), the file of Shot and State.
std::string_view StepWords(const Script& script, const ScriptStep& step);
// The line a step came from.
int StepLine(const Script& script, const ScriptStep& step);
// The characters a Type step types, with \" and \\ read as one character.
std::string TypedText(std::string_view words);
// The typed character at `at` in a Type step's words, moving `at` past it;
// at the end of the words, false.
bool NextTyped(std::string_view words, std::size_t& at, char& typed);


}  // namespace sixteen
