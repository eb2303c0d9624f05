// Tests of the graphics surface: lines and patterns, boxes, the ImageBlock
// layout, saving and putting blocks, flood fill, clipping, text and DAC.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <iterator>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "sixteen/surface.h"
#include "platform/surface_access.h"

namespace sixteen {
namespace {

class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override { SetGraphicsMode(); }

  // Pixels of one row from x1 to x2 as a string of hex digits.
  static std::string RowText(int16_t y, int16_t x1, int16_t x2) {
    std::string text;
    for (int16_t x = x1; x <= x2; ++x) text += "0123456789abcdef"[ReadPixel(x, y)];
    return text;
  }

  static int CountColour(uint8_t colour) {
    int count = 0;
    const uint8_t* pixels = SurfacePixels();
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) count += pixels[i] == colour;
    return count;
  }
};

// Empty when the screens agree, else the first differing pixel. (This test
// links the toolkit alone, without the PNG writer of the screen helpers.)
std::string FirstDifference(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == actual[i]) continue;
    return "first difference at (" + std::to_string(i % SCREEN_WIDTH) + ", " +
           std::to_string(i / SCREEN_WIDTH) + "): expected " + std::to_string(expected[i]) +
           ", got " + std::to_string(actual[i]);
  }
  return {};
}

TEST_F(SurfaceTest, PatternBit15GovernsThePixelAtTheSmallerX) {
  struct Case {
    int16_t x1, x2;
    LinePattern pattern;
    const char* expected;  // pixels 10 .. 29
  };
  const Case cases[] = {
      {10, 29, static_cast<LinePattern>(0x8000), "40000000000000004000"},
      {29, 10, static_cast<LinePattern>(0x8000), "40000000000000004000"},
      {10, 29, static_cast<LinePattern>(0x0001), "00000000000000040000"},
      {10, 29, static_cast<LinePattern>(0xF00F), "44440000000044444444"},
      {10, 17, static_cast<LinePattern>(0x5500), "04040404000000000000"},
  };
  for (const Case& c : cases) {
    SetGraphicsMode();
    DrawLine(c.x1, 7, c.x2, 7, 4, c.pattern);
    EXPECT_EQ(RowText(7, 10, 29), c.expected) << "pattern " << std::hex << c.pattern;
  }
}

TEST_F(SurfaceTest, PatternZeroBitsLeaveThePixelUnchanged) {
  FillBox(0, 0, 40, 0, 9);
  DrawLine(0, 0, 15, 0, 2, static_cast<LinePattern>(0xAAAA));
  EXPECT_EQ(RowText(0, 0, 15), "2929292929292929");
}

TEST_F(SurfaceTest, LinesAndBoxesIncludeBothEndPoints) {
  DrawLine(100, 50, 100, 60, 3);
  EXPECT_EQ(ReadPixel(100, 49), 0);
  EXPECT_EQ(ReadPixel(100, 50), 3);
  EXPECT_EQ(ReadPixel(100, 60), 3);
  EXPECT_EQ(ReadPixel(100, 61), 0);

  DrawLine(200, 200, 230, 210, 5);  // a diagonal
  EXPECT_EQ(ReadPixel(200, 200), 5);
  EXPECT_EQ(ReadPixel(230, 210), 5);

  DrawBox(300, 300, 310, 305, 14);
  for (auto [x, y] : {std::pair{300, 300}, {310, 300}, {310, 305}, {300, 305}}) {
    EXPECT_EQ(ReadPixel(x, y), 14) << "corner " << x << "," << y;
  }
  EXPECT_EQ(ReadPixel(305, 302), 0) << "a box is only its outline";

  FillBox(410, 420, 400, 410, 7);  // corners in either order
  EXPECT_EQ(RowText(410, 399, 411), "0777777777770");
  EXPECT_EQ(ReadPixel(405, 409), 0);
  EXPECT_EQ(ReadPixel(405, 420), 7);
  EXPECT_EQ(ReadPixel(405, 421), 0);
}

TEST_F(SurfaceTest, DiagonalLinesAreConnectedAndTheSameInBothDirections) {
  DrawLine(10, 10, 50, 27, 1);
  std::vector<uint8_t> forward(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT);
  SetGraphicsMode();
  DrawLine(50, 27, 10, 10, 1);
  std::vector<uint8_t> backward(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT);
  EXPECT_EQ(forward, backward);
  // One pixel in every column: an 8-connected line.
  for (int16_t x = 10; x <= 50; ++x) {
    int inColumn = 0;
    for (int16_t y = 10; y <= 27; ++y) inColumn += ReadPixel(x, y) == 1;
    EXPECT_EQ(inColumn, 1) << "column " << x;
  }
}

// The line every step of the way, as the textbook draws it; for lines short
// enough to walk.
std::vector<std::pair<int, int>> WalkedLine(int x1, int y1, int x2, int y2) {
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = x2 - x1, dy = std::abs(y2 - y1), stepY = y2 > y1 ? 1 : -1;
  int error = (dx > dy ? dx : -dy) / 2;
  std::vector<std::pair<int, int>> points;
  for (int x = x1, y = y1;;) {
    points.emplace_back(x, y);
    if (x == x2 && y == y2) break;
    const int before = error;
    if (before > -dx) {
      error -= dy;
      ++x;
    }
    if (before < dy) {
      error += dx;
      y += stepY;
    }
  }
  return points;
}

