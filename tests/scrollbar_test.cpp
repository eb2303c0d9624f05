// Scroll bars: creation and the value caption, the drawing of both
// orientations, and arrow steps and thumb drags tracked from mouse frames
// and from the keyboard pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "sixteen/controls.h"
#include "core/directory_rows.h"
#include "core/interaction.h"
#include "platform/surface_access.h"
#include "scrollbar/scrollbar_kind.h"
#include "support/test_machine.h"

namespace sixteen {
namespace {

using testing::MouseFrame;

constexpr uint8_t FACE = 3;
constexpr uint8_t OUTLINE = 14;
constexpr uint8_t LIGHT = 5;
constexpr uint8_t DARK = 1;

// The pointer rests in the bottom-right corner, away from every bar.
constexpr MouseFrame REST{0, 620, 460};
constexpr WidgetId CAPTION_LABEL = 400;

// Runs a probe at every status poll, with the mouse frame then in effect.
class RecordingMachine : public testing::TestMachine {
 public:
  void MouseInterrupt(MouseRegisters& registers) override {
    if (registers.ax == POINTER_STATUS && probe) probe(Current());
    TestMachine::MouseInterrupt(registers);
  }

  std::function<void(const MouseFrame&)> probe;
};

std::string At(int x, int y) { return "at (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

class ScrollBarTest : public ::testing::Test {
 protected:
  ScrollBarTest() { Restart(); }

  // Every area back to its start, in mouse mode, with the pointer resting.
  // Bars of one table of cases share a place, so each case restarts: the
  // tracker takes the first bar under the pointer.
  void Restart() {
    toolkit.Reset();
    InstallMachine(&machine);
    SetMousePresent(1);
    machine.Frames({REST});
  }

  // The label that shows captions, at the top-left, away from the bars.
  static void CaptionLabel(std::string_view text = "") {
    CreateLabel(10, 10, 600, 20, "", CAPTION_LABEL);
    SetWidgetText(CAPTION_LABEL, text);
  }
  static std::string Caption() { return GetWidgetText(CAPTION_LABEL); }
  static int16_t SlotOf(WidgetId id) { return DirectoryRow(FindWidget(id)).slot; }
  static ScrollBarRecord& Bar(WidgetId id) { return ScrollBarAt(SlotOf(id)); }
  // A pixel of the picture without the pointer image on it.
  static uint8_t Pixel(int x, int y) {
    PointerCall(POINTER_HIDE);
    return ReadPixel(static_cast<int16_t>(x), static_cast<int16_t>(y));
  }

  // A press on the widget, tracked through the frames; the pointer then
  // rests again.
  void Press(WidgetId id, std::vector<MouseFrame> frames) {
    machine.Frames(frames);
    DispatchClick(id);
    machine.Frames({REST});
  }
  // A click already released when the tracker first looks.
  void Click(WidgetId id, int16_t x, int16_t y) { Press(id, {{0, x, y}}); }

  testing::ToolkitFixture toolkit;
  RecordingMachine machine;
};

// Creation and caption

TEST_F(ScrollBarTest, PressesReachABarThoughNoneWasCreatedSinceTheReset) {
  ScrollBarRecord& bar = ScrollBarAt(RegisterWidget(601, WidgetKind::ScrollBar));
  bar.rect = {100, 100, 200, 20};
  bar.minimum = 0;
  bar.maximum = 10;
  bar.value = 5;
  bar.step = 1;
  bar.scale = 14;
  Click(601, 105, 110);
  EXPECT_EQ(GetWidgetState(601), 4) << "the start arrow stepped the value down";
}

TEST_F(ScrollBarTest, AGivenValueIsStoredWithinTheRangeAndShownSo) {
  CaptionLabel();
  struct Case {
    int16_t given;
    int16_t stored;
  };
  const Case cases[] = {{75, 75}, {59, 60}, {121, 120}, {INT16_MIN, 60}, {INT16_MAX, 120}};
  WidgetId id = 600;
  for (const Case& c : cases) {
    CreateScrollBar(100, 400, 200, 28, 60, 120, 1, c.given, CAPTION_LABEL, "%%% Deg.", ++id);
    EXPECT_EQ(GetWidgetState(id), c.stored) << "given " << c.given;
    EXPECT_EQ(Caption(), std::to_string(c.stored) + " Deg.") << "given " << c.given;
  }
}

TEST_F(ScrollBarTest, AStepBelowOneIsTakenAsOne) {
  for (int16_t step : {0, -5}) {
    Restart();
    const WidgetId id = 601;
    CreateScrollBar(100, 100, 200, 20, 0, 100, step, 50, 0, "%%%", id);
    EXPECT_EQ(Bar(id).step, 1) << "given step " << step;
    Click(id, 290, 110);
    EXPECT_EQ(GetWidgetState(id), 51) << "one end-arrow click with step " << step;
  }
}

TEST_F(ScrollBarTest, SquareBarsAndEmptyRangesCreateNothing) {
  CaptionLabel("before");
  struct Case {
    int16_t width, height, minimum, maximum;
  };
  const Case cases[] = {{40, 40, 0, 10}, {200, 20, 5, 5}, {200, 20, 10, 5}, {20, 200, 0, -1}};
  for (const Case& c : cases) {
    const int16_t rows = DirectoryCount();
    const uint64_t generation = SurfaceGeneration();
    CreateScrollBar(100, 100, c.width, c.height, c.minimum, c.maximum, 1, 0, CAPTION_LABEL, "%%%",
                    601);
    EXPECT_EQ(DirectoryCount(), rows) << c.width << " x " << c.height << ", " << c.minimum
                                      << " to " << c.maximum;
    EXPECT_EQ(SurfaceGeneration(), generation) << "something was drawn for " << c.width << " x "
                                               << c.height << ", " << c.minimum << " to "
                                               << c.maximum;
  }
  EXPECT_EQ(Caption(), "before");
  EXPECT_EQ(FindWidget(601), 0);
}

TEST_F(ScrollBarTest, FormatValueCaptionReplacesTheFirstMarkAndDropsTrailingBlanks) {
  struct Case {
    std::string_view format;
    int16_t value;
    std::string_view caption;
  };
  const Case cases[] = {
      {"%%% Deg.", 75, "75 Deg."},
      {"%%% in Bar 1", 500, "500 in Bar 1"},
      {"%%%", 5000, "5000"},
      {"%%%", -12, "-12"},
      {"no mark here", 3, ""},
      {"%% and % %", 3, ""},
      {"%%% and %%%", 3, "3 and %%%"},
      {"%%%%", 7, "7%"},
      {"  at %%%   ", 0, "  at 0"},
      {"%%%\t ", 1, "1\t"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatValueCaption(c.format, c.value), c.caption)
        << "format \"" << c.format << "\" with " << c.value;
  }
}

TEST_F(ScrollBarTest, ALongFormatGivesTheFirstCaptionWholeAndLaterOnesFromItsFirst64) {
  CaptionLabel();
  struct Case {
    std::string format;
    std::string first;
    std::string later;
  };
  const Case cases[] = {
      // The mark starts at the 63rd character, so the stored copy cuts it.
      {std::string(62, '-') + "%%% end", std::string(62, '-') + "7 end", ""},
      {std::string(61, '-') + "%%% end", std::string(61, '-') + "7 end", std::string(61, '-') + "7"},
  };
  WidgetId id = 600;
  for (const Case& c : cases) {
    CreateScrollBar(100, 100, 200, 20, 0, 100, 1, 7, CAPTION_LABEL, c.format, ++id);
    EXPECT_EQ(Caption(), c.first) << "first caption of a " << c.format.size() << "-character format";
    RefreshScrollCaption(SlotOf(id));
    EXPECT_EQ(Caption(), c.later) << "refreshed caption of a " << c.format.size()
                                  << "-character format";
  }
}

TEST_F(ScrollBarTest, ABarWithoutLinkWritesNoCaption) {
  CaptionLabel("before");
  CreateScrollBar(100, 100, 200, 20, 0, 100, 1, 7, 0, "%%%", 601);
  Click(601, 290, 110);
  EXPECT_EQ(GetWidgetState(601), 8);
  EXPECT_EQ(Caption(), "before");
}

// Drawing

TEST_F(ScrollBarTest, TheThumbNeedsALengthOfThreeThicknesses) {
  CaptionLabel();
  // 59 x 20 is one pixel short: no thumb, a negative scale; at 60 x 20 the
  // thumb sits at the start of the track whatever the value.
  CreateScrollBar(360, 210, 59, 20, 1, 1000, 10, 500, CAPTION_LABEL, "%%% in Bar 3", 604);
  CreateScrollBar(440, 210, 60, 20, 1, 1000, 10, 500, CAPTION_LABEL, "%%% in Bar 4", 605);
  EXPECT_LT(Bar(604).scale, 0);
  EXPECT_EQ(Bar(605).scale, 0);
  // At a = t + 1 the track frame is dark; a thumb's light bevel covers it.
  EXPECT_EQ(Pixel(360 + 21, 220), DARK) << "59 x 20 shows a thumb";
  EXPECT_EQ(Pixel(440 + 21, 220), LIGHT) << "60 x 20 shows no thumb at the start";

  Click(604, 360 + 50, 220);
  EXPECT_EQ(GetWidgetState(604), 510);
  EXPECT_EQ(Caption(), "510 in Bar 3");
  Click(605, 440 + 50, 220);
  EXPECT_EQ(GetWidgetState(605), 510);
  EXPECT_EQ(Caption(), "510 in Bar 4");
  EXPECT_EQ(Pixel(440 + 21, 220), LIGHT) << "the 60 x 20 thumb left the start";

  // The 60 x 20 track does not drag: scale 0.
  Click(605, 440 + 30, 220);
  EXPECT_EQ(GetWidgetState(605), 510);
  EXPECT_EQ(Caption(), "510 in Bar 4");
}

TEST_F(ScrollBarTest, ThumbBoxesAreRoundedEachOnTheirOwnHalvesToEven) {
  // x + P = 100 + 20 + 0.5 x 1 = 120.5: the fill and outline start at 120;
  // 121.5 and 122.5 both give 122 for the two light boxes.
  CreateScrollBar(100, 100, 160, 20, 0, 200, 1, 1, 0, "%%%", 601);
  ASSERT_EQ(Bar(601).scale, 0.5);
  struct Case {
    int x, y;
    uint8_t colour;
  };
  const Case cases[] = {
      {120, 110, OUTLINE}, {121, 110, FACE}, {122, 110, LIGHT},
      {121, 101, FACE},    {122, 101, LIGHT}, {123, 102, LIGHT},
      // The first light box ends on the far outline, which it covers there.
      {140, 100, OUTLINE}, {140, 110, LIGHT}, {139, 110, DARK},  {141, 110, FACE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pixel(c.x, c.y), c.colour) << At(c.x, c.y);
  }
}

TEST_F(ScrollBarTest, AThumbAtTheMaximumSharesTheEndButtonsOutline) {
  // P + t = 160 + 20 = L - t: column 280 is both outlines.
  CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 10, 0, "%%%", 601);
  for (int y = 100; y <= 120; ++y) {
    EXPECT_EQ(Pixel(260, y), OUTLINE) << "thumb's near edge " << At(260, y);
    EXPECT_EQ(Pixel(280, y), OUTLINE) << "shared edge " << At(280, y);
  }
  for (int y = 102; y <= 118; ++y) {
    EXPECT_EQ(Pixel(279, y), DARK) << "thumb's far bevel " << At(279, y);
    EXPECT_EQ(Pixel(281, y), LIGHT) << "end button's near bevel " << At(281, y);
  }
}

TEST_F(ScrollBarTest, TheTrackFramesFarCornerTurnsLightOnceTheThumbMoves) {
  CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 0, 0, "%%%", 601);
  // (L - t - 1, 1) and (L - t - 2, 2).
  EXPECT_EQ(Pixel(279, 101), DARK);
  EXPECT_EQ(Pixel(278, 102), DARK);
  Click(601, 290, 110);
  ASSERT_EQ(GetWidgetState(601), 1);
  EXPECT_EQ(Pixel(279, 101), LIGHT);
  EXPECT_EQ(Pixel(278, 102), LIGHT);
}

TEST_F(ScrollBarTest, AVerticalBarIsTheMirrorImageOfAHorizontalOne) {
  // Both start at along coordinate 100, so their thumbs round alike; the
  // arrow glyphs are compared with push buttons instead.
  CreateScrollBar(100, 40, 200, 20, 0, 300, 7, 100, 0, "%%%", 601);
  CreateScrollBar(400, 100, 20, 200, 0, 300, 7, 100, 0, "%%%", 602);
  auto expectMirrored = [&](const char* when) {
    for (int a = 21; a <= 179; ++a) {
      for (int c = 0; c <= 20; ++c) {
        const uint8_t across = Pixel(100 + a, 40 + c);
        const uint8_t down = Pixel(400 + c, 100 + a);
        if (across != down) {
          ADD_FAILURE() << when << ": horizontal " << At(100 + a, 40 + c) << " is " << int(across)
                        << ", vertical " << At(400 + c, 100 + a) << " is " << int(down);
          return;
        }
      }
    }
  };
  expectMirrored("after creation");
  Click(601, 290, 50);
  Click(602, 410, 290);
  ASSERT_EQ(GetWidgetState(601), 107);
  ASSERT_EQ(GetWidgetState(602), 107);
  expectMirrored("after one step");
}

TEST_F(ScrollBarTest, ArrowButtonsLookLikeArrowPushButtonsPointingOutwards) {
  CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 5, 0, "%%%", 601);
  CreateScrollBar(50, 150, 20, 200, 0, 10, 1, 5, 0, "%%%", 602);
  struct Case {
    int x, y;                 // the arrow button's corner
    std::string_view caption; // the push button drawn alike
  };
  const Case cases[] = {
      {100, 100, "aRRowR"}, {280, 100, "aRRowL"}, {50, 150, "aRRowU"}, {50, 330, "aRRowD"}};
  int16_t buttonX = 300;
  for (const Case& c : cases) {
    CreatePushButton(buttonX, 400, 20, 20, c.caption, 0);
    for (int dx = 0; dx <= 20; ++dx) {
      for (int dy = 0; dy <= 20; ++dy) {
        const uint8_t arrow = Pixel(c.x + dx, c.y + dy);
        const uint8_t button = Pixel(buttonX + dx, 400 + dy);
        if (arrow != button) {
          ADD_FAILURE() << c.caption << ": bar " << At(c.x + dx, c.y + dy) << " is " << int(arrow)
                        << ", button " << At(buttonX + dx, 400 + dy) << " is " << int(button);
          dx = 21;
          break;
        }
      }
    }
    buttonX += 40;
  }
}

