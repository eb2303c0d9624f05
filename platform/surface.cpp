// The graphics surface: the 640x480 indexed pixel array with its drawing
// operations, ImageBlock saving and putting, the text grid, and the DAC.
#include "platform/surface.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "platform/font.h"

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

struct SurfaceState {
  std::array<uint8_t, PIXEL_COUNT> pixels{};                 // colour index per pixel
  std::array<DacColour, COLOUR_COUNT> dac{};                 // the registers colours 0-15 show
  uint8_t dacIndex = 0;                                      // register the next data byte goes to
  int dacComponent = 0;                                      // 0 red, 1 green, 2 blue
  uint64_t generation = 0;                                   // bumped on every change
  int textRow = 1;                                           // text cursor, 1-based
  int textColumn = 1;
  std::vector<uint8_t> visited;                              // flood fill marks, when needed
};
SurfaceState state;

bool OnSurface(int x, int y) {
  return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
}

uint8_t* Row(int y) { return state.pixels.data() + y * SCREEN_WIDTH; }

void Touch() { ++state.generation; }

bool PatternBit(LinePattern pattern, int index) {
  return (static_cast<uint16_t>(pattern) >> (15 - index % 16)) & 1;
}

// A horizontal run from x1 to x2 (x1 <= x2), pattern counted from x1.
void HorizontalRun(int x1, int x2, int y, uint8_t colour, LinePattern pattern) {
  if (y < 0 || y >= SCREEN_HEIGHT || x2 < 0 || x1 >= SCREEN_WIDTH) return;
  int from = std::max(x1, 0);
  int to = std::min(x2, SCREEN_WIDTH - 1);
  uint8_t* row = Row(y);
  if (pattern == SOLID) {
    std::memset(row + from, colour, static_cast<std::size_t>(to - from + 1));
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
  for (int y = from; y <= to; ++y) {
    if (PatternBit(pattern, y - y1)) Row(y)[x] = colour;
  }
}

std::size_t PlaneRowBytes(int width) { return static_cast<std::size_t>((width + 7) / 8); }

void DrawTextCell(uint8_t code) {
  int left = (state.textColumn - 1) * 8;
  int top = (state.textRow - 1) * TEXT_CELL_HEIGHT;
  const auto& font = RomFont();
  for (int line = 0; line < TEXT_CELL_HEIGHT; ++line) {
    // The 8x8 glyph rows are doubled to fill the 8x16 cell.
    uint8_t bits = font[code * GLYPH_ROWS + line / 2];
    int y = top + line;
    if (y >= SCREEN_HEIGHT) return;
    uint8_t* row = Row(y);
    for (int bit = 0; bit < 8; ++bit) {
      int x = left + bit;
      if (x < SCREEN_WIDTH) row[x] = (bits >> (7 - bit)) & 1 ? TEXT_COLOUR : 0;
    }
  }
}

// The first x in from .. to whose pixel is (want) or is not (!want) the
// colour; to + 1 when there is none. Eight pixels are compared at a time.
int FindInRow(const uint8_t* row, int from, int to, uint8_t colour, bool want) {
  int x = from;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t ONES = 0x0101010101010101ull;
    constexpr uint64_t HIGHS = 0x8080808080808080ull;
    const uint64_t pattern = ONES * colour;
    for (; x + 8 <= to + 1; x += 8) {
      uint64_t word;
      std::memcpy(&word, row + x, sizeof word);
      uint64_t differ = word ^ pattern;  // zero bytes where the pixel is the colour
      uint64_t hits = want ? (differ - ONES) & ~differ & HIGHS : differ;
      if (hits != 0) return x + std::countr_zero(hits) / 8;
    }
  }
  for (; x <= to; ++x) {
    if ((row[x] == colour) == want) return x;
  }
  return to + 1;
}

// Filling with the border colour itself: painted pixels become boundaries,
// so the scan needs no marks. A span remembers the span it was seeded
// from: that stretch of the row it came from is painted already and is not
// scanned again.
void FillUpToBorder(int x, int y, uint8_t border) {
  struct Seed {
    int16_t x, y;                 // an open pixel
    int16_t fromLeft, fromRight;  // the painted span of the row it came from
    int8_t fromRow;               // -1 above, +1 below, 0 none
  };
  // Seeds one run of open pixels of row ny between left and right each.
  auto seedRuns = [border](std::vector<Seed>& seeds, int ny, int left, int right, const Seed& from) {
    const uint8_t* row = Row(ny);
    for (int nx = FindInRow(row, left, right, border, false); nx <= right;
         nx = FindInRow(row, nx, right, border, false)) {
      seeds.push_back(from);
      seeds.back().x = static_cast<int16_t>(nx);
      seeds.back().y = static_cast<int16_t>(ny);
      nx = FindInRow(row, nx, right, border, true);
    }
  };
  std::vector<Seed> seeds;
  seeds.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), 0, -1, 0});
  while (!seeds.empty()) {
    const Seed seed = seeds.back();
    seeds.pop_back();
    uint8_t* row = Row(seed.y);
    if (row[seed.x] == border) continue;
    int left = seed.x;
    while (left > 0 && row[left - 1] != border) --left;
    int right = FindInRow(row, seed.x, SCREEN_WIDTH - 1, border, true) - 1;
    std::memset(row + left, border, static_cast<std::size_t>(right - left + 1));
    for (int direction : {-1, 1}) {
      int ny = seed.y + direction;
      if (ny < 0 || ny >= SCREEN_HEIGHT) continue;
      const Seed from{0, 0, static_cast<int16_t>(left), static_cast<int16_t>(right),
                      static_cast<int8_t>(-direction)};
      if (direction != seed.fromRow) {
        seedRuns(seeds, ny, left, right, from);
      } else {
        // Back towards the parent row: only past the ends of its span.
        seedRuns(seeds, ny, left, std::min<int>(right, seed.fromLeft - 1), from);
        seedRuns(seeds, ny, std::max<int>(left, seed.fromRight + 1), right, from);
      }
    }
  }
}