TEST_F(SurfaceTest, LinesFromFarOffTheSurfaceDrawJustTheirPixelsOnIt) {
  struct Case {
    int x1, y1, x2, y2;
    LinePattern pattern;
  };
  std::vector<Case> cases = {
      {-100000, -3000, 700, 300, SOLID},         // shallow, entering from the far left
      {-7, 100000, 300, -200000, SOLID},         // steep upwards through the surface
      {320, -250000, 330, 250000, SOLID},        // nearly upright
      {-50000, -50000, 50000, 50000, SOLID},     // 45 degrees
      {-33000, 479, 33000, 0, static_cast<LinePattern>(0xF0F3)},
      {-65000, 30, 65000, 400, static_cast<LinePattern>(0x8001)},
      {600, 470, 70000, 480, SOLID},             // leaving to the right
  };
  std::mt19937 random(7);
  std::uniform_int_distribution<int> far(-70000, 70000);
  for (int i = 0; i < 40; ++i) {
    cases.push_back({far(random), far(random), far(random), far(random),
                     static_cast<LinePattern>(random())});
  }
  for (const Case& c : cases) {
    std::vector<uint8_t> expected(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
    int index = 0;
    for (auto [x, y] : WalkedLine(c.x1, c.y1, c.x2, c.y2)) {
      const bool set = (static_cast<uint16_t>(c.pattern) >> (15 - index++ % 16)) & 1;
      if (set && x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT) {
        expected[static_cast<std::size_t>(y * SCREEN_WIDTH + x)] = 6;
      }
    }
    SetGraphicsMode();
    DrawLine(c.x1, c.y1, c.x2, c.y2, 6, c.pattern);
    const std::vector<uint8_t> actual(SurfacePixels(), SurfacePixels() + expected.size());
    EXPECT_EQ(actual, expected) << "line (" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", "
                                << c.y2 << ") pattern " << std::hex << c.pattern;
  }
}

TEST_F(SurfaceTest, FiguresSpanningTheWholeIntRangeDrawTheirPartOnTheSurface) {
  DrawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 2);
  for (int k = 0; k < SCREEN_HEIGHT; ++k) EXPECT_EQ(ReadPixel(k, k), 2) << "diagonal at " << k;
  EXPECT_EQ(CountColour(2), SCREEN_HEIGHT);

  SetGraphicsMode();
  // Counted from INT_MIN, a multiple of 16, the pattern's first bit falls
  // on every sixteenth column from 0.
  DrawLine(INT_MIN, 5, INT_MAX, 5, 3, static_cast<LinePattern>(0x8000));
  EXPECT_EQ(RowText(5, 0, 33), "3000000000000000300000000000000030");
  DrawLine(7, INT_MIN, 7, INT_MAX, 4, static_cast<LinePattern>(0x8000));
  EXPECT_EQ(ReadPixel(7, 0), 4);
  EXPECT_EQ(ReadPixel(7, 1), 0);
  EXPECT_EQ(ReadPixel(7, 16), 4);

  SetGraphicsMode();
  FillBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 5);
  EXPECT_EQ(CountColour(5), SCREEN_WIDTH * SCREEN_HEIGHT);
  SetGraphicsMode();
  DrawBox(INT_MIN, 10, 100, INT_MAX, 6);
  EXPECT_EQ(RowText(10, 0, 101), std::string(101, '6') + "0");
  EXPECT_EQ(ReadPixel(100, 479), 6);
  EXPECT_EQ(CountColour(6), 101 + 469) << "the top row and the right column share a corner";

  EXPECT_TRUE(SaveBlock(INT_MIN, 0, INT_MAX, 0).empty()) << "wider than a block can say";
  const ImageBlock dot = SaveBlock(0, 0, 0, 0);
  PutBlock(INT_MAX, INT_MAX, dot);
  PutBlock(INT_MIN, INT_MIN, dot);
  SetPixel(INT_MIN, INT_MAX, 7);
  EXPECT_EQ(ReadPixel(INT_MIN, 0), 0);
  EXPECT_EQ(CountColour(7), 0);
}

TEST_F(SurfaceTest, ImageBlockBytesFollowThePlaneLayout) {
  // Row 0: colours 1, 2, 4, 8, 15, 0, 0, 0, 3 (9 pixels -> 2 bytes per plane row).
  const uint8_t colours[] = {1, 2, 4, 8, 15, 0, 0, 0, 3};
  for (int16_t i = 0; i < 9; ++i) SetPixel(static_cast<int16_t>(20 + i), 30, colours[i]);
  SetPixel(20, 31, 5);
  ImageBlock block = SaveBlock(20, 30, 28, 31);
  const std::vector<uint8_t> expected = {
      9, 0, 2, 0,
      // row 0: planes 0, 1, 2, 3
      0b10001000, 0b10000000,  // bit 0: pixels 0, 4, 8
      0b01001000, 0b10000000,  // bit 1: pixels 1, 4, 8
      0b00101000, 0b00000000,  // bit 2: pixels 2, 4
      0b00011000, 0b00000000,  // bit 3: pixels 3, 4
      // row 1: colour 5 at pixel 0
      0b10000000, 0, 0, 0, 0b10000000, 0, 0, 0,
  };
  EXPECT_EQ(ImageBlockSize(9, 2), expected.size());
  EXPECT_EQ(block, expected);
}

TEST_F(SurfaceTest, SaveAndPutRoundTripAlsoPartlyOffTheSurface) {
  std::mt19937 random(7);
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    SetPixel(static_cast<int16_t>(i % SCREEN_WIDTH), static_cast<int16_t>(i / SCREEN_WIDTH),
             static_cast<uint8_t>(random() % 16));
  }
  const std::vector<uint8_t> original(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT);
  struct Case {
    int16_t x1, y1, x2, y2;
  };
  const Case cases[] = {
      {100, 100, 130, 117}, {-7, -5, 12, 9}, {630, 470, 660, 500}, {-20, 200, 700, 210}};
  for (const Case& c : cases) {
    ImageBlock block = SaveBlock(c.x1, c.y1, c.x2, c.y2);
    ASSERT_EQ(block.size(), ImageBlockSize(c.x2 - c.x1 + 1, c.y2 - c.y1 + 1));
    FillBox(c.x1, c.y1, c.x2, c.y2, 0);
    PutBlock(c.x1, c.y1, block);
    EXPECT_TRUE(std::equal(original.begin(), original.end(), SurfacePixels()))
        << "block " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

// The ImageBlock of a rectangle built one bit at a time, straight from the
// layout: a reference for the byte-wise conversion.
std::vector<uint8_t> ReferenceBlock(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  const int planeBytes = (width + 7) / 8;
  std::vector<uint8_t> block(ImageBlockSize(width, height), 0);
  block[0] = static_cast<uint8_t>(width & 0xFF);
  block[1] = static_cast<uint8_t>(width >> 8);
  block[2] = static_cast<uint8_t>(height & 0xFF);
  block[3] = static_cast<uint8_t>(height >> 8);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const uint8_t colour = ReadPixel(static_cast<int16_t>(left + column), static_cast<int16_t>(top + row));
      for (int plane = 0; plane < 4; ++plane) {
        if ((colour >> plane) & 1) {
          block[4 + (row * 4 + plane) * planeBytes + column / 8] |= static_cast<uint8_t>(0x80 >> (column % 8));
        }
      }
    }
  }
  return block;
}

