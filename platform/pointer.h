// The pointer: PointerCall and its operations in mouse and keyboard mode,
// the drawn image with its save buffer, and the pointer shape file.
#pragma once

#include <array>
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

inline constexpr int POINTER_SAVE_BUFFER_SIZE = 630;
inline constexpr int SHAPE_MATRIX_SIZE = 32;
inline constexpr int SHAPE_FILE_SIZE = 264;

// What a status poll reports.
struct PointerState {
  int16_t buttons = 0;  // bit 0 left, bit 1 right
  int16_t x = 0;        // pixels
  int16_t y = 0;
};

struct PointerShape {
  int16_t width = 0;    // image box width; columns 1 .. width - 1 drawn
  int16_t height = 0;   // image box height; rows 1 .. height drawn
  int16_t offsetX = 0;  // image displacement from the pointer position
  int16_t offsetY = 0;
  // Pixel codes 0-3, [row][column] from the top-left, 0-based here.
  std::array<std::array<uint8_t, SHAPE_MATRIX_SIZE>, SHAPE_MATRIX_SIZE> codes{};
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
// Start-up fixes the mode from the driver's answer to the reset.
void SetMousePresent(int16_t present);
bool PointerShown();
// The pointer position X, Y as the module holds it (buttons 0): where the
// image was last drawn in mouse mode, the pointer itself in keyboard mode.
PointerState CurrentPointerPosition();
int16_t KeyboardButtons();
void SetKeyboardButtons(int16_t buttons);

// Reads a shape file (".Cur" appended to a name without a dot) and makes it
// current: ranges, position, shown. A missing or faulty file keeps the
// shape the pointer has (the built-in arrow at start-up) and reports the
// fault on one line of stderr.
void LoadPointerShape(std::string_view name);
const PointerShape& CurrentPointerShape();
// The arrow the pointer keeps when no shape file can be used.
const PointerShape& BuiltInPointerShape();
// Decodes the 264 bytes of a shape file; false (and the reason) when the
// bytes are too few or the shape is outside the limits.
bool DecodePointerShape(std::string_view bytes, PointerShape& shape, std::string& fault);

// Seconds from start to the clock now, both seconds since midnight. The
// day wraps: a start just before midnight and a now just after it are a
// moment apart, so every half-second wait behaves the same at any hour.
// A start up to a second ahead of now (a reading rounded to the whole
// second) gives a small negative time; one further ahead was yesterday.
double SecondsSince(double start);
// The same between two readings of the clock.
double SecondsBetween(double start, double now);

// Back to the state at program start (for tests).
void ResetPointer();

}  // namespace sixteen
