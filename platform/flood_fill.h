// The flood fill and the pixel words it works in, for the surface's own
// file and for the one built for AVX2, which the surface calls instead
// where the processor has it. Everything here has internal linkage, so
// that each file keeps the code built for its own instructions. Not
// installed.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "sixteen/surface.h"

// SIXTEEN_WORDS_ONLY asks for the scans of machines without SSE2, such as
// the web page's, on any machine: the tests run them both ways.
#if defined(__AVX2__) && !defined(SIXTEEN_WORDS_ONLY)
#define SIXTEEN_SCAN_AVX2 1
#include <immintrin.h>
#elif defined(__SSE2__) && !defined(SIXTEEN_WORDS_ONLY)
#define SIXTEEN_SCAN_SSE2 1
#include <emmintrin.h>
#endif

namespace sixteen {

namespace {

constexpr uint64_t PIXEL_ONES = 0x0101010101010101ull;

// Eight pixels from memory to a word and back, leftmost lowest whatever
// the machine's byte order; StorePixels writes the first count of them.
inline uint64_t LoadPixels(const uint8_t* at) {
  uint64_t pixels;
  std::memcpy(&pixels, at, sizeof pixels);
  if constexpr (std::endian::native == std::endian::big) pixels = __builtin_bswap64(pixels);
  return pixels;
}

inline void StorePixels(uint8_t* at, uint64_t pixels, int count) {
  if (count == 8) {
    if constexpr (std::endian::native == std::endian::big) pixels = __builtin_bswap64(pixels);
    std::memcpy(at, &pixels, sizeof pixels);
    return;
  }
  for (int i = 0; i < count; ++i) at[i] = static_cast<uint8_t>(pixels >> (8 * i));
}

// Bit 7 of each byte set exactly where that byte of word is zero, as no
// carry crosses from one byte to the next.
constexpr uint64_t ZeroBytes(uint64_t word) {
  constexpr uint64_t LOWS = 0x7F7F7F7F7F7F7F7Full;
  return ~(((word & LOWS) + LOWS) | word) & ~LOWS;
}

// Flood fill looks at a row CHUNK pixels at a time, one byte each.
constexpr int CHUNK = 64;
constexpr uint64_t ALL_PIXELS = ~uint64_t{0};  // a mask of all CHUNK pixels

// Bit i set where pixel at[i] of the CHUNK is closed: of the border
// colour. Inlined into every read of a row, where it is the whole of the
// work. Where most chunks are wholly open, one test of all the compares
// finds them.
[[gnu::always_inline]] inline uint64_t ClosedMask(const uint8_t* at, uint8_t border, bool mostlyOpen = true) {
#if defined(SIXTEEN_SCAN_AVX2)
  const __m256i borders = _mm256_set1_epi8(static_cast<char>(border));
  auto closedIn = [&](int part) {
    return _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32 * part)), borders);
  };
  const __m256i closed0 = closedIn(0), closed1 = closedIn(1);
  const __m256i any = _mm256_or_si256(closed0, closed1);
  if (mostlyOpen && _mm256_testz_si256(any, any)) return 0;
  auto bits = [](__m256i closed) {
    return static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(closed)));
  };
  return bits(closed0) | bits(closed1) << 32;
#elif defined(SIXTEEN_SCAN_SSE2)
  const __m128i borders = _mm_set1_epi8(static_cast<char>(border));
  auto closedIn = [&](int part) {
    return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part)), borders);
  };
  const __m128i closed0 = closedIn(0), closed1 = closedIn(1);
  const __m128i closed2 = closedIn(2), closed3 = closedIn(3);
  const __m128i any = _mm_or_si128(_mm_or_si128(closed0, closed1), _mm_or_si128(closed2, closed3));
  if (mostlyOpen && _mm_movemask_epi8(any) == 0) return 0;
  auto bits = [](__m128i closed) {
    return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(closed)));
  };
  return bits(closed0) | bits(closed1) << 16 | bits(closed2) << 32 | bits(closed3) << 48;
