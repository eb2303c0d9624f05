// The pointer: PointerCall and its operations in mouse and keyboard mode,
// and loading a pointer shape file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sixteen {

enum PointerOp : int16_t {
  POINTER_RESET = 0,
  POINTER_SHOW = 1,
  POINTER_HIDE = 2,
  POINTER_STATUS = 3,
  POINTER_MOVE = 4,
  POINTER_X_RANGE = 7,
  POINTER_Y_RANGE = 8,
  POINTER_MOTION = 11,
};

// What a status poll reports.
struct PointerState {
  int16_t buttons = 0;  // bit 0 left, bit 1 right
  int16_t x = 0;        // pixels
  int16_t y = 0;
};

// The one entry point: op and its three arguments by reference, results
// written back into all four; returns the key read during the call.
std::string PointerCall(int16_t& op, int16_t& b, int16_t& c, int16_t& d);
// Conveniences for calls whose arguments the caller does not keep.
std::string PointerCall(int16_t op, int16_t c = 0, int16_t d = 0);
// POINTER_STATUS: the state and the key read during the poll.
PointerState PointerStatus(std::string* key = nullptr);

// Polls the pointer and hides it when a corner of its image box lies in
// the rectangle (x, y)-(x + w, y + h).
void HideCursorIfOver(int16_t x, int16_t y, int16_t w, int16_t h);

int16_t MousePresent();
bool PointerShown();

// Reads a shape file (".Cur" appended to a name without a dot) and makes it
// current: ranges, position, shown. A missing or faulty file keeps the
// shape the pointer has (the built-in arrow at start-up) and reports the
// fault on one line of stderr.
void LoadPointerShape(std::string_view name);

}  // namespace sixteen
