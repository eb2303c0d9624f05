// Scroll bars: bars that carry a value between a minimum and a maximum,
// with arrow buttons, a thumb and a linked caption.
#pragma once

#include <cstdint>
#include <string_view>

#include "sixteen/directory.h"

namespace sixteen {

// Nothing is created for minimum >= maximum or a square bar ({0, 0} comes
// back then, else the given size); both are reported, and so is a bar too
// short for its two arrows, which is still created. A value outside the
// range is stored as the nearer limit and a step below 1 as 1.
Size CreateScrollBar(int16_t x, int16_t y, int16_t width, int16_t height, int16_t minimum,
                     int16_t maximum, int16_t step, int16_t value, WidgetId linkId,
                     std::string_view captionFormat, WidgetId id);

// The mouse wheel over an enabled bar steps it as its arrows do, one step
// per notch, towards its end for notches towards the user, posting Changed
// for each step; the turn counts as activated, as a click on an arrow does.

}  // namespace sixteen
