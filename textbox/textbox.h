// Text boxes: one-line fields with the keyboard focus, Backspace and Tab.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/directory.h"

namespace sixteen {

inline constexpr int TEXT_BOX_MAX_TEXT = TEXT_BOX_TEXT_SIZE - 1;

// Width or height 0 asks for the automatic size; returns the size the box
// was given, {0, 0} when it was refused.
Size CreateTextBox(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view text,
                   WidgetId id);
// Gives the focus to the text box with this id.
void ClickTextBox(WidgetId id);
// One typed character for the focused box.
void TextBoxKey(std::string_view key);
// The row of the focused text box, 0 when none has the focus.
int16_t FocusedTextBoxRow();
// Passes the focus on from the box in this row as Tab does. With
// outlineLeaving false the leaving box loses its focus without the colour-14
// outline (it is being erased); a lone box then keeps no focus at all.
void PassFocusOn(int16_t row, bool outlineLeaving);

}  // namespace sixteen
