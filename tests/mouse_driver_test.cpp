// The interrupt 33h mouse driver the hosts share: reset, status, set
// position, limits and motion counts, and a driver that is not there.
#include <gtest/gtest.h>

#include <string>

#include "platform/mouse_driver.h"

namespace sixteen {
namespace {

// Makes one driver call and hands back the registers as the driver left them, so a test reads the
// answers from the result. BX keeps its initial value, and CX and DX are zero for functions that
// take no arguments.
MouseRegisters Call(MouseDriver& driver, int16_t ax, int16_t cx = 0, int16_t dx = 0) {
  MouseRegisters registers;
  registers.ax = ax;
  registers.cx = cx;
  registers.dx = dx;
  driver.Interrupt(registers);
  return registers;
}

// Asks through function 3, the same status call a program would use, and joins both coordinates so
// that one comparison checks them.
std::string Position(MouseDriver& driver) {
  const MouseRegisters status = Call(driver, 3);
  return std::to_string(status.cx) + ", " + std::to_string(status.dx);
}

TEST(MouseDriverTest, TheResetAnswersFfffhAndTwoButtonsAndCentresThePointer) {
  MouseDriver driver(true);
  // Narrow limits and a move come first, so that the reset has limits, a position and motion
  // counts to undo.
  Call(driver, 7, 100, 200);
  driver.DeviceMovedTo(150, 20);
  const MouseRegisters reset = Call(driver, 0);
  // FFFFh read as a signed 16-bit register is -1.
  EXPECT_EQ(reset.ax, -1);
  EXPECT_EQ(reset.bx, 2);
  EXPECT_EQ(Position(driver), "320, 240");
  const MouseRegisters motion = Call(driver, 0x0B);
  EXPECT_EQ(motion.cx, 0) << "the reset clears the motion counts";
  EXPECT_EQ(motion.dx, 0);
  // The old limit of 200 would stop this move short of 639.
  driver.DeviceMovedTo(639, 479);
  EXPECT_EQ(Position(driver), "639, 479") << "the reset restores the whole screen as the limits";
}

TEST(MouseDriverTest, StatusReportsTheButtonsAndThePosition) {
  MouseDriver driver(true);
  driver.DeviceMovedTo(17, 33);
  // The value 3 sets the bits of both buttons.
  driver.SetButtons(3);
  const MouseRegisters status = Call(driver, 3);
  EXPECT_EQ(status.bx, 3);
  EXPECT_EQ(status.cx, 17);
  EXPECT_EQ(status.dx, 33);
}

TEST(MouseDriverTest, MotionCountsAreOneMickeyAPixelAcrossAndTwoDown) {
  struct Case {
    int toX, toY;              // from the centre
    int16_t mickeysX, mickeysY;
  };
  // A move from 320, 240 to 300, 230 is 20 pixels left and 10 up, hence -20 and -20. The move to
  // -50, -50 stops at 0, 0, so it counts 320 pixels across and 240 down, the latter doubled to
  // 480.
  const Case cases[] = {
      {330, 240, 10, 0},
      {320, 250, 0, 20},
      {300, 230, -20, -20},
      {639, 479, 319, 478},
      {-50, -50, -320, -480},  // held at the limits: only the pixels moved count
  };
  for (const Case& c : cases) {
    MouseDriver driver(true);
    // Puts the pointer at the centre with its counts at zero, the starting point the expected
    // counts assume.
    Call(driver, 0);
    driver.DeviceMovedTo(c.toX, c.toY);
    const MouseRegisters motion = Call(driver, 0x0B);
    EXPECT_EQ(motion.cx, c.mickeysX) << "to " << c.toX << ", " << c.toY;
    EXPECT_EQ(motion.dx, c.mickeysY) << "to " << c.toX << ", " << c.toY;
    const MouseRegisters again = Call(driver, 0x0B);
    EXPECT_EQ(again.cx, 0) << "a report clears the counts";
    EXPECT_EQ(again.dx, 0) << "a report clears the counts";
  }
}

// Across, 10 right and 5 back left give 5; down, two moves of 10 pixels give 20, doubled to 40.
// The counts are net motion, not distance travelled.
TEST(MouseDriverTest, MotionAddsUpBetweenReports) {
  MouseDriver driver(true);
  Call(driver, 0);
  driver.DeviceMovedTo(330, 250);
  driver.DeviceMovedTo(325, 260);
  const MouseRegisters motion = Call(driver, 0x0B);
  EXPECT_EQ(motion.cx, 5);
  EXPECT_EQ(motion.dx, 40);
}

TEST(MouseDriverTest, LimitsAreTakenInEitherOrderAndHoldThePointer) {
  struct Case {
    int16_t function, first, second;
    const char* atLow;   // after a move far below the limits
    const char* atHigh;  // after a move far above them
  };
  // Function 7 limits the columns and function 8 the rows; the other axis keeps the whole screen,
  // so its ends show up as 0 and 479 or 0 and 639.
  const Case cases[] = {
      {7, 100, 500, "100, 0", "500, 479"},
      {7, 500, 100, "100, 0", "500, 479"},
      {8, 50, 300, "0, 50", "639, 300"},
      {8, 300, 50, "0, 50", "639, 300"},
  };
  for (const Case& c : cases) {
    MouseDriver driver(true);
    Call(driver, 0);
    Call(driver, c.function, c.first, c.second);
    driver.DeviceMovedTo(-1000, -1000);
    EXPECT_EQ(Position(driver), c.atLow) << "function " << c.function << " with " << c.first
                                         << ", " << c.second;
    driver.DeviceMovedTo(1000, 1000);
    EXPECT_EQ(Position(driver), c.atHigh) << "function " << c.function << " with " << c.first
                                          << ", " << c.second;
  }
}

// The pointer starts at 320, 240 and the device never moves: setting the limits alone must bring
// the column up to 400 and the row down to 20.
TEST(MouseDriverTest, NewLimitsMoveAPointerOutsideThemInside) {
  MouseDriver driver(true);
  Call(driver, 0);
  Call(driver, 7, 400, 600);
  Call(driver, 8, 10, 20);
  EXPECT_EQ(Position(driver), "400, 20");
}

// The host takes a set position once, and gets it as held within the limits, not as asked for: -5,
// 900 reaches it as 0, 479.
TEST(MouseDriverTest, SettingThePositionHoldsItWithinTheLimitsAndTellsTheHostOnce) {
  struct Case {
    int16_t x, y;
    const char* position;
  };
  const Case cases[] = {{123, 45, "123, 45"}, {-5, 900, "0, 479"}, {700, -1, "639, 0"}};
  for (const Case& c : cases) {
    MouseDriver driver(true);
    Call(driver, 0);
    Call(driver, 4, c.x, c.y);
    EXPECT_EQ(Position(driver), c.position) << "set to " << c.x << ", " << c.y;
    int16_t x = 0, y = 0;
    ASSERT_TRUE(driver.TakePositionSet(x, y)) << "set to " << c.x << ", " << c.y;
    EXPECT_EQ(std::to_string(x) + ", " + std::to_string(y), c.position);
    EXPECT_FALSE(driver.TakePositionSet(x, y)) << "the host is told once";
  }
  // A fresh driver, since those above have already had a position set.
  MouseDriver moved(true);
  moved.DeviceMovedTo(10, 10);
  int16_t x = 0, y = 0;
  EXPECT_FALSE(moved.TakePositionSet(x, y)) << "a move of the device is no position set";
}

TEST(MouseDriverTest, WithoutADriverEveryCallLeavesTheRegistersAsTheyWere) {
  MouseDriver driver(false);
  for (int16_t function : {0, 3, 4, 7, 8, 0x0B}) {
    // Each register gets a different value, so one that is cleared, answered or swapped with
    // another shows up.
    MouseRegisters registers{function, 11, 22, 33};
    driver.Interrupt(registers);
    EXPECT_EQ(registers.ax, function);
    EXPECT_EQ(registers.bx, 11) << "function " << function;
    EXPECT_EQ(registers.cx, 22) << "function " << function;
    EXPECT_EQ(registers.dx, 33) << "function " << function;
  }
}

}  // namespace
}  // namespace sixteen
