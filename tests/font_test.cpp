// Tests of the 8x8 font and DrawText: rows as patterned lines, the cut at
// w and h, opaque backgrounds, vertical text, carriage returns, clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "sixteen/font.h"
#include "platform/glyphs.h"
#include "platform/surface_access.h"

namespace sixteen {
namespace {

constexpr int16_t X = 100;
constexpr int16_t Y = 50;
// In the row texts below, ink 14 reads as 'e' and paper 1 as '1'. Neither is 0, so an untouched
// pixel can be told from both.
constexpr uint8_t INK = 14;
constexpr uint8_t PAPER = 1;

// Glyphs lie one after another, a byte per row: row 2 of 'A' (65) is byte 65 * 8 + 2 = 522.
uint8_t FontRow(uint8_t code, int row) { return RomFont()[code * GLYPH_ROWS + row]; }

// A glyph row as the surface should show it from the pen's column px:
// nothing at px, font bit 7 at px + 1 down to bit 0 at px + 8.
std::string GlyphRowText(uint8_t code, int row, int pixels, char ink, char paper) {
  // Starts with the pen's own column, which counts towards pixels: 9 gives that column and all
  // eight bits, 4 gives it and bits 7, 6 and 5.
  std::string text(1, paper);
  for (int bit = 7; bit >= 0 && static_cast<int>(text.size()) < pixels; --bit) {
    text += (FontRow(code, row) >> bit & 1) != 0 ? ink : paper;
  }
  return text;
}

// Each test starts from a freshly set graphics mode and counts on a surface of colour 0, which is
// what the rows of '0' stand for.
class FontTest : public ::testing::Test {
 protected:
  void SetUp() override { SetGraphicsMode(); }

  // Colours of one row from x1 to x2, one hex digit each.
  static std::string RowText(int y, int x1, int x2) {
    // Both ends are included, so X to X + 8 gives nine digits. A colour of 16 or more would index
    // past the digits.
    std::string text;
    for (int x = x1; x <= x2; ++x) {
      text += "0123456789abcdef"[ReadPixel(static_cast<int16_t>(x), static_cast<int16_t>(y))];
    }
    return text;
  }

  static void Draw(std::string_view text, int16_t w, int16_t h, int16_t bg = -1,
                   int16_t vertical = 0) {
    DrawText(text, X, Y, w, h, INK, bg, vertical);
  }

