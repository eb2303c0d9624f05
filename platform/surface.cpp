// The graphics surface: the 640x480 indexed pixel array with its drawing
// operations, ImageBlock saving and putting, the text grid, and the DAC.
#include "sixteen/surface.h"
#include "platform/surface_access.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <utility>

#include "platform/flood_fill.h"
#include "platform/glyphs.h"

namespace sixteen {

namespace {

constexpr int PIXEL_COUNT = SCREEN_WIDTH * SCREEN_HEIGHT;
constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 30;
constexpr int TEXT_CELL_HEIGHT = 16;
constexpr uint8_t TEXT_COLOUR = 15;
// A saved block never grows past this; wider requests give an empty block.
constexpr std::size_t MAX_BLOCK_BYTES = 16u << 20;

constexpr std::array<DacColour, COLOUR_COUNT> STANDARD_PALETTE{{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
    {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

// Every field starts at zero, so that the state, the screen's 307,200
// pixels among it, lies in .bss and takes no room in the program's file.
struct SurfaceState {
  std::array<uint8_t, PIXEL_COUNT> pixels{};                 // colour index per pixel
  std::array<DacColour, COLOUR_COUNT> dac{};                 // the registers colours 0-15 show
  uint8_t dacIndex = 0;                                      // register the next data byte goes to
  int dacComponent = 0;                                      // 0 red, 1 green, 2 blue
  uint64_t generation = 0;                                   // bumped on every change
  int textRow = 0;                                           // text cursor, from 0
  int textColumn = 0;
  bool graphicsMode = false;                                 // SetGraphicsMode has set the surface up
  void (*owedDrawing)() = nullptr;                           // drawing put off until the next look
};
SurfaceState state;
// What changed since the host looked. Apart from the state: its empty
// bands do not start at zero, and they take little room in the file.
SurfaceChanges changes;

#if defined(SIXTEEN_AVX2_FILL)
// Asked once: the answer cannot change while the program runs.
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

bool OnSurface(int x, int y) {
  return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
}

uint8_t* Row(int y) { return state.pixels.data() + y * SCREEN_WIDTH; }

void Touch() { ++state.generation; }

// Widens the record by the rectangle of columns left..right and rows
// top..bottom, which lies on the surface. Called by every drawing
// operation, often for a row of a glyph: it stays a few stores.
[[gnu::always_inline]] inline void Changed(int left, int top, int right, int bottom) {
  const auto first = static_cast<unsigned>(top) / CHANGE_BAND_ROWS;
  const auto last = static_cast<unsigned>(bottom) / CHANGE_BAND_ROWS;
  for (unsigned band = first; band <= last; ++band) {
    RowChange& span = changes.bands[band];
    if (left < span.left) span.left = static_cast<int16_t>(left);
    if (right > span.right) span.right = static_cast<int16_t>(right);
  }
}

void ChangedEverywhere() { changes.everything = true; }

// The same for a rectangle given by any two corners, clipped first.
[[gnu::always_inline]] inline void ChangedClipped(int x1, int y1, int x2, int y2) {
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), SCREEN_WIDTH - 1);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), SCREEN_HEIGHT - 1);
  if (left <= right && top <= bottom) Changed(left, top, right, bottom);
}

bool PatternBit(LinePattern pattern, int index) {
  return (static_cast<uint16_t>(pattern) >> (15 - index % 16)) & 1;
}

// Where a pattern counted from start (start <= from) stands at from, as a
// start at most 15 pixels before from: counting from there cannot overflow.
int NearPatternStart(int from, int start) {
  return from - static_cast<int>((int64_t{from} - start) % 16);
}

// ceil(a / b) for b > 0.
using Wide = __int128;
int64_t CeilDiv(Wide a, int64_t b) {
  return static_cast<int64_t>(a >= 0 ? (a + b - 1) / b : -(-a / b));
}

// Fills count pixels from at. The compiler expands a memset of a length it
// cannot know as a string store, whose start costs more than the stores of
// a short row; this stores 32 pixels at a time, the last store overlapping
// the one before.
void FillRun(uint8_t* at, std::size_t count, uint8_t colour) {
  // Words of pixels made from one 64-bit word: a vector built a byte at a
  // time would go through memory.
  using Words = uint64_t __attribute__((vector_size(16)));
  const uint64_t word = PIXEL_ONES * colour;
  const Words run = {word, word};
  if (count >= 32) {
    for (std::size_t i = 0; i + 32 < count; i += 32) {
      std::memcpy(at + i, &run, 16);
      std::memcpy(at + i + 16, &run, 16);
    }
    std::memcpy(at + count - 32, &run, 16);
    std::memcpy(at + count - 16, &run, 16);
  } else if (count >= 16) {
    std::memcpy(at, &run, 16);
    std::memcpy(at + count - 16, &run, 16);
  } else if (count >= 8) {
    std::memcpy(at, &word, 8);
    std::memcpy(at + count - 8, &word, 8);
  } else {
    for (std::size_t i = 0; i < count; ++i) at[i] = colour;
  }
}

// A horizontal run from x1 to x2 (x1 <= x2), pattern counted from x1. The
// caller records the change, once for all the runs of a box.
void HorizontalRun(int x1, int x2, int y, uint8_t colour, LinePattern pattern) {
  if (y < 0 || y >= SCREEN_HEIGHT || x2 < 0 || x1 >= SCREEN_WIDTH) return;
  int from = std::max(x1, 0);
  int to = std::min(x2, SCREEN_WIDTH - 1);
  x1 = NearPatternStart(from, x1);
  uint8_t* row = Row(y);
  if (pattern == SOLID) {
    FillRun(row + from, static_cast<std::size_t>(to - from + 1), colour);
    return;
  }
  for (int x = from; x <= to; ++x) {
    if (PatternBit(pattern, x - x1)) row[x] = colour;
  }
}

void VerticalRun(int x, int y1, int y2, uint8_t colour, LinePattern pattern) {
  if (x < 0 || x >= SCREEN_WIDTH || y2 < 0 || y1 >= SCREEN_HEIGHT) return;
  int from = std::max(y1, 0);
  int to = std::min(y2, SCREEN_HEIGHT - 1);
  y1 = NearPatternStart(from, y1);
  Changed(x, from, x, to);
  for (int y = from; y <= to; ++y) {
    if (PatternBit(pattern, y - y1)) Row(y)[x] = colour;
  }
}

std::size_t PlaneRowBytes(int width) { return static_cast<std::size_t>((width + 7) / 8); }

void DrawTextCell(uint8_t code) {
  int left = state.textColumn * 8;
  int top = state.textRow * TEXT_CELL_HEIGHT;
  ChangedClipped(left, top, left + 7, top + TEXT_CELL_HEIGHT - 1);
  const auto& font = RomFont();
  for (int line = 0; line < TEXT_CELL_HEIGHT; ++line) {
    // The 8x8 glyph rows are doubled to fill the 8x16 cell.
    uint8_t bits = font[static_cast<std::size_t>(code * GLYPH_ROWS + line / 2)];
    int y = top + line;
    if (y >= SCREEN_HEIGHT) return;
    uint8_t* row = Row(y);
    for (int bit = 0; bit < 8; ++bit) {
      int x = left + bit;
      if (x < SCREEN_WIDTH) row[x] = (bits >> (7 - bit)) & 1 ? TEXT_COLOUR : 0;
    }
  }
}


// Copies a short run of pixels, as the pointer's rows are: eight at a time,
// the last eight overlapping the ones before. A general memcpy of an
// unknown short length costs more than the copying itself.
[[gnu::always_inline]] inline void CopyRun(uint8_t* to, const uint8_t* from, int count) {
  if (count < 8) {
    for (int i = 0; i < count; ++i) to[i] = from[i];
    return;
  }
  // What is left after the loop is 8 to 16 pixels, two words: the whole
  // of one of the pointer's rows.
  int i = 0;
  for (; i + 16 < count; i += 8) std::memcpy(to + i, from + i, 8);
  std::memcpy(to + i, from + i, 8);
  std::memcpy(to + count - 8, from + count - 8, 8);
}

// A box of rows 8 to 16 pixels long lying wholly on the surface, as the
// pointer's box does but at the edges: each row is two words, the second
// overlapping the first, with no clipping or counting per row.
bool PointerRows(int x, int y, int width, int height) {
  return width >= 8 && width <= 16 && x >= 0 && y >= 0 && x <= SCREEN_WIDTH - width &&
         y <= SCREEN_HEIGHT - height;
}

[[gnu::always_inline]] inline void CopyRow(uint8_t* to, const uint8_t* from, int width) {
  uint64_t first, last;
  std::memcpy(&first, from, 8);
  std::memcpy(&last, from + width - 8, 8);
  std::memcpy(to, &first, 8);
  std::memcpy(to + width - 8, &last, 8);
}

// ImageBlock rows are planar: one byte of a plane row holds one bit of the
// colours of eight neighbouring pixels, the leftmost in bit 7. The
// conversions below take eight pixels, one byte each in a word (the
// leftmost lowest), to the four plane bytes and back.

// Bit k of each pixel, gathered into one byte with the leftmost pixel in
// bit 7. Each partial product lands on its own bit, so nothing carries.
uint8_t PlaneByte(uint64_t pixels, int k) {
  return static_cast<uint8_t>((((pixels >> k) & PIXEL_ONES) * 0x8040201008040201ull) >> 56);
}

// The eight bits of a plane byte spread one to a pixel byte, bit 7 to the
// leftmost: SPREAD[b] shifted left by k gives plane k's share of the colours.
constexpr std::array<uint64_t, 256> BuildSpread() {
  std::array<uint64_t, 256> table{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int pixel = 0; pixel < 8; ++pixel) {
      if (bits & (0x80 >> pixel)) {
        table[static_cast<std::size_t>(bits)] |= uint64_t{1} << (8 * pixel);
      }
    }
  }
  return table;
}
constexpr std::array<uint64_t, 256> SPREAD = BuildSpread();


}  // namespace

