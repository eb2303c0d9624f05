// What the text box's own file, the kinds table, the state dump and the
// tests use: the record, the press, the focused row and passing the focus
// on. Not installed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "core/kinds.h"
#include "sixteen/textbox.h"

namespace sixteen {

// Extended: one change of a box's text, as undo takes it back and redo
// makes it again.
struct TextBoxChange {
  int16_t at = 0;        // characters before it
  std::string removed;   // the text taken out
  std::string inserted;  // the text put in
  int16_t caret = 0;     // where the caret stood before it, where undo puts it back
  uint8_t run = 0;       // typing or erasing, which the next key of the same may join; 0 neither
};

struct TextBoxRecord {
  Rect rect;                                  // the box, border included
  char focusMark = 0;                         // 1 while focused, else 0
  std::array<char, TEXT_BOX_TEXT_SIZE> text;  // text, end mark, blanks
  int16_t caret = 0;                          // Extended: characters before the caret
  int16_t scroll = 0;                         // Extended: characters scrolled out on the left
  int16_t anchor = 0;                         // Extended: where the selection began, the caret when none
  std::deque<TextBoxChange> changes;          // Extended: undo's history, oldest first
  std::size_t done = 0;                       // Extended: changes made; those after them are redo's
  bool runOpen = false;                       // Extended: the last change may take the next key of its run
};

// Extended: the characters between the anchor and the caret.
std::string SelectedBoxText(const TextBoxRecord& box);

// The text-box table, slots 1 .. 30; slot 0 is the empty record.
TextBoxRecord& TextBoxAt(int16_t slot);

extern const KindOperations TEXT_BOX_KIND;

// Gives the focus to the text box with this id.
void ClickTextBox(WidgetId id);
// The row of the focused text box, 0 when none has the focus.
int16_t FocusedTextBoxRow();
// Passes the focus on from the box in this row as Tab does. With
// outlineLeaving false the leaving box loses its focus without the colour-14
// outline (it is being erased); a lone box then keeps no focus at all.
void PassFocusOn(int16_t row, bool outlineLeaving);

// Extended: the caret blinks at this pace, on for half of it and off for
// the other half, starting on at every edit or caret move.
inline constexpr double CARET_BLINK_SECONDS = 1.0;

}  // namespace sixteen