TEST_F(ScrollBarTest, ArrowGlyphsAppearFromThirteenPixelsThick) {
  for (int16_t t : {12, 13}) {
    Restart();
    CreateScrollBar(100, 100, 200, t, 0, 10, 1, 5, 0, "%%%", 601);
    int glyphPixels = 0;
    for (int x = 101; x < 100 + t; ++x) {
      for (int y = 101; y < 100 + t; ++y) glyphPixels += Pixel(x, y) == OUTLINE;
    }
    if (t < MIN_ARROW_GLYPH_THICKNESS) {
      EXPECT_EQ(glyphPixels, 0) << "glyph pixels in the start arrow at thickness " << t;
    } else {
      EXPECT_GT(glyphPixels, 0) << "no glyph in the start arrow at thickness " << t;
    }
  }
}

TEST_F(ScrollBarTest, ThinBarsDrawAndTrackWithinTheirRectangle) {
  struct Case {
    int16_t x, y, width, height;
  };
  std::vector<Case> cases;
  for (int16_t t : {-2, 0, 1, 2, 3, 4, 7, 12}) {
    cases.push_back({100, 100, 120, t});
    cases.push_back({300, 100, t, 120});
  }
  const WidgetId id = 601;
  for (const Case& c : cases) {
    Restart();
    CreateScrollBar(c.x, c.y, c.width, c.height, 0, 100, 10, 50, 0, "%%%", id);
    const bool horizontal = c.width > c.height;
    const int16_t across = static_cast<int16_t>(horizontal ? c.y : c.x);
    for (int16_t along : {0, 60, 120}) {
      const int16_t px = horizontal ? static_cast<int16_t>(c.x + along) : across;
      const int16_t py = horizontal ? across : static_cast<int16_t>(c.y + along);
      Click(id, px, py);
    }
    PointerCall(POINTER_HIDE);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const bool inside = x >= c.x && x <= c.x + c.width && y >= c.y && y <= c.y + c.height;
        if (!inside && ReadPixel(x, y) != 0) {
          ADD_FAILURE() << c.width << " x " << c.height << " bar drew colour "
                        << int(ReadPixel(x, y)) << " outside itself " << At(x, y);
          y = SCREEN_HEIGHT;
          break;
        }
      }
    }
  }
}