std::size_t ImageBlockSize(int width, int height) {
  return 4 + static_cast<std::size_t>(height) * 4 * PlaneRowBytes(width);
}

void SetGraphicsMode() {
  state.pixels.fill(0);
  state.dac = STANDARD_PALETTE;
  state.dacIndex = 0;
  state.dacComponent = 0;
  state.textRow = 0;
  state.textColumn = 0;
  Touch();
  ChangedEverywhere();
  changes.dac = true;
  state.graphicsMode = true;
}

void ResetSurface() {
  state.pixels.fill(0);
  state.dac = {};
  state.dacIndex = 0;
  state.dacComponent = 0;
  state.textRow = 0;
  state.textColumn = 0;
  state.graphicsMode = false;
  state.owedDrawing = nullptr;
  Touch();
  ChangedEverywhere();
  changes.dac = true;
}

bool InGraphicsMode() { return state.graphicsMode; }

void ClearScreen() {
  state.pixels.fill(0);
  Touch();
  ChangedEverywhere();
}

void DrawLine(int x1, int y1, int x2, int y2, uint8_t colour, LinePattern pattern) {
  colour &= 0x0F;
  Touch();
  // Patterns run from the end with the smaller x (the upper one when upright).
  int ax = x1, ay = y1, bx = x2, by = y2;
  if (bx < ax || (bx == ax && by < ay)) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  if (ay == by) {
    ChangedClipped(ax, ay, bx, ay);
    HorizontalRun(ax, bx, ay, colour, pattern);
    return;
  }
  if (ax == bx) {
    VerticalRun(ax, ay, by, colour, pattern);
    return;
  }
  // Bresenham, from the first step over the surface's columns (rows, for a
  // steep line) to the last: a line from far off the surface takes no more
  // steps than one across it. Along its major axis the line moves every
  // step; across it, as often as keeps the error within [0, dx) (within
  // (-dy, 0] when steep), so the place at any step follows from the step.
  const int64_t dx = int64_t{bx} - ax;
  const int64_t dy = std::abs(int64_t{by} - ay);
  const int stepY = by > ay ? 1 : -1;
  const int64_t error0 = (dx > dy ? dx : -dy) / 2;
  const bool xMajor = dx > dy;
  int64_t first = 0, last = 0;
  if (xMajor) {
    first = std::max<int64_t>(0, -int64_t{ax});
    last = std::min<int64_t>(dx, SCREEN_WIDTH - 1 - int64_t{ax});
  } else if (stepY > 0) {
    first = std::max<int64_t>(0, -int64_t{ay});
    last = std::min<int64_t>(dy, SCREEN_HEIGHT - 1 - int64_t{ay});
  } else {
    first = std::max<int64_t>(0, int64_t{ay} - (SCREEN_HEIGHT - 1));
    last = std::min<int64_t>(dy, ay);
  }
  if (first > last) return;
  struct Place {
    int x, y;
    int64_t error;
  };
  auto placeAt = [&](int64_t k) -> Place {
    if (xMajor) {
      const int64_t m = CeilDiv(Wide{k} * dy - error0, dx);
      return {static_cast<int>(ax + k), static_cast<int>(ay + stepY * m),
              static_cast<int64_t>(error0 - Wide{k} * dy + Wide{m} * dx)};
    }
    const int64_t n = CeilDiv(error0 + Wide{k} * dx, dy);
    return {static_cast<int>(ax + n), static_cast<int>(ay + stepY * k),
            static_cast<int64_t>(error0 + Wide{k} * dx - Wide{n} * dy)};
  };
  const Place start = placeAt(first);
  const Place end = placeAt(last);
  ChangedClipped(start.x, start.y, end.x, end.y);
  bx = end.x;
  by = end.y;
  int64_t error = start.error;
  int x = start.x, y = start.y;
  for (int index = static_cast<int>(first % 16);; ++index) {
    if (OnSurface(x, y) && PatternBit(pattern, index)) Row(y)[x] = colour;
    if (x == bx && y == by) break;
    int64_t before = error;
    if (before > -dx) {
      error -= dy;
      x += 1;
    }
    if (before < dy) {
      error += dx;
      y += stepY;
    }
  }
}