// Rectangles at every alignment to the bytes of a plane row, on and off
// every edge of the surface, the pointer's box among them.
struct BlockCase {
  int16_t x1, y1, x2, y2;
};
constexpr BlockCase BLOCK_CASES[] = {
    {100, 100, 112, 118}, {101, 37, 101, 37},   {3, 5, 10, 5},       {5, 9, 13, 12},
    {7, 0, 22, 3},        {200, 300, 263, 301}, {200, 300, 264, 301}, {-7, -5, 12, 9},
    {-9, 10, -1, 12},     {630, 470, 660, 500}, {633, 2, 639, 4},    {-20, 200, 700, 210},
    {12, 30, 4, 20},      {0, 478, 17, 481},    {639, 479, 639, 479}, {-3, -3, 2, 2},
    {627, 461, 639, 479},
};

TEST_F(SurfaceTest, SaveBlockGivesTheBlockOfTheBitByBitLayout) {
  std::mt19937 random(3);
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    SetPixel(static_cast<int16_t>(i % SCREEN_WIDTH), static_cast<int16_t>(i / SCREEN_WIDTH),
             static_cast<uint8_t>(random() % 16));
  }
  for (const BlockCase& c : BLOCK_CASES) {
    EXPECT_EQ(SaveBlock(c.x1, c.y1, c.x2, c.y2), ReferenceBlock(c.x1, c.y1, c.x2, c.y2))
        << "block " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
  // Every colour at every place in a byte.
  for (int colour = 0; colour < COLOUR_COUNT; ++colour) {
    ClearScreen();
    for (int16_t x = 0; x < 16; ++x) SetPixel(static_cast<int16_t>(40 + x), static_cast<int16_t>(50 + x % 3), static_cast<uint8_t>(colour));
    EXPECT_EQ(SaveBlock(40, 50, 55, 52), ReferenceBlock(40, 50, 55, 52)) << "colour " << colour;
    EXPECT_EQ(SaveBlock(43, 50, 53, 52), ReferenceBlock(43, 50, 53, 52)) << "colour " << colour;
  }
}

TEST_F(SurfaceTest, PutBlockPaintsEachPixelFromItsFourPlaneBits) {
  std::mt19937 random(4);
  for (const BlockCase& c : BLOCK_CASES) {
    const int width = std::abs(c.x2 - c.x1) + 1, height = std::abs(c.y2 - c.y1) + 1;
    const int planeBytes = (width + 7) / 8;
    // Random plane bytes, the unused low bits of each row's last byte too:
    // putting must ignore them.
    std::vector<uint8_t> block(ImageBlockSize(width, height));
    for (uint8_t& byte : block) byte = static_cast<uint8_t>(random());
    block[0] = static_cast<uint8_t>(width & 0xFF);
    block[1] = static_cast<uint8_t>(width >> 8);
    block[2] = static_cast<uint8_t>(height & 0xFF);
    block[3] = static_cast<uint8_t>(height >> 8);
    FillBox(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 6);
    std::vector<uint8_t> expected(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT);
    const int left = std::min(c.x1, c.x2), top = std::min(c.y1, c.y2);
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        const int px = left + column, py = top + row;
        if (px < 0 || px >= SCREEN_WIDTH || py < 0 || py >= SCREEN_HEIGHT) continue;
        uint8_t colour = 0;
        for (int plane = 0; plane < 4; ++plane) {
          const uint8_t byte = block[4 + (row * 4 + plane) * planeBytes + column / 8];
          colour |= static_cast<uint8_t>(((byte >> (7 - column % 8)) & 1) << plane);
        }
        expected[py * SCREEN_WIDTH + px] = colour;
      }
    }
    PutBlock(static_cast<int16_t>(left), static_cast<int16_t>(top), block);
    const std::vector<uint8_t> actual(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT);
    const std::string difference = FirstDifference(expected, actual);
    EXPECT_TRUE(difference.empty()) << "block " << c.x1 << "," << c.y1 << " - " << c.x2 << ","
                                    << c.y2 << ": " << difference;
  }
}

TEST_F(SurfaceTest, SavedPixelsComeBackWhereTheyWereAndOffTheSurfaceAsZero) {
  std::mt19937 random(9);
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    SetPixel(static_cast<int16_t>(i % SCREEN_WIDTH), static_cast<int16_t>(i / SCREEN_WIDTH),
             static_cast<uint8_t>(random() % 16));
  }
  const std::vector<uint8_t> original(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT);
  // A buffer of exactly the box, and one with room to spare, as the
  // pointer's has: what lies past the box there may be overwritten.
  for (const int spare : {0, 16}) {
    for (const BlockCase& c : BLOCK_CASES) {
      const int left = std::min(c.x1, c.x2), top = std::min(c.y1, c.y2);
      const int width = std::abs(c.x2 - c.x1) + 1, height = std::abs(c.y2 - c.y1) + 1;
      std::vector<uint8_t> saved(static_cast<std::size_t>(width * height + spare), 0xEE);
      SavePixels(left, top, width, height, saved);
      for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
          ASSERT_EQ(saved[row * width + column],
                    ReadPixel(static_cast<int16_t>(left + column), static_cast<int16_t>(top + row)))
              << "block " << c.x1 << "," << c.y1 << ", pixel " << column << "," << row
              << ", spare " << spare;
        }
      }
      FillBox(c.x1, c.y1, c.x2, c.y2, 0);
      PutPixels(left, top, width, height, saved);
      EXPECT_TRUE(std::equal(original.begin(), original.end(), SurfacePixels()))
          << "block " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
  }
}

