// Tests of the basic controls: push buttons with their captions and arrow
// glyphs, check boxes, option buttons, labels, frames and picture buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/controls_kind.h"
#include "core/directory_rows.h"
#include "sixteen/toolkit.h"
#include "core/kind_author.h"
#include "sixteen/font.h"
#include "sixteen/scrollbar.h"
#include "support/widget_files.h"
#include "sixteen/textbox.h"

namespace sixteen {
namespace {

using testing::CLEAR_MARKER;
using testing::ExpectedScreen;
using testing::FirstDifference;
using testing::LooksDuring;
using testing::MouseFrame;
using testing::Screen;
using testing::SET_MARKER;
using testing::SolidBlock;
using testing::TestMachine;
using testing::WidgetFixture;
using testing::WritePictureFile;

// Checks the basic controls by what creating them returns, registers and draws, and picture
// buttons also by how a press runs. Drawing is checked at chosen pixels or over the whole screen
// against drawing calls or rows worked out by hand. Presses are scripted: mouse frames are queued
// on the test machine, DispatchClick runs the press, and LooksDuring collects the looks the button
// goes through. Further tests cover full tables, coordinates near the 16-bit edge, misuse reports
// on standard error, and ResetToolkit.
class ControlsTest : public ::testing::Test {
 protected:
  // Declared before machine, which refers to a part of it: members are initialised in the order of
  // their declaration.
  WidgetFixture toolkit;
  TestMachine& machine = toolkit.machine;
};

TEST_F(ControlsTest, AnAutomaticallySizedButtonReturnsItsSizeAndCentresItsCaption) {
  // An automatic width is 8 pixels a character and 20 more: ten characters give 10 * 8 + 20 = 100.
  const Size size = CreatePushButton(400, 400, 0, 0, "Bye Bye!!!", 101);
  EXPECT_EQ(size.width, 100);
  EXPECT_EQ(size.height, 20);
  const int16_t row = FindWidget(101);
  // Row 0 means that the id was not found, so the lookups below need a row from 1 on.
  ASSERT_NE(row, 0);
  EXPECT_EQ(DirectoryRow(row).kind, WidgetKind::PushButton);
  // The directory holds the size worked out, not the zeros passed, so that later presses and
  // redraws have a real rectangle.
  const Rect stored = WidgetRect(row);
  EXPECT_EQ(stored.width, 100);
  EXPECT_EQ(stored.height, 20);
  // The look is the reference screen push_button_raised.
}

// Where the captions go is shown by the reference screen push_button_raised.
TEST_F(ControlsTest, CaptionsRunAcrossOrDownAsTheWidthAllows) {
  struct Case {
    const char* caption;
    int16_t w, h;            // as passed
    int16_t sizedW, sizedH;  // as returned
    // A caption running down is centred in 8 x 8 cells: "Rnd" in 30 x 30 starts at (30 - 8) / 2 =
    // 11 and (30 - 24) / 2 = 3, and "OK" in 10 x 36 at 1 and 10.
    int16_t textX, textY;    // the first caption pixel, relative to the button
  };
  const Case cases[] = {
      {"Rnd", 30, 30, 30, 30, 11, 3},  // 44 pixels wanted across, 30 given: down
      {"OK", 10, 0, 10, 36, 1, 10},    // too narrow: the height becomes 8n + 20
      {"Hi", 36, 0, 36, 20, 10, 7},    // exactly wide enough
  };
  for (const Case& c : cases) {
    const Size size = CreatePushButton(100, 100, c.w, c.h, c.caption, 1);
    EXPECT_EQ(size.width, c.sizedW) << '"' << c.caption << '"';
    EXPECT_EQ(size.height, c.sizedH) << '"' << c.caption << '"';
    // The caption's 8 x 8 cell starts at the pen: its top-left ink lies in it.
    PointerCall(POINTER_HIDE);
    int ink = 0;
    for (int dy = 0; dy < 8; ++dy) {
      // 14 is the caption's colour. Some ink in the cell is enough here, since the letter's shape
      // is left to the reference screen.
      for (int dx = 0; dx < 8; ++dx) ink += ReadPixel(100 + c.textX + dx, 100 + c.textY + dy) == 14;
    }
    EXPECT_GT(ink, 0) << '"' << c.caption << "\": no caption ink in the first cell";
    // The next button is drawn at the same place, so ink of this one could be taken for its
    // caption.
    ClearScreen();
  }
  // With no characters only the 20 pixels around a caption remain, which makes the empty button a
  // square.
  const Size empty = CreatePushButton(100, 100, 0, 0, "", 1);
  EXPECT_EQ(empty.width, 20);
  EXPECT_EQ(empty.height, 20);
}

// A point of an arrow glyph, counted from the button's top-left corner.
struct Vertex {
  int16_t dx, dy;
};

// The whole glyphs are the reference screen arrow_buttons.
TEST_F(ControlsTest, ArrowCaptionsDrawFilledGlyphsThroughTheirVertices) {
  struct Case {
    const char* caption;
    // The place matters as well as the size, because a vertex is rounded as a screen coordinate:
    // the same 15.5 can go up or down depending on x.
    int16_t x, y, w, h;
    std::vector<Vertex> vertices;  // P0 .. P6, relative to the button
    // A point well inside the glyph, near the button's middle; the vertices alone would also be
    // set by an outline without filling.
    Vertex fill;
  };
  // P6 is the tip. For aRRowR it lies at x + 4, left of the base at x + 19, and for aRRowL at x +
  // 26, right of its base, so go by these numbers and not by the caption's last letter.
  const Case cases[] = {
      {"aRRowR", 370, 320, 30, 30,
       {{19, 3}, {19, 12}, {24, 12}, {24, 17}, {19, 17}, {19, 26}, {4, 15}}, {15, 15}},
      {"aRRowL", 430, 320, 30, 30,
       {{11, 3}, {11, 12}, {6, 12}, {6, 17}, {11, 17}, {11, 26}, {26, 15}}, {15, 15}},
      {"aRRowU", 400, 290, 30, 30,
       {{3, 19}, {12, 19}, {12, 24}, {17, 24}, {17, 19}, {26, 19}, {15, 4}}, {15, 15}},
      {"aRRowD", 400, 350, 30, 30,
       {{3, 11}, {12, 11}, {12, 6}, {17, 6}, {17, 11}, {26, 11}, {15, 26}}, {15, 15}},
      // Flat: every step is rounded on its own (5.33 + 3.2 + 5.33 added
      // unrounded would end the base at y + 17, not y + 16).
      {"aRRowL", 100, 100, 30, 20,
       {{11, 3}, {11, 8}, {6, 8}, {6, 11}, {11, 11}, {11, 16}, {26, 10}}, {15, 10}},
      // Wide: the first step is a third of the height, the last of the width.
      {"aRRowU", 100, 100, 40, 20,
       {{3, 13}, {8, 13}, {8, 16}, {15, 16}, {15, 13}, {27, 13}, {20, 4}}, {20, 10}},
      // Odd width at an odd x: x + 15.5 is a half, rounded to the even 386.
      {"aRRowU", 371, 100, 31, 30,
       {{3, 19}, {12, 19}, {12, 24}, {17, 24}, {17, 19}, {26, 19}, {15, 4}}, {15, 15}},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.caption) + " " + std::to_string(c.w) + " x " +
                             std::to_string(c.h) + " at x " + std::to_string(c.x);
    CreatePushButton(c.x, c.y, c.w, c.h, c.caption, 1);
    PointerCall(POINTER_HIDE);
    for (const Vertex& v : c.vertices) {
      EXPECT_EQ(ReadPixel(c.x + v.dx, c.y + v.dy), 14)
          << name << ": vertex (x+" << v.dx << ", y+" << v.dy << ")";
    }
    EXPECT_EQ(ReadPixel(c.x + c.fill.dx, c.y + c.fill.dy), 14) << name << ": the glyph is filled";
    ClearScreen();
  }
}

TEST_F(ControlsTest, ACheckBoxCarriesItsMarkerLeftOfTheFace) {
  const Size size = CreateCheckBox(500, 50, 0, 0, "Are you here?", 1, 201);
  EXPECT_EQ(size.width, 124);
  EXPECT_EQ(size.height, 20);
  EXPECT_EQ(GetWidgetState(201), 1);
  // Creation leaves the pointer shown, and its image could cover the pixels read below.
  PointerCall(POINTER_HIDE);
  // The marker starts 25 pixels left of the face: 500 - 25 = 475. The rectangle returned and hit
  // does not include it, so a layout has to leave that room itself.
  EXPECT_EQ(ReadPixel(475, 50), SET_MARKER);
  EXPECT_EQ(HitTest(480, 60), 0) << "the marker is not part of the widget";
}

TEST_F(ControlsTest, MarkerTopsOfOddHeightsRoundHalvesToEven) {
  struct Case {
    int16_t y, h, top;
  };
  // The top is y + h / 2 - 10. Height 21 at y 100 gives 100.5 and so 100, height 23 gives 101.5
  // and so 102, and height 25 gives 102.5 and so 102; at y 101 height 21 gives 101.5 and so 102.
  const Case cases[] = {{100, 20, 100}, {100, 21, 100}, {100, 23, 102}, {101, 21, 102},
                        {100, 25, 102}};
  for (const Case& c : cases) {
    // Both kinds go through the same cases, so their markers must be placed by the same rule.
    for (bool option : {false, true}) {
      if (option) {
        CreateOptionButton(200, c.y, 0, c.h, "Opt", 1, 0, 1);
      } else {
        CreateCheckBox(200, c.y, 0, c.h, "Box", 0, 1);
      }
      PointerCall(POINTER_HIDE);
      const char* what = option ? "option button" : "check box";
      EXPECT_EQ(ReadPixel(175, c.top), CLEAR_MARKER) << what << " y " << c.y << " h " << c.h;
      // The row above is still background, which pins the top to exactly this row.
      EXPECT_EQ(ReadPixel(175, c.top - 1), 0) << what << " y " << c.y << " h " << c.h;
      ClearScreen();
    }
  }
}

TEST_F(ControlsTest, AnOptionButtonIsSelectedByAnyInitialValueButZero) {
  struct Case {
    WidgetId initial;
    int16_t state;
  };
  // The initial value is not compared with the widget's own id, 7: another id such as 5 selects it
  // too, and so does -1. A caller filling a group has to pass 0 to the options that are not
  // selected.
  const Case cases[] = {{7, 1}, {0, 0}, {5, 1}, {-1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(CreateOptionButton(100, 100, 0, 0, "Choice", 4, c.initial, 7).width, 68);
    EXPECT_EQ(GetWidgetState(7), c.state) << "initial " << c.initial;
    PointerCall(POINTER_HIDE);
    EXPECT_EQ(ReadPixel(75, 100), c.state ? SET_MARKER : CLEAR_MARKER) << "initial " << c.initial;
    ClearScreen();
  }
}

TEST_F(ControlsTest, ALabelFillsItsBoxAndWritesItsTextInside) {
  CreateLabel(20, 20, 200, 14, "What is your name?", 400);
  EXPECT_EQ(GetWidgetText(400), "What is your name?");
  // The point lies inside the label's box, so the miss is due to the kind and not to the place.
  EXPECT_EQ(HitTest(100, 25), 0) << "labels are never hit";
  const std::vector<uint8_t> actual = Screen();
  const std::vector<uint8_t> expected = ExpectedScreen([] {
    FillBox(20, 20, 220, 34, 1);
    // For a height of 14 the pen is at 20 + 7 - 4 = 23 and the clip height is 7 + 4 = 11.
    DrawText("What is your name?", 22, 23, 198, 11, 5, 1, 0);
  });
  EXPECT_EQ(FirstDifference(expected, actual), "");
}

TEST_F(ControlsTest, AnEmptyLabelOfAutomaticWidthIsTwoPixelsWide) {
  const Size size = CreateLabel(20, 20, 0, 0, "", 1);
  EXPECT_EQ(size.width, 2);
  EXPECT_EQ(size.height, 20);
  const std::vector<uint8_t> actual = Screen();
  // Both edges are included, so a width of 2 fills the three columns 20, 21 and 22.
  const std::vector<uint8_t> expected = ExpectedScreen([] { FillBox(20, 20, 22, 40, 1); });
  EXPECT_EQ(FirstDifference(expected, actual), "");
}

TEST_F(ControlsTest, AFrameIsTenNestedOutlinesAndNoWidget) {
  const Size size = CreateFrame(10, 85, 140, 150);
  EXPECT_EQ(size.width, 140);
  EXPECT_EQ(size.height, 150);
  // A frame is just drawn: it takes no row in the directory, so it cannot be found, hit or redrawn
  // later.
  EXPECT_EQ(DirectoryCount(), 0);
  PointerCall(POINTER_HIDE);
  // From the outermost outline to the innermost; each lies one pixel further in than the one
  // before.
  const uint8_t colours[] = {1, 2, 3, 4, 5, 5, 4, 3, 2, 1};
  for (int16_t k = 0; k < 10; ++k) {
    EXPECT_EQ(ReadPixel(10 + k, 85 + k), colours[k]) << "outline " << k << " top-left";
    EXPECT_EQ(ReadPixel(150 - k, 235 - k), colours[k]) << "outline " << k << " bottom-right";
    EXPECT_EQ(ReadPixel(80, 85 + k), colours[k]) << "outline " << k << " top edge";
  }
  // The tenth outline has its corner at (19, 94), so (20, 95) is the first pixel inside it, as (9,
  // 84) is the last one outside the frame.
  EXPECT_EQ(ReadPixel(20, 95), 0) << "the inside is not touched";
  EXPECT_EQ(ReadPixel(9, 84), 0);
}

TEST_F(ControlsTest, CreationIsRefusedWithoutDrawingWhenAKindsTableIsFull) {
  // The table is filled under another id. Unless the build limits the
  // kind, the directory is full first: the refusal is the same.
  constexpr WidgetId REFUSED = LAST_WIDGET_ID;
  constexpr WidgetId FILLER = 1;
  struct Case {
    WidgetKind kind;
    std::function<Size()> create;
  };
  const Case cases[] = {
      {WidgetKind::PushButton, [] { return CreatePushButton(100, 100, 0, 0, "Full", REFUSED); }},
      {WidgetKind::CheckBox, [] { return CreateCheckBox(100, 100, 0, 0, "Full", 1, REFUSED); }},
      {WidgetKind::OptionButton,
       [] { return CreateOptionButton(100, 100, 0, 0, "Full", 1, REFUSED, REFUSED); }},
      {WidgetKind::Label, [] { return CreateLabel(100, 100, 0, 0, "Full", REFUSED); }},
      {WidgetKind::PictureButton,
       [] { return CreatePictureButton(100, 100, 0, 0, "Missing", REFUSED); }},
  };
  for (const Case& c : cases) {
    ClearDirectory();
    const int16_t room = MinInt(KIND_CAPACITY, DIRECTORY_CAPACITY);
    for (int i = 0; i < room; ++i) RegisterWidget(FILLER, c.kind);
    const std::vector<uint8_t> before = Screen();
    const Size size = c.create();
    EXPECT_EQ(KindCount(c.kind), room) << "kind " << int(c.kind);
    EXPECT_EQ(FindWidget(REFUSED), 0) << "kind " << int(c.kind);
    EXPECT_EQ(size.width, 0) << "kind " << int(c.kind);
    EXPECT_EQ(size.height, 0) << "kind " << int(c.kind);
    EXPECT_EQ(FirstDifference(before, Screen()), "") << "kind " << int(c.kind);
  }
}

// Sums like x + width used to wrap in 16 bits before the surface clipped
// them, so a widget near the edge of the range painted across the screen.
TEST_F(ControlsTest, WidgetsBeyondTheSixteenBitEdgeLeaveTheVisibleScreenUntouched) {
  struct Case {
    const char* what;
    std::function<void()> draw;
  };
  // The sums pass 32767 in most cases: the first button is 13 * 8 + 20 = 124 wide, and 32700 + 124
  // = 32824 would wrap to -32712 in 16 bits. A box from 32700 back to there would cross the whole
  // screen.
  const Case cases[] = {
      {"push button at x 32700", [] { CreatePushButton(32700, 100, 0, 0, "Transfer Data", 1); }},
      {"push button at y 32700", [] { CreatePushButton(100, 32700, 0, 0, "Transfer Data", 1); }},
      {"upright push button", [] { CreatePushButton(32700, 32700, 10, 0, "Transfer Data", 1); }},
      {"arrow button at x 32750", [] { CreatePushButton(32750, 100, 30, 30, "aRRowL", 1); }},
      {"label at x 32700", [] { CreateLabel(32700, 100, 0, 0, "What is your name?", 2); }},
      {"label at y 32700", [] { CreateLabel(100, 32700, 300, 100, "What is your name?", 2); }},
      {"frame at x 32700", [] { CreateFrame(32700, 100, 140, 150); }},
      {"frame at y 32700", [] { CreateFrame(100, 32700, 140, 150); }},
      {"check box at x 32700", [] { CreateCheckBox(32700, 100, 0, 0, "Are you here?", 1, 3); }},
      {"option button at y 32700",
       [] { CreateOptionButton(100, 32700, 0, 0, "Anywhere", 1, 4, 4); }},
      {"text box at x 32700", [] { CreateTextBox(32700, 100, 200, 20, "Hello", 5); }},
      {"scroll bar at x 32700",
       [] { CreateScrollBar(32700, 100, 200, 30, 1, 1000, 5, 500, 0, "%%%", 6); }},
      {"scroll bar at y 32700",
       [] { CreateScrollBar(100, 32700, 20, 100, 1, 10000, 100, 5000, 0, "%%%", 6); }},
      {"raised bevel at x 32700", [] { RaisedBevel(32700, 100, 100, 20); }},
      {"sunken bevel at y 32700", [] { SunkenBevel(100, 32700, 100, 20); }},
      {"button face at x 32700", [] { ButtonFace(32700, 100, 100, 20); }},
  };
  for (const Case& c : cases) {
    ClearDirectory();
    const std::vector<uint8_t> before = Screen();
    c.draw();
    EXPECT_EQ(FirstDifference(before, Screen()), "") << c.what;
  }
}

TEST_F(ControlsTest, AWidgetReachingPastTheSixteenBitEdgeDrawsExactlyItsPartOnTheScreen) {
  // The right edge would be at 600 + 32767 = 33367, far past both the screen and 16 bits, so the
  // right bevel and outline must not appear in the picture.
  CreatePushButton(600, 100, INT16_MAX, 20, "OK", 1);
  // Columns 600 .. 639 of rows 100 .. 120, worked out by hand: outline,
  // light bevel edges at the left and top, dark ones along the bottom, face.
  const std::string rows[] = {
      std::string(40, 'e'),        std::string("e") + std::string(39, '5'),
      "e" + std::string(39, '5'),  "e55" + std::string(37, '3'),
      "e5" + std::string(38, '1'), "e" + std::string(39, '1'),
      std::string(40, 'e'),
  };
  std::vector<uint8_t> expected(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
  for (int y = 100; y <= 120; ++y) {
    // Seven strings stand for 21 rows: 100 to 102 use the first three, 103 to 117 repeat the
    // fourth, and 118 to 120 use the last three, as 118 - 114 = 4.
    const std::string& row = y <= 102 ? rows[y - 100] : y <= 117 ? rows[3] : rows[y - 114];
    for (int x = 600; x < SCREEN_WIDTH; ++x) {
      const std::string digit = row.substr(static_cast<std::size_t>(x - 600), 1);
      // A character is one colour in hexadecimal, so 'e' is 14, the outline.
      expected[static_cast<std::size_t>(y * SCREEN_WIDTH + x)] =
          static_cast<uint8_t>(std::stoi(digit, nullptr, 16));
    }
  }
  EXPECT_EQ(FirstDifference(expected, Screen()), "");

  ClearScreen();
  CreateLabel(600, 300, INT16_MAX, 20, "Hi", 2);
  const std::vector<uint8_t> label = Screen();
  int ink = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const uint8_t colour = label[static_cast<std::size_t>(y * SCREEN_WIDTH + x)];
      // There is no right limit, since the label runs on past the screen; row 320 belongs to it
      // because both edges are included.
      const bool inside = x >= 600 && y >= 300 && y <= 320;
      if (!inside) {
        // ASSERT ends the test at the first wrong pixel, where EXPECT could print a line for a
        // large part of the screen.
        ASSERT_EQ(colour, 0) << "(" << x << ", " << y << ") lies outside the label";
      } else {
        ASSERT_TRUE(colour == 1 || colour == 5) << "(" << x << ", " << y << ")";
        // Background alone would satisfy the colour check above, so the text's pixels are counted
        // separately.
        ink += colour == 5;
      }
    }
  }
  EXPECT_GT(ink, 0) << "the text shows";
}

TEST_F(ControlsTest, MisuseIsReportedOnOneLineNamingTheOperationAndTheId) {
  const std::string longStem(35, 'P');
  // The picture exists under the full stem, so the report on the caption's length is the only one
  // the case can give.
  WritePictureFile(longStem + "u.bsv", SolidBlock(8, 8, 11));
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string report;
  };
  const Case cases[] = {
      {"a second widget with an id",
       [] {
         const Size ok = CreatePushButton(10, 10, 0, 0, "OK", 1);
         // The twin is placed by the first button's returned height, at 10 + 20 + 10 = 40. It is
         // created in spite of the report.
         CreatePushButton(10, static_cast<int16_t>(10 + ok.height + 10), 0, 0, "Twin", 1);
       },
       "sixteen: CreatePushButton, id 1: the id is already registered (push button); lookups by "
       "id now find the new widget\n"},
      {"an id the dispatcher never answers",
       [] { CreateCheckBox(100, 100, 0, 0, "Box", 0, 20000); },
       "sixteen: CreateCheckBox, id 20000: the id is outside 1 .. 16383, so presses on it are "
       "never dispatched\n"},
      {"a range without room for a value",
       [] { CreateScrollBar(100, 100, 200, 20, 10, 10, 1, 10, 0, "%%%", 601); },
       "sixteen: CreateScrollBar, id 601: scroll bar not created: minimum 10 is not below "
       "maximum 10\n"},
      {"a square bar", [] { CreateScrollBar(100, 100, 20, 20, 0, 10, 1, 5, 0, "%%%", 602); },
       "sixteen: CreateScrollBar, id 602: scroll bar not created: a square bar (20 x 20) runs "
       "neither across nor down\n"},
      {"arrows that overlap", [] { CreateScrollBar(100, 100, 30, 20, 0, 10, 1, 5, 0, "%%%", 604); },
       "sixteen: CreateScrollBar, id 604: the arrows overlap and leave no track: the length 30 is "
       "less than twice the thickness 20\n"},
      {"a caption format past its field",
       [] { CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 5, 0, std::string(70, 'f'), 603); },
       "sixteen: CreateScrollBar, id 603: a caption format of 70 characters is kept as its first "
       "64, which the captions after the first are made from\n"},
      {"a label created with 120 characters",
       [] { CreateLabel(10, 200, 300, 20, std::string(120, 'x'), 3); },
       "sixteen: CreateLabel, id 3: a text of 120 characters is cut to the label's 119\n"},
      {"a label given 130 characters",
       [] {
         // Created empty, so that creation has nothing to report and the line captured comes from
         // SetWidgetText.
         CreateLabel(10, 200, 300, 20, "", 3);
         SetWidgetText(3, std::string(130, 'x'));
       },
       "sixteen: SetWidgetText, id 3: a text of 130 characters is cut to the label's 119\n"},
      {"a text box created with 117 characters",
       [] { CreateTextBox(10, 250, 600, 20, std::string(117, 'y'), 4); },
       "sixteen: CreateTextBox, id 4: a text of 117 characters is cut to the text box's 116\n"},
      {"a picture caption past its field",
       [&] { CreatePictureButton(500, 300, 75, 50, longStem, 701); },
       "sixteen: CreatePictureButton, id 701: a caption of 35 characters is kept as its first 30, "
       "which name the pictures from the first press on\n"},
      {"everything within the limits",
       [] {
         // Every value here sits exactly on its limit: 119 and 116 characters, a format of 64 and
         // the id 16383. None of them may be reported.
         CreateLabel(10, 200, 300, 20, std::string(119, 'x'), 3);
         CreateTextBox(10, 250, 600, 20, std::string(116, 'y'), 4);
         CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 5, 0, std::string(64, 'f'), 16383);
       },
       ""},
  };
  for (const Case& c : cases) {
    // Several cases use the same ids, and widgets left from an earlier case would add a report
    // about a registered id.
    ClearDirectory();
    ::testing::internal::CaptureStderr();
    c.call();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report) << c.what;
  }
  // This reads the label of the last case, so that case has to stay last and keep id 3.
  EXPECT_EQ(GetWidgetText(3), std::string(119, 'x'));
}