void DrawBox(int x1, int y1, int x2, int y2, uint8_t colour, LinePattern pattern) {
  DrawLine(x1, y1, x2, y1, colour, pattern);
  DrawLine(x2, y1, x2, y2, colour, pattern);
  DrawLine(x1, y2, x2, y2, colour, pattern);
  DrawLine(x1, y1, x1, y2, colour, pattern);
}

void FillBox(int x1, int y1, int x2, int y2, uint8_t colour, LinePattern pattern) {
  colour &= 0x0F;
  Touch();
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  top = std::max(top, 0);
  bottom = std::min(bottom, SCREEN_HEIGHT - 1);
  if (top > bottom) return;
  ChangedClipped(left, top, right, bottom);
  // Whole rows lie next to each other in memory: one fill covers them all.
  if (pattern == SOLID && left <= 0 && right >= SCREEN_WIDTH - 1) {
    std::memset(Row(top), colour, static_cast<std::size_t>(bottom - top + 1) * SCREEN_WIDTH);
    return;
  }
  // A solid box is clipped once and each row filled with no pattern to
  // count, whose division would cost more than a short row's memset.
  if (pattern == SOLID) {
    left = std::max(left, 0);
    right = std::min(right, SCREEN_WIDTH - 1);
    if (left > right) return;
    const auto count = static_cast<std::size_t>(right - left + 1);
    for (int y = top; y <= bottom; ++y) FillRun(Row(y) + left, count, colour);
    return;
  }
  for (int y = top; y <= bottom; ++y) HorizontalRun(left, right, y, colour, pattern);
}

