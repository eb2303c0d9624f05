// What the text box and the text area edit alike: the word a double press
// selects and how a second press is told from a new one. Not installed.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/pointer_access.h"
#include "sixteen/machine.h"
#include "sixteen/directory.h"

namespace sixteen {

// A second press this soon on the same character edge selects a word.
inline constexpr double DOUBLE_PRESS_SECONDS = 0.5;

// The runs a change may belong to, so that undo takes back a run of
// typed characters or of erasures at once; 0 is neither.
inline constexpr uint8_t TYPING_RUN = 1;
inline constexpr uint8_t ERASING_RUN = 2;

// Control characters the text widgets take under their letters.
inline constexpr unsigned char CTRL_A = 1;
inline constexpr unsigned char CTRL_C = 3;
inline constexpr unsigned char CTRL_X = 24;
inline constexpr unsigned char CTRL_Y = 25;
inline constexpr unsigned char CTRL_Z = 26;

// The kinds of character a double press selects a run of: blanks, the
// characters of words (letters beyond ASCII among them), and the rest.
inline int WordCharacterClass(unsigned char c) {
  if (c == ' ' || c == '\t') return 0;
  if (std::isalnum(c) != 0 || c == '_' || c >= 128) return 1;
  return 2;
}

// The run of one class of characters at a place of a line, [first, end);
// at the line's end, the run before it. An empty line has none.
struct WordRun {
  std::size_t first = 0;
  std::size_t end = 0;
};
inline WordRun WordAt(std::string_view text, std::size_t place) {
  if (text.empty()) return {};
  const std::size_t at = std::min(place, text.size() - 1);
  const int kind = WordCharacterClass(static_cast<unsigned char>(text[at]));
  WordRun run{at, at + 1};
  while (run.first > 0 && WordCharacterClass(static_cast<unsigned char>(text[run.first - 1])) == kind) --run.first;
  while (run.end < text.size() && WordCharacterClass(static_cast<unsigned char>(text[run.end])) == kind) ++run.end;
  return run;
}

// The last press on a text widget, so that the next can be told a second
// one: the same widget, the same place, soon enough.
struct LastPress {
  WidgetId id = 0;   // 0 when the next press cannot be a second one
  double time = 0;   // when, time of day
  int line = 0;      // the character edge it put the caret at
  int column = 0;
};
inline bool SecondPress(LastPress& last, WidgetId id, int line, int column) {
  const bool second = id == last.id && line == last.line && column == last.column &&
                      SecondsSince(last.time) <= DOUBLE_PRESS_SECONDS;
  // A third press starts over.
  last = {second ? WidgetId{0} : id, CurrentMachine().TimeOfDay(), line, column};
  return second;
}

}  // namespace sixteen
