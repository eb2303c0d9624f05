// The changed parts of the frame, from the rows the surface says it wrote,
// narrowed eight pixels at a time to those that differ from the picture
// shown, and their conversion two pixels per lookup.
#include "hosts/shared/frame/frame.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Where the processor has AVX2 the conversion looks up 32 pixels at once;
// the page's machine and others take the word loop.
#if defined(__x86_64__) && defined(__GNUC__)
#define SIXTEEN_FRAME_AVX2 1
#include <immintrin.h>
#endif

namespace sixteen {

namespace {

constexpr int WORD = sizeof(uint64_t);
// A pair's low half is its left pixel in memory.
static_assert(std::endian::native == std::endian::little);
static_assert(SCREEN_WIDTH % WORD == 0);

bool SameDac(const std::array<DacColour, COLOUR_COUNT>& a, const std::array<DacColour, COLOUR_COUNT>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), [](const DacColour& x, const DacColour& y) {
    return x.red == y.red && x.green == y.green && x.blue == y.blue;
  });
}

uint64_t WordAt(const uint8_t* bytes) {
  uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The columns of left..right that differ between the two rows, narrowed
// from both ends; none when none does. Whole words are compared where the
// span holds them, from the word boundaries around its ends.
RowChange Differing(const uint8_t* shown, const uint8_t* now, int left, int right) {
  int first = left / WORD * WORD;
  int end = std::min((right / WORD + 1) * WORD, static_cast<int>(SCREEN_WIDTH));
  while (first < end && WordAt(shown + first) == WordAt(now + first)) first += WORD;
  if (first == end) return {};
  while (WordAt(shown + end - WORD) == WordAt(now + end - WORD)) end -= WORD;
  // Narrowed to the pixel inside the first and last differing words.
  while (shown[first] == now[first]) ++first;
  while (shown[end - 1] == now[end - 1]) --end;
  return {static_cast<int16_t>(first), static_cast<int16_t>(end - 1)};
}

void CopyRect(const uint8_t* from, const FrameRect& rect, uint8_t* to) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const int at = y * SCREEN_WIDTH + rect.x;
    std::memcpy(to + at, from + at, static_cast<std::size_t>(rect.width));
  }
}

#if defined(SIXTEEN_FRAME_AVX2)
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// Converts the first multiple of 32 of width pixels from from into to;
// returns how many it converted. Each byte of the output pixels is looked
// up for 32 indices by one shuffle; the bytes are then interleaved into
// pixels, which the in-lane interleaving leaves in order because the
// indices were put in the order it mixes them from.
[[gnu::target("avx2")]] int ConvertRunAvx2(const uint8_t* from, int width, const FrameColours& colours,
                                           uint32_t* to) {
  const auto* bytes = reinterpret_cast<const __m128i*>(colours.bytes.data());
  static_assert(sizeof colours.bytes == 4 * sizeof(__m128i));
  const __m256i byte0 = _mm256_broadcastsi128_si256(_mm_loadu_si128(bytes));
  const __m256i byte1 = _mm256_broadcastsi128_si256(_mm_loadu_si128(bytes + 1));
  const __m256i byte2 = _mm256_broadcastsi128_si256(_mm_loadu_si128(bytes + 2));
  const __m256i alpha = _mm256_set1_epi8(static_cast<char>(0xFF));
  const __m256i low = _mm256_set1_epi8(0x0F);
  // Lane 0 takes pixels 0-3, 8-11, 16-19, 24-27; lane 1 the four after each.
  const __m256i order = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  int x = 0;
  for (; x + 32 <= width; x += 32) {
    __m256i indices = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x)), low);
    indices = _mm256_permutevar8x32_epi32(indices, order);
    const __m256i b0 = _mm256_shuffle_epi8(byte0, indices);
    const __m256i b1 = _mm256_shuffle_epi8(byte1, indices);
    const __m256i b2 = _mm256_shuffle_epi8(byte2, indices);
    const __m256i low01 = _mm256_unpacklo_epi8(b0, b1), high01 = _mm256_unpackhi_epi8(b0, b1);
    const __m256i low23 = _mm256_unpacklo_epi8(b2, alpha), high23 = _mm256_unpackhi_epi8(b2, alpha);
    auto* out = reinterpret_cast<__m256i*>(to + x);
    _mm256_storeu_si256(out, _mm256_unpacklo_epi16(low01, low23));
    _mm256_storeu_si256(out + 1, _mm256_unpackhi_epi16(low01, low23));
    _mm256_storeu_si256(out + 2, _mm256_unpacklo_epi16(high01, high23));
    _mm256_storeu_si256(out + 3, _mm256_unpackhi_epi16(high01, high23));
  }
  return x;
}
#endif