void SetPixel(int x, int y, uint8_t colour) {
  if (!OnSurface(x, y)) return;
  Row(y)[x] = colour & 0x0F;
  Touch();
  Changed(x, y, x, y);
}

uint8_t ReadPixel(int x, int y) { return OnSurface(x, y) ? Row(y)[x] : 0; }

void FloodFill(int x, int y, uint8_t fill, uint8_t border) {
  fill &= 0x0F;
  border &= 0x0F;
  if (!OnSurface(x, y) || Row(y)[x] == border) return;
  Touch();
  // The fill's reach is known only to the fill: the whole surface may
  // have changed.
  ChangedEverywhere();
#if defined(SIXTEEN_AVX2_FILL)
  if (HasAvx2()) return FillRegionAvx2(state.pixels.data(), x, y, border, fill);
#endif
  FillRegion(state.pixels.data(), x, y, border, fill);
}

std::size_t SaveBlock(int x1, int y1, int x2, int y2, std::span<uint8_t> into) {
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (int64_t{right} - left >= UINT16_MAX || int64_t{bottom} - top >= UINT16_MAX) return 0;
  int width = right - left + 1, height = bottom - top + 1;
  std::size_t size = ImageBlockSize(width, height);
  if (size > into.size()) return 0;
  std::fill(into.begin(), into.begin() + static_cast<std::ptrdiff_t>(size), 0);
  into[0] = static_cast<uint8_t>(width & 0xFF);
  into[1] = static_cast<uint8_t>(width >> 8);
  into[2] = static_cast<uint8_t>(height & 0xFF);
  into[3] = static_cast<uint8_t>(height >> 8);
  const std::size_t planeBytes = PlaneRowBytes(width);
  // Only the part on the surface is read; the rest stays colour 0.
  const int fromX = std::max(left, 0), toX = std::min(right, SCREEN_WIDTH - 1);
  const int fromY = std::max(top, 0), toY = std::min(bottom, SCREEN_HEIGHT - 1);
  if (fromX > toX) return size;
  std::array<uint8_t, 8> group;
  for (int y = fromY; y <= toY; ++y) {
    uint8_t* rowBytes = into.data() + 4 + static_cast<std::size_t>(y - top) * 4 * planeBytes;
    const uint8_t* pixels = Row(y);
    for (std::size_t byte = 0; byte < planeBytes; ++byte) {
      // The eight pixels of this byte; those off the surface or past the
      // block's width count as colour 0.
      const int first = left + static_cast<int>(8 * byte);
      const int from = std::max(first, fromX), to = std::min(first + 7, toX);
      if (from > to) continue;
      uint64_t colours;
      if (to - from == 7) {
        colours = LoadPixels(pixels + from);
      } else {
        group.fill(0);
        for (int px = from; px <= to; ++px) group[static_cast<std::size_t>(px - first)] = pixels[px];
        colours = LoadPixels(group.data());
      }
      for (std::size_t plane = 0; plane < 4; ++plane) {
        rowBytes[plane * planeBytes + byte] = PlaneByte(colours, static_cast<int>(plane));
      }
    }
  }
  return size;
}