// Filling with another colour: painted pixels are no boundaries, so a mark
// per pixel keeps the scan from visiting them twice.
void FillMarkingVisited(int x, int y, uint8_t fill, uint8_t border) {
  state.visited.assign(PIXEL_COUNT, 0);
  auto open = [&](int px, int py) {
    int index = py * SCREEN_WIDTH + px;
    return state.pixels[index] != border && state.visited[index] == 0;
  };
  std::vector<std::pair<int16_t, int16_t>> seeds;
  seeds.emplace_back(x, y);
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < SCREEN_WIDTH - 1 && open(right + 1, sy)) ++right;
    std::memset(Row(sy) + left, fill, static_cast<std::size_t>(right - left + 1));
    std::memset(state.visited.data() + sy * SCREEN_WIDTH + left, 1,
                static_cast<std::size_t>(right - left + 1));
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= SCREEN_HEIGHT) continue;
      bool inRun = false;
      for (int nx = left; nx <= right; ++nx) {
        bool isOpen = open(nx, ny);
        if (isOpen && !inRun) seeds.emplace_back(nx, ny);
        inRun = isOpen;
      }
    }
  }
}

}  // namespace

std::size_t ImageBlockSize(int width, int height) {
  return 4 + static_cast<std::size_t>(height) * 4 * PlaneRowBytes(width);
}

void SetGraphicsMode() {
  state.pixels.fill(0);
  state.dac = STANDARD_PALETTE;
  state.dacIndex = 0;
  state.dacComponent = 0;
  state.textRow = 1;
  state.textColumn = 1;
  Touch();
}

void ResetSurface() {
  state.pixels.fill(0);
  state.dac = {};
  state.dacIndex = 0;
  state.dacComponent = 0;
  state.textRow = 1;
  state.textColumn = 1;
  state.visited.clear();
  Touch();
}

void ClearScreen() {
  state.pixels.fill(0);
  Touch();
}

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour,
              LinePattern pattern) {
  colour &= 0x0F;
  Touch();
  // Patterns run from the end with the smaller x (the upper one when upright).
  int ax = x1, ay = y1, bx = x2, by = y2;
  if (bx < ax || (bx == ax && by < ay)) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  if (ay == by) {
    HorizontalRun(ax, bx, ay, colour, pattern);
    return;
  }
  if (ax == bx) {
    VerticalRun(ax, ay, by, colour, pattern);
    return;
  }
  // Bresenham; a diagonal crossing the surface is at most 65536 steps long.
  int dx = bx - ax;
  int dy = std::abs(by - ay);
  int stepY = by > ay ? 1 : -1;
  int error = (dx > dy ? dx : -dy) / 2;
  int x = ax, y = ay;
  for (int index = 0;; ++index) {
    if (OnSurface(x, y) && PatternBit(pattern, index)) Row(y)[x] = colour;
    if (x == bx && y == by) break;
    int before = error;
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

void DrawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour,
             LinePattern pattern) {
  DrawLine(x1, y1, x2, y1, colour, pattern);
  DrawLine(x2, y1, x2, y2, colour, pattern);
  DrawLine(x1, y2, x2, y2, colour, pattern);
  DrawLine(x1, y1, x1, y2, colour, pattern);
}

void FillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour,
             LinePattern pattern) {
  colour &= 0x0F;
  Touch();
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  top = std::max(top, 0);
  bottom = std::min(bottom, SCREEN_HEIGHT - 1);
  if (top > bottom) return;
  // Whole rows lie next to each other in memory: one fill covers them all.
  if (pattern == SOLID && left <= 0 && right >= SCREEN_WIDTH - 1) {
    std::memset(Row(top), colour, static_cast<std::size_t>(bottom - top + 1) * SCREEN_WIDTH);
    return;
  }
  for (int y = top; y <= bottom; ++y) HorizontalRun(left, right, y, colour, pattern);
}

