// Tests of the basic controls: push buttons with their captions and arrow
// glyphs, check boxes, option buttons, labels, frames and picture buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "core/widgets.h"
#include "platform/font.h"
#include "support/widget_files.h"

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

void Caption(std::string_view text, int16_t x, int16_t y, int16_t w, int16_t h, int16_t vertical) {
  DrawText(text, x, y, w, h, 14, -1, vertical);
}

class ControlsTest : public ::testing::Test {
 protected:
  WidgetFixture toolkit;
  TestMachine& machine = toolkit.machine;
};

TEST_F(ControlsTest, AnAutomaticallySizedButtonWritesItsSizeBackAndCentresItsCaption) {
  int16_t x = 400, y = 400, w = 0, h = 0;
  CreatePushButton(x, y, w, h, "Bye Bye!!!", 101);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 20);
  const int16_t row = FindWidget(101);
  ASSERT_NE(row, 0);
  EXPECT_EQ(DirectoryRow(row).kind, WidgetKind::PushButton);
  const Rect stored = WidgetRect(row);
  EXPECT_EQ(stored.width, 100);
  EXPECT_EQ(stored.height, 20);

  const std::vector<uint8_t> actual = Screen();
  const std::vector<uint8_t> expected = ExpectedScreen([] {
    ButtonFace(400, 400, 100, 20);
    Caption("Bye Bye!!!", 410, 407, 100, 20, 0);
  });
  EXPECT_EQ(FirstDifference(expected, actual), "");
}

TEST_F(ControlsTest, CaptionsRunAcrossOrDownAsTheWidthAllows) {
  struct Case {
    const char* caption;
    int16_t w, h;            // as passed
    int16_t sizedW, sizedH;  // as written back
    int16_t penX, penY;      // relative to the button
    int16_t vertical;
  };
  const Case cases[] = {
      {"Rnd", 30, 30, 30, 30, 11, 3, 1},  // 44 pixels wanted across, 30 given
      {"OK", 10, 0, 10, 36, 1, 10, 1},    // too narrow: the height becomes 8n + 20
      {"Hi", 36, 0, 36, 20, 10, 7, 0},    // exactly wide enough
      {"", 0, 0, 20, 20, 10, 7, 0},       // no text at all
  };
  for (const Case& c : cases) {
    int16_t x = 100, y = 100, w = c.w, h = c.h;
    CreatePushButton(x, y, w, h, c.caption, 1);
    EXPECT_EQ(w, c.sizedW) << '"' << c.caption << '"';
    EXPECT_EQ(h, c.sizedH) << '"' << c.caption << '"';
    const std::vector<uint8_t> actual = Screen();
    const std::vector<uint8_t> expected = ExpectedScreen([&] {
      ButtonFace(100, 100, c.sizedW, c.sizedH);
      Caption(c.caption, 100 + c.penX, 100 + c.penY, c.sizedW, c.sizedH, c.vertical);
    });
    EXPECT_EQ(FirstDifference(expected, actual), "") << '"' << c.caption << '"';
    ClearScreen();
  }
}

struct Vertex {
  int16_t dx, dy;
};

TEST_F(ControlsTest, ArrowCaptionsDrawFilledGlyphsThroughTheirVertices) {
  struct Case {
    const char* caption;
    int16_t x, y, w, h;
    std::vector<Vertex> vertices;  // P0 .. P6, relative to the button
    Vertex fill;
  };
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
    int16_t bx = c.x, by = c.y, w = c.w, h = c.h;
    CreatePushButton(bx, by, w, h, c.caption, 1);
    const std::vector<uint8_t> actual = Screen();
    for (const Vertex& v : c.vertices) {
      EXPECT_EQ(ReadPixel(c.x + v.dx, c.y + v.dy), 14)
          << name << ": vertex (x+" << v.dx << ", y+" << v.dy << ")";
    }
    const std::vector<uint8_t> expected = ExpectedScreen([&] {
      ButtonFace(c.x, c.y, c.w, c.h);
      for (std::size_t i = 0; i < c.vertices.size(); ++i) {
        const Vertex& from = c.vertices[i];
        const Vertex& to = c.vertices[(i + 1) % c.vertices.size()];
        DrawLine(c.x + from.dx, c.y + from.dy, c.x + to.dx, c.y + to.dy, 14);
      }
      FloodFill(c.x + c.fill.dx, c.y + c.fill.dy, 14, 14);
    });
    EXPECT_EQ(FirstDifference(expected, actual), "") << name;
    ClearScreen();
  }
}