#else
  (void)mostlyOpen;
  // Eight pixels to a word.
  constexpr uint64_t ONES = 0x0101010101010101ull;
  uint64_t mask = 0;
  for (int part = 0; part < CHUNK / 8; ++part) {
    uint64_t word = 0;
    for (int byte = 7; byte >= 0; --byte) word = word << 8 | at[8 * part + byte];
    const uint64_t closed = ZeroBytes(word ^ (ONES * border));
    // Gathers the eight marker bits into one byte, pixel 0 lowest.
    mask |= (((closed >> 7) * 0x0102040810204080ull) >> 56) << (8 * part);
  }
  return mask;
#endif
}

// Paints the CHUNK pixels from at.
[[gnu::always_inline]] inline void PaintChunk(uint8_t* at, uint8_t p) {
#if defined(SIXTEEN_SCAN_AVX2)
  const __m256i paint = _mm256_set1_epi8(static_cast<char>(p));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), paint);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + 32), paint);
#else
  std::memset(at, p, CHUNK);
#endif
}

// A region that fits in a window of WINDOW x WINDOW pixels around its seed,
// as the arrow glyphs' insides do, is found in bit masks of the window's
// rows (bit i for column left + i) before any pixel is painted, and each
// row is read once. A region that reaches the window's edge, where it may
// go on, is left to the row fill.
constexpr int WINDOW = 64;
// The rows within NEAR_ROWS of the seed's are read first: the arrow
// glyphs of the demonstration's 30 x 30 buttons end within them.
constexpr int NEAR_ROWS = 11;

// The runs of open (set bits) that hold a bit of seeds, a subset of open.
[[gnu::always_inline]] inline uint64_t RunsThrough(uint64_t open, uint64_t seeds) {
  uint64_t reach = 0;
  while (seeds != 0) {
    const uint64_t low = seeds & (~seeds + 1);
    // The carry of the sum runs up through the run's open bits.
    const uint64_t up = ((open + low) ^ open) & open;
    // The run starts just above the highest closed bit below the seed.
    const int start = 64 - std::countl_zero(~open & (low - 1));
    const uint64_t run = up | ((low - 1) >> start << start);
    reach |= run;
    seeds &= ~run;
  }
  return reach;
}

// The run of open that holds seed, a single bit of open.
[[gnu::always_inline]] inline uint64_t RunThrough(uint64_t open, uint64_t seed) {
  const uint64_t up = ((open + seed) ^ open) & open;
  // The run starts just above the highest closed bit below the seed, or
  // at bit 0: the place of the highest set bit of the closed bits moved
  // up one, over a bit 0 that keeps them from being none.
  const int start = 63 ^ std::countl_zero((~open & (seed - 1)) << 1 | 1);
  return up | ((seed - 1) >> start << start);
}

// Byte i of entry m is 0xFF where bit i of m is set.
constexpr std::array<uint64_t, 256> BYTE_MASKS = [] {
  std::array<uint64_t, 256> masks{};
  for (int m = 0; m < 256; ++m) {
    for (int i = 0; i < 8; ++i) {
      if ((m >> i) & 1) masks[static_cast<std::size_t>(m)] |= uint64_t{0xFF} << (8 * i);
    }
  }
  return masks;
}();

#if defined(SIXTEEN_SCAN_AVX2)
// Paints fill over the 32 pixels from at whose bits are set in part.
[[gnu::always_inline]] inline void PaintMasked32(uint8_t* at, uint32_t part, uint8_t fill) {
  const __m256i paint = _mm256_set1_epi8(static_cast<char>(fill));
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,
                                          2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
  const __m256i bits = _mm256_set1_epi64x(static_cast<int64_t>(0x8040201008040201ull));
  // Byte i takes bit i of part.
  const __m256i chosen = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(part)), spread);
  const __m256i where = _mm256_cmpeq_epi8(_mm256_and_si256(chosen, bits), bits);
  auto* word = reinterpret_cast<__m256i*>(at);
  _mm256_storeu_si256(word, _mm256_blendv_epi8(_mm256_loadu_si256(word), paint, where));
}
#endif

