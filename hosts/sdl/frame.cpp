// The changed parts of the frame, found a row at a time and eight pixels
// at a time along a row, and their conversion two pixels per lookup.
#include "hosts/sdl/frame.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "hosts/png/png.h"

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

// The changed columns [first, end) of one row; first == end when none.
struct Span {
  int first = 0;
  int end = 0;
};

Span ChangedSpan(const uint8_t* shown, const uint8_t* now) {
  int first = 0;
  while (first < SCREEN_WIDTH && WordAt(shown + first) == WordAt(now + first)) first += WORD;
  if (first == SCREEN_WIDTH) return {};
  int end = SCREEN_WIDTH;
  while (WordAt(shown + end - WORD) == WordAt(now + end - WORD)) end -= WORD;
  // Narrowed to the pixel inside the first and last differing words.
  while (shown[first] == now[first]) ++first;
  while (shown[end - 1] == now[end - 1]) --end;
  return {first, end};
}

void CopyRect(const uint8_t* from, const FrameRect& rect, uint8_t* to) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const int at = y * SCREEN_WIDTH + rect.x;
    std::memcpy(to + at, from + at, static_cast<std::size_t>(rect.width));
  }
}

}  // namespace

bool FrameDiffers(const ShownFrame& frame, const uint8_t* pixels,
                  const std::array<DacColour, COLOUR_COUNT>& dac) {
  return !frame.shown || !SameDac(frame.dac, dac) ||
         std::memcmp(frame.indices.data(), pixels, frame.indices.size()) != 0;
}

int TakeChangedRects(ShownFrame& frame, const uint8_t* pixels,
                     const std::array<DacColour, COLOUR_COUNT>& dac,
                     std::span<FrameRect, MAX_FRAME_RECTS> into) {
  int count = 0;
  if (!frame.shown || !SameDac(frame.dac, dac)) {
    frame.shown = true;
    frame.dac = dac;
    frame.colours = FrameColoursOf(dac);
    into[count++] = FrameRect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  } else {
    // Rows are gathered into rectangles; a rectangle ends after a run of
    // unchanged rows longer than the gap.
    int lastChanged = -1;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      const int at = y * SCREEN_WIDTH;
      if (std::memcmp(frame.indices.data() + at, pixels + at, SCREEN_WIDTH) == 0) continue;
      const Span span = ChangedSpan(frame.indices.data() + at, pixels + at);
      const bool joins = count > 0 && (y - lastChanged - 1 <= FRAME_RECT_GAP_ROWS || count == MAX_FRAME_RECTS);
      if (joins) {
        FrameRect& rect = into[count - 1];
        const int first = std::min(rect.x, span.first);
        const int end = std::max(rect.x + rect.width, span.end);
        rect = FrameRect{first, rect.y, end - first, y + 1 - rect.y};
      } else {
        into[count++] = FrameRect{span.first, y, span.end - span.first, 1};
      }
      lastChanged = y;
    }
  }
  for (int i = 0; i < count; ++i) {
    CopyRect(pixels, into[i], frame.indices.data());
    ConvertRect(frame.indices.data(), frame.colours, into[i], frame.argb.data());
  }
  return count;
}

FrameColours FrameColoursOf(const std::array<DacColour, COLOUR_COUNT>& dac) {
  uint32_t argb[COLOUR_COUNT];
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    argb[i] = 0xFF000000u | uint32_t{DacTo8Bit(dac[i].red)} << 16 | uint32_t{DacTo8Bit(dac[i].green)} << 8 |
              DacTo8Bit(dac[i].blue);
  }
  FrameColours colours;
  for (int right = 0; right < COLOUR_COUNT; ++right) {
    for (int left = 0; left < COLOUR_COUNT; ++left) {
      colours.pairs[left | right << 4] = argb[left] | uint64_t{argb[right]} << 32;
    }
  }
  return colours;
}

void ConvertRect(const uint8_t* indices, const FrameColours& colours, const FrameRect& rect,
                 uint32_t* argb) {
  const uint64_t* pairs = colours.pairs.data();
  const int width = rect.width;
  const int end = rect.y + rect.height;
  for (int y = rect.y; y < end; ++y) {
    const uint8_t* from = indices + y * SCREEN_WIDTH + rect.x;
    uint32_t* to = argb + y * SCREEN_WIDTH + rect.x;
    int x = 0;
    // Eight indices at a time: with each byte held to 0-15, the word or'd
    // with itself shifted by four holds every pair's table entry in its
    // even bytes.
    for (; x + WORD <= width; x += WORD) {
      const uint64_t word = WordAt(from + x) & 0x0F0F0F0F0F0F0F0Full;
      const uint64_t entries = word | word >> 4;
      const uint64_t quad[4] = {pairs[entries & 0xFF], pairs[entries >> 16 & 0xFF], pairs[entries >> 32 & 0xFF],
                                pairs[entries >> 48 & 0xFF]};
      std::memcpy(to + x, quad, sizeof quad);
    }
    for (; x + 2 <= width; x += 2) {
      const uint64_t pair = pairs[(from[x] & 0x0F) | (from[x + 1] & 0x0F) << 4];
      std::memcpy(to + x, &pair, sizeof pair);
    }
    if (x < width) to[x] = static_cast<uint32_t>(pairs[from[x] & 0x0F]);
  }
}

}  // namespace sixteen