// Arrows

TEST_F(ScrollBarTest, OneClickOnAnArrowGivesExactlyOneStepAndItsCaption) {
  struct Case {
    int16_t value, step, clickX, expected;
  };
  // The bar of 200 x 28 at (100, 400): start arrow up to x 128, end from 272.
  const Case cases[] = {
      {75, 1, 290, 76}, {118, 7, 290, 120}, {75, 1, 110, 74}, {62, 7, 110, 60}};
  const WidgetId id = 601;
  for (const Case& c : cases) {
    Restart();
    CaptionLabel();
    CreateScrollBar(100, 400, 200, 28, 60, 120, c.step, c.value, CAPTION_LABEL, "%%% Deg.", id);
    Click(id, c.clickX, 414);
    EXPECT_EQ(GetWidgetState(id), c.expected)
        << "value " << c.value << ", step " << c.step << ", click at x " << c.clickX;
    EXPECT_EQ(Caption(), std::to_string(c.expected) + " Deg.");
  }
}

TEST_F(ScrollBarTest, AHeldArrowKeepsSteppingWhereverThePointerGoesUpToTheLimit) {
  CreateScrollBar(100, 100, 200, 20, 0, 1000, 1, 500, 0, "%%%", 601);
  int lowestOver = 1000, lowestAway = 1000;
  machine.probe = [&](const MouseFrame& mouse) {
    int& lowest = mouse.x == 110 ? lowestOver : lowestAway;
    lowest = std::min<int>(lowest, Bar(601).value);
  };
  Press(601, {{1, 110, 110, 2}, {1, 600, 10, 500}, {0, 600, 10}});
  machine.probe = nullptr;
  EXPECT_LT(lowestOver, 500) << "no step while held over the arrow";
  EXPECT_GT(lowestOver, 0) << "the limit was reached over the arrow: the test shows nothing";
  EXPECT_LT(lowestAway, lowestOver) << "the steps stopped when the pointer left the arrow";
  EXPECT_EQ(GetWidgetState(601), 0) << "held long enough, the value stops at the minimum";
}

