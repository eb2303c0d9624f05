// Text boxes: one-line fields with the keyboard focus, Backspace and Tab.
#pragma once

#include <cstdint>
#include <string_view>

#include "sixteen/directory.h"

namespace sixteen {

inline constexpr int TEXT_BOX_MAX_TEXT = TEXT_BOX_TEXT_SIZE - 1;

// Width or height 0 asks for the automatic size; returns the size the box
// was given, {0, 0} when it was refused.
Size CreateTextBox(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view text,
                   WidgetId id);
// One typed character for the focused box. A key that changes its text
// posts Changed, Enter posts Entered, each with the text's new length.
void TextBoxKey(std::string_view key);

// Gives the text box with this id the keyboard focus, redrawing both boxes
// as Tab does; an id that names no text box is reported and changes
// nothing.
void SetFocus(WidgetId id);
// The id of the text box that has the focus, 0 when none has it.
WidgetId FocusedWidget();

// Under Extended, the event loop's call once a pass: the focused box's
// caret turns on or off with the machine's clock. Nothing under Classic.
void BlinkCaret();

}  // namespace sixteen