void ClearPending(ShownFrame& frame) {
  for (int y = frame.pendingTop; y <= frame.pendingBottom; ++y) {
    frame.pending[static_cast<std::size_t>(y)] = RowChange{};
  }
  frame.pendingTop = SCREEN_HEIGHT;
  frame.pendingBottom = -1;
}

}  // namespace

bool GatherChanges(ShownFrame& frame, const SurfaceChanges& changes, const uint8_t* pixels,
                   const std::array<DacColour, COLOUR_COUNT>& dac) {
  if (!frame.shown || (changes.dac && !SameDac(frame.dac, dac))) frame.whole = true;
  if (frame.whole) return true;
  // The rows to look at: those of the recorded bands, and those pending.
  const bool everything = changes.everything;
  int first = CHANGE_BANDS, last = -1;
  for (int band = 0; band < CHANGE_BANDS; ++band) {
    if (changes.bands[static_cast<std::size_t>(band)].left > changes.bands[static_cast<std::size_t>(band)].right) continue;
    first = std::min(first, band);
    last = band;
  }
  const int top = everything ? 0 : std::min(frame.pendingTop, first * CHANGE_BAND_ROWS);
  const int bottom = everything ? SCREEN_HEIGHT - 1
                                : std::max(frame.pendingBottom, last * CHANGE_BAND_ROWS + CHANGE_BAND_ROWS - 1);
  frame.pendingTop = SCREEN_HEIGHT;
  frame.pendingBottom = -1;
  for (int y = top; y <= bottom; ++y) {
    RowChange& row = frame.pending[static_cast<std::size_t>(y)];
    const RowChange drawn = everything ? RowChange{0, SCREEN_WIDTH - 1}
                                       : changes.bands[static_cast<std::size_t>(y / CHANGE_BAND_ROWS)];
    const int left = std::min(row.left, drawn.left);
    const int right = std::max(row.right, drawn.right);
    if (left > right) continue;
    const int at = y * SCREEN_WIDTH;
    row = Differing(frame.indices.data() + at, pixels + at, left, right);
    if (row.left > row.right) continue;
    frame.pendingTop = std::min(frame.pendingTop, y);
    frame.pendingBottom = y;
  }
  return frame.pendingTop <= frame.pendingBottom;
}