TEST_F(ScrollBarTest, ThePressLastsWhileTheRightButtonAloneIsHeld) {
  struct Case {
    const char* name;
    int16_t pressX, pressY, expected;
  };
  // Left down for a moment, then only the right button for long: the arrow
  // steps all the way, the drag follows the pointer to the end.
  const Case cases[] = {{"end arrow", 290, 110, 1000}, {"track", 150, 110, 1000}};
  for (const Case& c : cases) {
    Restart();
    CreateScrollBar(100, 100, 200, 20, 0, 1000, 1, 500, 0, "%%%", 601);
    Press(601, {{1, c.pressX, c.pressY, 1}, {2, c.pressX, c.pressY, 300}, {2, 639, 110, 5},
                {0, 639, 110}});
    EXPECT_EQ(GetWidgetState(601), c.expected) << c.name;
  }
}

TEST_F(ScrollBarTest, AnArrowStepThatDoesNotMoveTheRoundedThumbLeavesItAlone) {
  // Scale 40 / 9999: one step of 1 moves the thumb by 0.004 pixels.
  CreateScrollBar(50, 300, 20, 100, 1, 10000, 1, 5000, 0, "%%%", 606);
  Click(606, 60, 395);
  ASSERT_EQ(GetWidgetState(606), 5001);
  // Erasing the thumb would have turned the track frame's far corner light.
  EXPECT_EQ(Pixel(50 + 1, 300 + 79), DARK);
  EXPECT_EQ(Pixel(50 + 2, 300 + 78), DARK);
}

