// The frame a window shows: what of the surface changed since the picture
// last shown, and its conversion to 32-bit ARGB pixels. Apart from SDL, so
// the benchmarks can set it beside SDL's own conversion.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/surface_internal.h"

namespace sixteen {

// Pixels [x, x + width) of rows [y, y + height).
struct FrameRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const FrameRect&, const FrameRect&) = default;
};

// Changes further apart than this many unchanged rows are kept as separate
// rectangles, up to MAX_FRAME_RECTS of them; past that they are joined.
inline constexpr int FRAME_RECT_GAP_ROWS = 8;
inline constexpr int MAX_FRAME_RECTS = 8;

// The DAC's colours as ARGB8888 pixels, for every pair of neighbouring
// indices at once: entry left | right << 4 holds the left pixel in its low
// half, so one lookup writes two pixels.
struct FrameColours {
  std::array<uint64_t, COLOUR_COUNT * COLOUR_COUNT> pairs{};
};
FrameColours FrameColoursOf(const std::array<DacColour, COLOUR_COUNT>& dac);

// The picture last shown: the surface's indices, the DAC they were shown
// with and the ARGB pixels they were converted to.
struct ShownFrame {
  std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT> indices{};
  std::array<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT> argb{};
  std::array<DacColour, COLOUR_COUNT> dac{};
  FrameColours colours;  // of dac
  bool shown = false;  // false until the first frame is taken
};

// True when the surface's pixels or the DAC differ from what was shown.
bool FrameDiffers(const ShownFrame& frame, const uint8_t* pixels,
                  const std::array<DacColour, COLOUR_COUNT>& dac);

// Takes the surface into the frame: the rectangles that changed are found,
// copied and converted, and written to into; returns how many there are.
// A changed DAC, or the first frame, is one rectangle of the whole picture.
int TakeChangedRects(ShownFrame& frame, const uint8_t* pixels,
                     const std::array<DacColour, COLOUR_COUNT>& dac,
                     std::span<FrameRect, MAX_FRAME_RECTS> into);

// Converts the rectangle of a SCREEN_WIDTH-wide index picture into the
// same rectangle of a SCREEN_WIDTH-wide ARGB picture.
void ConvertRect(const uint8_t* indices, const FrameColours& colours, const FrameRect& rect,
                 uint32_t* argb);

}  // namespace sixteen
