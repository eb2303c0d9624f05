// The interrupt 33h mouse driver emulation shared by the hosts.
#include "platform/mouse_driver.h"

#include <algorithm>

namespace sixteen {

namespace {

// Motion counts follow the common driver default: 8 mickeys per 8 pixels
// across and 16 per 8 pixels down.
constexpr int MICKEYS_PER_PIXEL_X = 1;
constexpr int MICKEYS_PER_PIXEL_Y = 2;

int16_t Saturate(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

void MouseDriver::Place(int x, int y) {
  int16_t nx = static_cast<int16_t>(std::clamp(x, static_cast<int>(xMin_), static_cast<int>(xMax_)));
  int16_t ny = static_cast<int16_t>(std::clamp(y, static_cast<int>(yMin_), static_cast<int>(yMax_)));
  mickeysX_ += (nx - x_) * MICKEYS_PER_PIXEL_X;
  mickeysY_ += (ny - y_) * MICKEYS_PER_PIXEL_Y;
  x_ = nx;
  y_ = ny;
}

void MouseDriver::DeviceMovedTo(int x, int y) { Place(x, y); }

bool MouseDriver::TakePositionSet(int16_t& x, int16_t& y) {
  if (!positionSet_) return false;
  positionSet_ = false;
  x = x_;
  y = y_;
  return true;
}

void MouseDriver::Interrupt(MouseRegisters& r) {
  // Without a driver the interrupt vector points at a bare return.
  if (!installed_) return;
  switch (r.ax) {
    case 0x00:
      xMin_ = 0;
      xMax_ = 639;
      yMin_ = 0;
      yMax_ = 479;
      x_ = 320;
      y_ = 240;
      mickeysX_ = mickeysY_ = 0;
      r.ax = -1;  // FFFFh: driver installed
      r.bx = 2;   // buttons
      break;
    case 0x03:
      r.bx = buttons_;
      r.cx = x_;
      r.dx = y_;
      break;
    case 0x04:
      Place(r.cx, r.dx);
      positionSet_ = true;
      break;
    case 0x07:
      xMin_ = std::min(r.cx, r.dx);
      xMax_ = std::max(r.cx, r.dx);
      Place(x_, y_);
      break;
    case 0x08:
      yMin_ = std::min(r.cx, r.dx);
      yMax_ = std::max(r.cx, r.dx);
      Place(x_, y_);
      break;
    case 0x0B:
      r.cx = Saturate(mickeysX_);
      r.dx = Saturate(mickeysY_);
      mickeysX_ = mickeysY_ = 0;
      break;
    default:
      break;
  }
}

}  // namespace sixteen
