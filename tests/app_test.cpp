// Tests of the program's spine: WaitTicks and the event loop's press latch.
#include <gtest/gtest.h>

#include "app/demo.h"
#include "support/test_machine.h"
#include "textbox/textbox.h"

namespace sixteen {
namespace {

using testing::ToolkitFixture;

class SpineTest : public ::testing::Test, public ToolkitFixture {};

TEST_F(SpineTest, WaitTicksReturnsAtOnceForCountsBelowOne) {
  for (int16_t n : {0, -5, INT16_MIN}) {
    double before = machine.now;
    WaitTicks(n);
    EXPECT_EQ(machine.now, before) << "WaitTicks(" << n << ") read the clock";
  }
}

TEST_F(SpineTest, WaitTicksOfOneReturnsAtTheNextTick) {
  machine.now = 100.0;  // in the middle of a tick period
  uint8_t start = TickByteAt(machine.now);
  WaitTicks(1);
  EXPECT_EQ(TickByteAt(machine.now), static_cast<uint8_t>(start + 1));
  EXPECT_LT(machine.now - 100.0, 1.0 / TICKS_PER_SECOND + 2 * machine.timeStep);
}

TEST_F(SpineTest, WaitTicksCountsTheWrapAtMidnightAsATick) {
  machine.now = SECONDS_PER_DAY - 0.5;
  machine.timeStep = 0.01;
  WaitTicks(36);  // about two seconds, across midnight
  EXPECT_GT(machine.now, 1.0);
  EXPECT_LT(machine.now, 2.0);
}

int reactions = 0;
bool CountReaction(WidgetId) {
  ++reactions;
  return false;
}

TEST_F(SpineTest, AHeldButtonGivesOneDispatch) {
  int16_t x = 100, y = 100, w = 50, h = 20;
  CreateTextBox(x, y, w, h, "", 7);  // a press there activates without waiting for release
  std::initializer_list<testing::MouseFrame> frames = {
      {1, 110, 110}, {1, 110, 110}, {1, 111, 110}, {3, 112, 110}, {1, 112, 111},
      {0, 112, 111}, {1, 112, 111}, {0, 112, 111}};
  machine.Frames(frames);
  machine.quitAfterPolls = 40;
  reactions = 0;
  EXPECT_EQ(RunEventLoop(CountReaction), LoopEnd::Closed);
  EXPECT_EQ(reactions, 2) << "one per press, however long it is held";
}

TEST_F(SpineTest, ARightPressAloneStartsNothing) {
  int16_t x = 100, y = 100, w = 50, h = 20;
  CreateTextBox(x, y, w, h, "", 7);
  machine.Frames({{2, 110, 110}, {2, 110, 110}, {3, 110, 110}, {0, 110, 110}});
  machine.quitAfterPolls = 20;
  reactions = 0;
  RunEventLoop(CountReaction);
  EXPECT_EQ(reactions, 1) << "only the left button, alone or with the right, presses";
}

bool EndAtOnce(WidgetId) { return true; }

TEST_F(SpineTest, AReactionAskingToEndLeavesTheLoop) {
  int16_t x = 100, y = 100, w = 50, h = 20;
  CreateTextBox(x, y, w, h, "", 7);
  machine.Frames({{0, 0, 0}, {1, 110, 110}, {0, 110, 110}});
  EXPECT_EQ(RunEventLoop(EndAtOnce), LoopEnd::Exit);
}

TEST_F(SpineTest, OneCharacterKeysReachTheFocusedTextBox) {
  int16_t x = 100, y = 100, w = 100, h = 20;
  CreateTextBox(x, y, w, h, "", 7);
  machine.Key("H");
  machine.Key(ExtendedKey(75));  // an arrow: not passed on
  machine.Key("i");
  machine.Frames({{0, 0, 0}});
  machine.quitAfterPolls = 10;
  RunEventLoop(CountReaction);
  EXPECT_EQ(GetWidgetText(7), "Hi");
}

}  // namespace
}  // namespace sixteen