TEST_F(SurfaceTest, SavingIntoASmallBufferWritesNothing) {
  std::vector<uint8_t> buffer(20, 0xEE);
  EXPECT_EQ(SaveBlock(0, 0, 31, 1, buffer), 0u);  // needs 4 + 2 * 16 bytes
  EXPECT_EQ(buffer, std::vector<uint8_t>(20, 0xEE));
  EXPECT_EQ(SaveBlock(0, 0, 7, 0, buffer), 8u);
}

TEST_F(SurfaceTest, PuttingATruncatedBlockStopsAtItsLastWholeRow) {
  FillBox(0, 0, 15, 3, 6);
  ImageBlock block = SaveBlock(0, 0, 15, 3);
  block.resize(block.size() - 1);  // the last row is incomplete
  ClearScreen();
  PutBlock(50, 50, block);
  EXPECT_EQ(ReadPixel(50, 52), 6);
  EXPECT_EQ(ReadPixel(50, 53), 0);
  PutBlock(0, 0, std::span<const uint8_t>(block.data(), 3));  // no header
}

TEST_F(SurfaceTest, FloodFillIsBoundedByTheBorderColour) {
  DrawBox(5, 5, 600, 400, 14);
  DrawBox(100, 100, 200, 150, 14);  // an island that stays unfilled inside
  FloodFill(300, 300, 14, 14);
  EXPECT_EQ(ReadPixel(6, 6), 14);
  EXPECT_EQ(ReadPixel(599, 399), 14);
  EXPECT_EQ(ReadPixel(150, 125), 0) << "the island's inside is another region";
  EXPECT_EQ(ReadPixel(4, 4), 0);
  EXPECT_EQ(ReadPixel(601, 200), 0);
  EXPECT_EQ(CountColour(14), 596 * 396 - 99 * 49);
}

TEST_F(SurfaceTest, FloodFillWithADifferentFillColourCoversEverythingInside) {
  DrawBox(10, 10, 50, 50, 14);
  DrawLine(20, 11, 20, 40, 9);  // not the border: painted over
  FloodFill(30, 30, 9, 14);
  EXPECT_EQ(ReadPixel(11, 11), 9);
  EXPECT_EQ(ReadPixel(49, 49), 9);
  EXPECT_EQ(CountColour(9), 39 * 39);
}

TEST_F(SurfaceTest, FloodFillFollowsWindingRegionsWithoutLeakingDiagonally) {
  // A serpentine corridor: walls every 4 rows with gaps at alternating ends.
  DrawBox(0, 0, 200, 100, 14);
  for (int16_t y = 4; y < 100; y += 4) {
    bool gapRight = (y / 4) % 2;
    DrawLine(gapRight ? 0 : 5, y, gapRight ? 195 : 200, y, 14);
  }
  DrawLine(300, 300, 320, 320, 14);  // diagonal wall of a separate shape
  DrawLine(300, 301, 300, 320, 14);
  DrawLine(300, 320, 320, 320, 14);
  FloodFill(100, 2, 14, 14);
  EXPECT_EQ(ReadPixel(100, 98), 14) << "the last corridor is reached";
  FloodFill(301, 315, 14, 14);
  EXPECT_EQ(ReadPixel(310, 300), 0) << "no leak through the diagonal";
}

TEST_F(SurfaceTest, FloodFillTurnsBackUpPastTheSpanItCameFrom) {
  // A U: filled from the top of the left arm, the right arm is reached only
  // through the bottom and filled upwards from there.
  DrawBox(100, 100, 300, 300, 14);
  DrawLine(200, 100, 200, 290, 14);
  DrawLine(150, 150, 150, 300, 14);  // a pocket on the left, open at the top
  FloodFill(120, 110, 14, 14);
  EXPECT_EQ(ReadPixel(299, 101), 14) << "top of the right arm";
  EXPECT_EQ(ReadPixel(175, 299), 14) << "bottom of the pocket";
  EXPECT_EQ(ReadPixel(101, 299), 14) << "bottom of the left arm";
  EXPECT_EQ(CountColour(14), 201 * 201);
}

TEST_F(SurfaceTest, FloodFillOnTheBorderOrOffTheSurfaceDoesNothing) {
  DrawBox(10, 10, 20, 20, 14);
  FloodFill(10, 15, 2, 14);
  FloodFill(-1, 5, 2, 14);
  FloodFill(640, 5, 2, 14);
  EXPECT_EQ(CountColour(2), 0);
}

// Screens to fill: each paints the whole surface.
using Scene = void (*)(std::mt19937& random, uint8_t border);

void PaintPixels(const std::vector<uint8_t>& pixels) {
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    SetPixel(static_cast<int16_t>(i % SCREEN_WIDTH), static_cast<int16_t>(i / SCREEN_WIDTH), pixels[i]);
  }
}

// Scattered border pixels over random colours, which include the fill's.
template <int PERCENT>
void NoiseScene(std::mt19937& random, uint8_t border) {
  std::vector<uint8_t> pixels(SCREEN_WIDTH * SCREEN_HEIGHT);
  for (uint8_t& pixel : pixels) {
    pixel = static_cast<int>(random() % 100) < PERCENT ? border : static_cast<uint8_t>(random() % 16);
  }
  PaintPixels(pixels);
}