  // Counts whatever is not colour 0, so an opaque background counts as well as the ink.
  static int InkedPixels() {
    int count = 0;
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) count += SurfacePixels()[i] != 0;
    return count;
  }
};

TEST_F(FontTest, EachGlyphRowIsItsFontByteOnePixelRightOfThePen) {
  Draw("A", 100, 20);
  EXPECT_EQ(RowText(Y, X, X + 8), "000000000") << "the line at y carries no glyph row";
  for (int row = 0; row < GLYPH_ROWS; ++row) {
    EXPECT_EQ(RowText(Y + row + 1, X, X + 8), GlyphRowText('A', row, 9, 'e', '0'))
        << "glyph row " << row;
  }
  EXPECT_EQ(RowText(Y + 9, X, X + 8), "000000000");
}

TEST_F(FontTest, TheHeightLimitsTheRowsOfEachCharacter) {
  // The line at y takes one from the height, so rows = h - 1, from 0 up to 8: h = 5 draws lines y
  // + 1 to y + 4, and h = 9 is the first to show a whole glyph.
  const struct {
    int16_t h;
    int rows;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {5, 4}, {8, 7}, {9, 8}, {100, 8}};
  for (const auto& c : cases) {
    SetGraphicsMode();
    Draw("HH", 100, c.h, PAPER);  // an opaque background marks every row drawn
    int drawn = 0;
    for (int line = Y; line <= Y + 10; ++line) {
      if (RowText(line, X, X + 16) != std::string(17, '0')) ++drawn;
    }
    EXPECT_EQ(drawn, c.rows) << "h = " << c.h;
    if (c.rows > 0) {
      EXPECT_NE(RowText(Y + 1, X, X + 16), std::string(17, '0')) << "rows begin at y + 1";
      // With the count above, a mark on the first and on the last expected line shows that the
      // rows stand where they should.
      EXPECT_NE(RowText(Y + c.rows, X, X + 16), std::string(17, '0'));
    }
  }
}

TEST_F(FontTest, WidthTwentyDrawsTwoCharactersAndPartOfTheThird) {
  // The pens stand at x, x + 8, x + 16 and x + 24. The third has columns 16 to 19 left before the
  // width ends, and the fourth starts beyond it.
  Draw("HHHH", 20, 20, PAPER);
  // The background of each row shows how far each line reached.
  const std::string row = RowText(Y + 1, X, X + 40);
  // Ink and paper are both other than 0, so the first '0' is the first column no line reached.
  EXPECT_EQ(row.find('0'), 20u) << "nothing at or beyond x + 20: " << row;
  EXPECT_EQ(row.substr(16, 4), GlyphRowText('H', 0, 4, 'e', '1'))
      << "of the third only font bits 7, 6 and 5";
  EXPECT_EQ(row.substr(20), std::string(21, '0')) << "nothing of the fourth";
  EXPECT_EQ(row.substr(0, 9), GlyphRowText('H', 0, 9, 'e', '1'));
}

TEST_F(FontTest, AnOpaqueBackgroundCoversTheCellBoundary) {
  // The second cell's background starts on the first cell's last column,
  // which the first character's pattern could ink with font bit 0.
  FillBox(X, Y, X + 40, Y + 10, 7);
  Draw("II", 100, 20, PAPER);
  for (int row = 0; row < GLYPH_ROWS; ++row) {
    // Eight columns only: the ninth, at X + 8, belongs to the second cell, whose background is
    // drawn later. 8 + 9 = 17 columns make up X to X + 16.
    const std::string first = GlyphRowText('I', row, 8, 'e', '1');  // up to font bit 1
    const std::string second = GlyphRowText('I', row, 9, 'e', '1');
    EXPECT_EQ(RowText(Y + row + 1, X, X + 16), first + second) << "row " << row;
  }
  EXPECT_EQ(RowText(Y + 1, X + 16, X + 17), "17") << "the background ends with the last cell";
}

TEST_F(FontTest, WithoutBackgroundTheSurfaceShowsThrough) {
  FillBox(X, Y, X + 40, Y + 10, 7);
  Draw("I", 100, 20);
  // The fill colour takes the place of the paper, in the pen's column too.
  EXPECT_EQ(RowText(Y + 1, X, X + 8), GlyphRowText('I', 0, 9, 'e', '7'));
}

TEST_F(FontTest, VerticalTextRunsDownAtXWithTheWidthLimit) {
  // A width of 5 paints X to X + 4 of every character, as the pen does not move sideways; X + 5
  // must stay 0.
  Draw("AB", 5, 20, PAPER, 1);
  for (int row = 0; row < GLYPH_ROWS; ++row) {
    EXPECT_EQ(RowText(Y + row + 1, X, X + 5), GlyphRowText('A', row, 5, 'e', '1') + "0")
        << "A, row " << row;
    // The second pen is 8 lines lower: A fills Y + 1 to Y + 8 and B fills Y + 9 to Y + 16.
    EXPECT_EQ(RowText(Y + 8 + row + 1, X, X + 5), GlyphRowText('B', row, 5, 'e', '1') + "0")
        << "B, row " << row;
  }
}

TEST_F(FontTest, VerticalTextContinuesPastTheHeight) {
  // In vertical text the height cuts the rows of each character, not the number of characters. The
  // third pen is at Y + 16, so its four rows are Y + 17 to Y + 20.
  Draw("ABC", 100, 5, PAPER, 1);
  EXPECT_NE(RowText(Y + 17, X, X + 8), std::string(9, '0')) << "the third character, below y + h";
  EXPECT_EQ(RowText(Y + 21, X, X + 8), std::string(9, '0')) << "but only 4 rows of it";
}

TEST_F(FontTest, ACarriageReturnEndsTheText) {
  const uint64_t before = SurfaceGeneration();
  Draw("", 100, 20, PAPER);
  Draw("\rAB", 100, 20, PAPER);
  EXPECT_EQ(SurfaceGeneration(), before) << "nothing is drawn";

  Draw("A\rB", 100, 20, PAPER);
  // The first cell's background ends at X + 8, so a second character would show from X + 9 on.
  EXPECT_EQ(RowText(Y + 1, X + 9, X + 16), std::string(8, '0')) << "nothing after the return";
}

TEST_F(FontTest, TextOffTheSurfaceIsClipped) {
  const struct {
    int16_t x, y, vertical;
    const char* where;
  } cases[] = {
      {-20, 10, 0, "starting left of the surface"},
      {630, 10, 0, "running off the right edge"},
      {10, 470, 1, "running down off the bottom"},
      {10, -30, 1, "starting above the surface"},
      {32760, 10, 0, "far right, where 16 bits would wrap"},
      {10, 32760, 1, "far down, where 16 bits would wrap"},
  };
  for (const auto& c : cases) {
    SetGraphicsMode();
    // The width is large enough never to end the text itself. From 32760 the next pen would be
    // 32768, one more than 16 bits with a sign can hold.
    DrawText("MMMMMM", c.x, c.y, 32000, 20, INK, PAPER, c.vertical);
    // Negative starts need no check here: six characters cover 48 pixels, so they come back onto
    // the surface, -20 reaching 28 and -30 reaching 18.
    const bool onSurface = c.x < SCREEN_WIDTH && c.y < SCREEN_HEIGHT;
    EXPECT_EQ(InkedPixels() > 0, onSurface) << c.where;
  }
  SetGraphicsMode();
  // The first cell ends at column 628 and is whole, so its row can be compared in full even though
  // the text starts near the edge.
  DrawText("H", 620, 10, 100, 20, INK, PAPER, 0);
  EXPECT_EQ(RowText(11, 620, 628), GlyphRowText('H', 0, 9, 'e', '1'));
  EXPECT_EQ(ReadPixel(0, 11), 0) << "nothing wraps to the left edge";
}

// DrawText as its rows are told: per glyph row a solid line in bg, when
// bg is 0 or more, then a line in fg with the font byte times 128 as its
// pattern, over px to px + n. Coordinates here stay within 16 bits.
void ReferenceText(std::string_view text, int x, int y, int w, int h, uint8_t fg, int16_t bg,
                   int16_t vertical) {
  // h = 5 gives min(3, 7) + 1 = 4 rows, and h = 9 or more gives 8.
  const int rows = h < 2 ? 0 : std::min(h - 2, GLYPH_ROWS - 1) + 1;
  int px = x, py = y;
  for (const char ch : text) {
    if (ch == '\r') break;
    for (int r = 0; r < rows; ++r) {
      // The offset of the last column in this cell, with w counted from the start of the text. For
      // w = 20 and the third character, 20 - 16 - 1 = 3, so the line covers four pixels.
      const int n = std::clamp(w - (px - x) - 1, 0, 8);
      // Without this, a line from px to px would still colour one pixel.
      if (n == 0) continue;
      const auto x1 = static_cast<int16_t>(px), x2 = static_cast<int16_t>(px + n);
      const auto line = static_cast<int16_t>(py + r + 1);
      // The solid line must come first or it would cover the ink. The cast keeps the low eight
      // bits, so a bg of 300 is passed as 44.
      if (bg >= 0) DrawLine(x1, line, x2, line, static_cast<uint8_t>(bg), SOLID);
      // Times 128 moves font bit 7 to pattern bit 14 and bit 0 to bit 7. Bit 15 stays clear, which
      // leaves the pen's column without ink.
      DrawLine(x1, line, x2, line, fg,
               static_cast<LinePattern>(FontRow(static_cast<uint8_t>(ch), r) * 128));
    }
    if (vertical == 0) {
      px += 8;
    } else {
      py += 8;
    }
  }
}

// A copy, because the next drawing overwrites the surface that the expected pixels came from.
std::vector<uint8_t> ScreenPixels() {
  return {SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT};
}

// A screen of every colour in stripes, so that both ink and background
// show against what was there.
void StripedScreen() {
  // 7 and 16 share no factor, so 16 columns in a row hold all 16 colours. x / 16 shifts the order
  // by one for each group: column 0 is colour 0, column 16 is colour 1.
  for (int x = 0; x < SCREEN_WIDTH; ++x) {
    DrawLine(static_cast<int16_t>(x), 0, static_cast<int16_t>(x), SCREEN_HEIGHT - 1,
             static_cast<uint8_t>((x * 7 + x / 16) % 16));
  }
}

// Leaves out the return, which would end the text there, and code 0, so 254 characters remain.
std::string AllCodes() {
  std::string text;
  for (int code = 1; code < 256; ++code) {
    if (code != '\r') text += static_cast<char>(code);
  }
  return text;
}

TEST_F(FontTest, DrawTextPaintsWhatItsTwoLinesPerRowPaint) {
  struct Case {
    int x, y, w, h;
    int16_t bg, vertical;
  };
  // The cases gather around the limits: widths of 1, 2, 9 and 10, heights of 1 and 3, pens off the
  // left and top, and backgrounds above 15. At the right edge, a pen at 631 just fits its cell
  // (631 + 8 = 639), while 632 loses the last column.
  const Case cases[] = {
      {100, 50, 500, 10, -1, 0},  {100, 50, 500, 10, 1, 0},   {101, 51, 37, 9, 0, 0},
      {3, 7, 20, 5, 15, 0},       {-5, 100, 40, 10, 2, 0},    {-12, 100, 60, 10, -1, 0},
      {630, 200, 40, 10, 4, 0},   {632, 200, 40, 10, -1, 0},  {300, -4, 80, 10, 6, 0},
      {300, 474, 80, 10, 7, 0},   {200, 300, 1, 10, 3, 0},    {200, 300, 2, 10, 3, 0},
      {200, 300, 9, 10, 3, 0},    {200, 300, 10, 3, 3, 0},    {200, 300, 10, 1, 3, 0},
      {10, 10, 9, 10, 5, 1},      {10, 10, 6, 4, 5, 1},       {636, 10, 30, 10, 8, 1},
      {-3, 10, 30, 10, -1, 1},    {50, 300, 300, 10, 16, 0},  {50, 300, 300, 10, 300, 0},
      {632, 200, 40, 10, 4, 0},   {631, 470, 40, 10, 9, 0},   {639, 100, 10, 10, 2, 0},
  };
  const std::string texts[] = {"Label 60 Deg.", "a\rb", AllCodes()};
  for (const Case& c : cases) {
    for (const std::string& text : texts) {
      for (uint8_t fg : {uint8_t{14}, uint8_t{0}, uint8_t{5}, uint8_t{0x1E}}) {
        // The stripes are drawn again before each of the two paintings, so both start from the
        // same pixels and any difference comes from the text.
        StripedScreen();
        ReferenceText(text, c.x, c.y, c.w, c.h, fg, c.bg, c.vertical);
        const std::vector<uint8_t> expected = ScreenPixels();
        StripedScreen();
        DrawText(text, c.x, c.y, c.w, c.h, fg, c.bg, c.vertical);
        const std::vector<uint8_t> actual = ScreenPixels();
        // Finds the first pixel that differs; its index gives the column by remainder and the line
        // by division. The message is built only on failure, so the end of the pixels is never
        // read.
        const auto differ = std::mismatch(expected.begin(), expected.end(), actual.begin());
        ASSERT_TRUE(differ.first == expected.end())
            << "text of " << text.size() << " at " << c.x << "," << c.y << " w " << c.w << " h "
            << c.h << " bg " << c.bg << " vertical " << c.vertical << " fg " << int(fg)
            << ": pixel " << (differ.first - expected.begin()) % SCREEN_WIDTH << ","
            << (differ.first - expected.begin()) / SCREEN_WIDTH << " is " << int(*differ.second)
            << ", expected " << int(*differ.first);
      }
    }
  }
}

TEST_F(FontTest, TextOverAFilledBackgroundEndsAsTextWithItsBackground) {
  struct Case {
    int x, y, w, h;
  };
  const Case cases[] = {{100, 50, 200, 20}, {101, 51, 37, 9}, {-5, 470, 60, 16}, {633, 3, 40, 12}};
  for (const Case& c : cases) {
    for (uint8_t bg : {uint8_t{1}, uint8_t{0}, uint8_t{14}}) {
      StripedScreen();
      // The box reaches x + w and y + h, beyond the last column and row the text can paint.
      // DrawText's own background therefore changes nothing, and the two ways must end with the
      // same pixels.
      FillBox(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), static_cast<int16_t>(c.x + c.w),
              static_cast<int16_t>(c.y + c.h), bg);
      DrawText(AllCodes(), c.x, c.y, c.w, c.h, 5, bg, 0);
      const std::vector<uint8_t> expected = ScreenPixels();
      StripedScreen();
      FillBox(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), static_cast<int16_t>(c.x + c.w),
              static_cast<int16_t>(c.y + c.h), bg);
      DrawTextOverBackground(AllCodes(), c.x, c.y, c.w, c.h, 5, bg);
      EXPECT_EQ(ScreenPixels(), expected) << "at " << c.x << "," << c.y << " bg " << int(bg);
    }
  }
}

