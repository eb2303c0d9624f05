// The frame a host shows, for every host: what of the surface changed since
// the picture last shown, taken from the surface's own record of its
// drawing, and its conversion to 32-bit pixels through the DAC's colours.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "hosts/shared/frame/palette.h"
#include "platform/surface_access.h"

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

// How a 32-bit output pixel holds its colour: Argb is 0xAARRGGBB (SDL's
// ARGB8888); Abgr is 0xAABBGGRR, bytes red, green, blue, alpha in memory
// on a little-endian machine (a canvas's ImageData).
enum class PixelOrder : uint8_t { Argb, Abgr };

// The DAC's colours as output pixels, for every pair of neighbouring
// indices at once: entry left | right << 4 holds the left pixel in its low
// half, so one lookup writes two pixels. Alpha is always 0xFF.
// bytes[k][i] is byte k of colour i's pixel, for lookups sixteen at once.
struct FrameColours {
  std::array<uint64_t, COLOUR_COUNT * COLOUR_COUNT> pairs{};
  std::array<std::array<uint8_t, COLOUR_COUNT>, 4> bytes{};
};
FrameColours FrameColoursOf(const std::array<DacColour, COLOUR_COUNT>& dac,
                            PixelOrder order = PixelOrder::Argb);

// Converts the rectangle of a SCREEN_WIDTH-wide index picture into the
// same rectangle of a SCREEN_WIDTH-wide picture of output pixels.
void ConvertRect(const uint8_t* indices, const FrameColours& colours, const FrameRect& rect,
                 uint32_t* pixels);

// The picture last shown: the surface's indices, the DAC they were shown
// with and the pixels they were converted to, and the parts of each row
// that differ from the surface now, as far as the frame has gathered.
struct ShownFrame {
  std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT> indices{};
  std::array<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT> argb{};
  std::array<DacColour, COLOUR_COUNT> dac{};
  FrameColours colours;  // of dac
  PixelOrder order = PixelOrder::Argb;
  bool shown = false;    // false until the first frame is taken
  bool whole = true;     // the whole picture is to be taken: the first, or a new DAC
  std::array<RowChange, SCREEN_HEIGHT> pending{};  // columns that differ, per row
  int pendingTop = SCREEN_HEIGHT;  // the rows of pending that hold any
  int pendingBottom = -1;
};

// Takes the surface's record of its changes into the frame, together with
// what was pending already, keeping of each row only the columns whose
// pixels differ from the picture shown; true when anything differs. The
// caller clears the surface's record afterwards. Only rows the record or
// the frame name are compared.
bool GatherChanges(ShownFrame& frame, const SurfaceChanges& changes, const uint8_t* pixels,
                   const std::array<DacColour, COLOUR_COUNT>& dac);

// Takes what was gathered into the frame: the pending rows are joined into
// rectangles, copied and converted, and written to into; returns how many
// there are. The whole picture, shown with dac, is one rectangle.
int TakeChangedRects(ShownFrame& frame, const uint8_t* pixels, const std::array<DacColour, COLOUR_COUNT>& dac,
                     std::span<FrameRect, MAX_FRAME_RECTS> into);

}  // namespace sixteen
