// The flood fill's scans and span fill, and the pixel words they work in,
// for the surface's own file and for the one built for AVX2, which the
// surface calls instead where the processor has it. Everything here has
// internal linkage, so that each file keeps the code built for its own
// instructions. Not installed.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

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

// The rows and columns a fill painted.
struct PaintedBox {
  int top, bottom, left, right;
};

// While a span fill with another colour than the border runs, the pixels
// it painted hold the border colour with this bit added: they mark
// themselves as visited, so no map is needed, and a scan tells open from
// closed with one compare of the pixels without the bit. Outside
// FloodFill every pixel is 0 to 15.
constexpr uint8_t PAINTED_MARK = 0x10;

namespace {

constexpr uint64_t PIXEL_ONES = 0x0101010101010101ull;

// Eight pixels from memory to a word and back, leftmost lowest whatever
// the machine's byte order; StorePixels writes the first count of them.
uint64_t LoadPixels(const uint8_t* at) {
  uint64_t pixels;
  std::memcpy(&pixels, at, sizeof pixels);
  if constexpr (std::endian::native == std::endian::big) pixels = __builtin_bswap64(pixels);
  return pixels;
}

void StorePixels(uint8_t* at, uint64_t pixels, int count) {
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
constexpr uint64_t ALL_CLOSED = ~uint64_t{0};

// Bit i set where pixel at[i] of the CHUNK is closed: the border colour,
// or with twoColours the border colour with PAINTED_MARK, what the fill
// paints when its colour differs; other pixels there hold four bits. Inlined into every scan, where it is the
// whole of the work.
[[gnu::always_inline]] inline uint64_t ClosedMask(const uint8_t* at, uint8_t border, bool twoColours) {
#if defined(SIXTEEN_SCAN_AVX2)
  const __m256i borders = _mm256_set1_epi8(static_cast<char>(border));
  const __m256i unmarked = _mm256_set1_epi8(static_cast<char>(~PAINTED_MARK));
  auto closedIn = [&](int part) {
    __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32 * part));
    if (twoColours) pixels = _mm256_and_si256(pixels, unmarked);
    return _mm256_cmpeq_epi8(pixels, borders);
  };
  const __m256i closed0 = closedIn(0), closed1 = closedIn(1);
  const __m256i any = _mm256_or_si256(closed0, closed1);
  if (_mm256_testz_si256(any, any)) return 0;
  auto bits = [](__m256i closed) {
    return static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(closed)));
  };
  return bits(closed0) | bits(closed1) << 32;
#elif defined(SIXTEEN_SCAN_SSE2)
  const __m128i borders = _mm_set1_epi8(static_cast<char>(border));
  const __m128i unmarked = _mm_set1_epi8(static_cast<char>(~PAINTED_MARK));
  auto closedIn = [&](int part) {
    __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
    if (twoColours) pixels = _mm_and_si128(pixels, unmarked);
    return _mm_cmpeq_epi8(pixels, borders);
  };
  const __m128i closed0 = closedIn(0), closed1 = closedIn(1);
  const __m128i closed2 = closedIn(2), closed3 = closedIn(3);
  // Wide open stretches, the common case, are known from one test.
  const __m128i any = _mm_or_si128(_mm_or_si128(closed0, closed1), _mm_or_si128(closed2, closed3));
  if (_mm_movemask_epi8(any) == 0) return 0;
  auto bits = [](__m128i closed) {
    return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(closed)));
  };
  return bits(closed0) | bits(closed1) << 16 | bits(closed2) << 32 | bits(closed3) << 48;
#else
  // Eight pixels to a word.
  constexpr uint64_t ONES = 0x0101010101010101ull;
  uint64_t mask = 0;
  for (int part = 0; part < CHUNK / 8; ++part) {
    uint64_t word = 0;
    for (int byte = 7; byte >= 0; --byte) word = word << 8 | at[8 * part + byte];
    if (twoColours) word &= ~(ONES * PAINTED_MARK);
    const uint64_t closed = ZeroBytes(word ^ (ONES * border));
    // Gathers the eight marker bits into one byte, pixel 0 lowest.
    mask |= (((closed >> 7) * 0x0102040810204080ull) >> 56) << (8 * part);
  }
  return mask;
#endif
}

// The same for the NEAR pixels from at, with which every scan starts:
// most runs of the toolkit's fills are short.
constexpr int NEAR = 16;