// Paints fill over the pixels from at whose bits are set in mask.
[[gnu::always_inline]] inline void PaintMasked(uint8_t* at, uint64_t mask, uint8_t fill) {
#if defined(SIXTEEN_SCAN_AVX2)
  const __m256i paint = _mm256_set1_epi8(static_cast<char>(fill));
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,
                                          2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
  const __m256i bits = _mm256_set1_epi64x(static_cast<int64_t>(0x8040201008040201ull));
  for (int half = 0; half < 2; ++half) {
    const auto part = static_cast<uint32_t>(mask >> (32 * half));
    if (part == 0) continue;
    // Byte i of the half takes bit i of part.
    const __m256i chosen = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(part)), spread);
    const __m256i where = _mm256_cmpeq_epi8(_mm256_and_si256(chosen, bits), bits);
    auto* word = reinterpret_cast<__m256i*>(at + 32 * half);
    _mm256_storeu_si256(word, _mm256_blendv_epi8(_mm256_loadu_si256(word), paint, where));
  }
#else
  const uint64_t paint = PIXEL_ONES * fill;
  for (int part = 0; part < WINDOW / 8; ++part) {
    const auto bits = static_cast<uint8_t>(mask >> (8 * part));
    if (bits == 0) continue;
    const uint64_t where = BYTE_MASKS[bits];
    uint8_t* word = at + 8 * part;
    StorePixels(word, (LoadPixels(word) & ~where) | (paint & where), 8);
  }
#endif
}

// The window around a small region's seed, as far as it is read.
struct SmallWindow {
  uint8_t* pixels;  // the surface's
  int left, top;    // the window's first column and row on the surface
  // Bits of the first and last columns where the screen goes on past
  // them: reaching them is leaving the window.
  uint64_t edges;
  uint8_t border;
  std::array<uint64_t, WINDOW + 2> open;  // the open pixels of each row, with a row each side
  uint64_t loaded;                        // bit i: open[i + 1] is read
};

// The sweeps of a small region that is more than the runs through its
// seed's column: the reach of every row, set for the rows reached and the
// row past each end of them, by their place in the window.
struct SmallSweep {
  SmallWindow& window;
  std::array<uint64_t, WINDOW + 2> reach;
  int first, last;  // the rows reached
  // Where the next sweep each way starts: it looks at the rows past it.
  static constexpr int NO_SWEEP_UP = -WINDOW, NO_SWEEP_DOWN = 2 * WINDOW;
  int sweepUp = NO_SWEEP_UP, sweepDown = NO_SWEEP_DOWN;
  enum class Step { ON, END, LEFT_WINDOW };

  [[gnu::always_inline]] uint64_t OpenRow(int i) {
    if (!((window.loaded >> i) & 1)) {
      window.open[static_cast<std::size_t>(i + 1)] =
          ~ClosedMask(window.pixels + (window.top + i) * SCREEN_WIDTH + window.left, window.border);
      window.loaded |= uint64_t{1} << i;
    }
    return window.open[static_cast<std::size_t>(i + 1)];
  }
  [[gnu::always_inline]] uint64_t& ReachOf(int i) { return reach[static_cast<std::size_t>(i + 1)]; }

  // One row of a sweep: row i takes the seeds of the row behind it, whose
  // reach is behind, and of the row ahead; a row that grows with new seeds
  // for the row behind calls for a sweep back from there.
  [[gnu::always_inline]] Step StepTo(int direction, int i, uint64_t& behind) {
    if (direction > 0 ? i > last + 1 : i < first - 1) return Step::END;
    if (i < 0 || i >= WINDOW) {
      // The screen's own edge bounds the region; the window's does not.
      return window.top + i < 0 || window.top + i >= SCREEN_HEIGHT ? Step::END : Step::LEFT_WINDOW;
    }
    const uint64_t rowOpen = OpenRow(i);
    uint64_t& rowReach = ReachOf(i);
    // The row ahead is known only up to the row past the last reached.
    const bool aheadKnown = direction > 0 ? i <= last : i >= first;
    const uint64_t ahead = aheadKnown ? ReachOf(i + direction) : 0;
    const uint64_t seeds = (behind | ahead) & rowOpen & ~rowReach;
    if (seeds == 0) {
      behind = rowReach;
      return Step::ON;
    }
    const uint64_t grown = RunsThrough(rowOpen, seeds);
    if (grown & window.edges) return Step::LEFT_WINDOW;
    rowReach |= grown;
    behind = rowReach;
    if (i < first) {
      first = i;
      ReachOf(i - 1) = 0;
    } else if (i > last) {
      last = i;
      ReachOf(i + 1) = 0;
    }
    const int back = i - direction;
    if (back >= 0 && back < WINDOW && (grown & OpenRow(back) & ~ReachOf(back))) {
      if (direction > 0) {
        sweepUp = std::max(sweepUp, back + 1);
      } else {
        sweepDown = std::min(sweepDown, back - 1);
      }
    }
    return Step::ON;
  }