TEST_F(ControlsTest, CaptionsThatOnlyResembleAnArrowAreText) {
  for (const char* caption : {"arrowr", "ARROWL", "aRRowU ", " aRRowD", "aRRow"}) {
    int16_t x = 100, y = 100, w = 30, h = 30;
    CreatePushButton(x, y, w, h, caption, 1);
    const std::vector<uint8_t> actual = Screen();
    const auto n = static_cast<int16_t>(std::string_view(caption).size());
    const std::vector<uint8_t> expected = ExpectedScreen([&] {
      ButtonFace(100, 100, 30, 30);
      Caption(caption, 111, 115 - 4 * n, 30, 30, 1);
    });
    EXPECT_EQ(FirstDifference(expected, actual), "") << '"' << caption << '"';
    ClearScreen();
  }
}

TEST_F(ControlsTest, ACheckBoxCarriesItsMarkerLeftOfTheFace) {
  int16_t x = 500, y = 50, w = 0, h = 0;
  CreateCheckBox(x, y, w, h, "Are you here?", 1, 201);
  EXPECT_EQ(w, 124);
  EXPECT_EQ(h, 20);
  EXPECT_EQ(GetWidgetState(201), 1);
  const std::vector<uint8_t> actual = Screen();
  EXPECT_EQ(ReadPixel(475, 50), SET_MARKER);
  const std::vector<uint8_t> expected = ExpectedScreen([] {
    ButtonFace(500, 50, 124, 20);
    PutBlock(475, 50, CheckImage(1));
    Caption("Are you here?", 510, 57, 124, 20, 0);
  });
  EXPECT_EQ(FirstDifference(expected, actual), "");
  EXPECT_EQ(HitTest(480, 60), 0) << "the marker is not part of the widget";
}

