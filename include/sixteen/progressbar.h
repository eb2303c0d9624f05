// Progress bars: a sunken track filled in proportion to a value, with an
// optional percentage caption. Presses do not reach them.
#pragma once

#include <cstdint>

#include "sixteen/directory.h"

namespace sixteen {

// A bar at the minimum, filled from its left end (a bar wider than high)
// or from its bottom (one higher than wide); its value is set with
// SetWidgetState, held within minimum .. maximum. Nothing is created for
// minimum >= maximum or a bar too small for its bevel ({0, 0} comes back
// then, else the given size), and both are reported.
Size CreateProgressBar(int16_t x, int16_t y, int16_t width, int16_t height, int16_t minimum,
                       int16_t maximum, WidgetId id);
// Shows or hides the centred percentage caption ("0%" .. "100%") of the
// bar; off at creation.
void ShowProgressPercent(WidgetId id, bool shown);

}  // namespace sixteen
