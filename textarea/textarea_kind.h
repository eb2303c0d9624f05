// What the text area's own files, the kinds table and the tests use. Not
// installed.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "core/kinds.h"
#include "core/text_editing.h"
#include "scrollbar/scrollbar_kind.h"
#include "sixteen/textarea.h"
#include "textarea/line_store_internal.h"

namespace sixteen {

// One change of an area's text, as undo takes it back and redo makes it
// again: at a place, the text taken out and the text put in.
struct TextAreaChange {
  int line = 0;          // where it began
  int column = 0;
  std::string removed;   // lines joined with "\n"
  std::string inserted;
  int caretLine = 0;     // where the caret stood before it, where undo puts it back
  int caretColumn = 0;
  uint8_t run = 0;       // typing or erasing, which the next key of the same may join; 0 neither
};

struct TextAreaRecord {
  Rect rect;               // the field, bevel included
  bool wrap = false;       // long lines wrap at the field's width rather than scroll sideways
  LineStore lines;         // the text, one string a line, without line ends
  int caretLine = 0;       // the caret's line
  int caretColumn = 0;     // characters of its line before the caret
  int goalColumn = 0;      // the column Up and Down aim for, kept across shorter lines
  int anchorLine = 0;      // where the selection began, the caret's place when none
  int anchorColumn = 0;
  int top = 0;             // the line in the first row shown
  int topSegment = 0;      // wrapping: rows of the top line scrolled out above
  int left = 0;            // not wrapping: columns scrolled out on the left
  bool caretDrawn = false; // the caret was drawn with the last drawing
  bool focusShown = false; // Extended: the focus mark is on
  ScrollBarRecord bar;     // kept while the lines do not fit
  std::deque<TextAreaChange> changes;  // undo's history, oldest first, which goes first when full
  std::size_t done = 0;    // changes made; those after them are redo's
  bool runOpen = false;    // the last change may take the next key of its run
};

// The text-area table, slots 1 .. 30; slot 0 is the empty record.
TextAreaRecord& TextAreaAt(int16_t slot);

extern const KindOperations TEXT_AREA_KIND;

// Rows and columns of characters the field shows whole.
int TextAreaRows(const TextAreaRecord& area);
int TextAreaColumns(const TextAreaRecord& area);
// Whether the scroll bar is there: the lines do not fit.
bool TextAreaHasBar(const TextAreaRecord& area);
// The characters between the selection's anchor and the caret, lines
// joined with "\n"; empty when nothing is selected.
std::string SelectedText(const TextAreaRecord& area);

}  // namespace sixteen