TEST_F(ControlsTest, ATwinIdIsStillCreatedAndLookupsFindTheNewer) {
  ::testing::internal::CaptureStderr();
  // Standard error is captured around both calls because the second one reports the id as already
  // registered; that wording is checked in the test before.
  CreatePushButton(10, 10, 0, 0, "OK", 1);
  CreateLabel(10, 200, 300, 20, "", 1);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(DirectoryCount(), 2);
  // Row 2 is the label, the newer of the two. The push button stays in row 1 but can no longer be
  // reached by its id.
  EXPECT_EQ(FindWidget(1), 2);
  SetWidgetText(1, "reaches the label");
  EXPECT_EQ(GetWidgetText(1), "reaches the label");
}

TEST_F(ControlsTest, ResetToolkitReturnsEveryAreaToItsStart) {
  // Widgets are created and the pointer shown first, so that the reset has something to undo;
  // otherwise the checks could pass without it.
  CreatePushButton(100, 100, 0, 0, "Push", 1);
  CreateCheckBox(100, 150, 0, 0, "Box", 1, 2);
  CreateLabel(100, 200, 0, 0, "Label", 3);
  PointerCall(POINTER_SHOW);
  ResetToolkit();
  EXPECT_EQ(DirectoryCount(), 0);
  for (WidgetKind kind : {WidgetKind::PushButton, WidgetKind::CheckBox, WidgetKind::Label}) {
    EXPECT_EQ(KindCount(kind), 0) << KindName(kind);
  }
  EXPECT_EQ(FindWidget(1), 0);
  EXPECT_FALSE(PointerShown());
  EXPECT_EQ(MousePresent(), 0);
  EXPECT_EQ(CurrentPointerShape().width, BuiltInPointerShape().width);
  EXPECT_EQ(CurrentPointerShape().codes, BuiltInPointerShape().codes);
  const std::span<const uint8_t> marker = CheckImage(1);
  EXPECT_TRUE(std::all_of(marker.begin(), marker.end(), [](uint8_t b) { return b == 0; }))
      << "the markers are unloaded";
  const uint8_t* pixels = SurfacePixels();
  EXPECT_TRUE(std::all_of(pixels, pixels + SCREEN_WIDTH * SCREEN_HEIGHT,
                          [](uint8_t p) { return p == 0; }));
  for (const DacColour& colour : DacRegisters()) {
    EXPECT_EQ(colour.red + colour.green + colour.blue, 0);
  }
}