TEST_F(ScrollBarTest, PressingTheEndArrowAtTheMaximumOnlySinksTheArrowAndRefreshesTheCaption) {
  CaptionLabel();
  CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 10, CAPTION_LABEL, "%%%", 601);
  SetWidgetText(CAPTION_LABEL, "stale");
  // Once the arrow has sunk, the held button must find it sunken and the
  // screen unchanged: the top bevel row is dark while sunken, light raised.
  struct Seen {
    uint8_t arrowTop;
    uint64_t generation;
  };
  std::vector<Seen> held;
  machine.probe = [&](const MouseFrame& mouse) {
    const uint8_t top = ReadPixel(290, 101);
    if (mouse.buttons != 0 && (top == DARK || !held.empty())) {
      held.push_back({top, SurfaceGeneration()});
    }
  };
  Press(601, {{1, 290, 110, 20}, {0, 290, 110}});
  machine.probe = nullptr;

  EXPECT_EQ(GetWidgetState(601), 10);
  EXPECT_EQ(Caption(), "10") << "the caption is refreshed once the press ends";
  EXPECT_EQ(Pixel(290, 101), LIGHT) << "the arrow is raised again";
  ASSERT_GT(held.size(), 2u) << "the arrow never showed sunken while held";
  for (std::size_t i = 0; i < held.size(); ++i) {
    EXPECT_EQ(held[i].arrowTop, DARK) << "the arrow rose while held, at sighting " << i;
    EXPECT_EQ(held[i].generation, held[0].generation)
        << "an arrow pass at the maximum drew something, by sighting " << i;
  }
}

TEST_F(ScrollBarTest, ArrowStepsNeitherWrapNorLeaveSixteenBitRanges) {
  struct Case {
    int16_t minimum, maximum, step, value, clickX, expected;
  };
  const Case cases[] = {
      {0, INT16_MAX, 100, 32700, 290, INT16_MAX},
      {INT16_MIN, 0, 100, -32700, 110, INT16_MIN},
      {-30000, 30000, 100, 29990, 290, 30000},
      {-30000, 30000, 100, -29990, 110, -30000},
      {INT16_MIN, INT16_MAX, INT16_MAX, 0, 290, INT16_MAX},
      {INT16_MIN, INT16_MAX, INT16_MAX, 0, 110, -32767},
  };
  const WidgetId id = 601;
  for (const Case& c : cases) {
    Restart();
    CreateScrollBar(100, 100, 200, 20, c.minimum, c.maximum, c.step, c.value, 0, "%%%", id);
    Click(id, c.clickX, 110);
    EXPECT_EQ(GetWidgetState(id), c.expected)
        << c.minimum << " to " << c.maximum << " step " << c.step << " from " << c.value
        << ", click at x " << c.clickX;
  }
}

// Dragging

