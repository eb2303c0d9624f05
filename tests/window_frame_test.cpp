// The window's frame without a window: which rectangles a change gives, and
// that the converted picture always equals the surface converted whole.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "hosts/png/png.h"
#include "hosts/sdl/frame.h"

namespace sixteen {

std::ostream& operator<<(std::ostream& out, const FrameRect& rect) {
  return out << rect.width << "x" << rect.height << " at " << rect.x << "," << rect.y;
}

namespace {

using Pixels = std::vector<uint8_t>;
using Dac = std::array<DacColour, COLOUR_COUNT>;

Pixels Blank() { return Pixels(SCREEN_WIDTH * SCREEN_HEIGHT, 0); }

void Fill(Pixels& pixels, const FrameRect& rect, uint8_t colour) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x) pixels[y * SCREEN_WIDTH + x] = colour;
  }
}

// Every pixel of the frame's ARGB picture against the surface's index
// looked up one by one, naming the first that differs.
void ExpectConverted(const ShownFrame& frame, const Pixels& pixels, const Dac& dac) {
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    const RgbColour c = DacTo8Bit(dac[pixels[i]]);
    const uint32_t expected = 0xFF000000u | uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue;
    ASSERT_EQ(frame.argb[i], expected) << "pixel " << i % SCREEN_WIDTH << "," << i / SCREEN_WIDTH;
  }
  EXPECT_EQ(0, std::memcmp(frame.indices.data(), pixels.data(), pixels.size()));
}

std::vector<FrameRect> Take(ShownFrame& frame, const Pixels& pixels, const Dac& dac) {
  std::array<FrameRect, MAX_FRAME_RECTS> rects;
  const int count = TakeChangedRects(frame, pixels.data(), dac, rects);
  return {rects.begin(), rects.begin() + count};
}

TEST(WindowFrame, TheFirstFrameAndAChangedDacAreTheWholePicture) {
  auto frame = std::make_unique<ShownFrame>();
  Pixels pixels = Blank();
  Fill(pixels, {3, 5, 7, 2}, 9);
  Dac dac = StandardPalette();
  EXPECT_TRUE(FrameDiffers(*frame, pixels.data(), dac));
  const FrameRect whole{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  EXPECT_EQ(Take(*frame, pixels, dac), std::vector<FrameRect>{whole});
  ExpectConverted(*frame, pixels, dac);

  EXPECT_FALSE(FrameDiffers(*frame, pixels.data(), dac));
  EXPECT_TRUE(Take(*frame, pixels, dac).empty());

  dac[9].green = 1;
  EXPECT_TRUE(FrameDiffers(*frame, pixels.data(), dac));
  EXPECT_EQ(Take(*frame, pixels, dac), std::vector<FrameRect>{whole});
  ExpectConverted(*frame, pixels, dac);
}

TEST(WindowFrame, ChangesGiveTheirBoundingRectanglesJoinedAcrossSmallGaps) {
  const struct {
    const char* what;
    std::vector<FrameRect> drawn;
    std::vector<FrameRect> expected;
  } cases[] = {
      {"one pixel", {{5, 7, 1, 1}}, {{5, 7, 1, 1}}},
      {"the corners", {{0, 0, 1, 1}, {639, 479, 1, 1}}, {{0, 0, 1, 1}, {639, 479, 1, 1}}},
      {"a whole row", {{0, 200, 640, 1}}, {{0, 200, 640, 1}}},
      {"the pointer's two boxes, overlapping",
       {{100, 100, 13, 19}, {104, 103, 13, 19}},
       {{100, 100, 17, 22}}},
      {"rows eight apart join", {{10, 10, 2, 1}, {30, 19, 2, 1}}, {{10, 10, 22, 10}}},
      {"rows nine apart do not", {{10, 10, 2, 1}, {30, 20, 2, 1}}, {{10, 10, 2, 1}, {30, 20, 2, 1}}},
      {"odd places and widths", {{333, 40, 3, 3}}, {{333, 40, 3, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto frame = std::make_unique<ShownFrame>();
    Pixels pixels = Blank();
    const Dac& dac = StandardPalette();
    Take(*frame, pixels, dac);
    for (const FrameRect& rect : c.drawn) Fill(pixels, rect, 12);
    EXPECT_TRUE(FrameDiffers(*frame, pixels.data(), dac));
    EXPECT_EQ(Take(*frame, pixels, dac), c.expected);
    ExpectConverted(*frame, pixels, dac);
    EXPECT_FALSE(FrameDiffers(*frame, pixels.data(), dac));
  }
}

TEST(WindowFrame, PixelsSetBackToWhatWasShownAreNoChange) {
  auto frame = std::make_unique<ShownFrame>();
  Pixels pixels = Blank();
  const Dac& dac = StandardPalette();
  Take(*frame, pixels, dac);
  Fill(pixels, {50, 50, 13, 19}, 15);
  Fill(pixels, {50, 50, 13, 19}, 0);
  EXPECT_FALSE(FrameDiffers(*frame, pixels.data(), dac));
  EXPECT_TRUE(Take(*frame, pixels, dac).empty());
}

TEST(WindowFrame, MoreRectanglesThanItHoldsJoinIntoTheLast) {
  auto frame = std::make_unique<ShownFrame>();
  Pixels pixels = Blank();
  const Dac& dac = StandardPalette();
  Take(*frame, pixels, dac);
  for (int i = 0; i < MAX_FRAME_RECTS + 3; ++i) Fill(pixels, {i * 20, i * 30, 4, 2}, 7);
  const std::vector<FrameRect> rects = Take(*frame, pixels, dac);
  ASSERT_EQ(rects.size(), static_cast<std::size_t>(MAX_FRAME_RECTS));
  EXPECT_EQ(rects[0], (FrameRect{0, 0, 4, 2}));
  const int last = MAX_FRAME_RECTS - 1;
  EXPECT_EQ(rects.back(), (FrameRect{last * 20, last * 30, (MAX_FRAME_RECTS + 2 - last) * 20 + 4,
                                     (MAX_FRAME_RECTS + 2 - last) * 30 + 2}));
  ExpectConverted(*frame, pixels, dac);
}

}  // namespace
}  // namespace sixteen