constexpr uint8_t UP_COLOUR = 11;
constexpr uint8_t DOWN_COLOUR = 12;

// "About" at (500, 300), 75 x 50, with pictures of its whole size.
void CreateAboutButton() {
  // A rectangle of 75 x 50 covers 76 x 51 pixels, both edges included, so the pictures are one
  // pixel larger each way. Each has a single colour, which lets one pixel tell which of them is
  // shown.
  WritePictureFile("Aboutu.bsv", SolidBlock(76, 51, UP_COLOUR));
  WritePictureFile("Aboutd.bsv", SolidBlock(76, 51, DOWN_COLOUR));
  const Size size = CreatePictureButton(500, 300, 75, 50, "About", 701);
  EXPECT_EQ(size.width, 75);
  EXPECT_EQ(size.height, 50);
}

// "up" or "down", from the picture's top-left pixel.
std::string PictureLook() {
  const uint8_t colour = ReadPixel(500, 300);
  // Any other colour is named by its number, so a failure shows what was on the screen instead of
  // a picture.
  return colour == UP_COLOUR     ? "up"
         : colour == DOWN_COLOUR ? "down"
                                 : "colour " + std::to_string(colour);
}

std::string Joined(const std::vector<std::string>& looks) {
  std::string text;
  // The separator goes in front of a look unless the text is still empty, so "down" and "up"
  // become "down, up" and no looks give an empty string.
  for (const std::string& look : looks) text += (text.empty() ? "" : ", ") + look;
  return text;
}