// Upright walls at uneven places, each with one gap at a random height, so
// that runs start and end at every offset within a word and near both edges.
void WallScene(std::mt19937& random, uint8_t border) {
  FillBox(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, static_cast<uint8_t>(border ^ 1));
  const int16_t walls[] = {1, 7, 8, 63, 64, 65, 130, 191, 200, 333, 511, 512, 575, 576, 600, 631, 638};
  for (int16_t x : walls) {
    DrawLine(x, 0, x, SCREEN_HEIGHT - 1, border);
    const auto gap = static_cast<int16_t>(random() % SCREEN_HEIGHT);
    SetPixel(x, gap, static_cast<uint8_t>(border ^ 2));
  }
}

// Solid rows are filled in words of 8, 16 and 32 pixels that overlap at
// the end: every width across those steps, at every alignment, clipped at
// either edge, paints exactly its box and nothing beside it.
TEST_F(SurfaceTest, FillBoxOfEveryWidthPaintsExactlyItsPixels) {
  const int lefts[] = {-40, -1, 0, 1, 3, 7, 8, 13, 31, 100, 600, 620, 639};
  for (int left : lefts) {
    for (int width = 1; width <= 70; ++width) {
      for (int16_t y = 0; y < 4; ++y) DrawLine(0, y, SCREEN_WIDTH - 1, y, static_cast<uint8_t>(y + 1));
      std::vector<uint8_t> expected(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT);
      const int right = left + width - 1;
      for (int y = 1; y <= 2; ++y) {
        for (int x = std::max(left, 0); x <= std::min(right, SCREEN_WIDTH - 1); ++x) expected[y * SCREEN_WIDTH + x] = 9;
      }
      FillBox(left, 1, right, 2, 9);
      const std::vector<uint8_t> actual(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT);
      const std::string difference = FirstDifference(expected, actual);
      ASSERT_TRUE(difference.empty()) << "from x " << left << ", " << width << " wide: " << difference;
    }
  }
}

// A comb: many teeth open below one bar, so that one span finds many runs.
void CombScene(std::mt19937&, uint8_t border) {
  FillBox(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, static_cast<uint8_t>(border ^ 3));
  for (int16_t x = 2; x < SCREEN_WIDTH; x += 3) DrawLine(x, 12, x, SCREEN_HEIGHT - 1, border);
  DrawLine(0, 5, SCREEN_WIDTH - 1, 5, border);
}

// Nested outlines with gaps: the fill winds back and forth through them.
void RingScene(std::mt19937& random, uint8_t border) {
  FillBox(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, static_cast<uint8_t>(border ^ 4));
  for (int16_t k = 3; k < 230; k += 4) {
    DrawBox(k, k, static_cast<int16_t>(SCREEN_WIDTH - 1 - k), static_cast<int16_t>(SCREEN_HEIGHT - 1 - k), border);
    SetPixel(static_cast<int16_t>(k + 1 + random() % 300), k, static_cast<uint8_t>(border ^ 5));
  }
}

// Runs whose ends move from row to row across the 64-pixel words the fill
// reads a row in: each row is open from a left end that walks left and
// jumps back to a right end that walks right, so that a row's run reaches
// past the run above it at one end or both, often into another word.
void StairScene(std::mt19937& random, uint8_t border) {
  for (int16_t y = 0; y < SCREEN_HEIGHT; ++y) {
    const int left = 300 - (y * 29) % 300, right = 340 + (y * 43) % 299;
    for (int16_t x = 0; x < SCREEN_WIDTH; ++x) {
      const bool open = x >= left && x <= right;
      SetPixel(x, y, open ? static_cast<uint8_t>((border + 1 + random() % 15) % 16) : border);
    }
  }
}

// Bands of rows with no border pixel, which the fill takes whole, between
// rows with a single border pixel at the first, last or a word's edge
// column, and rows of the border colour with a gap at such a column.
void BandScene(std::mt19937& random, uint8_t border) {
  FillBox(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, static_cast<uint8_t>(border ^ 6));
  const int16_t columns[] = {0, 1, 63, 64, 127, 128, 320, 575, 576, 638, 639};
  for (int16_t y = 3; y < SCREEN_HEIGHT; y += 7) {
    const int16_t x = columns[random() % std::size(columns)];
    if (random() % 2 == 0) {
      SetPixel(x, y, border);
    } else {
      DrawLine(0, y, SCREEN_WIDTH - 1, y, border);
      SetPixel(x, y, static_cast<uint8_t>(border ^ 7));
    }
  }
}