  // Down and up from the seed's row at once: the two chains of rows, each
  // row waiting for the one before, overlap. False when the region left
  // the window.
  [[gnu::always_inline]] bool SweepFromSeed(int seedRow) {
    uint64_t behindDown = ReachOf(seedRow), behindUp = behindDown;
    bool down = true, up = true;
    for (int k = 1; down || up; ++k) {
      if (down) {
        const Step result = StepTo(1, seedRow + k, behindDown);
        if (result == Step::LEFT_WINDOW) return false;
        down = result == Step::ON;
      }
      if (up) {
        const Step result = StepTo(-1, seedRow - k, behindUp);
        if (result == Step::LEFT_WINDOW) return false;
        up = result == Step::ON;
      }
    }
    return true;
  }

  // One sweep from row from on; false when the region left the window.
  [[gnu::always_inline]] bool SweepFrom(int direction, int from) {
    uint64_t behind = ReachOf(from);
    for (int i = from + direction;; i += direction) {
      const Step result = StepTo(direction, i, behind);
      if (result != Step::ON) return result == Step::END;
    }
  }

  // Back over the rows left with new seeds, until none are.
  [[gnu::always_inline]] bool SweepBack() {
    while (sweepUp != NO_SWEEP_UP || sweepDown != NO_SWEEP_DOWN) {
      if (sweepUp != NO_SWEEP_UP && !SweepFrom(-1, std::exchange(sweepUp, NO_SWEEP_UP))) return false;
      if (sweepDown != NO_SWEEP_DOWN && !SweepFrom(1, std::exchange(sweepDown, NO_SWEEP_DOWN))) return false;
    }
    return true;
  }

  [[gnu::always_inline]] void Paint(uint8_t fill) {
    for (int i = first; i <= last; ++i) {
      const uint64_t mask = ReachOf(i);
      if (mask == 0) continue;
      PaintMasked(window.pixels + (window.top + i) * SCREEN_WIDTH + window.left, mask, fill);
    }
  }
};

// Fills the region around the seed, bit seedBit of row seedRow of the
// window, with fill by sweeping down and up from the seed's row, and back
// from any row that grew with new seeds for the row behind it; false, with
// nothing painted, when the region reaches the window's edge. Kept out of
// line: most small regions never need it.
[[gnu::noinline]] inline bool SweepSmallRegion(SmallWindow& window, int seedRow, uint64_t seedBit, uint8_t fill) {
  SmallSweep sweep{window, {}, seedRow, seedRow};
  sweep.ReachOf(seedRow) = RunsThrough(sweep.OpenRow(seedRow), seedBit);
  sweep.ReachOf(seedRow - 1) = sweep.ReachOf(seedRow + 1) = 0;
  if (!sweep.SweepFromSeed(seedRow) || !sweep.SweepBack()) return false;
  sweep.Paint(fill);
  return true;
}

// The window around the seed (x, y), held to the screen, and the bits of
// its first and last columns where the screen goes on past them.
[[gnu::always_inline]] inline void PlaceSmallWindow(SmallWindow& window, uint8_t* pixels, int x, int y,
                                                    uint8_t border) {
  window.pixels = pixels;
  window.left = std::clamp(x - WINDOW / 2, 0, SCREEN_WIDTH - WINDOW);
  window.top = std::clamp(y - WINDOW / 2, 0, SCREEN_HEIGHT - WINDOW);
  window.edges = (window.left > 0 ? uint64_t{1} : 0) |
                 (window.left + WINDOW < SCREEN_WIDTH ? uint64_t{1} << 63 : 0);
  window.border = border;
}

