// Text areas: sunken fields of many lines with a caret, a vertical scroll
// bar inside the right edge when the lines do not fit, and long lines that
// either scroll sideways or wrap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sixteen/directory.h"

namespace sixteen {

// Changes an area keeps for undo, the oldest going first.
inline constexpr std::size_t TEXT_AREA_UNDO_STEPS = 1000;

// The text's lines are split at each "\n"; wrap chooses wrapping long
// lines at the field's width over scrolling them sideways. Nothing is
// created, and it is reported, when the area has no room for one row
// beside a scroll bar ({0, 0} comes back then, else the given size).
//
// The area hears the keys once a press or (under Extended) the focus has
// given them to it: the arrows, Home and End, Ctrl+Home and Ctrl+End,
// PageUp and PageDown move the caret, Enter breaks the line, Backspace and
// Delete join lines at their ends, and printable characters are typed at
// the caret; each change posts Changed with the number of lines (at most
// 32767). A press puts the caret at the nearest character, a drag selects
// from there to the pointer, a second press soon after on the same place
// selects a word and Ctrl+A everything; typing replaces the selection and
// Backspace or Delete removes it. Ctrl+Z and Ctrl+Y undo and redo, a run
// of typing or of erasing at once. The wheel scrolls three lines a notch. SetWidgetText and GetWidgetText set and
// read the text whole, its lines joined with "\n".
Size CreateTextArea(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view text,
                    bool wrap, WidgetId id);

}  // namespace sixteen