TEST_F(ControlsTest, MarkerTopsOfOddHeightsRoundHalvesToEven) {
  struct Case {
    int16_t y, h, top;
  };
  const Case cases[] = {{100, 20, 100}, {100, 21, 100}, {100, 23, 102}, {101, 21, 102},
                        {100, 25, 102}};
  for (const Case& c : cases) {
    for (bool option : {false, true}) {
      int16_t x = 200, y = c.y, w = 0, h = c.h;
      if (option) {
        CreateOptionButton(x, y, w, h, "Opt", 1, 0, 1);
      } else {
        CreateCheckBox(x, y, w, h, "Box", 0, 1);
      }
      PointerCall(POINTER_HIDE);
      const char* what = option ? "option button" : "check box";
      EXPECT_EQ(ReadPixel(175, c.top), CLEAR_MARKER) << what << " y " << c.y << " h " << c.h;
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
  const Case cases[] = {{7, 1}, {0, 0}, {5, 1}, {-1, 1}};
  for (const Case& c : cases) {
    int16_t x = 100, y = 100, w = 0, h = 0;
    CreateOptionButton(x, y, w, h, "Choice", 4, c.initial, 7);
    EXPECT_EQ(w, 68);
    EXPECT_EQ(GetWidgetState(7), c.state) << "initial " << c.initial;
    PointerCall(POINTER_HIDE);
    EXPECT_EQ(ReadPixel(75, 100), c.state ? SET_MARKER : CLEAR_MARKER) << "initial " << c.initial;
    const std::vector<uint8_t> actual = Screen();
    const std::vector<uint8_t> expected = ExpectedScreen([&] {
      ButtonFace(100, 100, 68, 20);
      PutBlock(75, 100, CheckImage(c.state));
      Caption("Choice", 110, 107, 68, 20, 0);
    });
    EXPECT_EQ(FirstDifference(expected, actual), "") << "initial " << c.initial;
    ClearScreen();
  }
}

TEST_F(ControlsTest, ALabelFillsItsBoxAndWritesItsTextInside) {
  int16_t x = 20, y = 20, w = 200, h = 14;
  CreateLabel(x, y, w, h, "What is your name?", 400);
  EXPECT_EQ(GetWidgetText(400), "What is your name?");
  EXPECT_EQ(HitTest(100, 25), 0) << "labels are never hit";
  const std::vector<uint8_t> actual = Screen();
  const std::vector<uint8_t> expected = ExpectedScreen([] {
    FillBox(20, 20, 220, 34, 1);
    int16_t penX = 22, penY = 23;
    DrawText("What is your name?", penX, penY, 198, 11, 5, 1, 0);
  });
  EXPECT_EQ(FirstDifference(expected, actual), "");
}

TEST_F(ControlsTest, AnEmptyLabelOfAutomaticWidthIsTwoPixelsWide) {
  int16_t x = 20, y = 20, w = 0, h = 0;
  CreateLabel(x, y, w, h, "", 1);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 20);
  const std::vector<uint8_t> actual = Screen();
  const std::vector<uint8_t> expected = ExpectedScreen([] { FillBox(20, 20, 22, 40, 1); });
  EXPECT_EQ(FirstDifference(expected, actual), "");
}

TEST_F(ControlsTest, AFrameIsTenNestedOutlinesAndNoWidget) {
  CreateFrame(10, 85, 140, 150);
  EXPECT_EQ(DirectoryCount(), 0);
  PointerCall(POINTER_HIDE);
  const uint8_t colours[] = {1, 2, 3, 4, 5, 5, 4, 3, 2, 1};
  for (int16_t k = 0; k < 10; ++k) {
    EXPECT_EQ(ReadPixel(10 + k, 85 + k), colours[k]) << "outline " << k << " top-left";
    EXPECT_EQ(ReadPixel(150 - k, 235 - k), colours[k]) << "outline " << k << " bottom-right";
    EXPECT_EQ(ReadPixel(80, 85 + k), colours[k]) << "outline " << k << " top edge";
  }
  EXPECT_EQ(ReadPixel(20, 95), 0) << "the inside is not touched";
  EXPECT_EQ(ReadPixel(9, 84), 0);
}

TEST_F(ControlsTest, CreationIsRefusedWithoutDrawingWhenAKindsTableIsFull) {
  struct Case {
    WidgetKind kind;
    std::function<void(int16_t&, int16_t&)> create;  // width and height by reference
  };
  const Case cases[] = {
      {WidgetKind::PushButton,
       [](int16_t& w, int16_t& h) {
         int16_t x = 100, y = 100;
         CreatePushButton(x, y, w, h, "Full", 99);
       }},
      {WidgetKind::CheckBox,
       [](int16_t& w, int16_t& h) {
         int16_t x = 100, y = 100;
         CreateCheckBox(x, y, w, h, "Full", 1, 99);
       }},
      {WidgetKind::OptionButton,
       [](int16_t& w, int16_t& h) {
         int16_t x = 100, y = 100;
         CreateOptionButton(x, y, w, h, "Full", 1, 99, 99);
       }},
      {WidgetKind::Label,
       [](int16_t& w, int16_t& h) {
         int16_t x = 100, y = 100;
         CreateLabel(x, y, w, h, "Full", 99);
       }},
      {WidgetKind::PictureButton,
       [](int16_t& w, int16_t& h) {
         int16_t x = 100, y = 100;
         CreatePictureButton(x, y, w, h, "Missing", 99);
       }},
  };
  for (const Case& c : cases) {
    ResetDirectory();
    for (int i = 0; i < KIND_CAPACITY; ++i) RegisterWidget(static_cast<WidgetId>(i + 1), c.kind);
    const std::vector<uint8_t> before = Screen();
    int16_t w = 0, h = 0;
    c.create(w, h);
    EXPECT_EQ(KindCount(c.kind), KIND_CAPACITY) << "kind " << int(c.kind);
    EXPECT_EQ(FindWidget(99), 0) << "kind " << int(c.kind);
    EXPECT_EQ(w, 0) << "kind " << int(c.kind);
    EXPECT_EQ(FirstDifference(before, Screen()), "") << "kind " << int(c.kind);
  }
}

constexpr uint8_t UP_COLOUR = 11;
constexpr uint8_t DOWN_COLOUR = 12;

// "About" at (500, 300), 75 x 50, with pictures of its whole size.
void CreateAboutButton() {
  WritePictureFile("Aboutu.bsv", SolidBlock(76, 51, UP_COLOUR));
  WritePictureFile("Aboutd.bsv", SolidBlock(76, 51, DOWN_COLOUR));
  int16_t x = 500, y = 300, w = 75, h = 50;
  CreatePictureButton(x, y, w, h, "About", 701);
  EXPECT_EQ(w, 75);
  EXPECT_EQ(h, 50);
}

// "up" or "down", from the picture's top-left pixel.
std::string PictureLook() {
  const uint8_t colour = ReadPixel(500, 300);
  return colour == UP_COLOUR     ? "up"
         : colour == DOWN_COLOUR ? "down"
                                 : "colour " + std::to_string(colour);
}

std::string Joined(const std::vector<std::string>& looks) {
  std::string text;
  for (const std::string& look : looks) text += (text.empty() ? "" : ", ") + look;
  return text;
}

TEST_F(ControlsTest, APictureButtonShowsItsUpPictureAndIsRegisteredUnsized) {
  CreateAboutButton();
  PointerCall(POINTER_HIDE);
  EXPECT_EQ(ReadPixel(500, 300), UP_COLOUR);
  EXPECT_EQ(ReadPixel(575, 350), UP_COLOUR);
  EXPECT_EQ(ReadPixel(576, 350), 0);
  EXPECT_EQ(ReadPixel(575, 351), 0);
  EXPECT_EQ(HitTest(575, 350), 701);
  EXPECT_EQ(HitTest(576, 350), 0);
}

TEST_F(ControlsTest, PicturePressesSwapThePicturesAndActivateOnReleaseOver) {
  CreateAboutButton();
  const MouseFrame in{1, 537, 325}, up{0, 537, 325};
  const MouseFrame offHeld{1, 300, 300}, offUp{0, 300, 300};
  struct Case {
    const char* name;
    std::vector<MouseFrame> frames;
    const char* looks;
    int16_t result;
  };
  const Case cases[] = {
      {"release over it", {in, up}, "down, up", 1},
      {"move off, release elsewhere", {in, offHeld, offUp}, "down, up", 0},
      {"move off and back", {in, offHeld, in, up}, "down, up, down, up", 1},
      {"release on the bottom-right corner", {in, {0, 575, 350}}, "down, up", 1},
      {"release just below it", {in, {0, 575, 351}}, "down, up", 0},
  };
  for (const Case& c : cases) {
    machine.frames.assign(c.frames.begin(), c.frames.end());
    int16_t result = -1;
    const auto looks =
        LooksDuring(machine, [&] { result = DispatchClick(HitTest(537, 325)); }, PictureLook);
    EXPECT_EQ(Joined(looks), c.looks) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
  }
}

TEST(PictureButtonKeyboardTest, AKeyboardPressShowsTheDownPictureForTheWaitAndActivates) {
  WidgetFixture toolkit(false);
  CreateAboutButton();
  int16_t result = -1;
  const auto looks =
      LooksDuring(toolkit.machine, [&] { result = DispatchClick(701); }, PictureLook);
  EXPECT_EQ(Joined(looks), "down, up");
  EXPECT_EQ(result, 1);
}

TEST_F(ControlsTest, ArrowGlyphsOfDegenerateSizesDrawWithoutFault) {
  // 28 / 0 is infinite: its vertices are held at the ends of the coordinate
  // range, which the sanitizer build checks converts without overflow.
  const ArrowDirection directions[] = {ArrowDirection::Left, ArrowDirection::Right,
                                       ArrowDirection::Up, ArrowDirection::Down};
  for (ArrowDirection direction : directions) {
    ArrowGlyph(100, 100, 0, 0, direction);
    ArrowGlyph(100, 100, -30, 30, direction);
    ArrowGlyph(32700, -32700, 30, 30, direction);
  }
}

}  // namespace
}  // namespace sixteen
