// The hosts' frame without a host: the surface's record of what its
// operations changed, which rectangles a change gives, and that the
// converted picture always equals the surface converted pixel by pixel.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "hosts/shared/frame/frame.h"
#include "hosts/shared/png/png.h"
#include "sixteen/surface.h"
#include "platform/surface_access.h"

namespace sixteen {

// Checks the path from a drawing call to a converted picture. Drawing and DAC writes leave a
// record on the one global surface; Gather hands that record to a ShownFrame and clears it, and
// Take then returns the rectangles that differ from the picture last shown. After a Take the
// frame's own indices and colours must equal the surface, which ExpectConverted checks pixel by
// pixel. Because surface, record and DAC are shared by the tests, each test that draws first sets
// graphics mode, directly or through ShownBlank.
std::ostream& operator<<(std::ostream& out, const FrameRect& rect) {
  return out << rect.width << "x" << rect.height << " at " << rect.x << "," << rect.y;
}

namespace {

using Pixels = std::vector<uint8_t>;
using Dac = std::array<DacColour, COLOUR_COUNT>;

// A copy is needed because drawing changes the surface in place, and the tests compare its state
// before and after.
Pixels SurfaceNow() { return Pixels(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT); }

// A rectangle drawn on the surface in one colour.
void Fill(const FrameRect& rect, uint8_t colour) {
  // FillBox takes both corners as inclusive, hence the minus one: {3, 5, 7, 2} fills columns 3 to
  // 9 of rows 5 and 6.
  FillBox(rect.x, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1, colour);
}

// Sets the DAC register index to the 6-bit colour.
void SetDac(uint8_t index, DacColour colour) {
  // The index is written once, then the three components in the order the DAC expects them: red,
  // green, blue.
  OutPort(DAC_WRITE_INDEX_PORT, index);
  OutPort(DAC_DATA_PORT, colour.red);
  OutPort(DAC_DATA_PORT, colour.green);
  OutPort(DAC_DATA_PORT, colour.blue);
}

// Every pixel of the frame's picture against the surface's index looked
// up one by one, naming the first that differs.
void ExpectConverted(const ShownFrame& frame, PixelOrder order = PixelOrder::Argb) {
  const Pixels pixels = SurfaceNow();
  const Dac& dac = DacRegisters();
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    // The expected colour is widened by DacTo8Bit as well, so this comparison is about the index
    // looked up and the place of each channel.
    const RgbColour c = DacTo8Bit(dac[pixels[i]]);
    // Alpha is 0xFF in both orders and only red and blue trade places: pure 8-bit red is
    // 0xFFFF0000 as Argb and 0xFF0000FF as Abgr.
    const uint32_t expected = order == PixelOrder::Argb
                                  ? 0xFF000000u | uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue
                                  : 0xFF000000u | uint32_t{c.blue} << 16 | uint32_t{c.green} << 8 | c.red;
    // The assertion leaves this helper at the first wrong pixel, which keeps a broken conversion
    // from printing a failure for every pixel. The calling test goes on.
    ASSERT_EQ(frame.argb[i], expected) << "pixel " << i % SCREEN_WIDTH << "," << i / SCREEN_WIDTH;
  }
  // The frame's copy of the indices is what later changes are measured against, so it has to match
  // the surface too.
  EXPECT_EQ(0, std::memcmp(frame.indices.data(), pixels.data(), pixels.size()));
}

// What a host does on a query: the surface's record gathered and cleared.
bool Gather(ShownFrame& frame) {
  // The result is kept before the record is cleared, because GatherChanges reads the record. It
  // tells whether anything pending differs from the picture shown, including changes gathered by
  // earlier calls.
  const bool differs = GatherChanges(frame, SurfaceChangeRecord(), SurfacePixels(), DacRegisters());
  ClearSurfaceChanges();
  return differs;
}

// TakeChangedRects fills a fixed array and returns how many entries it used; only those are
// copied, so no change gives an empty vector.
std::vector<FrameRect> Take(ShownFrame& frame) {
  std::array<FrameRect, MAX_FRAME_RECTS> rects;
  const int count = TakeChangedRects(frame, SurfacePixels(), DacRegisters(), rects);
  return {rects.begin(), rects.begin() + count};
}

// A frame that shows the surface as it is now, in graphics mode and blank.
std::unique_ptr<ShownFrame> ShownBlank() {
  // A new frame reports the whole picture first. Gathering and taking that here leaves a frame for
  // which only later drawing counts as a change.
  SetGraphicsMode();
  auto frame = std::make_unique<ShownFrame>();
  Gather(*frame);
  Take(*frame);
  return frame;
}

// Expected for a new frame and after a DAC change, which can alter pixels anywhere although their
// indices stay the same.
const FrameRect WHOLE{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};

// Each case is judged by comparing the surface before and after: a pixel that changed must lie
// inside its band's recorded span, unless the record says everything changed. The test is
// one-sided, so a span wider than the change passes.
TEST(SurfaceChangeRecord, HoldsEveryPixelEachOperationChanges) {
  // A block of 31x31 pixels of colour 15, every plane bit set.
  ImageBlock block(ImageBlockSize(31, 31), 0xFF);
  // The first four bytes hold the block's size, two values of 31 with the low byte first. They
  // overwrite the 0xFF filling, which remains as the pixel data.
  block[0] = 31;
  block[1] = 0;
  block[2] = 31;
  block[3] = 0;
  const struct {
    const char* what;
    std::function<void()> draw;
  } cases[] = {
      {"a pixel", [] { SetPixel(17, 400, 9); }},
      {"a pixel at the far corner", [] { SetPixel(639, 479, 9); }},
      {"a line across the surface from far off it", [] { DrawLine(-3000, -200, 4000, 900, 12); }},
      {"a steep line", [] { DrawLine(300, -50, 310, 600, 12); }},
      {"a patterned horizontal line", [] { DrawLine(630, 5, -20, 5, 7, 0x5555); }},
      {"a vertical line", [] { DrawLine(8, 470, 8, 500, 7); }},
      {"a box outline", [] { DrawBox(100, 100, 200, 150, 14); }},
      {"a partial FillBox", [] { FillBox(37, 60, 52, 80, 3); }},
      {"a FillBox of whole rows", [] { FillBox(-5, 300, 700, 310, 3); }},
      {"a flood fill inside a box",
       [] {
         DrawBox(10, 10, 60, 40, 14);
         FloodFill(30, 20, 14, 14);
       }},
      {"a flood fill of another colour",
       [] {
         DrawBox(10, 10, 60, 40, 14);
         FloodFill(30, 20, 5, 14);
       }},
      {"a block put over the edge", [&block] { PutBlock(620, 470, block); }},
      {"the pointer's rows", [] {
         std::array<uint8_t, 16 * 19> under{};
         under.fill(6);
         PutPixels(300, 200, 13, 19, under);
       }},
      {"the pointer's rows clipped", [] {
         std::array<uint8_t, 16 * 19> under{};
         under.fill(6);
         PutPixels(-4, 470, 13, 19, under);
       }},
      {"a glyph row", [] { DrawGlyphRow(635, 9, 8, 0xA5, 15, 1); }},
      {"printed text", [] {
         SetTextCursor(30, 78);
         PrintText("abcdef");
       }},
      {"the screen cleared", [] {
         FillBox(0, 0, 639, 479, 4);
         // The fill has marked the surface as changed already. Dropping that record leaves only
         // what ClearScreen itself records to account for the changed pixels.
         ClearSurfaceChanges();
         ClearScreen();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetGraphicsMode();
    // The ground is colour 2, so drawing in another colour, or clearing to blank, shows up as a
    // difference. The record of this fill is then dropped to leave only the case's own.
    FillBox(0, 0, 639, 479, 2);
    ClearSurfaceChanges();
    const Pixels before = SurfaceNow();
    c.draw();
    const Pixels after = SurfaceNow();
    const SurfaceChanges& changes = SurfaceChangeRecord();
    // Counted so that a case which draws nothing fails instead of passing with no pixel to check.
    int changed = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      // CHANGE_BAND_ROWS neighbouring rows share one span of columns, so the integer division
      // finds the span responsible for row y.
      const int band = y / CHANGE_BAND_ROWS;
      const RowChange& span = changes.bands[static_cast<std::size_t>(band)];
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const int i = y * SCREEN_WIDTH + x;
        if (before[i] == after[i]) continue;
        ++changed;
        ASSERT_TRUE(changes.everything || (x >= span.left && x <= span.right))
            << "pixel " << x << "," << y << " changed outside the record's " << span.left << ".." << span.right
            << " of band " << band;
      }
    }
    EXPECT_GT(changed, 0) << "the case draws nothing";
  }
}

TEST(SurfaceChangeRecord, ADacWriteIsRecordedAndClearingEmptiesTheRecord) {
  SetGraphicsMode();
  ClearSurfaceChanges();
  EXPECT_FALSE(SurfaceChangeRecord().dac);
  SetDac(4, {1, 2, 3});
  EXPECT_TRUE(SurfaceChangeRecord().dac);
  // The pixel and the cleared screen give the record something to lose besides the DAC flag.
  SetPixel(5, 5, 1);
  ClearScreen();
  ClearSurfaceChanges();
  const SurfaceChanges& changes = SurfaceChangeRecord();
  EXPECT_FALSE(changes.dac);
  EXPECT_FALSE(changes.everything);
  // An empty span has its left end past its right end, so no column can satisfy the test for lying
  // inside it.
  for (const RowChange& span : changes.bands) ASSERT_GT(span.left, span.right);
}

TEST(WindowFrame, TheFirstFrameAndAChangedDacAreTheWholePicture) {
  SetGraphicsMode();
  Fill({3, 5, 7, 2}, 9);
  auto frame = std::make_unique<ShownFrame>();
  EXPECT_TRUE(Gather(*frame));
  EXPECT_EQ(Take(*frame), std::vector<FrameRect>{WHOLE});
  ExpectConverted(*frame);

  EXPECT_FALSE(Gather(*frame));
  EXPECT_TRUE(Take(*frame).empty());

  // Colour 9 covers only a box of 7 by 2 pixels, yet the whole picture is expected: a DAC change
  // is not traced to the pixels that use it.
  SetDac(9, {0, 1, 0});
  EXPECT_TRUE(Gather(*frame));
  EXPECT_EQ(Take(*frame), std::vector<FrameRect>{WHOLE});
  ExpectConverted(*frame);

  // Written with the colour it holds, a register changes nothing.
  SetDac(9, {0, 1, 0});
  EXPECT_FALSE(Gather(*frame));
}

// Changed rows are grouped from top to bottom and each group gives one bounding rectangle. The gap
// counts the unchanged rows between: rows 10 and 19 have eight and join into columns 10 to 31, 22
// wide and 10 high, while rows 10 and 20 have nine and stay apart. The overlapping boxes span
// columns 100 to 116 and rows 100 to 121, hence 17 by 22.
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
    auto frame = ShownBlank();
    for (const FrameRect& rect : c.drawn) Fill(rect, 12);
    EXPECT_TRUE(Gather(*frame));
    EXPECT_EQ(Take(*frame), c.expected);
    ExpectConverted(*frame);
    // Taking the rectangles settles the change: with nothing drawn since, a further query must
    // find no difference.
    EXPECT_FALSE(Gather(*frame));
  }
}