ImageBlock SaveBlock(int x1, int y1, int x2, int y2) {
  if (std::abs(int64_t{x2} - x1) >= UINT16_MAX || std::abs(int64_t{y2} - y1) >= UINT16_MAX) {
    return {};
  }
  int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  std::size_t size = ImageBlockSize(width, height);
  if (size > MAX_BLOCK_BYTES) return {};
  ImageBlock block(size);
  SaveBlock(x1, y1, x2, y2, block);
  return block;
}

void PutBlock(int x, int y, std::span<const uint8_t> block) {
  if (block.size() < 4) return;
  int width = block[0] | (block[1] << 8);
  int height = block[2] | (block[3] << 8);
  if (width == 0 || height == 0) return;
  const std::size_t planeBytes = PlaneRowBytes(width);
  const std::size_t rowSize = 4 * planeBytes;
  const std::size_t rowsStored = (block.size() - 4) / rowSize;
  int rowsHeld = static_cast<int>(std::min(static_cast<std::size_t>(height), rowsStored));
  // Blocks starting past the surface's far edges are dropped before the
  // sums below could overflow.
  if (x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) return;
  int fromX = std::max(x, 0), toX = std::min(x + width - 1, SCREEN_WIDTH - 1);
  int fromY = std::max(y, 0), toY = std::min(y + rowsHeld - 1, SCREEN_HEIGHT - 1);
  if (fromX > toX || fromY > toY) return;
  Touch();
  Changed(fromX, fromY, toX, toY);
  for (int py = fromY; py <= toY; ++py) {
    const uint8_t* rowBytes = block.data() + 4 + static_cast<std::size_t>(py - y) * rowSize;
    uint8_t* pixels = Row(py);
    for (std::size_t byte = 0; byte < planeBytes; ++byte) {
      const int first = x + static_cast<int>(8 * byte);
      const int from = std::max(first, fromX), to = std::min(first + 7, toX);
      if (from > to) continue;
      uint64_t colours = 0;
      for (std::size_t plane = 0; plane < 4; ++plane) {
        colours |= SPREAD[rowBytes[plane * planeBytes + byte]] << plane;
      }
      StorePixels(pixels + from, colours >> (8 * (from - first)), to - from + 1);
    }
  }
}