TEST_F(ControlsTest, APictureButtonShowsItsUpPictureAndIsRegisteredUnsized) {
  CreateAboutButton();
  PointerCall(POINTER_HIDE);
  EXPECT_EQ(ReadPixel(500, 300), UP_COLOUR);
  // The last pixel is at 500 + 75 and 300 + 50; the next column and row are background. The hits
  // below end at the same column, so what is seen and what can be pressed agree.
  EXPECT_EQ(ReadPixel(575, 350), UP_COLOUR);
  EXPECT_EQ(ReadPixel(576, 350), 0);
  EXPECT_EQ(ReadPixel(575, 351), 0);
  EXPECT_EQ(HitTest(575, 350), 701);
  EXPECT_EQ(HitTest(576, 350), 0);
}

TEST_F(ControlsTest, PicturePressesSwapThePicturesAndActivateOnReleaseOver) {
  CreateAboutButton();
  // A frame is the buttons held, then x and y; 0 means that none is held. (537, 325) is about the
  // button's middle.
  const MouseFrame in{1, 537, 325}, up{0, 537, 325};
  const MouseFrame offHeld{1, 300, 300}, offUp{0, 300, 300};
  struct Case {
    const char* name;
    std::vector<MouseFrame> frames;
    const char* looks;
    int16_t result;
  };
  // The picture goes up as soon as the pointer leaves and down again when it returns, while the
  // result depends on where the last button is released. The corner (575, 350) still counts as
  // over the button, the row below it does not.
  const Case cases[] = {
      {"release over it", {in, up}, "down, up", 1},
      {"move off, release elsewhere", {in, offHeld, offUp}, "down, up", 0},
      {"move off and back", {in, offHeld, in, up}, "down, up, down, up", 1},
      {"release on the bottom-right corner", {in, {0, 575, 350}}, "down, up", 1},
      {"release just below it", {in, {0, 575, 351}}, "down, up", 0},
      // The press lasts while any button is held, the right one alone too.
      {"left up over it, right held, released elsewhere", {in, {2, 537, 325}, {2, 300, 300}, offUp},
       "down, up", 0},
  };
  for (const Case& c : cases) {
    // The frames are queued before the press starts, because DispatchClick handles the press
    // through to its release before it returns.
    machine.Frames(c.frames);
    // -1 is neither of the expected results, so a press that was not dispatched cannot pass as 0
    // or 1.
    int16_t result = -1;
    const auto looks =
        LooksDuring(machine, [&] { result = DispatchClick(HitTest(537, 325)); }, PictureLook);
    EXPECT_EQ(Joined(looks), c.looks) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
  }
}