[[gnu::always_inline]] inline uint32_t ClosedNear(const uint8_t* at, uint8_t border, bool twoColours) {
#if defined(SIXTEEN_SCAN_SSE2) || defined(SIXTEEN_SCAN_AVX2)
  __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  if (twoColours) pixels = _mm_and_si128(pixels, _mm_set1_epi8(static_cast<char>(~PAINTED_MARK)));
  const __m128i closed = _mm_cmpeq_epi8(pixels, _mm_set1_epi8(static_cast<char>(border)));
  return static_cast<uint32_t>(_mm_movemask_epi8(closed));
#else
  const uint8_t unmarked = twoColours ? static_cast<uint8_t>(~PAINTED_MARK) : 0xFF;
  uint32_t mask = 0;
  for (int i = 0; i < NEAR; ++i) {
    if ((at[i] & unmarked) == border) mask |= 1u << i;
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

// Paints count (0 to CHUNK) pixels of a row from x with p, eight at a time;
// fewer than eight go in one word whose other pixels are written back as
// they were, taken from wherever such a word lies within the row.
void PaintShort(uint8_t* row, int x, int count, uint8_t p) {
  const uint64_t paint = PIXEL_ONES * p;
  if (count >= 8) {
    for (int i = 0; i + 8 < count; i += 8) StorePixels(row + x + i, paint, 8);
    StorePixels(row + x + count - 8, paint, 8);
    return;
  }
  if (count == 0) return;
  // The pixels to paint are the word's first ones, or its last.
  const bool fromStart = x + 8 <= SCREEN_WIDTH;
  uint8_t* at = fromStart ? row + x : row + x + count - 8;
  const uint64_t low = (uint64_t{1} << (8 * count)) - 1;
  const uint64_t mask = fromStart ? low : low << (8 * (8 - count));
  StorePixels(at, (LoadPixels(at) & ~mask) | (paint & mask), 8);
}

// Paints the first count (0 to NEAR) of the NEAR pixels from at, which lie
// within the row, or with fromEnd the last count of them, in two words
// whatever count is: short runs are the common case and their lengths vary.
[[gnu::always_inline]] inline void PaintNear(uint8_t* at, int count, uint8_t p, bool fromEnd) {
  const uint64_t paint = PIXEL_ONES * p;
  auto first = [](int n) {  // the first n pixels of a word, n 0 to 8
    return n >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1;
  };
  const int start = fromEnd ? NEAR - count : 0;  // the first pixel painted
  const int inLow = std::clamp(8 - start, 0, 8) - std::clamp(8 - start - count, 0, 8);
  const int inHigh = count - inLow;
  const uint64_t low = fromEnd ? ~first(8 - inLow) : first(inLow);
  const uint64_t high = fromEnd ? ~first(8 - inHigh) : first(inHigh);
  StorePixels(at, (LoadPixels(at) & ~low) | (paint & low), 8);
  StorePixels(at + 8, (LoadPixels(at + 8) & ~high) | (paint & high), 8);
}

// The 4-connected region of open pixels, those neither of the border colour
// nor painted by this fill. Painted spans are pushed and their neighbour
// rows scanned; every run found there is painted at once, in the same pass
// that finds its end.
template <bool TWO_COLOURS>
struct FloodRegion {
  uint8_t border;  // the bounding colour
  uint8_t paint;   // what painted pixels hold: the border colour, with PAINTED_MARK for another fill

  // The loops below work on copies of the two colours: the compiler must
  // assume that a store into the row might change a member.
  static bool Closed(uint8_t pixel, uint8_t b) {
    return (TWO_COLOURS ? pixel & ~PAINTED_MARK : pixel) == b;
  }

  // Closed pixels from x on, bit 0 for x; pixels past the row's end count
  // as closed. Near the end the row's last CHUNK is read and shifted.
  static uint64_t ClosedFrom(const uint8_t* row, int x, uint8_t b) {
    if (x + CHUNK <= SCREEN_WIDTH) return ClosedMask(row + x, b, TWO_COLOURS);
    if (x >= SCREEN_WIDTH) return ALL_CLOSED;
    const int skip = x - (SCREEN_WIDTH - CHUNK);
    return ClosedMask(row + SCREEN_WIDTH - CHUNK, b, TWO_COLOURS) >> skip |
           ALL_CLOSED << (CHUNK - skip);
  }

  // Closed pixels of the CHUNK before x (0 < x), bit CHUNK - 1 for x - 1;
  // pixels before the row's start count as closed.
  static uint64_t ClosedBefore(const uint8_t* row, int x, uint8_t b) {
    if (x >= CHUNK) return ClosedMask(row + x - CHUNK, b, TWO_COLOURS);
    const int missing = CHUNK - x;
    return ClosedMask(row, b, TWO_COLOURS) << missing | ALL_CLOSED >> x;
  }

  // The first open x in from .. to, or to + 1 when there is none.
  [[gnu::always_inline]] int ScanOpen(const uint8_t* row, int from, int to) const {
    const uint8_t b = border;
    if (!Closed(row[from], b)) return from;
    int x = from;
    if (x + NEAR <= SCREEN_WIDTH) {
      const uint32_t open = ~ClosedNear(row + x, b, TWO_COLOURS) & 0xFFFF;
      if (open != 0) return std::min(x + std::countr_zero(open), to + 1);
      x += NEAR;
    }
    for (; x <= to; x += CHUNK) {
      const uint64_t open = ~ClosedFrom(row, x, b);
      if (open != 0) return std::min(x + std::countr_zero(open), to + 1);
    }
    return to + 1;
  }

  // Paints from the open pixel at x to the right up to the first closed
  // pixel; returns that pixel's x (SCREEN_WIDTH past the row's end).
  [[gnu::always_inline]] int PaintRight(uint8_t* row, int x) const {
    const uint8_t b = border, p = paint;
    if (x + NEAR <= SCREEN_WIDTH) {
      const uint32_t closed = ClosedNear(row + x, b, TWO_COLOURS);
      const int open = closed != 0 ? std::countr_zero(closed) : NEAR;
      PaintNear(row + x, open, p, false);
      if (closed != 0) return x + open;
      x += NEAR;
    }
    // Each chunk is read before the one ahead of it is painted: the row's
    // last chunk overlaps the one before, and a read of pixels just
    // painted waits for the paint to reach the cache.
    for (uint64_t closed = ClosedFrom(row, x, b);; x += CHUNK) {
      if (closed != 0) {
        const int open = std::countr_zero(closed);
        PaintShort(row, x, open, p);
        return x + open;
      }
      const uint64_t next = ClosedFrom(row, x + CHUNK, b);
      PaintChunk(row + x, p);
      closed = next;
    }
  }

  // Paints the open pixels left of x up to the first closed one; returns
  // the leftmost x painted, or x itself when its left neighbour is closed.
  [[gnu::always_inline]] int PaintLeft(uint8_t* row, int x) const {
    const uint8_t b = border, p = paint;
    if (x == 0 || Closed(row[x - 1], b)) return x;
    if (x >= NEAR) {
      const uint32_t closed = ClosedNear(row + x - NEAR, b, TWO_COLOURS);
      const int open = closed != 0 ? std::countl_zero(closed << 16) : NEAR;
      PaintNear(row + x - NEAR, open, p, true);
      if (closed != 0) return x - open;
      x -= NEAR;
    }
    if (x == 0) return x;
    for (uint64_t closed = ClosedBefore(row, x, b);; x -= CHUNK) {
      if (closed != 0) {
        const int open = std::countl_zero(closed);
        PaintShort(row, x - open, open, p);
        return x - open;
      }
      if (x == CHUNK) {
        PaintChunk(row, p);
        return 0;
      }
      const uint64_t next = ClosedBefore(row, x - CHUNK, b);
      PaintChunk(row + x - CHUNK, p);
      closed = next;
    }
  }
};

// A painted span with the span of the row it was found from, whose pixels
// are painted already and need no second look.
struct FloodSpan {
  int left, right, y;
  int fromLeft, fromRight;
  int fromRow;  // -1 above, +1 below, 0 none
};

// The spans waiting for their neighbour rows. Small fills stay within the
// fixed part; only large ones, with many open branches, take the heap.
struct FloodStack {
  static constexpr std::size_t FIXED = 64;
  std::array<FloodSpan, FIXED> fixed;
  std::vector<FloodSpan> more;
  std::size_t count = 0;

  void Push(const FloodSpan& span) {
    if (count < FIXED) {
      fixed[count] = span;
    } else {
      more.push_back(span);
    }
    ++count;
  }
  FloodSpan Pop() {
    --count;
    if (count < FIXED) return fixed[count];
    FloodSpan span = more.back();
    more.pop_back();
    return span;
  }
};

// Fills the region around the open pixel (x, y). With TWO_COLOURS it also
// widens the box to every run painted.
template <bool TWO_COLOURS>
void PaintRegion(const FloodRegion<TWO_COLOURS>& region, uint8_t* pixels, int x, int y,
                 PaintedBox& box) {
  auto Row = [pixels](int row) { return pixels + row * SCREEN_WIDTH; };
  FloodStack stack;
  uint8_t* seedRow = Row(y);
  const int seedLeft = region.PaintLeft(seedRow, x);
  const int seedRight = region.PaintRight(seedRow, x) - 1;
  // The span looked at and the last run found, which is held back and
  // taken next, so that a chain of spans, one below the other, never goes
  // through the stack. Taking it swaps the two: a copy would be read in
  // wider pieces than it was written in, which waits for the writes.
  std::array<FloodSpan, 2> slots{};
  FloodSpan* span = &slots[0];
  FloodSpan* held = &slots[1];
  *span = {seedLeft, seedRight, y, 0, -1, 0};
  box = {y, y, seedLeft, seedRight};

  bool holding = false;

  // Paints every open run of row ny that meets from .. to, found from the span->
  // Takes the run painted from runLeft to end - 1 in row ny.
  auto found = [&](int direction, int ny, int runLeft, int end) __attribute__((always_inline)) {
    if (holding) stack.Push(*held);
    *held = {runLeft, end - 1, ny, span->left, span->right, -direction};
    holding = true;
    if constexpr (TWO_COLOURS) {
      box.top = std::min(box.top, ny);
      box.bottom = std::max(box.bottom, ny);
      box.left = std::min(box.left, runLeft);
      box.right = std::max(box.right, end - 1);
    }
  };

  // Paints every open run of row ny that meets from .. to, found from the span->
  auto paintRuns = [&](int direction, uint8_t* row, int from, int to) __attribute__((always_inline)) {
    const int ny = span->y + direction;
    int nx = region.ScanOpen(row, from, to);
    while (nx <= to) {
      // Only a run that starts the range can reach past its left end.
      const int runLeft = nx == from ? region.PaintLeft(row, nx) : nx;
      const int end = region.PaintRight(row, nx);
      found(direction, ny, runLeft, end);
      if (end + 1 > to) return;
      nx = region.ScanOpen(row, end + 1, to);
    }
  };

  for (;;) {
    for (int direction : {-1, 1}) {
      const int ny = span->y + direction;
      if (ny < 0 || ny >= SCREEN_HEIGHT) continue;
      uint8_t* row = Row(ny);
      if (direction != span->fromRow) {
        paintRuns(direction, row, span->left, span->right);
        continue;
      }
      // Back towards the row the span came from, only past the ends of the
      // stretch painted there and the closed pixel that ended it each side.
      if (span->left < span->fromLeft - 1) {
        paintRuns(direction, row, span->left, std::min(span->right, span->fromLeft - 2));
      }
      if (span->right > span->fromRight + 1) {
        paintRuns(direction, row, std::max(span->left, span->fromRight + 2), span->right);
      }
    }
    if (holding) {
      std::swap(span, held);
      holding = false;
    } else if (stack.count != 0) {
      *span = stack.Pop();
    } else {
      return;
    }
  }
}

// Turns the marked pixels of the painted box, which hold mark, into fill.
// Rows painted across the whole width lie end to end: one stretch.
inline void PaintMarked(uint8_t* pixels, const PaintedBox& box, uint8_t mark, uint8_t fill) {
  const bool whole = box.left == 0 && box.right == SCREEN_WIDTH - 1;
  for (int row = box.top; row <= box.bottom; row = whole ? box.bottom + 1 : row + 1) {
    const int count = whole ? (box.bottom - box.top + 1) * SCREEN_WIDTH : box.right - box.left + 1;
    uint8_t* at = pixels + row * SCREEN_WIDTH + box.left;
    int i = 0;
#if defined(SIXTEEN_SCAN_AVX2)
    const __m256i marks = _mm256_set1_epi8(static_cast<char>(mark));
    const __m256i fills = _mm256_set1_epi8(static_cast<char>(fill));
    for (; i + 32 <= count; i += 32) {
      auto* word = reinterpret_cast<__m256i*>(at + i);
      const __m256i pixels32 = _mm256_loadu_si256(word);
      _mm256_storeu_si256(word, _mm256_blendv_epi8(pixels32, fills, _mm256_cmpeq_epi8(pixels32, marks)));
    }
#elif defined(SIXTEEN_SCAN_SSE2)
    const __m128i marks = _mm_set1_epi8(static_cast<char>(mark));
    const __m128i fills = _mm_set1_epi8(static_cast<char>(fill));
    for (; i + 16 <= count; i += 16) {
      auto* word = reinterpret_cast<__m128i*>(at + i);
      const __m128i pixels16 = _mm_loadu_si128(word);
      const __m128i where = _mm_cmpeq_epi8(pixels16, marks);
      _mm_storeu_si128(word, _mm_or_si128(_mm_andnot_si128(where, pixels16), _mm_and_si128(where, fills)));
    }
#endif
    for (; i + 8 <= count; i += 8) {
      const uint64_t word = LoadPixels(at + i);
      const uint64_t where = (ZeroBytes(word ^ (PIXEL_ONES * mark)) >> 7) * 0xFF;
      StorePixels(at + i, (word & ~where) | (PIXEL_ONES * fill & where), 8);
    }
    for (; i < count; ++i) {
      if (at[i] == mark) at[i] = fill;
    }
  }
}

// A region that fits in a window of WINDOW x WINDOW pixels around its seed,
// as the arrow glyphs' insides do, is found in bit masks of the window's
// rows (bit i for column left + i) before any pixel is painted: no marks,
// no span stack, and each row is read once. A region that reaches the
// window's edge, where it may go on, is left to the span fill.
constexpr int WINDOW = 64;
constexpr int NEAR_ROWS = 8;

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

// Fills the region around the open pixel (x, y) with fill when it lies
// wholly inside the window around the seed; false, with nothing painted,
// when it reaches the window's edge short of the screen's.
inline bool FillSmallRegion(uint8_t* pixels, int x, int y, uint8_t border, uint8_t fill) {
  const int left = std::clamp(x - WINDOW / 2, 0, SCREEN_WIDTH - WINDOW);
  const int top = std::clamp(y - WINDOW / 2, 0, SCREEN_HEIGHT - WINDOW);
  // Reaching the first or last column is leaving the window, unless the
  // screen ends there too.
  const uint64_t edges = (left > 0 ? uint64_t{1} : 0) | (left + WINDOW < SCREEN_WIDTH ? uint64_t{1} << 63 : 0);
  // Rows by their place in the window, with a row each side. The reach
  // is set for the rows reached and the row past each end of them.
  std::array<uint64_t, WINDOW + 2> reach;
  std::array<uint64_t, WINDOW + 2> open;
  uint64_t loaded = 0;  // bit i: open[i + 1] read
  auto openRow = [&](int i) __attribute__((always_inline)) {
    if (!((loaded >> i) & 1)) {
      open[static_cast<std::size_t>(i + 1)] =
          ~ClosedMask(pixels + (top + i) * SCREEN_WIDTH + left, border, false);
      loaded |= uint64_t{1} << i;
    }
    return open[static_cast<std::size_t>(i + 1)];
  };
  auto reachOf = [&](int i) -> uint64_t& { return reach[static_cast<std::size_t>(i + 1)]; };

  const int seedRow = y - top;
  reachOf(seedRow) = RunsThrough(openRow(seedRow), uint64_t{1} << (x - left));
  if (reachOf(seedRow) & edges) return false;
  // The rows near the seed are read at once, not one by one as the fill
  // reaches them, so that their reads overlap.
  {
    const int from = std::max(seedRow - NEAR_ROWS, 0), to = std::min(seedRow + NEAR_ROWS, WINDOW - 1);
    for (int i = from; i <= to; ++i) {
      if (i == seedRow) continue;
      open[static_cast<std::size_t>(i + 1)] =
          ~ClosedMask(pixels + (top + i) * SCREEN_WIDTH + left, border, false);
    }
    loaded = ((uint64_t{2} << to) - 1) & ~((uint64_t{1} << from) - 1);
  }
  reachOf(seedRow - 1) = reachOf(seedRow + 1) = 0;
  int first = seedRow, last = seedRow;  // the rows reached
  // Where the next sweep each way starts: it looks at the rows past it.
  constexpr int NO_SWEEP_UP = -WINDOW, NO_SWEEP_DOWN = 2 * WINDOW;
  int sweepUp = NO_SWEEP_UP, sweepDown = NO_SWEEP_DOWN;
  enum class Step { ON, END, LEFT_WINDOW };
  // One row of a sweep: row i takes the seeds of the row behind it, whose
  // reach is behind, and of the row ahead; a row that grows with new seeds
  // for the row behind calls for a sweep back from there.
  auto step = [&](int direction, int i, uint64_t& behind) __attribute__((always_inline)) {
    if (direction > 0 ? i > last + 1 : i < first - 1) return Step::END;
    if (i < 0 || i >= WINDOW) {
      // The screen's own edge bounds the region; the window's does not.
      return top + i < 0 || top + i >= SCREEN_HEIGHT ? Step::END : Step::LEFT_WINDOW;
    }
    const uint64_t rowOpen = openRow(i);
    uint64_t& rowReach = reachOf(i);
    // The row ahead is known only up to the row past the last reached.
    const bool aheadKnown = direction > 0 ? i <= last : i >= first;
    const uint64_t ahead = aheadKnown ? reachOf(i + direction) : 0;
    const uint64_t seeds = (behind | ahead) & rowOpen & ~rowReach;
    if (seeds == 0) {
      behind = rowReach;
      return Step::ON;
    }
    const uint64_t grown = RunsThrough(rowOpen, seeds);
    if (grown & edges) return Step::LEFT_WINDOW;
    rowReach |= grown;
    behind = rowReach;
    if (i < first) {
      first = i;
      reachOf(i - 1) = 0;
    } else if (i > last) {
      last = i;
      reachOf(i + 1) = 0;
    }
    const int back = i - direction;
    if (back >= 0 && back < WINDOW && (grown & openRow(back) & ~reachOf(back))) {
      if (direction > 0) {
        sweepUp = std::max(sweepUp, back + 1);
      } else {
        sweepDown = std::min(sweepDown, back - 1);
      }
    }
    return Step::ON;
  };
  // Down and up from the seed at once: the two chains of rows, each row
  // waiting for the one before, overlap.
  {
    uint64_t behindDown = reachOf(seedRow), behindUp = behindDown;
    bool down = true, up = true;
    for (int k = 1; down || up; ++k) {
      if (down) {
        const Step result = step(1, seedRow + k, behindDown);
        if (result == Step::LEFT_WINDOW) return false;
        down = result == Step::ON;
      }
      if (up) {
        const Step result = step(-1, seedRow - k, behindUp);
        if (result == Step::LEFT_WINDOW) return false;
        up = result == Step::ON;
      }
    }
  }
  // Then back over the rows left with new seeds, until none are.
  auto sweep = [&](int direction, int from) {
    uint64_t behind = reachOf(from);
    for (int i = from + direction;; i += direction) {
      const Step result = step(direction, i, behind);
      if (result != Step::ON) return result == Step::END;
    }
  };
  while (sweepUp != NO_SWEEP_UP || sweepDown != NO_SWEEP_DOWN) {
    if (sweepUp != NO_SWEEP_UP) {
      const int from = std::exchange(sweepUp, NO_SWEEP_UP);
      if (!sweep(-1, from)) return false;
    }
    if (sweepDown != NO_SWEEP_DOWN) {
      const int from = std::exchange(sweepDown, NO_SWEEP_DOWN);
      if (!sweep(1, from)) return false;
    }
  }

  for (int i = first; i <= last; ++i) {
    const uint64_t mask = reachOf(i);
    if (mask == 0) continue;
    PaintMasked(pixels + (top + i) * SCREEN_WIDTH + left, mask, fill);
  }
  return true;
}

// Fills the region of open pixels around (x, y), an open pixel of the
// surface's pixels, with fill. Over the
// span fill, another colour than the border is painted as the border
// colour with PAINTED_MARK, which becomes the fill colour at the end.
inline void FillRegion(uint8_t* pixels, int x, int y, uint8_t border, uint8_t fill) {
  if (FillSmallRegion(pixels, x, y, border, fill)) return;
  PaintedBox box;
  if (fill == border) {
    PaintRegion(FloodRegion<false>{border, border}, pixels, x, y, box);
    return;
  }
  const auto mark = static_cast<uint8_t>(border | PAINTED_MARK);
  PaintRegion(FloodRegion<true>{border, mark}, pixels, x, y, box);
  PaintMarked(pixels, box, mark, fill);
}

}  // namespace

// FillRegion built for AVX2, for the processors that have it.
void FillRegionAvx2(uint8_t* pixels, int x, int y, uint8_t border, uint8_t fill);

}  // namespace sixteen