// Reads the rows near the seed at once, not one by one as the fill reaches
// them, so that their reads overlap; the rest of the window only when the
// seed's column runs past them. The rows of the seed's column's run, as
// bits by row; window.loaded says which rows were read.
[[gnu::always_inline]] inline uint64_t ReadSeedColumn(SmallWindow& window, int seedRow, uint64_t seedBit) {
  const uint8_t* const corner = window.pixels + window.top * SCREEN_WIDTH + window.left;
  const uint8_t border = window.border;
  auto& open = window.open;
  uint64_t column = 0;  // bit i: the seed's column is open in row i
  auto readRows = [&](int from, int to) __attribute__((always_inline)) {
    // Rows past the window's last one (from == WINDOW) have no bit.
    if (from > to) return;
    uint64_t rowBit = uint64_t{1} << from;
    for (int i = from; i <= to; ++i, rowBit <<= 1) {
      const uint64_t rowOpen = ~ClosedMask(corner + i * SCREEN_WIDTH, border, false);
      open[static_cast<std::size_t>(i + 1)] = rowOpen;
      if (rowOpen & seedBit) column |= rowBit;
    }
  };
  int from = std::max(seedRow - NEAR_ROWS, 0), to = std::min(seedRow + NEAR_ROWS, WINDOW - 1);
  readRows(from, to);
  uint64_t columnRows = RunThrough(column, uint64_t{1} << seedRow);
  if ((from > 0 && ((columnRows >> from) & 1)) || (to < WINDOW - 1 && ((columnRows >> to) & 1))) {
    readRows(0, from - 1);
    readRows(to + 1, WINDOW - 1);
    from = 0;
    to = WINDOW - 1;
    columnRows = RunThrough(column, uint64_t{1} << seedRow);
  }
  window.loaded = ((uint64_t{2} << to) - 1) & ~((uint64_t{1} << from) - 1);
  return columnRows;
}

// The runs through the seed's column of rows first to last into runs, and
// all of them together; stray gets the pixels where the runs of two rows
// in a row, or the last run and the row below it, disagree on what is open
// in both: where the region goes on beyond the runs.
[[gnu::always_inline]] inline uint64_t ColumnRuns(const SmallWindow& window, int first, int last, uint64_t seedBit,
                                                  std::array<uint64_t, WINDOW>& runs, uint64_t& stray) {
  auto openOf = [&](int i) { return window.open[static_cast<std::size_t>(i + 1)]; };
  uint64_t reached = 0;
  stray = 0;
  uint64_t above = 0, openAbove = openOf(first - 1);  // the row above's run and open pixels
  for (int i = first; i <= last; ++i) {
    const uint64_t rowOpen = openOf(i);
    const uint64_t run = RunThrough(rowOpen, seedBit);
    stray |= (above ^ run) & openAbove & rowOpen;
    runs[static_cast<std::size_t>(i)] = run;
    reached |= run;
    above = run;
    openAbove = rowOpen;
  }
  stray |= above & openOf(last + 1);
  return reached;
}

// Paints the runs of rows first to last of the window.
[[gnu::always_inline]] inline void PaintColumnRuns(const SmallWindow& window, int first, int last,
                                                   const std::array<uint64_t, WINDOW>& runs, uint64_t reached,
                                                   uint8_t fill) {
  uint8_t* row = window.pixels + (window.top + first) * SCREEN_WIDTH + window.left;
#if defined(SIXTEEN_SCAN_AVX2)
  // Columns within 32 of each other are painted in one blend a row.
  const int shift = std::min(std::countr_zero(reached), WINDOW - 32);
  if ((reached >> shift >> 32) == 0) {
    for (int i = first; i <= last; ++i, row += SCREEN_WIDTH) {
      PaintMasked32(row + shift, static_cast<uint32_t>(runs[static_cast<std::size_t>(i)] >> shift), fill);
    }
    return;
  }
#else
  (void)reached;
#endif
  for (int i = first; i <= last; ++i, row += SCREEN_WIDTH) PaintMasked(row, runs[static_cast<std::size_t>(i)], fill);
}

