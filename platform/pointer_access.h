// What the toolkit's own areas, its hosts, the converter and the tests use
// of the pointer: the shape record and its file, the mode and button
// setters, the position as the module holds it, the clock arithmetic of
// the waits, and the reset. Not installed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "sixteen/pointer.h"

namespace sixteen {

inline constexpr int POINTER_SAVE_BUFFER_SIZE = 630;
inline constexpr int SHAPE_MATRIX_SIZE = 32;
inline constexpr int SHAPE_FILE_SIZE = 264;

struct PointerShape {
  int16_t width = 0;    // image box width; columns 1 .. width - 1 drawn
  int16_t height = 0;   // image box height; rows 1 .. height drawn
  int16_t offsetX = 0;  // image displacement from the pointer position
  int16_t offsetY = 0;
  // Pixel codes 0-3, [row][column] from the top-left, 0-based here.
  std::array<std::array<uint8_t, SHAPE_MATRIX_SIZE>, SHAPE_MATRIX_SIZE> codes{};
};

// Start-up fixes the mode from the driver's answer to the reset.
void SetMousePresent(int16_t present);
// True once the pointer mode is set for the run: widgets can be made.
bool PointerModeFixed();
// The pointer position X, Y as the module holds it (buttons 0): where the
// image was last drawn in mouse mode, the pointer itself in keyboard mode.
PointerState CurrentPointerPosition();
void SetKeyboardButtons(int16_t buttons);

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