void SavePixels(int x, int y, int width, int height, std::span<uint8_t> into) {
  assert(width >= 0 && height >= 0 &&
         into.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (PointerRows(x, y, width, height)) {
    const uint8_t* from = Row(y) + x;
    uint8_t* to = into.data();
    // Rows go in sixteen pixels at once while both the buffer and the
    // surface reach that far: the pixels past a row's end are overwritten
    // by the next row, or lie past the box in the buffer's spare room.
    const std::size_t roomy = into.size() < 16 ? 0 : (into.size() - 16) / static_cast<std::size_t>(width) + 1;
    const int onSurface = (PIXEL_COUNT - 16 - x) / SCREEN_WIDTH - y + 1;
    const int wide = std::min({height, static_cast<int>(std::min(roomy, std::size_t{SCREEN_HEIGHT})), onSurface});
    int row = 0;
    for (; row < wide; ++row, from += SCREEN_WIDTH, to += width) std::memcpy(to, from, 16);
    for (; row < height; ++row, from += SCREEN_WIDTH, to += width) CopyRow(to, from, width);
    return;
  }
  const int fromX = std::max(x, 0), toX = std::min(x + width - 1, SCREEN_WIDTH - 1);
  const int fromY = std::max(y, 0), toY = std::min(y + height - 1, SCREEN_HEIGHT - 1);
  if (fromX != x || toX != x + width - 1 || fromY != y || toY != y + height - 1) {
    std::fill(into.begin(), into.begin() + static_cast<std::ptrdiff_t>(width) * height, 0);
  }
  if (fromX > toX) return;
  for (int py = fromY; py <= toY; ++py) {
    const auto row = static_cast<std::size_t>(py - y);
    const auto column = static_cast<std::size_t>(fromX - x);
    const std::size_t at = row * static_cast<std::size_t>(width) + column;
    CopyRun(into.data() + at, Row(py) + fromX, toX - fromX + 1);
  }
}

void PutPixels(int x, int y, int width, int height, std::span<const uint8_t> from) {
  assert(width >= 0 && height >= 0 &&
         from.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (PointerRows(x, y, width, height)) {
    Touch();
    Changed(x, y, x + width - 1, y + height - 1);
    const uint8_t* at = from.data();
    uint8_t* to = Row(y) + x;
    for (int row = 0; row < height; ++row, at += width, to += SCREEN_WIDTH) CopyRow(to, at, width);
    return;
  }
  const int fromX = std::max(x, 0), toX = std::min(x + width - 1, SCREEN_WIDTH - 1);
  const int fromY = std::max(y, 0), toY = std::min(y + height - 1, SCREEN_HEIGHT - 1);
  if (fromX > toX || fromY > toY) return;
  Touch();
  Changed(fromX, fromY, toX, toY);
  for (int py = fromY; py <= toY; ++py) {
    const auto row = static_cast<std::size_t>(py - y);
    const auto column = static_cast<std::size_t>(fromX - x);
    const std::size_t at = row * static_cast<std::size_t>(width) + column;
    CopyRun(Row(py) + fromX, from.data() + at, toX - fromX + 1);
  }
}

namespace {

// Which of the eight pixels after a cell's first column a glyph row inks:
// INK[bits] has its byte i (pixel i of a word, as LoadPixels counts) all
// ones where bit 7 - i of bits is set.
constexpr std::array<uint64_t, 256> BuildInk() {
  std::array<uint64_t, 256> table{};
  for (std::size_t bits = 0; bits < table.size(); ++bits) {
    for (int pixel = 0; pixel < 8; ++pixel) {
      if (bits & (0x80u >> pixel)) table[bits] |= uint64_t{0xFF} << (8 * pixel);
    }
  }
  return table;
}
constexpr std::array<uint64_t, 256> INK = BuildInk();

}  // namespace

void DrawGlyphCell(int x, int y, int n, std::span<const uint8_t> rows, uint8_t fg, int bg) {
  assert(n >= 0 && n <= 8);
  Touch();
  const bool opaque = bg >= 0;
  // Clipped once for the cell: the rows on the surface and, over a filled
  // background, the first and last that ink anything, which bound the record.
  int first = std::max(0, -y);
  int last = std::min(static_cast<int>(rows.size()), SCREEN_HEIGHT - y) - 1;
  if (!opaque) {
    while (first <= last && rows[static_cast<std::size_t>(first)] == 0) ++first;
    while (last >= first && rows[static_cast<std::size_t>(last)] == 0) --last;
  }
  if (first > last || n == 0) return;
  ChangedClipped(x, y + first, x + n, y + last);
  fg &= 0x0F;
  const auto back = static_cast<uint8_t>(static_cast<uint8_t>(bg) & 0x0F);
  const uint64_t ink = PIXEL_ONES * fg;
  const uint64_t paper = PIXEL_ONES * back;
  uint8_t* row = Row(y + first);
  if (x >= 0 && x + 8 < SCREEN_WIDTH) {
    // The whole cell lies on the surface across: each row's eight pixels
    // after its first column are blended as one word.
    const uint64_t reach = n == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1;
    for (int r = first; r <= last; ++r, row += SCREEN_WIDTH) {
      const uint64_t inked = INK[rows[static_cast<std::size_t>(r)]] & reach;
      uint64_t word = LoadPixels(row + x + 1);
      if (opaque) {
        row[x] = back;
        word = (word & ~reach) | (paper & reach);
      }
      StorePixels(row + x + 1, (word & ~inked) | (ink & inked), 8);
    }
    return;
  }
  const int from = std::max(x, 0) - x, to = std::min(x + n, SCREEN_WIDTH - 1) - x;
  for (int r = first; r <= last; ++r, row += SCREEN_WIDTH) {
    const uint8_t bits = rows[static_cast<std::size_t>(r)];
    for (int k = from; k <= to; ++k) {
      if (opaque) row[x + k] = back;
      if (k >= 1 && ((bits >> (8 - k)) & 1)) row[x + k] = fg;
    }
  }
}

void DrawGlyphRow(int x, int y, int n, uint8_t bits, uint8_t fg, int bg) {
  DrawGlyphCell(x, y, n, std::span<const uint8_t>(&bits, 1), fg, bg);
}

void SetTextCursor(int16_t row, int16_t column) {
  state.textRow = std::clamp<int>(row, 1, TEXT_ROWS) - 1;
  state.textColumn = std::clamp<int>(column, 1, TEXT_COLUMNS) - 1;
}

void PrintText(std::string_view text) {
  Touch();
  for (char c : text) {
    if (c == '\n') {
      state.textColumn = 0;
      ++state.textRow;
      continue;
    }
    if (c == '\r') {
      state.textColumn = 0;
      continue;
    }
    if (state.textColumn >= TEXT_COLUMNS) {
      state.textColumn = 0;
      ++state.textRow;
    }
    // Below the last row the text is lost rather than scrolled.
    if (state.textRow < TEXT_ROWS) DrawTextCell(static_cast<uint8_t>(c));
    ++state.textColumn;
  }
}

const uint8_t* SurfacePixels() { return state.pixels.data(); }

void OweDrawing(void (*draw)()) { state.owedDrawing = draw; }

void DrawOwed() {
  // Every machine query asks: nothing owed is one load.
  if (state.owedDrawing == nullptr) return;
  // Taken first: the drawing itself hides the pointer and polls it.
  std::exchange(state.owedDrawing, nullptr)();
}

uint64_t SurfaceGeneration() { return state.generation; }

const SurfaceChanges& SurfaceChangeRecord() { return changes; }

void ClearSurfaceChanges() { changes = SurfaceChanges{}; }

void OutPort(uint16_t port, uint8_t value) {
  if (port == DAC_WRITE_INDEX_PORT) {
    state.dacIndex = value;
    state.dacComponent = 0;
  } else if (port == DAC_DATA_PORT) {
    // Registers past 15 exist on the hardware but no colour shows them.
    if (state.dacIndex < COLOUR_COUNT) {
      DacColour& colour = state.dac[state.dacIndex];
      uint8_t component = value & 0x3F;  // the DAC keeps 6 bits
      if (state.dacComponent == 0) colour.red = component;
      if (state.dacComponent == 1) colour.green = component;
      if (state.dacComponent == 2) colour.blue = component;
      Touch();
      changes.dac = true;
    }
    if (++state.dacComponent == 3) {
      state.dacComponent = 0;
      ++state.dacIndex;  // wraps at 256 like the hardware's index
    }
  }
}

const std::array<DacColour, COLOUR_COUNT>& DacRegisters() { return state.dac; }

const std::array<DacColour, COLOUR_COUNT>& StandardPalette() { return STANDARD_PALETTE; }

}  // namespace sixteen
