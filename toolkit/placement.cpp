// Rows and columns of widgets a gap apart.
#include "sixteen/placement.h"

#include <algorithm>

namespace sixteen {

namespace {

// Sums are taken as ints and held in the surface's 16-bit coordinates.
int16_t Clamped(int value) {
  return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

}  // namespace

Placement StartPlacement(int16_t left, int16_t top, int16_t gap) {
  return Placement{left, left, top, gap, 0};
}

int16_t MarkedX(const Placement& placement) { return Clamped(placement.x + MARKER_ROOM); }

void Advance(Placement& placement, Size size) {
  // Rectangles include both edges: a widget of width w covers w + 1 pixels.
  placement.x = Clamped(placement.x + size.width + 1 + placement.gap);
  placement.rowHeight = std::max(placement.rowHeight, size.height);
}

void AdvanceMarked(Placement& placement, Size size) {
  placement.x = Clamped(placement.x + MARKER_ROOM);
  Advance(placement, size);
}

int16_t RemainingWidth(const Placement& placement, int16_t right) {
  return Clamped(std::max(0, right - placement.gap - placement.x));
}

void NextRow(Placement& placement) {
  placement.x = placement.left;
  placement.y = Clamped(placement.y + placement.rowHeight + 1 + placement.gap);
  placement.rowHeight = 0;
}

}  // namespace sixteen
