// What the text box's own file, the dispatcher, removal and the tests use:
// the press, the focused row and passing the focus on. Not installed.
#pragma once

#include <cstdint>

#include "textbox/textbox.h"

namespace sixteen {

// Gives the focus to the text box with this id.
void ClickTextBox(WidgetId id);
// The row of the focused text box, 0 when none has the focus.
int16_t FocusedTextBoxRow();
// Passes the focus on from the box in this row as Tab does. With
// outlineLeaving false the leaving box loses its focus without the colour-14
// outline (it is being erased); a lone box then keeps no focus at all.
void PassFocusOn(int16_t row, bool outlineLeaving);

}  // namespace sixteen