// A plain fill, one pixel at a time over a copy of the screen, to compare
// the fast fill against.
std::vector<uint8_t> ReferenceFill(int x, int y, uint8_t fill, uint8_t border) {
  std::vector<uint8_t> pixels(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT);
  fill &= 0x0F;
  border &= 0x0F;
  if (x < 0 || x >= SCREEN_WIDTH || y < 0 || y >= SCREEN_HEIGHT) return pixels;
  if (pixels[y * SCREEN_WIDTH + x] == border) return pixels;
  std::vector<bool> seen(pixels.size());
  std::vector<int> open{y * SCREEN_WIDTH + x};
  seen[open.back()] = true;
  while (!open.empty()) {
    const int at = open.back();
    open.pop_back();
    pixels[at] = fill;
    const int px = at % SCREEN_WIDTH, py = at / SCREEN_WIDTH;
    const int neighbours[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
    for (const auto& n : neighbours) {
      if (n[0] < 0 || n[0] >= SCREEN_WIDTH || n[1] < 0 || n[1] >= SCREEN_HEIGHT) continue;
      const int next = n[1] * SCREEN_WIDTH + n[0];
      if (seen[next] || pixels[next] == border) continue;
      seen[next] = true;
      open.push_back(next);
    }
  }
  return pixels;
}

TEST_F(SurfaceTest, FloodFillPaintsWhatAPixelByPixelFillPaints) {
  struct Case {
    const char* scene;
    Scene paint;
    uint8_t fill, border;
  };
  const Case cases[] = {
      {"sparse noise", NoiseScene<5>, 14, 14},   {"sparse noise", NoiseScene<5>, 9, 14},
      {"dense noise", NoiseScene<40>, 14, 14},   {"dense noise", NoiseScene<40>, 2, 7},
      {"denser noise", NoiseScene<55>, 0, 0},    {"denser noise", NoiseScene<55>, 15, 0},
      {"walls", WallScene, 14, 14},              {"walls", WallScene, 15, 14},
      {"walls", WallScene, 0, 1},                {"comb", CombScene, 14, 14},
      {"comb", CombScene, 3, 14},                {"rings", RingScene, 14, 14},
      {"rings", RingScene, 6, 14},               {"colours past 15", NoiseScene<20>, 0x1E, 0x2E},
      {"colours past 15", NoiseScene<20>, 0xF3, 0x1E},
      {"stairs", StairScene, 14, 14},            {"stairs", StairScene, 4, 14},
      {"bands", BandScene, 14, 14},              {"bands", BandScene, 12, 14},
  };
  const int seeds[][2] = {{320, 240}, {0, 0}, {639, 479}, {639, 0}, {0, 479}, {64, 7}, {575, 300}};
  std::mt19937 random(11);
  for (const Case& c : cases) {
    for (const auto& seed : seeds) {
      c.paint(random, c.border & 0x0F);
      const std::vector<uint8_t> expected = ReferenceFill(seed[0], seed[1], c.fill, c.border);
      FloodFill(static_cast<int16_t>(seed[0]), static_cast<int16_t>(seed[1]), c.fill, c.border);
      const std::vector<uint8_t> actual(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT);
      const std::string difference = FirstDifference(expected, actual);
      ASSERT_TRUE(difference.empty()) << c.scene << ", fill " << int(c.fill) << " border "
                                      << int(c.border) << " from (" << seed[0] << ", " << seed[1]
                                      << "): " << difference;
    }
  }
}

TEST_F(SurfaceTest, FloodFillHandlesEveryColourAsBorderAndFill) {
  std::mt19937 random(5);
  for (int border = 0; border < COLOUR_COUNT; ++border) {
    for (int fill : {border, (border + 1) % COLOUR_COUNT, (border + 9) % COLOUR_COUNT}) {
      NoiseScene<30>(random, static_cast<uint8_t>(border));
      SetPixel(200, 200, static_cast<uint8_t>(fill == border ? (border + 2) % 16 : fill));
      const std::vector<uint8_t> expected = ReferenceFill(200, 200, static_cast<uint8_t>(fill),
                                                          static_cast<uint8_t>(border));
      FloodFill(200, 200, static_cast<uint8_t>(fill), static_cast<uint8_t>(border));
      const std::vector<uint8_t> actual(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT);
      const std::string difference = FirstDifference(expected, actual);
      ASSERT_TRUE(difference.empty()) << "fill " << fill << " border " << border << ": " << difference;
    }
  }
}

// Small regions are filled from bit masks of a window around the seed, and
// left to the row fill when they reach the window's edge: boxes of every
// size around that edge, with islands and notches, at the screen's middle,
// against its edges and in its corners, filled both ways.
TEST_F(SurfaceTest, FloodFillOfBoxesAroundTheSmallRegionsEdgePaintsWhatAPixelByPixelFillPaints) {
  struct Place {
    const char* name;
    int left, top;  // the box's outline corner; negative: from the far edge
  };
  const Place places[] = {{"middle", 300, 200}, {"left edge", -1, 100},   {"top edge", 200, -1},
                          {"top left", -1, -1}, {"right edge", 0, 150},   {"bottom right", 0, 0},
                          {"near the left", 1, 300}, {"near the top", 400, 1}};
  const int sizes[] = {1, 2, 3, 30, 31, 32, 33, 60, 61, 62, 63, 64, 65, 66, 70};
  std::mt19937 random(23);
  for (const Place& place : places) {
    for (int width : sizes) {
      for (int height : {1, 31, 62, 63, 64, 65}) {
        for (uint8_t fill : {uint8_t{14}, uint8_t{9}}) {
          FillBox(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 3);
          // The inside spans left .. left + width - 1; a left of -1 puts the
          // outline off the screen, a left of 0 with "right" or "bottom" in
          // the name measures from the far edge.
          const bool fromRight = std::string(place.name).find("right") != std::string::npos;
          const bool fromBottom = std::string(place.name).find("bottom") != std::string::npos;
          const int insideLeft = fromRight ? SCREEN_WIDTH - width : place.left + 1;
          const int insideTop = fromBottom ? SCREEN_HEIGHT - height : place.top + 1;
          DrawBox(insideLeft - 1, insideTop - 1, insideLeft + width, insideTop + height, 14);
          // An island and a notch, where the box has room for them.
          for (int k = 0; k < width * height / 50; ++k) {
            SetPixel(insideLeft + static_cast<int>(random() % width), insideTop + static_cast<int>(random() % height), 14);
          }
          const int seedX = insideLeft + width / 2, seedY = insideTop + height / 2;
          SetPixel(seedX, seedY, 3);
          const std::vector<uint8_t> expected = ReferenceFill(seedX, seedY, fill, 14);
          FloodFill(seedX, seedY, fill, 14);
          const std::vector<uint8_t> actual(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT);
          const std::string difference = FirstDifference(expected, actual);
          ASSERT_TRUE(difference.empty()) << place.name << ", " << width << " x " << height << ", fill "
                                          << int(fill) << ": " << difference;
        }
      }
    }
  }
}

// One-pixel corridors that wind up, down and back within the window and
// out of it: the bit masks' sweeps go down and up until nothing grows.
TEST_F(SurfaceTest, FloodFillFollowsOnePixelCorridorsAsAPixelByPixelFillDoes) {
  struct Case {
    const char* name;
    int seedX, seedY;
    int turns;   // columns of the serpentine, 2 apart
    int length;  // rows each column runs
  };
  const Case cases[] = {{"in the window", 320, 240, 10, 20},   {"up to its edge", 320, 240, 16, 30},
                        {"past its edge", 320, 240, 40, 60},   {"in a corner", 2, 2, 12, 25},
                        {"at the bottom", 600, 470, 8, 9}};
  for (const Case& c : cases) {
    for (uint8_t fill : {uint8_t{14}, uint8_t{5}}) {
      FillBox(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 14);
      // Columns at seedX, seedX + 2, ... joined alternately at the top and
      // the bottom; the seed is the top of the first column.
      for (int t = 0; t < c.turns; ++t) {
        const int x = c.seedX + 2 * t;
        const int top = c.seedY;
        DrawLine(x, top, x, std::min(top + c.length, SCREEN_HEIGHT - 1), 0);
        if (t + 1 < c.turns) {
          const int joinY = t % 2 == 0 ? std::min(top + c.length, SCREEN_HEIGHT - 1) : top;
          SetPixel(x + 1, joinY, 0);
        }
      }
      const std::vector<uint8_t> expected = ReferenceFill(c.seedX, c.seedY, fill, 14);
      FloodFill(c.seedX, c.seedY, fill, 14);
      const std::vector<uint8_t> actual(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT);
      const std::string difference = FirstDifference(expected, actual);
      ASSERT_TRUE(difference.empty()) << c.name << ", fill " << int(fill) << ": " << difference;
    }
  }
}

// Arrow outlines like the toolkit's glyphs, whose insides are the runs of
// their rows through the seed's column, and outlines where those runs are
// not the whole inside: a pocket behind a wall the column does not cross,
// and a ring around the seed's column. Each in the screen's middle and
// against its edges, filled both ways.
TEST_F(SurfaceTest, FloodFillOfArrowsAndPocketsPaintsWhatAPixelByPixelFillPaints) {
  using Point = std::pair<int, int>;
  struct Shape {
    const char* name;
    std::vector<Point> outline;  // closed, within a 30 x 30 box
    Point seed;
  };
  const Shape shapes[] = {
      {"up arrow", {{15, 4}, {3, 19}, {12, 19}, {12, 25}, {17, 25}, {17, 19}, {26, 19}}, {15, 15}},
      {"down arrow", {{15, 26}, {3, 11}, {12, 11}, {12, 5}, {17, 5}, {17, 11}, {26, 11}}, {15, 15}},
      {"left arrow", {{4, 15}, {19, 3}, {19, 12}, {25, 12}, {25, 17}, {19, 17}, {19, 26}}, {15, 15}},
      {"small up arrow", {{8, 2}, {2, 9}, {6, 9}, {6, 13}, {10, 13}, {10, 9}, {14, 9}}, {8, 8}},
      {"pocket behind a wall", {{2, 2}, {27, 2}, {27, 27}, {2, 27}}, {8, 15}},
      {"ring", {{2, 2}, {27, 2}, {27, 27}, {2, 27}}, {15, 4}},
  };
  const Point corners[] = {{300, 200}, {0, 0}, {610, 0}, {0, 450}, {610, 450}, {40, 1}};
  for (const Shape& shape : shapes) {
    for (const auto& [left, top] : corners) {
      for (uint8_t fill : {uint8_t{14}, uint8_t{9}}) {
        FillBox(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 7);
        for (std::size_t k = 0; k < shape.outline.size(); ++k) {
          const Point& from = shape.outline[k];
          const Point& to = shape.outline[(k + 1) % shape.outline.size()];
          DrawLine(left + from.first, top + from.second, left + to.first, top + to.second, 14);
        }
        if (std::string(shape.name) == "pocket behind a wall") {
          DrawLine(left + 15, top + 2, left + 15, top + 24, 14);
        } else if (std::string(shape.name) == "ring") {
          DrawBox(left + 10, top + 10, left + 20, top + 20, 14);
        }
        const int seedX = left + shape.seed.first, seedY = top + shape.seed.second;
        const std::vector<uint8_t> expected = ReferenceFill(seedX, seedY, fill, 14);
        FloodFill(seedX, seedY, fill, 14);
        const std::vector<uint8_t> actual(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT);
        const std::string difference = FirstDifference(expected, actual);
        ASSERT_TRUE(difference.empty()) << shape.name << " at (" << left << ", " << top << "), fill "
                                        << int(fill) << ": " << difference;
      }
    }
  }
}

// Whether anything lands outside the surface only the address sanitizer sees.
using SanitizedSurfaceTest = SurfaceTest;

TEST_F(SanitizedSurfaceTest, NothingIsDrawnOutsideTheSurfaceWhateverTheArguments) {
  const int16_t extremes[] = {INT16_MIN, -1000, -1, 0, 320, 639, 640, 1000, INT16_MAX};
  for (int16_t a : extremes) {
    for (int16_t b : extremes) {
      DrawLine(a, b, b, a, 1);
      DrawLine(a, -5, b, 485, 2, static_cast<LinePattern>(0x1234));
      DrawBox(a, a, b, b, 3);
      FillBox(a, b, 100, 100, 4);
      SetPixel(a, b, 5);
      ReadPixel(a, b);
      ImageBlock block = SaveBlock(a, b, static_cast<int16_t>(a / 2 + 3), static_cast<int16_t>(b / 2 + 3));
      PutBlock(a, b, block);
    }
  }
}

TEST_F(SurfaceTest, PrintedTextUsesColour15InItsCell) {
  SetTextCursor(2, 3);
  PrintText("M");
  int ink = 0;
  for (int16_t y = 16; y < 32; ++y)
    for (int16_t x = 16; x < 24; ++x) {
      uint8_t pixel = ReadPixel(x, y);
      EXPECT_TRUE(pixel == 0 || pixel == 15);
      ink += pixel == 15;
    }
  EXPECT_GT(ink, 0);
  EXPECT_EQ(CountColour(15), ink) << "nothing outside the cell";
}

TEST_F(SurfaceTest, TheModeLoadsTheStandardPaletteAndThePortsRewriteIt) {
  EXPECT_EQ(DacRegisters()[1].blue, 42);
  EXPECT_EQ(DacRegisters()[14].red, 63);
  EXPECT_EQ(DacRegisters()[14].blue, 21);
  OutPort(DAC_WRITE_INDEX_PORT, 3);
  for (uint8_t value : {10, 20, 30, 0xFF, 1, 2}) OutPort(DAC_DATA_PORT, value);
  EXPECT_EQ(DacRegisters()[3].red, 10);
  EXPECT_EQ(DacRegisters()[3].green, 20);
  EXPECT_EQ(DacRegisters()[3].blue, 30);
  EXPECT_EQ(DacRegisters()[4].red, 63) << "6 bits kept, index advanced";
  EXPECT_EQ(DacRegisters()[4].blue, 2);
  OutPort(DAC_WRITE_INDEX_PORT, 200);  // a register no colour shows
  for (int i = 0; i < 3; ++i) OutPort(DAC_DATA_PORT, 9);
  SetGraphicsMode();
  EXPECT_EQ(DacRegisters()[3].red, 0);
  EXPECT_EQ(DacRegisters()[3].green, 42);
}

// Each drawing operation at the screen's last (and first) column and row:
// it paints exactly the part of its figure on the surface, nothing wraps
// into the next row or past the last, and the change record covers every
// pixel it painted, so that a host shows the edge's pixels too.
TEST_F(SurfaceTest, DrawingAtTheScreensEdgePaintsAndRecordsExactlyTheClippedPart) {
  const ImageBlock square = [] {
    FillBox(0, 0, 7, 7, 12);
    ImageBlock block = SaveBlock(0, 0, 7, 7);
    ClearScreen();
    return block;
  }();
  const struct {
    const char* name;
    std::function<void()> draw;
    int left, top, right, bottom;  // what it may paint
    int painted;                   // pixels it paints there; -1 for a glyph's, whatever they are
  } cases[] = {
      {"solid box past the right edge", [] { FillBox(630, 10, 645, 11, 9); }, 630, 10, 639, 11, 20},
      {"solid box ending on the last column", [] { FillBox(630, 10, 639, 11, 9); }, 630, 10, 639, 11, 20},
      {"patterned box past the right edge", [] { FillBox(630, 10, 645, 10, 9, static_cast<LinePattern>(0xFFFF)); },
       630, 10, 639, 10, 10},
      {"solid box past the bottom edge", [] { FillBox(5, 470, 9, 490, 9); }, 5, 470, 9, 479, 50},
      {"solid box over the bottom-right corner", [] { FillBox(635, 475, 700, 500, 9); }, 635, 475, 639, 479, 25},
      {"solid box past the left edge", [] { FillBox(-5, 20, 2, 20, 9); }, 0, 20, 2, 20, 3},
      {"solid box from the left edge to one before the last column", [] { FillBox(-3, 30, 638, 31, 9); }, 0, 30,
       638, 31, 1278},
      {"solid box across the whole width", [] { FillBox(0, 30, 639, 31, 9); }, 0, 30, 639, 31, 1280},
      {"row on the last row, past the right", [] { DrawLine(630, 479, 700, 479, 9); }, 630, 479, 639, 479, 10},
      {"column on the last column, past the bottom", [] { DrawLine(639, 470, 639, 500, 9); }, 639, 470, 639, 479,
       10},
      {"column one past the last column", [] { DrawLine(640, 0, 640, 479, 9); }, 0, 0, -1, -1, 0},
      {"row one past the last row", [] { DrawLine(0, 480, 639, 480, 9); }, 0, 0, -1, -1, 0},
      {"diagonal into the corner", [] { DrawLine(630, 470, 650, 490, 9); }, 630, 470, 639, 479, 10},
      {"pixel in the corner", [] { SetPixel(639, 479, 9); }, 639, 479, 639, 479, 1},
      {"pixel one past the last column", [] { SetPixel(640, 0, 9); }, 0, 0, -1, -1, 0},
      {"pixel one before the first column", [] { SetPixel(-1, 1, 9); }, 0, 0, -1, -1, 0},
      {"block over the corner", [&square] { PutBlock(636, 476, square); }, 636, 476, 639, 479, 16},
      {"text in the last cell", [] {
         SetTextCursor(30, 80);
         PrintText("\xDB");
       }, 632, 464, 639, 479, -1},
  };
  for (const auto& c : cases) {
    ClearScreen();
    ClearSurfaceChanges();
    c.draw();
    const uint8_t* pixels = SurfacePixels();
    const SurfaceChanges& record = SurfaceChangeRecord();
    int painted = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        if (pixels[y * SCREEN_WIDTH + x] == 0) continue;
        ++painted;
        ASSERT_TRUE(x >= c.left && x <= c.right && y >= c.top && y <= c.bottom)
            << c.name << ": painted (" << x << ", " << y << ") outside (" << c.left << ", " << c.top << ") to ("
            << c.right << ", " << c.bottom << ")";
        const RowChange& band = record.bands[static_cast<std::size_t>(y / CHANGE_BAND_ROWS)];
        ASSERT_TRUE(record.everything || (x >= band.left && x <= band.right))
            << c.name << ": (" << x << ", " << y << ") painted but its band records columns " << band.left
            << " to " << band.right;
      }
    }
    if (c.painted >= 0) {
      EXPECT_EQ(painted, c.painted) << c.name;
    }
  }
}

}  // namespace
}  // namespace sixteen