TEST_F(ScrollBarTest, ASweepAlongAHorizontalBarReachesItsStepsAndAlongAVerticalOneEveryValue) {
  struct Case {
    const char* name;
    int16_t x, y, width, height, maximum;
    std::set<int> expected;
  };
  std::set<int> steps{1};  // targets 1 to 4 snap to 0, which is held to 1
  for (int v = 5; v <= 1000; v += 5) steps.insert(v);
  std::set<int> every;
  for (int v = 1; v <= 100; ++v) every.insert(v);
  const Case cases[] = {
      {"horizontal", 20, 100, 600, 20, 1000, steps},
      {"vertical", 300, 10, 20, 460, 100, every},
  };
  const WidgetId id = 602;
  for (const Case& c : cases) {
    Restart();
    CreateScrollBar(c.x, c.y, c.width, c.height, 1, c.maximum, 5, 50, 0, "%%%", id);
    const bool horizontal = c.width > c.height;
    const int length = horizontal ? SCREEN_WIDTH : SCREEN_HEIGHT;
    // From the middle of the bar along every pixel of the screen, one a millisecond.
    std::vector<MouseFrame> sweep{{1, static_cast<int16_t>(c.x + c.width / 2),
                                   static_cast<int16_t>(c.y + c.height / 2)}};
    for (int along = 0; along < length; ++along) {
      const auto a = static_cast<int16_t>(along);
      sweep.push_back(horizontal ? MouseFrame{1, a, static_cast<int16_t>(c.y + 5), 1}
                                 : MouseFrame{1, static_cast<int16_t>(c.x + 15), a, 1});
    }
    sweep.push_back({0, sweep.back().x, sweep.back().y});
    std::set<int> reached;
    machine.probe = [&](const MouseFrame&) { reached.insert(Bar(id).value); };
    Press(id, sweep);
    machine.probe = nullptr;
    EXPECT_EQ(reached, c.expected) << c.name;
  }
}

TEST_F(ScrollBarTest, AClickOnTheTrackCentresTheThumbUnderThePointer) {
  // Scale 140 / 140 = 1: the thumb centre P + 10 lies at a = 30 + value.
  CreateScrollBar(100, 100, 200, 20, 0, 140, 1, 0, 0, "%%%", 601);
  Click(601, 100 + 30 + 77, 110);
  EXPECT_EQ(GetWidgetState(601), 77);
  // The thumb's outline now runs from a = 97 to 117.
  EXPECT_EQ(Pixel(100 + 97, 110), OUTLINE);
  EXPECT_EQ(Pixel(100 + 117, 110), OUTLINE);
  EXPECT_EQ(Pixel(100 + 98, 110), LIGHT);
}

TEST_F(ScrollBarTest, DraggingFarPastEitherEndGivesThatEndsLimit) {
  struct Case {
    int16_t minimum, maximum, toX, toY, expected;
  };
  // The vertical bar 20 x 100 at (50, 300): a small scale, so far targets
  // lie beyond the 16-bit range.
  const Case cases[] = {
      {1, 10000, 60, 479, 10000},
      {1, 10000, 639, 479, 10000},
      {1, 10000, 60, 0, 1},
      {-30000, 30000, 60, 479, 30000},
      {-30000, 30000, 0, 0, -30000},
  };
  const WidgetId id = 606;
  for (const Case& c : cases) {
    Restart();
    CreateScrollBar(50, 300, 20, 100, c.minimum, c.maximum, 100, 5000, 0, "%%%", id);
    Press(id, {{1, 60, 350}, {1, c.toX, c.toY}, {0, c.toX, c.toY}});
    EXPECT_EQ(GetWidgetState(id), c.expected) << c.minimum << " to " << c.maximum
                                              << ", dragged to " << At(c.toX, c.toY);
  }
}

TEST_F(ScrollBarTest, PassesWithTheSameTargetDrawNothing) {
  CaptionLabel();
  CreateScrollBar(100, 100, 200, 20, 0, 140, 1, 0, CAPTION_LABEL, "%%%", 601);
  // The generations seen while the pointer rests at x 250: the first pass
  // there moves the thumb and writes the caption, the many after it find
  // the same target and must leave the screen alone.
  std::vector<uint64_t> resting;
  uint64_t before = 0;
  machine.probe = [&](const MouseFrame& mouse) {
    if (mouse.buttons == 0) return;  // the caption is written again as the press ends
    if (mouse.x == 250) {
      resting.push_back(SurfaceGeneration());
    } else {
      before = SurfaceGeneration();
    }
  };
  Press(601, {{1, 200, 110, 2}, {1, 250, 110, 20}, {0, 250, 110}});
  machine.probe = nullptr;
  EXPECT_EQ(GetWidgetState(601), 120);
  EXPECT_EQ(Caption(), "120");
  ASSERT_GT(resting.size(), 10u);
  EXPECT_GT(resting.back(), before) << "the first pass at x 250 drew nothing";
  const std::set<uint64_t> distinct(resting.begin(), resting.end());
  // The first sighting comes before the pass, one may fall inside it (the
  // caption's label reads the pointer), the rest after it.
  EXPECT_LE(distinct.size(), 3u) << "passes with an unchanged target drew something";
  EXPECT_EQ(resting[resting.size() / 2], resting.back())
      << "passes with an unchanged target drew something";
}

