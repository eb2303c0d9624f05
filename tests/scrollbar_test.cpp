// Scroll bars: creation and the value caption, the drawing of both
// orientations, and arrow steps and thumb drags tracked from mouse frames.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "scrollbar/scrollbar.h"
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

// Notes the surface's generation at every status poll, so a test can tell
// whether anything was drawn between two polls, and runs a probe there.
class RecordingMachine : public testing::TestMachine {
 public:
  void MouseInterrupt(MouseRegisters& registers) override {
    if (registers.ax == POINTER_STATUS) {
      generations.push_back(SurfaceGeneration());
      if (probe) probe();
    }
    TestMachine::MouseInterrupt(registers);
  }

  std::vector<uint64_t> generations;
  std::function<void()> probe;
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

  // A press on the widget, tracked through the frames (the last one repeats
  // while the press lasts); the pointer then rests again.
  void Press(WidgetId id, std::vector<MouseFrame> frames) {
    machine.frames.assign(frames.begin(), frames.end());
    DispatchClick(id);
    machine.Frames({REST});
  }
  // Pressed and released at once: the tracker sees the button down for its
  // first two polls.
  void Click(WidgetId id, int16_t x, int16_t y) { Press(id, {{1, x, y}, {1, x, y}, {0, x, y}}); }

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

TEST_F(ScrollBarTest, AHeldArrowStepsOncePerPassWhereverThePointerGoes) {
  CreateScrollBar(100, 100, 200, 20, 0, 100, 10, 50, 0, "%%%", 601);
  // The first pass runs before the first check; each later pass follows a
  // poll that still reports the button: four passes in all.
  Press(601, {{1, 110, 110}, {1, 110, 110}, {1, 110, 110}, {1, 600, 10}, {1, 600, 10},
              {1, 600, 10}, {0, 600, 10}});
  EXPECT_EQ(GetWidgetState(601), 10);
  // Held for longer, the value stops at the minimum.
  std::vector<MouseFrame> held(12, MouseFrame{1, 110, 110});
  held.push_back({0, 110, 110});
  Press(601, held);
  EXPECT_EQ(GetWidgetState(601), 0);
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
  // The top bevel row of the end arrow: dark while sunken, light raised.
  std::vector<uint8_t> arrowTop;
  machine.probe = [&] { arrowTop.push_back(ReadPixel(290, 101)); };
  machine.generations.clear();
  Press(601, {{1, 290, 110}, {1, 290, 110}, {1, 290, 110}, {1, 290, 110}, {1, 290, 110},
              {0, 290, 110}});
  machine.probe = nullptr;

  EXPECT_EQ(GetWidgetState(601), 10);
  EXPECT_EQ(Caption(), "10") << "the caption is refreshed once the press ends";
  EXPECT_EQ(Pixel(290, 101), LIGHT) << "the arrow is raised again";
  // Polls 0 and 1 find the bar and its zone, poll 2 follows the sinking;
  // the arrow passes come next and the last poll is the final caption's.
  const std::size_t polls = machine.generations.size();
  ASSERT_GE(polls, 5u);
  for (std::size_t i = 2; i + 1 < polls; ++i) {
    EXPECT_EQ(arrowTop[i], DARK) << "the arrow was not sunken at poll " << i;
    EXPECT_EQ(machine.generations[i], machine.generations[2])
        << "an arrow pass at the maximum drew something before poll " << i;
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

TEST_F(ScrollBarTest, DraggingAHorizontalBarReachesOneAndTheMultiplesOfItsStep) {
  CreateScrollBar(20, 100, 600, 20, 1, 1000, 5, 500, 0, "%%%", 602);
  std::set<int> reached;
  machine.probe = [&] { reached.insert(Bar(602).value); };
  std::vector<MouseFrame> sweep(3, MouseFrame{1, 320, 110});
  for (int16_t x = 0; x < SCREEN_WIDTH; ++x) sweep.push_back({1, x, 105});
  sweep.push_back({0, SCREEN_WIDTH - 1, 105});
  Press(602, sweep);
  machine.probe = nullptr;

  std::set<int> expected{1};
  for (int v = 5; v <= 1000; v += 5) expected.insert(v);
  EXPECT_EQ(reached, expected);
}

TEST_F(ScrollBarTest, DraggingAVerticalBarReachesEveryValue) {
  CreateScrollBar(300, 10, 20, 460, 1, 100, 5, 50, 0, "%%%", 606);
  std::set<int> reached;
  machine.probe = [&] { reached.insert(Bar(606).value); };
  std::vector<MouseFrame> sweep(3, MouseFrame{1, 310, 240});
  for (int16_t y = 0; y < SCREEN_HEIGHT; ++y) sweep.push_back({1, 315, y});
  sweep.push_back({0, 315, SCREEN_HEIGHT - 1});
  Press(606, sweep);
  machine.probe = nullptr;

  std::set<int> expected;
  for (int v = 1; v <= 100; ++v) expected.insert(v);
  EXPECT_EQ(reached, expected);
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
    Press(id, {{1, 60, 350}, {1, 60, 350}, {1, 60, 350}, {1, c.toX, c.toY}, {0, c.toX, c.toY}});
    EXPECT_EQ(GetWidgetState(id), c.expected) << c.minimum << " to " << c.maximum
                                              << ", dragged to " << At(c.toX, c.toY);
  }
}

TEST_F(ScrollBarTest, TwoPassesWithTheSameTargetDrawNothing) {
  CaptionLabel();
  CreateScrollBar(100, 100, 200, 20, 0, 140, 1, 0, CAPTION_LABEL, "%%%", 601);
  machine.generations.clear();
  Press(601, {{1, 200, 110}, {1, 200, 110}, {1, 200, 110}, {1, 250, 110}, {1, 250, 110},
              {1, 250, 110}, {1, 250, 110}, {0, 250, 110}});
  EXPECT_EQ(GetWidgetState(601), 120);
  EXPECT_EQ(Caption(), "120");
  // The first pass at x 250 moves the thumb and writes the caption (whose
  // label polls once); the three passes after it find the same target.
  // The last poll belongs to the caption written as the press ends.
  const std::vector<uint64_t>& g = machine.generations;
  ASSERT_GE(g.size(), 5u);
  const std::size_t last = g.size() - 1;
  EXPECT_EQ(g[last - 1], g[last - 3]) << "a pass with an unchanged target drew something";
  EXPECT_EQ(g[last - 2], g[last - 3]) << "a pass with an unchanged target drew something";
  EXPECT_GT(g[last - 3], g[3]) << "the first pass did not draw";
}

TEST_F(ScrollBarTest, APressAwayFromEveryBarChangesNothing) {
  CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 5, 0, "%%%", 601);
  machine.Frames({{1, 10, 470}, {0, 10, 470}});
  TrackHorizontalScrollBar(601);
  EXPECT_EQ(GetWidgetState(601), 5);
  EXPECT_TRUE(PointerShown());
}

}  // namespace
}  // namespace sixteen