// Fills the region around the open pixel (x, y) with fill when it lies
// wholly inside the window around the seed; false, with nothing painted,
// when it reaches the window's edge short of the screen's.
inline bool FillSmallRegion(uint8_t* pixels, int x, int y, uint8_t border, uint8_t fill) {
  SmallWindow window;
  PlaceSmallWindow(window, pixels, x, y, border);
  const int seedRow = y - window.top;
  const uint64_t seedBit = uint64_t{1} << (x - window.left);
  // A region as wide as the window, the whole screen's among them, is
  // known from the seed's row before the others are read.
  const uint8_t* const seedRowPixels = pixels + y * SCREEN_WIDTH + window.left;
  if (RunThrough(~ClosedMask(seedRowPixels, border), seedBit) & window.edges) return false;
  const uint64_t columnRows = ReadSeedColumn(window, seedRow, seedBit);
  // Reaching the first or last row is leaving the window, unless the
  // screen ends there too; past the screen's edge nothing is open.
  const int first = std::countr_zero(columnRows), last = WINDOW - 1 - std::countl_zero(columnRows);
  if ((first == 0 && window.top > 0) || (last == WINDOW - 1 && window.top + WINDOW < SCREEN_HEIGHT)) return false;
  window.open.front() = window.open.back() = 0;

  // Most small regions, the arrow glyphs' insides among them, are the runs
  // through the seed's column of the rows it crosses. Each of those runs
  // is found from its own row alone, so that no row waits for another, and
  // they are the whole region when the runs of each two rows in a row
  // agree on the pixels open in both.
  std::array<uint64_t, WINDOW> runs;
  uint64_t stray;
  const uint64_t reached = ColumnRuns(window, first, last, seedBit, runs, stray);
  if (reached & window.edges) return false;
  if (stray != 0) return SweepSmallRegion(window, seedRow, seedBit, fill);
  PaintColumnRuns(window, first, last, runs, reached, fill);
  return true;
}

// A larger region is found a row at a time in masks of the row's open
// pixels, ROW_WORDS words of 64 bits (bit i of word k for column
// 64 k + i). Each word of a row is read once, when the fill first looks at
// it from a row beside it, and each run is painted with the fill colour
// itself as soon as it is reached: the mask already says which pixels are
// open, so the paint marks nothing and the pixels are never read again.
constexpr std::size_t ROW_WORDS = SCREEN_WIDTH / 64;
static_assert(SCREEN_WIDTH % 64 == 0);
using RowBits = std::array<uint64_t, ROW_WORDS>;

// The open pixels of a row into open; true, with open left unset where
// the scans allow, when the row has no pixel of the border colour, which
// is known from one test of all its compares.
[[gnu::always_inline]] inline bool ReadOpenRow(const uint8_t* row, uint8_t border, RowBits& open) {
#if defined(SIXTEEN_SCAN_AVX2)
  // The compares are made twice where the row has border pixels: kept
  // for the second look, they would not fit in the registers.
  const __m256i borders = _mm256_set1_epi8(static_cast<char>(border));
  __m256i any = _mm256_setzero_si256();
  for (int i = 0; i < SCREEN_WIDTH / 32; ++i) {
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 32 * i));
    any = _mm256_or_si256(any, _mm256_cmpeq_epi8(pixels, borders));
  }
  if (_mm256_testz_si256(any, any)) return true;
  for (std::size_t k = 0; k < ROW_WORDS; ++k) open[k] = ~ClosedMask(row + 64 * k, border);
  return false;
#else
  uint64_t any = 0;
  for (std::size_t k = 0; k < ROW_WORDS; ++k) {
    const uint64_t closed = ClosedMask(row + 64 * k, border);
    open[k] = ~closed;
    any |= closed;
  }
  return any == 0;
#endif
}

// What the row fill keeps of each row. Too large for the web page's stack,
// it lives here from one fill to the next; each fill starts it afresh.
// A row's words are read as the fill first looks at them, so that a fill
// of a part of the screen reads little more than that part.
struct FloodRows {
  std::array<RowBits, SCREEN_HEIGHT> open;   // open pixels not reached yet, in the words read
  std::array<RowBits, SCREEN_HEIGHT> fresh;  // pixels reached and not yet passed to the rows each side
  std::array<uint16_t, SCREEN_HEIGHT> read;  // bit k: word k of open is read
  // The words of fresh that may be set; the others are 0. Empty when the
  // first is past the last.
  std::array<int8_t, SCREEN_HEIGHT> freshFirst, freshLast;
  // The row has no border pixel and was reached whole at once; until it
  // is passed on, wholeFresh stands for fresh, which is left unset.
  std::array<bool, SCREEN_HEIGHT> done, wholeFresh;
  std::array<bool, SCREEN_HEIGHT> queued;    // on the stack of rows with fresh pixels
  std::array<int16_t, SCREEN_HEIGHT> stack;
  int queuedCount;
};

