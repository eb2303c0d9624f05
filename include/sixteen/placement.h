// Rows and columns of widgets a gap apart: each widget is created where the
// placement stands, and the size its creation returns moves the placement
// on, so a form needs no hand-added widths, automatic sizes included.
#pragma once

#include <cstdint>

#include "sixteen/directory.h"

namespace sixteen {

// Check boxes and option buttons draw their marker in the pixels left of
// their face; a placement leaves this much room for it.
inline constexpr int16_t MARKER_ROOM = 25;

struct Placement {
  int16_t left = 0;       // where every row starts
  int16_t x = 0;          // where the next widget's left edge goes
  int16_t y = 0;          // the top of the current row
  int16_t gap = 0;        // pixels between neighbours, across and down
  int16_t rowHeight = 0;  // the tallest widget placed in the current row
};

// A placement whose first row starts at (left, top).
Placement StartPlacement(int16_t left, int16_t top, int16_t gap = 10);
// Where a check box's or option button's face goes, its marker room left of it.
int16_t MarkedX(const Placement& placement);
// The widget just created at the placement took size; the next one goes a
// gap to its right. AdvanceMarked is for a widget created at MarkedX.
void Advance(Placement& placement, Size size);
void AdvanceMarked(Placement& placement, Size size);
// A widget as wide as the space from the placement to the right edge, a
// gap short of it.
int16_t RemainingWidth(const Placement& placement, int16_t right);
// The next row starts a gap below the tallest widget of this one.
void NextRow(Placement& placement);

}  // namespace sixteen