int TakeChangedRects(ShownFrame& frame, const uint8_t* pixels, const std::array<DacColour, COLOUR_COUNT>& dac,
                     std::span<FrameRect, MAX_FRAME_RECTS> into) {
  int count = 0;
  if (frame.whole) {
    frame.shown = true;
    frame.whole = false;
    frame.dac = dac;
    frame.colours = FrameColoursOf(frame.dac, frame.order);
    ClearPending(frame);
    into[static_cast<std::size_t>(count++)] = FrameRect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  } else {
    // Rows are gathered into rectangles; a rectangle ends after a run of
    // unchanged rows longer than the gap.
    int lastChanged = -1;
    for (int y = frame.pendingTop; y <= frame.pendingBottom; ++y) {
      const RowChange& row = frame.pending[static_cast<std::size_t>(y)];
      if (row.left > row.right) continue;
      const int first = row.left;
      const int end = row.right + 1;
      const bool joins = count > 0 && (y - lastChanged - 1 <= FRAME_RECT_GAP_ROWS || count == MAX_FRAME_RECTS);
      if (joins) {
        FrameRect& rect = into[static_cast<std::size_t>(count - 1)];
        const int from = std::min(rect.x, first);
        const int to = std::max(rect.x + rect.width, end);
        rect = FrameRect{from, rect.y, to - from, y + 1 - rect.y};
      } else {
        into[static_cast<std::size_t>(count++)] = FrameRect{first, y, end - first, 1};
      }
      lastChanged = y;
    }
    ClearPending(frame);
  }
  for (const FrameRect& rect : into.first(static_cast<std::size_t>(count))) {
    CopyRect(pixels, rect, frame.indices.data());
    ConvertRect(frame.indices.data(), frame.colours, rect, frame.argb.data());
  }
  return count;
}

FrameColours FrameColoursOf(const std::array<DacColour, COLOUR_COUNT>& dac, PixelOrder order) {
  uint32_t colour[COLOUR_COUNT];
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    const DacColour& entry = dac[static_cast<std::size_t>(i)];
    const uint32_t red = DacTo8Bit(entry.red);
    const uint32_t green = DacTo8Bit(entry.green);
    const uint32_t blue = DacTo8Bit(entry.blue);
    colour[i] = order == PixelOrder::Argb ? 0xFF000000u | red << 16 | green << 8 | blue
                                          : 0xFF000000u | blue << 16 | green << 8 | red;
  }
  FrameColours colours;
  for (std::size_t i = 0; i < std::size(colour); ++i) {
    for (std::size_t k = 0; k < 4; ++k) colours.bytes[k][i] = static_cast<uint8_t>(colour[i] >> (8 * k));
  }
  for (std::size_t right = 0; right < std::size(colour); ++right) {
    for (std::size_t left = 0; left < std::size(colour); ++left) {
      colours.pairs[left | right << 4] = colour[left] | uint64_t{colour[right]} << 32;
    }
  }
  return colours;
}

void ConvertRect(const uint8_t* indices, const FrameColours& colours, const FrameRect& rect,
                 uint32_t* pixels) {
  const uint64_t* pairs = colours.pairs.data();
  const int width = rect.width;
  const int end = rect.y + rect.height;
#if defined(SIXTEEN_FRAME_AVX2)
  const bool avx2 = HasAvx2();
#endif
  for (int y = rect.y; y < end; ++y) {
    const uint8_t* from = indices + y * SCREEN_WIDTH + rect.x;
    uint32_t* to = pixels + y * SCREEN_WIDTH + rect.x;
    int x = 0;
#if defined(SIXTEEN_FRAME_AVX2)
    if (avx2) x = ConvertRunAvx2(from, width, colours, to);
#endif
    // Eight indices at a time: with each byte held to 0-15, the word or'd
    // with itself shifted by four holds every pair's table entry in its
    // even bytes.
    for (; x + WORD <= width; x += WORD) {
      const uint64_t word = WordAt(from + x) & 0x0F0F0F0F0F0F0F0Full;
      const uint64_t entries = word | word >> 4;
      for (int pair = 0; pair < 4; ++pair) {
        const uint64_t two = pairs[entries >> (16 * pair) & 0xFF];
        std::memcpy(to + x + 2 * pair, &two, sizeof two);
      }
    }
    for (; x + 2 <= width; x += 2) {
      const uint64_t pair = pairs[(from[x] & 0x0F) | (from[x + 1] & 0x0F) << 4];
      std::memcpy(to + x, &pair, sizeof pair);
    }
    if (x < width) to[x] = static_cast<uint32_t>(pairs[from[x] & 0x0F]);
  }
}

}  // namespace sixteen