FloodRows& TheFloodRows() {
  static FloodRows rows;
  return rows;
}

constexpr uint16_t ALL_WORDS = (1u << ROW_WORDS) - 1;
constexpr RowBits WHOLE_ROW = [] {
  RowBits bits{};
  bits.fill(ALL_PIXELS);
  return bits;
}();

// Puts row r on the stack of rows with fresh pixels, once.
[[gnu::always_inline]] inline void QueueRow(FloodRows& rows, int r) {
  const auto at = static_cast<std::size_t>(r);
  if (rows.queued[at]) return;
  rows.queued[at] = true;
  rows.stack[static_cast<std::size_t>(rows.queuedCount++)] = static_cast<int16_t>(r);
}

// Word k of a row's open pixels, read the first time it is asked for.
[[gnu::always_inline]] inline uint64_t OpenWord(RowBits& open, uint16_t& read, const uint8_t* row, uint8_t border,
                                                std::size_t k) {
  if (((read >> k) & 1) == 0) {
    open[k] = ~ClosedMask(row + 64 * k, border);
    read = static_cast<uint16_t>(read | 1u << k);
  }
  return open[k];
}

// Up: in open + seeds each seed's carry runs through the open bits above
// it and on into the next word; the carries are the bits of the sum that
// differ from those of both terms. runs gets, from word first on, the
// seeds and the bits above them reached; the word past the last one
// reached comes back, and any says whether a seed was open.
[[gnu::always_inline]] inline std::size_t RunsUp(RowBits& open, uint16_t& read, const uint8_t* row, uint8_t border,
                                                 const RowBits& seeds, int first, int last, RowBits& runs,
                                                 bool& any) {
  std::size_t k = static_cast<std::size_t>(first);
  bool carry = false;
  uint64_t seeded = 0;
  for (; k < ROW_WORDS && (k <= static_cast<std::size_t>(last) || carry); ++k) {
    const uint64_t o = OpenWord(open, read, row, border, k), s = seeds[k] & o;
    uint64_t sum;
    const bool outOfTerms = __builtin_add_overflow(o, s, &sum);
    const bool outOfCarry = __builtin_add_overflow(sum, uint64_t{carry}, &sum);
    runs[k] = s | ((sum ^ o ^ s) & o);
    carry = outOfTerms || outOfCarry;
    seeded |= s;
  }
  any = seeded != 0;
  return k;
}

// Down: from the lowest bit reached in each run to the run's start, which
// may lie in a word below word low, where the up pass began; from word
// end - 1 down. Each word is done once the pass leaves it: taken from
// open, made fresh and painted.
[[gnu::always_inline]] inline void RunsDown(FloodRows& rows, std::size_t at, std::size_t end, std::size_t low,
                                            const RowBits& runs, uint8_t* row, uint8_t border, uint8_t fill) {
  RowBits& open = rows.open[at];
  RowBits& fresh = rows.fresh[at];
  uint16_t& read = rows.read[at];
  int8_t& freshFirst = rows.freshFirst[at];
  int8_t& freshLast = rows.freshLast[at];
  auto downFrom = [](uint64_t o, uint64_t below) {  // below: the bits under the start
    const uint64_t closed = ~o & below;
    if (closed == 0) return below;
    return below & (~uint64_t{0} << (63 - std::countl_zero(closed)) << 1);
  };
  bool down = false;  // bit 0 of the word above is reached
  for (std::size_t k = end; k-- > 0;) {
    if (k < low && !down) break;
    const uint64_t o = k < low ? OpenWord(open, read, row, border, k) : open[k];
    uint64_t reached = k < low ? 0 : runs[k];
    uint64_t starts = reached & ~(reached << 1) & (o << 1);
    if (down && (o >> 63) != 0 && (reached >> 63) == 0) reached |= downFrom(o, ~uint64_t{0});
    while (starts != 0) {
      const uint64_t start = starts & (~starts + 1);
      reached |= downFrom(o, start - 1);
      starts &= starts - 1;
    }
    down = (reached & 1) != 0;
    if (reached == 0) continue;
    open[k] = o & ~reached;
    fresh[k] |= reached;
    freshFirst = std::min(freshFirst, static_cast<int8_t>(k));
    freshLast = std::max(freshLast, static_cast<int8_t>(k));
    if (reached == ALL_PIXELS) {
      PaintChunk(row + 64 * k, fill);
    } else {
      PaintMasked(row + 64 * k, reached, fill);
    }
  }
}

