// The mouse driver behind software interrupt 33h, shared by the hosts:
// functions 0 (reset), 3 (status), 4 (set position), 7 and 8 (limits) and
// 0Bh (motion counts). The host feeds it the device's position and buttons.
#pragma once

#include <cstdint>

#include "sixteen/machine.h"

namespace sixteen {

class MouseDriver {
 public:
  explicit MouseDriver(bool installed) : installed_(installed) {}

  void Interrupt(MouseRegisters& registers);

  // The device moved to (x, y) in surface pixels.
  void DeviceMovedTo(int x, int y);
  void SetButtons(int16_t buttons) { buttons_ = buttons; }
  int16_t Buttons() const { return buttons_; }
  int16_t X() const { return x_; }
  int16_t Y() const { return y_; }
  bool Installed() const { return installed_; }
  // After function 4 the host may move the system pointer to match; true
  // once per such move, with the new position.
  bool TakePositionSet(int16_t& x, int16_t& y);

 private:
  void Place(int x, int y);

  bool installed_;           // false: the interrupt returns registers unchanged
  int16_t x_ = 320;          // pointer position, within the limits
  int16_t y_ = 240;
  int16_t buttons_ = 0;      // bit 0 left, bit 1 right
  int16_t xMin_ = 0;         // limits set by functions 7 and 8
  int16_t xMax_ = 639;
  int16_t yMin_ = 0;
  int16_t yMax_ = 479;
  int32_t mickeysX_ = 0;     // motion since the last function 0Bh
  int32_t mickeysY_ = 0;
  bool positionSet_ = false; // function 4 ran since the host last looked
};

}  // namespace sixteen