TEST_F(ControlsTest, PressesReachAPictureButtonThoughNoneWasCreatedSinceTheReset) {
  WritePictureFile("Aboutu.bsv", SolidBlock(76, 51, UP_COLOUR));
  WritePictureFile("Aboutd.bsv", SolidBlock(76, 51, DOWN_COLOUR));
  // The widget is registered and its record filled by hand, so CreatePictureButton has not run and
  // has drawn nothing. The press has to find its pictures from the stored caption alone.
  PictureButtonRecord& button = PictureButtonAt(RegisterWidget(701, WidgetKind::PictureButton));
  button.rect = {500, 300, 75, 50};
  StorePadded(button.caption, "About");
  machine.Frames({{1, 537, 325}, {0, 537, 325}});
  const auto looks = LooksDuring(machine, [] { EXPECT_EQ(DispatchClick(701), 1); }, PictureLook);
  EXPECT_EQ(Joined(looks), "down, up");
}

TEST(PictureButtonKeyboardTest, AKeyboardPressShowsTheDownPictureForTheWaitAndActivates) {
  // Built here because the fixture class creates its toolkit without an argument. No mouse frames
  // are queued, so the press must end by itself and then count as an activation.
  WidgetFixture toolkit(false);
  CreateAboutButton();
  int16_t result = -1;
  const auto looks =
      LooksDuring(toolkit.machine, [&] { result = DispatchClick(701); }, PictureLook);
  EXPECT_EQ(Joined(looks), "down, up");
  EXPECT_EQ(result, 1);
}

using SanitizedControlsTest = ControlsTest;

// There is nothing to compare here: the test passes when the calls run through, and the sanitizer
// build is what turns a bad conversion into a failure.
TEST_F(SanitizedControlsTest, ArrowGlyphsOfDegenerateSizesDrawWithoutFault) {
  // 28 / 0 is infinite: its vertices are held at the ends of the coordinate
  // range, which the sanitizer build checks converts without overflow.
  const ArrowDirection directions[] = {ArrowDirection::Left, ArrowDirection::Right,
                                       ArrowDirection::Up, ArrowDirection::Down};
  for (ArrowDirection direction : directions) {
    ArrowGlyph(100, 100, 0, 0, direction);
    // A negative width puts the right edge left of the left one, which the glyph's steps have to
    // bear as well.
    ArrowGlyph(100, 100, -30, 30, direction);
    // Close to the upper end of the range in x and to the lower end in y, so both are tried in one
    // call.
    ArrowGlyph(32700, -32700, 30, 30, direction);
  }
}

}  // namespace
}  // namespace sixteen