// Reaches the runs of row r's open pixels that hold a bit of seeds, which
// is 0 outside its words first to last, paints them with fill and queues
// the row to pass them on. Every word is read and written one at a time:
// a wider read of words just written waits for the writes to reach the
// cache.
[[gnu::always_inline]] inline void ReachRuns(FloodRows& rows, int r, const RowBits& seeds, int first, int last,
                                             uint8_t* row, uint8_t border, uint8_t fill) {
  const auto at = static_cast<std::size_t>(r);
  if (rows.done[at]) return;
  RowBits& open = rows.open[at];
  uint16_t& read = rows.read[at];
  if (read == 0) {
    // Seeds across the whole row, as from a row reached from end to end,
    // are worth reading the whole row for: one test tells whether it is a
    // single run, which they then reach at once. Nothing reads such a
    // row's masks again.
    if (first == 0 && last == static_cast<int>(ROW_WORDS) - 1) {
      read = ALL_WORDS;
      if (ReadOpenRow(row, border, open)) {
        rows.done[at] = rows.wholeFresh[at] = true;
        for (std::size_t k = 0; k < ROW_WORDS; ++k) PaintChunk(row + 64 * k, fill);
        QueueRow(rows, r);
        return;
      }
    }
    rows.fresh[at] = {};
    rows.freshFirst[at] = static_cast<int8_t>(ROW_WORDS);
    rows.freshLast[at] = -1;
  }
  RowBits runs;
  bool any;
  const std::size_t end = RunsUp(open, read, row, border, seeds, first, last, runs, any);
  if (!any) return;
  RunsDown(rows, at, end, static_cast<std::size_t>(first), runs, row, border, fill);
  QueueRow(rows, r);
}

// Fills the region around the open pixel (x, y) a row at a time. Its
// loops keep their place in the cache lines whatever comes before it: the
// whole-screen fill's time changes by a tenth with that place alone.
[[gnu::aligned(64)]] inline void FillRows(uint8_t* pixels, int x, int y, uint8_t border, uint8_t fill) {
  FloodRows& rows = TheFloodRows();
  rows.read.fill(0);
  rows.done.fill(false);
  rows.wholeFresh.fill(false);
  rows.queued.fill(false);
  rows.queuedCount = 0;
  RowBits seed{};
  seed[static_cast<std::size_t>(x / 64)] = uint64_t{1} << (x % 64);
  ReachRuns(rows, y, seed, x / 64, x / 64, pixels + y * SCREEN_WIDTH, border, fill);
  while (rows.queuedCount != 0) {
    const int r = rows.stack[static_cast<std::size_t>(--rows.queuedCount)];
    const auto at = static_cast<std::size_t>(r);
    rows.queued[at] = false;
    const bool whole = std::exchange(rows.wholeFresh[at], false);
    const int first = whole ? 0 : rows.freshFirst[at];
    const int last = whole ? static_cast<int>(ROW_WORDS) - 1 : rows.freshLast[at];
    for (int n : {r - 1, r + 1}) {
      if (n < 0 || n >= SCREEN_HEIGHT) continue;
      ReachRuns(rows, n, whole ? WHOLE_ROW : rows.fresh[at], first, last, pixels + n * SCREEN_WIDTH, border, fill);
    }
    if (whole) continue;
    for (int k = first; k <= last; ++k) rows.fresh[at][static_cast<std::size_t>(k)] = 0;
    rows.freshFirst[at] = static_cast<int8_t>(ROW_WORDS);
    rows.freshLast[at] = -1;
  }
}

// Fills the region of open pixels around (x, y), an open pixel of the
// surface's pixels, with fill: from the seed's window when it lies
// within it, else a row at a time.
inline void FillRegion(uint8_t* pixels, int x, int y, uint8_t border, uint8_t fill) {
  if (FillSmallRegion(pixels, x, y, border, fill)) return;
  FillRows(pixels, x, y, border, fill);
}

}  // namespace

// FillRegion built for AVX2, for the processors that have it.
void FillRegionAvx2(uint8_t* pixels, int x, int y, uint8_t border, uint8_t fill);

}  // namespace sixteen
