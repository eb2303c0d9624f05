// Tests of progress bars: the fill and the caption for a value, the value
// held in range, presses passing through, removal and misuse.
#include <gtest/gtest.h>

#include <string>

#include "core/directory_rows.h"
#include "progressbar/progressbar_kind.h"
#include "sixteen/sixteen.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::Screen;
using testing::WidgetFixture;

class ProgressBarTest : public ::testing::Test {
 protected:
  WidgetFixture toolkit;
};

// The pixels of row y from x0 to x1 that have the colour.
int CountInRow(int y, int x0, int x1, uint8_t colour) {
  // The screen is copied once for the whole row. Both ends count, so x0 = 100 and x1 = 205 examine
  // 106 pixels.
  const testing::Picture screen = Screen();
  int n = 0;
  for (int x = x0; x <= x1; ++x) n += screen[static_cast<std::size_t>(y * SCREEN_WIDTH + x)] == colour;
  return n;
}

TEST_F(ProgressBarTest, TheTrackIsFilledInProportionToTheValueHeldWithinTheRange) {
  // A 100-pixel track: 105 wide less the bevel's three pixels each side.
  struct Case {
    int16_t set;
    int16_t stored;
    int filled;
    int percent;
  };
  // With a range of 200 over 100 pixels, a value of 1 gives half a pixel, which rounds to the even
  // 0, while 3 gives 1.5 and rounds to 2. Values outside the range are stored as the nearer end,
  // so -7 reads back as 0 and 999 as 200.
  const Case cases[] = {
      {0, 0, 0, 0},     {50, 50, 25, 25},   {200, 200, 100, 100}, {-7, 0, 0, 0},
      {999, 200, 100, 100}, {1, 1, 0, 0},   {3, 3, 2, 2},  // 1.5 pixels halves to even
      {101, 101, 50, 50},  // 50.5 pixels and 50.5 per cent half to even
  };
  CreateProgressBar(100, 100, 105, 20, 0, 200, 900);
  for (const Case& c : cases) {
    SetWidgetState(900, c.set);
    EXPECT_EQ(GetWidgetState(900), c.stored) << "set " << c.set;
    // The bar runs from x 100 to 205, and three pixels of bevel at each end leave 103 to 202.
    EXPECT_EQ(CountInRow(110, 103, 202, COLOUR_FACE), c.filled) << "set " << c.set;
    EXPECT_EQ(ProgressPercent(ProgressBarAt(1)), c.percent) << "set " << c.set;
  }
}

TEST_F(ProgressBarTest, ATallBarFillsFromItsBottom) {
  // 0 lies halfway between -10 and 10, so 50 of the track's rows 103 to 202 are filled: 153 to
  // 202. Row 152 is the first one left dark.
  CreateProgressBar(100, 100, 20, 105, -10, 10, 900);
  SetWidgetState(900, 0);
  const testing::Picture screen = Screen();
  auto at = [&](int y) { return screen[static_cast<std::size_t>(y * SCREEN_WIDTH + 110)]; };
  EXPECT_EQ(at(202), COLOUR_FACE) << "the last row of the track";
  EXPECT_EQ(at(153), COLOUR_FACE) << "half of 100 rows";
  EXPECT_EQ(at(152), COLOUR_DARK);
  EXPECT_EQ(at(103), COLOUR_DARK);
}

// Whole screens are compared, so switching the caption off must restore every pixel, including the
// fill it was drawn over.
TEST_F(ProgressBarTest, ThePercentageIsDrawnOnlyWhenAskedFor) {
  CreateProgressBar(100, 100, 105, 20, 0, 4, 900);
  SetWidgetState(900, 1);
  const testing::Picture plain = Screen();
  ShowProgressPercent(900, true);
  const testing::Picture captioned = Screen();
  EXPECT_NE(plain, captioned);
  ShowProgressPercent(900, false);
  EXPECT_EQ(Screen(), plain) << "the caption goes again";
}

TEST_F(ProgressBarTest, PressesPassThroughToTheWidgetBeneath) {
  CreateProgressBar(100, 100, 105, 20, 0, 4, 900);
  CreatePushButton(90, 90, 200, 40, "Under", 1);
  // The point lies inside both the bar and the button, and the answer is the button's id.
  EXPECT_EQ(HitTest(150, 110), 1);
}

TEST_F(ProgressBarTest, RemovalErasesItsArea) {
  CreateProgressBar(100, 100, 105, 20, 0, 4, 900);
  SetWidgetState(900, 4);
  RemoveWidget(900);
  // A size of 105 covers 106 pixels, so the count includes the far edge of the bevel. The full bar
  // is removed here, so fill left behind would be missed from the count.
  EXPECT_EQ(CountInRow(110, 100, 205, 0), 106);
  EXPECT_EQ(DirectoryCount(), 0);
  CreateProgressBar(100, 100, 105, 20, 0, 4, 900);
  RemoveWidget(REMOVE_ALL);
  // This time the row is the top edge, which checks that the bevel goes when everything is removed
  // at once.
  EXPECT_EQ(CountInRow(100, 100, 205, 0), 106);
}

TEST_F(ProgressBarTest, MisuseIsReportedAndRefusedBarsAreNotCreated) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*call)();
    const char* line;
  };
  const Case cases[] = {
      {"empty range", [] { CreateProgressBar(0, 0, 100, 20, 5, 5, 900); },
       "sixteen: CreateProgressBar, id 900: progress bar not created: minimum 5 is not below maximum 5\n"},
      {"too thin", [] { CreateProgressBar(0, 0, 100, 5, 0, 5, 900); },
       "sixteen: CreateProgressBar, id 900: progress bar not created: 100 x 5 leaves no track inside the "
       "bevel (each side at least 6)\n"},
      {"caption of another kind", [] { ShowProgressPercent(7, true); },
       "sixteen: ShowProgressPercent, id 7: no progress bar has this id\n"},
      {"state of a label", [] { SetWidgetState(7, 1); },
       "sixteen: SetWidgetState, id 7: a label has no state to set\n"},
      {"state of nothing", [] { SetWidgetState(8, 1); }, "sixteen: SetWidgetState, id 8: no widget has the id\n"},
  };
  // Label 7 serves as the widget of the wrong kind. It is also the single directory entry that
  // must remain after each case, which shows that a refused bar leaves no entry of its own.
  CreateLabel(300, 300, 0, 0, "L", 7);
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    c.call();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line) << c.what;
    EXPECT_EQ(DirectoryCount(), 1) << c.what;
  }
}

}  // namespace
}  // namespace sixteen