TEST_F(ScrollBarTest, TheCaptionIsRefreshedOncePerChange) {
  // A mark put into the caption's label at every read of the released
  // button stays when the click refreshes nothing after its last read.
  struct Case {
    const char* what;
    int16_t labelY;    // the caption label's top
    int16_t value;     // at the press
    bool refreshedAtEnd;
  };
  const Case cases[] = {
      {"a step, its caption already written", 10, 5, false},
      {"a press at the maximum, which changes nothing", 10, 10, true},
      {"a step with the caption over the bar", 95, 5, true},
  };
  for (const Case& c : cases) {
    Restart();
    CreateLabel(10, c.labelY, 600, 20, "", CAPTION_LABEL);
    CreateScrollBar(100, 100, 200, 20, 0, 10, 1, c.value, CAPTION_LABEL, "%%%", 601);
    machine.probe = [&](const MouseFrame& mouse) {
      if (mouse.buttons == 0) SetPixel(600, static_cast<int16_t>(c.labelY + 1), 9);
    };
    Click(601, 290, 110);
    machine.probe = nullptr;
    EXPECT_EQ(Caption(), c.value < 10 ? std::to_string(c.value + 1) : "10") << c.what;
    EXPECT_EQ(Pixel(600, c.labelY + 1) != 9, c.refreshedAtEnd) << c.what;
  }
}

TEST_F(ScrollBarTest, APressAwayFromEveryBarChangesNothing) {
  CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 5, 0, "%%%", 601);
  machine.Frames({{1, 10, 470}, {0, 10, 470}});
  TrackHorizontalScrollBar(601);
  EXPECT_EQ(GetWidgetState(601), 5);
  EXPECT_TRUE(PointerShown());
}

// The mouse wheel

TEST_F(ScrollBarTest, EachWheelNotchStepsAsAnArrowDoesTowardsItsEnd) {
  struct Case {
    int16_t x, y, notches;
    WidgetId answer;
    int16_t expected;
  };
  // The bar of 200 x 28 at (100, 400), 60 to 120 in steps of 7 from 75.
  const Case cases[] = {
      {200, 414, 1, 601, 82},   {200, 414, 2, 601, 89},  {200, 414, -1, 601, 68},
      {110, 401, -3, 601, 60},  // held at the minimum, anywhere on the bar
      {299, 427, 9, 601, 120},  {200, 414, 0, 601, 75},  // no notch, yet the caption
      {200, 440, 5, 0, 75},     // below the bar
  };
  for (const Case& c : cases) {
    Restart();
    CaptionLabel("none");
    CreateScrollBar(100, 400, 200, 28, 60, 120, 7, 75, CAPTION_LABEL, "%%% Deg.", 601);
    SetWidgetText(CAPTION_LABEL, "none");
    const std::string where = At(c.x, c.y) + ", " + std::to_string(c.notches) + " notches";
    EXPECT_EQ(RouteWheel(c.x, c.y, c.notches), c.answer) << where;
    EXPECT_EQ(GetWidgetState(601), c.expected) << where;
    EXPECT_EQ(Caption(), c.answer != 0 ? std::to_string(c.expected) + " Deg." : "none") << where;
    EXPECT_TRUE(PointerShown()) << where;
  }
}

TEST_F(ScrollBarTest, ANotchLeavesTheScreenAsAClickOnTheArrowDoes) {
  const auto screenAfter = [this](bool wheel) {
    Restart();
    CaptionLabel();
    CreateScrollBar(50, 300, 20, 100, 1, 10000, 100, 5000, CAPTION_LABEL, "%%%", 606);
    if (wheel) {
      RouteWheel(60, 350, 1);
    } else {
      Click(606, 60, 390);
    }
    PointerCall(POINTER_HIDE);  // the click leaves the pointer elsewhere
    return std::vector<uint8_t>(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT);
  };
  const std::vector<uint8_t> clicked = screenAfter(false);
  EXPECT_EQ(GetWidgetState(606), 5100);
  EXPECT_TRUE(screenAfter(true) == clicked) << "the wheel drew otherwise than the end arrow";
  EXPECT_EQ(GetWidgetState(606), 5100);
}

TEST_F(ScrollBarTest, TheWheelPassesOverDisabledBarsAndWhatCoversThem) {
  CreatePushButton(100, 100, 50, 20, "", 103);
  CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 5, 0, "%%%", 601);
  CreateScrollBar(100, 200, 200, 20, 0, 10, 1, 5, 0, "%%%", 602);
  DisableWidget(602);
  EXPECT_EQ(RouteWheel(120, 110, 1), 0) << "the button is found first";
  EXPECT_EQ(RouteWheel(250, 110, 1), 601);
  EXPECT_EQ(RouteWheel(250, 210, 1), 0) << "disabled";
  EXPECT_EQ(GetWidgetState(601), 6);
  EXPECT_EQ(GetWidgetState(602), 5);
}

