// The event loop's waits for input: while the loop asks the machine
// itself, a host may wait until what is due (a timer's event) or, with
// nothing due, until input alone; while a reaction or a widget has the
// control, and after the loop, it may not.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "sixteen/sixteen.h"
#include "support/test_machine.h"

namespace sixteen {
namespace {

// What the host would be told at each of the loop's status polls.
struct WaitSeen {
  bool inForce = false;
  double until = 0;  // a time of day
  double now = 0;    // the time of day of the poll
};

class WaitWatcher final : public testing::TestMachine {
 public:
  void MouseInterrupt(MouseRegisters& registers) override {
    WaitSeen seen;
    seen.inForce = InputWaitUntil(seen.until);
    seen.now = now;
    if (registers.ax == 3) polls.push_back(seen);
    TestMachine::MouseInterrupt(registers);
  }
  std::vector<WaitSeen> polls;
};

class InputWaitTest : public ::testing::Test {
 protected:
  InputWaitTest() {
    InstallMachine(&machine);
    ResetToolkit();
    SetGraphicsMode();
    SetMousePresent(-1);
  }
  ~InputWaitTest() override { InstallMachine(nullptr); }

  bool InForceNow() {
    double until = 0;
    return InputWaitUntil(until);
  }

  WaitWatcher machine;
};

constexpr double UNTIL_INPUT = std::numeric_limits<double>::infinity();

TEST_F(InputWaitTest, AnIdleLoopWaitsForInputAlone) {
  CreatePushButton(10, 10, 0, 0, "Idle", 1);
  machine.QuitAfter(20);
  machine.polls.clear();  // the button's drawing, before the loop
  RunEventLoop([](WidgetId) { return false; });
  ASSERT_GT(machine.polls.size(), 1U);
  // The first pass has not heard from what may be due.
  EXPECT_FALSE(machine.polls.front().inForce);
  for (std::size_t i = 1; i < machine.polls.size(); ++i) {
    EXPECT_TRUE(machine.polls[i].inForce) << "poll " << i;
    EXPECT_EQ(machine.polls[i].until, UNTIL_INPUT) << "poll " << i << ": a wait with nothing due ends";
  }
  EXPECT_FALSE(InForceNow()) << "what follows the loop may be waiting on the clock";
}

TEST_F(InputWaitTest, ARunningTimerEndsEachWaitByItsNextEvent) {
  constexpr int PERIOD_MS = 100;
  StartTimer(5, PERIOD_MS);
  machine.QuitAfter(350);
  machine.polls.clear();
  int events = 0;
  bool inForceInReaction = false;
  RunEventLoop(EventReaction([&](const Event& event) {
    if (event.kind == EventKind::Timer) ++events;
    inForceInReaction = inForceInReaction || InForceNow();
    return false;
  }));
  EXPECT_EQ(events, 3);
  EXPECT_FALSE(inForceInReaction) << "a reaction may wait on the clock";
  ASSERT_FALSE(machine.polls.empty());
  // Only the polls of the first pass, of a pass whose timer event was
  // heard and of the pass after it come outside.
  int outside = 0;
  for (const WaitSeen& seen : machine.polls) {
    if (!seen.inForce) {
      ++outside;
      continue;
    }
    // Never past the next event, and never sooner than the first pass
    // after one can see it.
    EXPECT_LE(seen.until - seen.now, PERIOD_MS / 1000.0 + 1e-6) << "at " << seen.now;
    EXPECT_GE(seen.until - seen.now, -0.01) << "at " << seen.now;
  }
  EXPECT_LE(outside, 2 * events + 1);
  EXPECT_GT(static_cast<int>(machine.polls.size()), 10 * outside) << "the waits stay short throughout";
}

TEST_F(InputWaitTest, AStoppedTimerLeavesTheWaitToInputAgain) {
  StartTimer(5, 50);
  machine.QuitAfter(200);
  RunEventLoop(EventReaction([](const Event& event) {
    if (event.kind == EventKind::Timer) StopTimer(5);
    return false;
  }));
  ASSERT_FALSE(machine.polls.empty());
  EXPECT_EQ(machine.polls.back().until, UNTIL_INPUT);
}

TEST_F(InputWaitTest, TheFocusedCaretEndsEachWaitByItsNextBlink) {
  SetInteraction(Interaction::Extended);
  CreateTextBox(10, 10, 100, 20, "", 1);
  ASSERT_EQ(FocusedWidget(), 1);
  machine.QuitAfter(1200);
  machine.polls.clear();
  RunEventLoop([](WidgetId) { return false; });
  ASSERT_FALSE(machine.polls.empty());
  for (const WaitSeen& seen : machine.polls) {
    if (!seen.inForce) continue;
    EXPECT_LE(seen.until - seen.now, 0.5 + 1e-6) << "at " << seen.now;
  }
}

TEST_F(InputWaitTest, APressHandedToAWidgetIsOutOfTheWait) {
  CreatePushButton(10, 10, 60, 20, "Held", 1);
  machine.Frames({{0, 5, 5, 5}, {1, 20, 15, 30}, {0, 20, 15}});
  machine.QuitAfter(100);
  RunEventLoop([](WidgetId) { return false; });
  // The button's tracking polls the status too, outside the wait.
  bool trackedOutside = false;
  for (const WaitSeen& seen : machine.polls) trackedOutside = trackedOutside || !seen.inForce;
  EXPECT_TRUE(trackedOutside);
}

}  // namespace
}  // namespace sixteen
