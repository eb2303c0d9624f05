// Tests of the demonstration's start-up wait.
#include <gtest/gtest.h>

#include "app/demo.h"
#include "support/test_machine.h"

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

}  // namespace
}  // namespace sixteen