// The record only says where to look; what counts is whether an index there differs from the one
// shown. A box filled with 15 and then 0 on a blank surface is therefore recorded but yields no
// rectangle.
TEST(WindowFrame, OnlyThePixelsThatDifferFromThePictureShownCount) {
  const struct {
    const char* what;
    std::function<void()> draw;
    std::vector<FrameRect> expected;
  } cases[] = {
      {"drawn and put back, as the pointer hidden and shown",
       [] {
         Fill({50, 50, 13, 19}, 15);
         Fill({50, 50, 13, 19}, 0);
       },
       {}},
      {"drawn in the colour already there", [] { Fill({0, 0, 640, 480}, 0); }, {}},
      {"a box whose middle is unchanged",
       [] {
         // This fill is recorded over 100 by 50 pixels but changes none of them, so the result
         // must shrink to the 3 by 2 box inside.
         Fill({200, 100, 100, 50}, 0);
         Fill({250, 120, 3, 2}, 6);
       },
       {{250, 120, 3, 2}}},
      // The outline's own record is dropped: the fill's covers it.
      {"a flood fill, whose reach the record does not know",
       [] {
         DrawBox(100, 100, 120, 110, 14);
         ClearSurfaceChanges();
         // The fill changes only the inside, yet the expected rectangle includes the outline,
         // columns 100 to 120 and rows 100 to 110. The fill's record must therefore reach beyond
         // the pixels it altered.
         FloodFill(110, 105, 14, 14);
       },
       {{100, 100, 21, 11}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto frame = ShownBlank();
    c.draw();
    // A query may report a difference only if a rectangle will follow, or a host would present for
    // nothing.
    EXPECT_EQ(Gather(*frame), !c.expected.empty());
    EXPECT_EQ(Take(*frame), c.expected);
    ExpectConverted(*frame);
  }
}

// The first query leaves the box pending. The second must compare those rows with the surface
// again, find them as shown and withdraw the change.
TEST(WindowFrame, AChangeGatheredThenUndoneBeforeThePresentIsNoChange) {
  auto frame = ShownBlank();
  Fill({70, 70, 13, 19}, 15);
  EXPECT_TRUE(Gather(*frame));
  Fill({70, 70, 13, 19}, 0);
  EXPECT_FALSE(Gather(*frame)) << "the pending rows were not looked at again";
  EXPECT_TRUE(Take(*frame).empty());
}

TEST(WindowFrame, ChangesGatheredOverSeveralQueriesAreAllTaken) {
  auto frame = ShownBlank();
  Fill({10, 10, 4, 4}, 3);
  EXPECT_TRUE(Gather(*frame));
  Fill({600, 400, 4, 4}, 3);
  // By now the surface's record holds only the second box, as the first query cleared it. The
  // frame has to remember the first one itself until Take.
  EXPECT_TRUE(Gather(*frame));
  EXPECT_EQ(Take(*frame), (std::vector<FrameRect>{{10, 10, 4, 4}, {600, 400, 4, 4}}));
  ExpectConverted(*frame);
}

TEST(WindowFrame, MoreRectanglesThanItHoldsJoinIntoTheLast) {
  auto frame = ShownBlank();
  // Boxes 2 rows high at steps of 30 leave 28 unchanged rows between them, too many to join by
  // nearness, so only the limit can merge them.
  for (int i = 0; i < MAX_FRAME_RECTS + 3; ++i) Fill({i * 20, i * 30, 4, 2}, 7);
  EXPECT_TRUE(Gather(*frame));
  const std::vector<FrameRect> rects = Take(*frame);
  ASSERT_EQ(rects.size(), static_cast<std::size_t>(MAX_FRAME_RECTS));
  EXPECT_EQ(rects[0], (FrameRect{0, 0, 4, 2}));
  const int last = MAX_FRAME_RECTS - 1;
  // The last rectangle takes in four boxes, numbers MAX_FRAME_RECTS - 1 to MAX_FRAME_RECTS + 2.
  // Three steps and one box make it 3 * 20 + 4 = 64 wide and 3 * 30 + 2 = 92 high.
  EXPECT_EQ(rects.back(), (FrameRect{last * 20, last * 30, (MAX_FRAME_RECTS + 2 - last) * 20 + 4,
                                     (MAX_FRAME_RECTS + 2 - last) * 30 + 2}));
  ExpectConverted(*frame);
}

TEST(WindowFrame, ConvertRectWritesExactlyItsRectangleAtEveryWidth) {
  // Every colour at every place, so that each lane and byte of a wide
  // lookup meets each colour.
  std::vector<uint8_t> indices(SCREEN_WIDTH * SCREEN_HEIGHT);
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>((i * 7 + i / 13) % COLOUR_COUNT);
  Dac dac{};
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    // Each component follows its own formula, so exchanged channels show: colour 1 is red 4, green
    // 62, blue 8.
    dac[i] = DacColour{static_cast<uint8_t>(i * 4), static_cast<uint8_t>(63 - i), static_cast<uint8_t>(i * 3 + 5)};
  }
  // Its top byte is 0x12 while a converted pixel has 0xFF there, so the two cannot be confused.
  constexpr uint32_t UNTOUCHED = 0x12345678;
  for (const PixelOrder order : {PixelOrder::Argb, PixelOrder::Abgr}) {
    const FrameColours colours = FrameColoursOf(dac, order);
    // The widths lie just below, at and just above 8, 32 and 64, so conversion in wide steps has
    // to handle full steps as well as leftovers.
    for (const int width : {1, 2, 7, 8, 9, 31, 32, 33, 63, 64, 65, 100, 639, 640}) {
      // The left edge varies with the width but keeps the rectangle on the surface: width 100
      // starts at 6, and width 639 at 1 instead of 5.
      const FrameRect rect{width == 640 ? 0 : std::min(5 + width % 3, SCREEN_WIDTH - width), 3, width, 2};
      SCOPED_TRACE(testing::Message() << "width " << width << (order == PixelOrder::Argb ? " ARGB" : " ABGR"));
      std::vector<uint32_t> out(indices.size(), UNTOUCHED);
      ConvertRect(indices.data(), colours, rect, out.data());
      // Rows 3 and 4 are converted; the three rows above and two below must keep their old value.
      for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
          const std::size_t i = static_cast<std::size_t>(y * SCREEN_WIDTH + x);
          const bool inside = x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
          const RgbColour c = DacTo8Bit(dac[indices[i]]);
          const uint32_t expected =
              !inside ? UNTOUCHED
              : order == PixelOrder::Argb ? 0xFF000000u | uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue
                                          : 0xFF000000u | uint32_t{c.blue} << 16 | uint32_t{c.green} << 8 | c.red;
          ASSERT_EQ(out[i], expected) << "pixel " << x << "," << y;
        }
      }
    }
  }
}

TEST(WindowFrame, ThePagesOrderHoldsRedInTheLowByte) {
  SetGraphicsMode();
  for (int i = 0; i < COLOUR_COUNT; ++i) Fill({i * 40, 0, 40, 480}, static_cast<uint8_t>(i));
  // Full red without any blue makes an exchange of the two channels visible in the stripe of
  // colour 3.
  SetDac(3, {63, 10, 0});
  auto frame = std::make_unique<ShownFrame>();
  // The order is chosen before the first Gather and Take, so the whole picture is converted with
  // it.
  frame->order = PixelOrder::Abgr;
  Gather(*frame);
  Take(*frame);
  ExpectConverted(*frame, PixelOrder::Abgr);
}

}  // namespace
}  // namespace sixteen