TEST(RomFontTest, PrintableCharactersHaveInkAndDistinctShapes) {
  std::set<std::vector<uint8_t>> shapes;
  std::vector<int> codes;
  for (int code = 33; code <= 126; ++code) codes.push_back(code);
  for (int code = 0xA1; code <= 0xFF; ++code) {
    if (code != 0xAD) codes.push_back(code);  // the soft hyphen looks like "-"
  }
  for (int code : codes) {
    std::vector<uint8_t> glyph(RomFont().begin() + code * GLYPH_ROWS,
                               RomFont().begin() + (code + 1) * GLYPH_ROWS);
    EXPECT_NE(glyph, std::vector<uint8_t>(GLYPH_ROWS, 0)) << "code " << code << " has no ink";
    // insert reports false when the set already holds the shape, which names the later of two
    // equal glyphs.
    EXPECT_TRUE(shapes.insert(glyph).second) << "code " << code << " repeats another glyph";
  }
}

// Font bit 0 falls on px + 8, the next character's pen column, where an opaque background would
// paint over it. Keeping it blank means no ink is lost there.
TEST(RomFontTest, CharactersLeaveTheirLastColumnBlank) {
  for (int code = 0; code < GLYPH_COUNT; ++code) {
    for (int row = 0; row < GLYPH_ROWS; ++row) {
      EXPECT_EQ(FontRow(static_cast<uint8_t>(code), row) & 1, 0)
          << "code " << code << " row " << row;
    }
  }
}

TEST(RomFontTest, ControlCodesAreBlankAndUnassignedOnesShowABox) {
  for (int code : {0, 13, 31, 32, 127, 0xA0}) {
    for (int row = 0; row < GLYPH_ROWS; ++row) {
      EXPECT_EQ(FontRow(static_cast<uint8_t>(code), row), 0) << "code " << code;
    }
  }
  for (int code = 0x80; code <= 0x9F; ++code) {
    for (int row = 0; row < GLYPH_ROWS; ++row) {
      EXPECT_EQ(FontRow(static_cast<uint8_t>(code), row), FontRow(0x80, row)) << "code " << code;
    }
  }
  // The comparison above would also pass if all these codes were blank, so one row of the shared
  // shape must have ink.
  EXPECT_NE(FontRow(0x80, 3), 0) << "the box is visible";
}

}  // namespace
}  // namespace sixteen