void SetPixel(int16_t x, int16_t y, uint8_t colour) {
  if (!OnSurface(x, y)) return;
  Row(y)[x] = colour & 0x0F;
  Touch();
}

uint8_t ReadPixel(int16_t x, int16_t y) { return OnSurface(x, y) ? Row(y)[x] : 0; }

void FloodFill(int16_t x, int16_t y, uint8_t fill, uint8_t border) {
  fill &= 0x0F;
  border &= 0x0F;
  if (!OnSurface(x, y) || Row(y)[x] == border) return;
  Touch();
  if (fill == border) {
    FillUpToBorder(x, y, border);
  } else {
    FillMarkingVisited(x, y, fill, border);
  }
}

std::size_t SaveBlock(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::span<uint8_t> into) {
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  int width = right - left + 1, height = bottom - top + 1;
  if (width > UINT16_MAX || height > UINT16_MAX) return 0;
  std::size_t size = ImageBlockSize(width, height);
  if (size > into.size()) return 0;
  std::fill(into.begin(), into.begin() + static_cast<std::ptrdiff_t>(size), 0);
  into[0] = static_cast<uint8_t>(width & 0xFF);
  into[1] = static_cast<uint8_t>(width >> 8);
  into[2] = static_cast<uint8_t>(height & 0xFF);
  into[3] = static_cast<uint8_t>(height >> 8);
  const std::size_t planeBytes = PlaneRowBytes(width);
  // Only the part on the surface is read; the rest stays colour 0.
  int fromX = std::max(left, 0), toX = std::min(right, SCREEN_WIDTH - 1);
  int fromY = std::max(top, 0), toY = std::min(bottom, SCREEN_HEIGHT - 1);
  for (int y = fromY; y <= toY; ++y) {
    uint8_t* rowBytes = into.data() + 4 + static_cast<std::size_t>(y - top) * 4 * planeBytes;
    const uint8_t* pixels = Row(y);
    for (int x = fromX; x <= toX; ++x) {
      int column = x - left;
      uint8_t mask = static_cast<uint8_t>(0x80 >> (column & 7));
      uint8_t colour = pixels[x];
      for (int plane = 0; plane < 4; ++plane) {
        if (colour & (1 << plane)) rowBytes[plane * planeBytes + column / 8] |= mask;
      }
    }
  }
  return size;
}

ImageBlock SaveBlock(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  std::size_t size = ImageBlockSize(width, height);
  if (width > UINT16_MAX || height > UINT16_MAX || size > MAX_BLOCK_BYTES) return {};
  ImageBlock block(size);
  SaveBlock(x1, y1, x2, y2, block);
  return block;
}

void PutBlock(int16_t x, int16_t y, std::span<const uint8_t> block) {
  if (block.size() < 4) return;
  int width = block[0] | (block[1] << 8);
  int height = block[2] | (block[3] << 8);
  if (width == 0 || height == 0) return;
  const std::size_t planeBytes = PlaneRowBytes(width);
  const std::size_t rowSize = 4 * planeBytes;
  int rowsHeld = static_cast<int>(std::min<std::size_t>(height, (block.size() - 4) / rowSize));
  int fromX = std::max<int>(x, 0), toX = std::min(x + width - 1, SCREEN_WIDTH - 1);
  int fromY = std::max<int>(y, 0), toY = std::min(y + rowsHeld - 1, SCREEN_HEIGHT - 1);
  if (fromX > toX || fromY > toY) return;
  Touch();
  for (int py = fromY; py <= toY; ++py) {
    const uint8_t* rowBytes = block.data() + 4 + static_cast<std::size_t>(py - y) * rowSize;
    uint8_t* pixels = Row(py);
    for (int px = fromX; px <= toX; ++px) {
      int column = px - x;
      int shift = 7 - (column & 7);
      std::size_t byte = static_cast<std::size_t>(column / 8);
      uint8_t colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        colour |= static_cast<uint8_t>(((rowBytes[plane * planeBytes + byte] >> shift) & 1) << plane);
      }
      pixels[px] = colour;
    }
  }
}

void SetTextCursor(int16_t row, int16_t column) {
  state.textRow = std::clamp<int>(row, 1, TEXT_ROWS);
  state.textColumn = std::clamp<int>(column, 1, TEXT_COLUMNS);
}

void PrintText(std::string_view text) {
  Touch();
  for (char c : text) {
    if (c == '\n') {
      state.textColumn = 1;
      ++state.textRow;
      continue;
    }
    if (c == '\r') {
      state.textColumn = 1;
      continue;
    }
    if (state.textColumn > TEXT_COLUMNS) {
      state.textColumn = 1;
      ++state.textRow;
    }
    // Below the last row the text is lost rather than scrolled.
    if (state.textRow <= TEXT_ROWS) DrawTextCell(static_cast<uint8_t>(c));
    ++state.textColumn;
  }
}

const uint8_t* SurfacePixels() { return state.pixels.data(); }

uint64_t SurfaceGeneration() { return state.generation; }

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
