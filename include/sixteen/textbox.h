// Text boxes: one-line fields with the keyboard focus, Backspace and Tab.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sixteen/directory.h"

namespace sixteen {

inline constexpr int TEXT_BOX_MAX_TEXT = TEXT_BOX_TEXT_SIZE - 1;
// Extended: the changes a box keeps for undo; the oldest goes first.
inline constexpr std::size_t TEXT_BOX_UNDO_STEPS = 100;

// Width or height 0 asks for the automatic size; returns the size the box
// was given, {0, 0} when it was refused.
Size CreateTextBox(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view text,
                   WidgetId id);
// One typed character for the focused box. A key that changes its text
// posts Changed, Enter posts Entered, each with the text's new length.
void TextBoxKey(std::string_view key);

// Gives the text box with this id the keyboard focus, redrawing both boxes
// as Tab does; an id that names no text box, or a hidden one, is reported
// and changes nothing. FocusedWidget (sixteen/widgets.h) names the widget that has it.
void SetFocus(WidgetId id);

}  // namespace sixteen
