// Tests of the 8x8 font and DrawText: rows as patterned lines, the cut at
// w and h, opaque backgrounds, vertical text, carriage returns, clipping.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/surface.h"

namespace sixteen {
namespace {

constexpr int16_t X = 100;
constexpr int16_t Y = 50;
constexpr uint8_t INK = 14;
constexpr uint8_t PAPER = 1;

uint8_t FontRow(uint8_t code, int row) { return RomFont()[code * GLYPH_ROWS + row]; }

// A glyph row as the surface should show it from the pen's column px:
// nothing at px, font bit 7 at px + 1 down to bit 0 at px + 8.
std::string GlyphRowText(uint8_t code, int row, int pixels, char ink, char paper) {
  std::string text(1, paper);
  for (int bit = 7; bit >= 0 && static_cast<int>(text.size()) < pixels; --bit) {
    text += (FontRow(code, row) >> bit & 1) != 0 ? ink : paper;
  }
  return text;
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override { SetGraphicsMode(); }

  // Colours of one row from x1 to x2, one hex digit each.
  static std::string RowText(int y, int x1, int x2) {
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
      EXPECT_NE(RowText(Y + c.rows, X, X + 16), std::string(17, '0'));
    }
  }
}

TEST_F(FontTest, WidthTwentyDrawsTwoCharactersAndPartOfTheThird) {
  Draw("HHHH", 20, 20, PAPER);
  // The background of each row shows how far each line reached.
  const std::string row = RowText(Y + 1, X, X + 40);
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
    const std::string first = GlyphRowText('I', row, 8, 'e', '1');  // up to font bit 1
    const std::string second = GlyphRowText('I', row, 9, 'e', '1');
    EXPECT_EQ(RowText(Y + row + 1, X, X + 16), first + second) << "row " << row;
  }
  EXPECT_EQ(RowText(Y + 1, X + 16, X + 17), "17") << "the background ends with the last cell";
}

TEST_F(FontTest, WithoutBackgroundTheSurfaceShowsThrough) {
  FillBox(X, Y, X + 40, Y + 10, 7);
  Draw("I", 100, 20);
  EXPECT_EQ(RowText(Y + 1, X, X + 8), GlyphRowText('I', 0, 9, 'e', '7'));
}

TEST_F(FontTest, VerticalTextRunsDownAtXWithTheWidthLimit) {
  Draw("AB", 5, 20, PAPER, 1);
  for (int row = 0; row < GLYPH_ROWS; ++row) {
    EXPECT_EQ(RowText(Y + row + 1, X, X + 5), GlyphRowText('A', row, 5, 'e', '1') + "0")
        << "A, row " << row;
    EXPECT_EQ(RowText(Y + 8 + row + 1, X, X + 5), GlyphRowText('B', row, 5, 'e', '1') + "0")
        << "B, row " << row;
  }
}

TEST_F(FontTest, VerticalTextContinuesPastTheHeight) {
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
    DrawText("MMMMMM", c.x, c.y, 32000, 20, INK, PAPER, c.vertical);
    const bool onSurface = c.x < SCREEN_WIDTH && c.y < SCREEN_HEIGHT;
    EXPECT_EQ(InkedPixels() > 0, onSurface) << c.where;
  }
  SetGraphicsMode();
  DrawText("H", 620, 10, 100, 20, INK, PAPER, 0);
  EXPECT_EQ(RowText(11, 620, 628), GlyphRowText('H', 0, 9, 'e', '1'));
  EXPECT_EQ(ReadPixel(0, 11), 0) << "nothing wraps to the left edge";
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
    EXPECT_TRUE(shapes.insert(glyph).second) << "code " << code << " repeats another glyph";
  }
}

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
  EXPECT_NE(FontRow(0x80, 3), 0) << "the box is visible";
}

}  // namespace
}  // namespace sixteen