// With the keyboard pointer, Enter stands for the button for one report:
// however quickly Enters follow each other, each press gives one step on an
// arrow and one thumb move on the track.
class KeyboardScrollBarTest : public ::testing::Test {
 protected:
  KeyboardScrollBarTest() {
    PointerCall(POINTER_X_RANGE, 0, SCREEN_WIDTH - 1);
    PointerCall(POINTER_Y_RANGE, 0, SCREEN_HEIGHT - 1);
    CreateScrollBar(100, 100, 200, 20, 0, 140, 1, 70, 0, "%%%", 601);
  }

  // Enters typed one after another, and after them the keys given.
  void Typed(int enters, std::initializer_list<std::string> after = {}) {
    for (int i = 0; i < enters; ++i) toolkit.machine.Key("\r");
    for (const std::string& key : after) toolkit.machine.Key(key);
  }

  testing::ToolkitFixture toolkit{false};
};

TEST_F(KeyboardScrollBarTest, EnterOnAnArrowStepsOnce) {
  ASSERT_EQ(MousePresent(), 0);
  struct Case {
    int16_t x;
    int16_t expected;
  };
  for (const Case& c : {Case{290, 71}, Case{110, 69}}) {
    ScrollBarAt(DirectoryRow(FindWidget(601)).slot).value = 70;
    PointerCall(POINTER_MOVE, c.x, 110);
    Typed(12);
    EXPECT_EQ(DispatchClick(601), 1);
    EXPECT_EQ(GetWidgetState(601), c.expected) << "Enters on the arrow at x " << c.x;
    while (!toolkit.machine.ReadKey().empty()) {
    }
  }
}

TEST_F(KeyboardScrollBarTest, EnterOnTheTrackMovesTheThumbOnceAndLaterKeysMoveOnlyThePointer) {
  // Scale 1: the thumb centre lies at x 100 + 30 + value.
  PointerCall(POINTER_MOVE, 100 + 30 + 40, 110);
  const std::string right = ExtendedKey(SCAN_RIGHT);
  Typed(12, {right, right, right, right, right, right, right, right});
  EXPECT_EQ(DispatchClick(601), 1);
  EXPECT_EQ(GetWidgetState(601), 40) << "the thumb followed the pointer after the press";
}

// The press zones end exactly where the arrows do: the thickness's own
// pixel is still the start arrow and L - t already the end arrow, along
// either orientation. A track press there would drag the value to a limit.
TEST_F(ScrollBarTest, TheLastPixelOfEachArrowIsStillAnArrowPress) {
  struct Case {
    int16_t along;
    int16_t value;  // after a click there, from 70
  };
  // 200 long, 20 thick, 0 to 140: scale 1.
  const Case cases[] = {
      {0, 69}, {20, 69}, {21, 0}, {100, 70}, {179, 140}, {180, 71}, {200, 71},
  };
  for (const bool horizontal : {true, false}) {
    for (const Case& c : cases) {
      Restart();
      if (horizontal) {
        CreateScrollBar(100, 100, 200, 20, 0, 140, 1, 70, 0, "%%%", 601);
        Click(601, static_cast<int16_t>(100 + c.along), 110);
      } else {
        CreateScrollBar(300, 100, 20, 200, 0, 140, 1, 70, 0, "%%%", 601);
        Click(601, 310, static_cast<int16_t>(100 + c.along));
      }
      EXPECT_EQ(GetWidgetState(601), c.value)
          << (horizontal ? "horizontal" : "vertical") << " bar, a click at along " << c.along;
    }
  }
}

// On a bar of odd thickness half the thickness is a half pixel: the drag
// target ((p - t) - t / 2) / scale is a half every time and rounds to the
// even neighbour.
TEST_F(ScrollBarTest, ADragOnABarOfOddThicknessCentresTheThumbToTheHalfPixel) {
  struct Case {
    int16_t along;
    int16_t value;
  };
  // 201 long, 21 thick, 0 to 138: scale (201 - 63) / 138 = 1, so the
  // target is p - 31.5.
  const Case cases[] = {{52, 20}, {53, 22}, {54, 22}, {55, 24}, {100, 68}, {101, 70}};
  for (const bool horizontal : {true, false}) {
    for (const Case& c : cases) {
      Restart();
      if (horizontal) {
        CreateScrollBar(100, 100, 201, 21, 0, 138, 1, 0, 0, "%%%", 601);
        Press(601, {{1, 230, 110}, {1, static_cast<int16_t>(100 + c.along), 110},
                    {0, static_cast<int16_t>(100 + c.along), 110}});
      } else {
        CreateScrollBar(300, 100, 21, 201, 0, 138, 1, 0, 0, "%%%", 601);
        Press(601, {{1, 310, 230}, {1, 310, static_cast<int16_t>(100 + c.along)},
                    {0, 310, static_cast<int16_t>(100 + c.along)}});
      }
      EXPECT_EQ(GetWidgetState(601), c.value)
          << (horizontal ? "horizontal" : "vertical") << " bar, dragged to along " << c.along;
    }
  }
}

}  // namespace
}  // namespace sixteen
