// Tests of the pointer: show and hide, the drawn image, keyboard steps with
// their acceleration (also across midnight), Enter and Esc, mouse tracking,
// HideCursorIfOver and the pointer shape file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/test_machine.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::TemporaryWorkingDirectory;
using testing::TestMachine;
using testing::ToolkitFixture;

// The bytes of a shape file; every code byte is `codes` (55h: all code 1).
std::string ShapeBytes(int16_t width, int16_t height, int16_t offsetX, int16_t offsetY,
                       uint8_t codes = 0x55) {
  std::string bytes;
  // The header is four 16-bit words, low byte first, in the order width, height, x offset, y
  // offset.
  for (int16_t field : {width, height, offsetX, offsetY}) {
    bytes += static_cast<char>(field & 0xFF);
    bytes += static_cast<char>((field >> 8) & 0xFF);
  }
  // The codes fill the file up to its fixed size whatever the width and height, so a shape of any
  // measure has the same length.
  bytes.append(SHAPE_FILE_SIZE - 8, static_cast<char>(codes));
  return bytes;
}

// Binary mode keeps a byte 0Ah from being translated on some platforms. The temporary stream
// closes at the end of the statement, so the file is complete before it is loaded.
void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// A copy of the whole surface, one byte a pixel, so later drawing does not alter a picture already
// taken.
std::vector<uint8_t> Pixels() {
  return {SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT};
}

bool SameShape(const PointerShape& a, const PointerShape& b) {
  return a.width == b.width && a.height == b.height && a.offsetX == b.offsetX &&
         a.offsetY == b.offsetY && a.codes == b.codes;
}

// A toolkit in a temporary directory with a 16 x 16 shape of colour 15
// loaded: ranges 0-623 and 0-463, the pointer shown.
class PointerTest : public ::testing::Test {
 protected:
  explicit PointerTest(bool mouse) : toolkit(mouse) {
    // Set after the toolkit has started and before the shape is loaded, so that loading already
    // goes through the chosen kind of pointer.
    SetMousePresent(mouse ? -1 : 0);
    WriteFile("Square.Cur", ShapeBytes(16, 16, 0, 0));
    LoadPointerShape("Square");
  }

  // Members are built in this order: the directory comes first so that the shape file is written
  // inside it, and it is destroyed last.
  TemporaryWorkingDirectory directory;
  ToolkitFixture toolkit;
  // Refers into toolkit, which must therefore be declared above it.
  TestMachine& machine = toolkit.machine;
};

class KeyboardPointerTest : public PointerTest {
 protected:
  KeyboardPointerTest() : PointerTest(false) {}

  // Where the keyboard pointer is: a poll with no key waiting reports it.
  PointerState Position() { return PointerStatus(); }

  // Presses an arrow and reports the x the pointer reached.
  int16_t Press(uint8_t scan) {
    // The first poll takes the arrow from the queue; the second finds no key waiting and reads the
    // place. A key left in the queue would be taken by that second poll instead.
    machine.Key(ExtendedKey(scan));
    PointerStatus();
    return Position().x;
  }

  // The distances moved by a run of right-arrow keys.
  std::vector<int> RunOfSteps(int keys) {
    // Each entry is the difference of two successive positions, so a step cut short at a limit
    // shows its real length, and a step to the left would be negative.
    std::vector<int> steps;
    int16_t x = Position().x;
    for (int i = 0; i < keys; ++i) {
      const int16_t next = Press(SCAN_RIGHT);
      steps.push_back(next - x);
      x = next;
    }
    return steps;
  }
};

class MousePointerTest : public PointerTest {
 protected:
  MousePointerTest() : PointerTest(true) {}
};

TEST_F(KeyboardPointerTest, ShowAndHideAreAFlagNotACount) {
  PointerCall(POINTER_HIDE);
  // Filled while the pointer is hidden, so the picture holds no image, and in colour 6, so that a
  // hide which merely blackened the area would be noticed.
  FillBox(0, 0, 100, 100, 6);
  const std::vector<uint8_t> bare = Pixels();

  PointerCall(POINTER_MOVE, 50, 50);  // moves and shows
  const std::vector<uint8_t> shown = Pixels();
  ASSERT_NE(shown, bare);
  EXPECT_TRUE(PointerShown());

  // An unchanged generation shows that nothing was drawn at all, which comparing pixels could not
  // tell from drawing the same image again.
  const uint64_t before = SurfaceGeneration();
  PointerCall(POINTER_SHOW);
  EXPECT_EQ(SurfaceGeneration(), before) << "a second show draws nothing";

  PointerCall(POINTER_HIDE);
  EXPECT_FALSE(PointerShown());
  EXPECT_EQ(Pixels(), bare) << "one hide removes the image after two shows";

  const uint64_t hidden = SurfaceGeneration();
  PointerCall(POINTER_HIDE);
  EXPECT_EQ(SurfaceGeneration(), hidden) << "a hide when hidden changes nothing";
}

TEST_F(KeyboardPointerTest, ImageDrawsEachCodeAndLeavesTheLastColumn) {
  // Five wide, two high: columns 1-4 are drawn, with the codes 0, 1, 2, 3
  // of the code byte 1Bh; column 5 (code 0) is not.
  std::string bytes = ShapeBytes(5, 2, 0, 0, 0x00);
  // Each row takes 8 bytes after the 8-byte header, so the two rows begin at bytes 8 and 16. 1Bh
  // is 00 01 10 11 in binary, one code for each pair of bits from the top.
  for (int row = 0; row < 2; ++row) bytes[8 + row * 8] = 0x1B;
  WriteFile("Codes.Cur", bytes);
  LoadPointerShape("Codes");
  PointerCall(POINTER_HIDE);
  FillBox(200, 100, 210, 100, 6);  // the first row lies on colour 6, the second on 0
  PointerCall(POINTER_MOVE, 200, 100);

  // Code 0 gives colour 14 and code 1 colour 15 on either background. Code 2 leaves the background
  // as it is, and code 3 turns 6 into 15 but leaves 0. Column 5 would be 14 if drawn, yet x 204
  // keeps its background, and row 102 lies below the two rows.
  const struct {
    int16_t y;
    const char* expected;  // colours at x 200 .. 205
  } rows[] = {{100, "ef6f66"}, {101, "ef0000"}, {102, "000000"}};
  for (const auto& row : rows) {
    std::string actual;
    // The colour indexes the string of hex digits, so a row of pixels can be compared as text;
    // this needs colours below 16.
    for (int16_t x = 200; x <= 205; ++x) actual += "0123456789abcdef"[ReadPixel(x, row.y)];
    EXPECT_EQ(actual, row.expected) << "row " << row.y;
  }
}

TEST_F(KeyboardPointerTest, AStepStopsAtTheLimitAndAFurtherKeyRedrawsNothing) {
  PointerCall(POINTER_X_RANGE, 0, 600);
  PointerCall(POINTER_MOVE, 590, 100);
  // 590 + 1 + 1 + 2 + 2 + 2 = 598, which leaves less than the next step of 3 before the limit.
  EXPECT_EQ(RunOfSteps(5), (std::vector<int>{1, 1, 2, 2, 2}));
  EXPECT_EQ(Position().x, 598);

  EXPECT_EQ(Press(SCAN_RIGHT), 600) << "a step of 3 from 598 ends on XMAX";
  const uint64_t before = SurfaceGeneration();
  EXPECT_EQ(Press(SCAN_RIGHT), 600);
  EXPECT_EQ(SurfaceGeneration(), before) << "a key that moves nothing redraws nothing";
}

// The step depends on how many keys the run has had: two steps of 1, three of 2, three of 3, then
// 4. The other tests of runs rely on this sequence.
TEST_F(KeyboardPointerTest, ArrowKeysAccelerateOverARun) {
  PointerCall(POINTER_MOVE, 100, 100);
  EXPECT_EQ(RunOfSteps(9), (std::vector<int>{1, 1, 2, 2, 2, 3, 3, 3, 4}));
}

TEST_F(KeyboardPointerTest, AccelerationIsTheSameAcrossMidnight) {
  const struct {
    double start;
    const char* when;
  } cases[] = {
      {86399.6, "a run whose start rounds up to midnight"},
      {86399.9995, "a run that crosses midnight"},
      {43200.0, "noon"},
  };
  // 86399.9995 is half a millisecond before the day ends, so a single step of this size carries
  // the clock past midnight within the run.
  machine.timeStep = 0.001;
  for (const auto& c : cases) {
    PointerCall(POINTER_MOVE, 100, 100);
    // Two seconds is longer than the half second that ends a run, so each case begins again with a
    // step of 1 and does not carry on the acceleration of the case before.
    machine.now = c.start - 2.0;
    Position();  // a pause ends the run before
    machine.now = c.start;
    EXPECT_EQ(RunOfSteps(7), (std::vector<int>{1, 1, 2, 2, 2, 3, 3})) << c.when;
  }
}

TEST_F(KeyboardPointerTest, APauseOfHalfASecondStartsANewRunAtAnyHour) {
  struct Case {
    double start;  // of the first run
    double after;  // the clock at the poll that notices the pause
    const char* when;
  };
  const Case cases[] = {
      {43200.0, 43200.6, "at noon"},
      {86399.2, 0.3, "across midnight, 1.1 s later on the next day"},
  };
  for (const Case& c : cases) {
    machine.now = c.start;
    PointerCall(POINTER_MOVE, 100, 100);
    // Six keys bring the step up to 3, so the 1, 1, 2 expected after the pause can only come from
    // a new run.
    RunOfSteps(6);
    // Across midnight the clock goes back from 86399.2 to 0.3. A plain subtraction would give
    // about -86399 and miss the pause.
    machine.now = c.after;
    Position();  // a poll with no key notices the pause
    EXPECT_EQ(RunOfSteps(3), (std::vector<int>{1, 1, 2})) << c.when;
  }
}

// Three keys are used up in three polls, but "a" never reaches the caller. Button 1 is reported
// one poll later than the key that caused it, together with "b".
TEST_F(KeyboardPointerTest, EnterIsOnePressReportedByTheNextPollAndSwallowsAKey) {
  for (const char* key : {"\r", "a", "b"}) machine.Key(key);
  std::string key;
  const PointerState first = PointerStatus(&key);
  EXPECT_EQ(first.buttons, 0) << "the poll that reads Enter still reports the old buttons";
  EXPECT_EQ(key, "");
  const PointerState second = PointerStatus(&key);
  EXPECT_EQ(second.buttons, 1);
  EXPECT_EQ(key, "b") << "the key after Enter is lost";
  const PointerState third = PointerStatus(&key);
  EXPECT_EQ(third.buttons, 0) << "a press lasts one report";
  EXPECT_EQ(key, "");
}

// Button 2 follows the same one-poll delay as Enter, but here the next key, "a", arrives along
// with the press.
TEST_F(KeyboardPointerTest, EscIsOneRightPressAndLosesNoKey) {
  for (const char* key : {"\x1b", "a"}) machine.Key(key);
  std::string key;
  EXPECT_EQ(PointerStatus(&key).buttons, 0);
  EXPECT_EQ(key, "");
  EXPECT_EQ(PointerStatus(&key).buttons, 2);
  EXPECT_EQ(key, "a");
  EXPECT_EQ(PointerStatus(&key).buttons, 0);
}

// Each poll takes one key. An extended key gives the caller an empty string even when it moves
// nothing, as F1 does, so an empty key does not mean that the queue was empty.
TEST_F(KeyboardPointerTest, ArrowsAreConsumedAndOrdinaryKeysPassThrough) {
  machine.Key(ExtendedKey(SCAN_DOWN));
  machine.Key(ExtendedKey(59));  // F1: no move
  machine.Key("x");
  std::string key;
  PointerStatus(&key);
  EXPECT_EQ(key, "");
  PointerStatus(&key);
  EXPECT_EQ(key, "");
  PointerStatus(&key);
  EXPECT_EQ(key, "x");
}

// The upper limits are the last pixel less the shape's size: 639 - 16 = 623 and 479 - 16 = 463.
// Negative coordinates are held at 0.
TEST_F(KeyboardPointerTest, MoveIsHeldWithinTheRanges) {
  PointerCall(POINTER_MOVE, 639, 479);
  PointerState at = Position();
  EXPECT_EQ(at.x, 623);
  EXPECT_EQ(at.y, 463);
  PointerCall(POINTER_MOVE, -5, -5);
  at = Position();
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, 0);
}

// The range 500 to 100 acts as 100 to 500, so 50 is raised to 100 and 700 lowered to 500.
TEST_F(KeyboardPointerTest, ARangeGivenBackwardsIsTakenWithItsEndsSwapped) {
  PointerCall(POINTER_X_RANGE, 500, 100);
  PointerCall(POINTER_MOVE, 50, 10);
  EXPECT_EQ(Position().x, 100);
  PointerCall(POINTER_MOVE, 700, 10);
  EXPECT_EQ(Position().x, 500);
}

TEST_F(KeyboardPointerTest, ANarrowerRangeMovesThePointerInsideIt) {
  PointerCall(POINTER_MOVE, 300, 300);
  // Hidden first, so that a pointer shown at the end must have been shown by the range call.
  PointerCall(POINTER_HIDE);
  PointerCall(POINTER_Y_RANGE, 10, 200);
  const PointerState at = Position();
  EXPECT_EQ(at.x, 300);
  EXPECT_EQ(at.y, 200);
  EXPECT_TRUE(PointerShown()) << "the range moves it by POINTER_MOVE, which shows it";
}

TEST_F(KeyboardPointerTest, MotionReportsTheDistanceMovedSinceTheLastReport) {
  PointerCall(POINTER_MOVE, 100, 100);
  // Turning to another direction does not end the run: the left and down keys are its fourth and
  // fifth and so move 2 each. The net distance is 1 + 1 + 2 - 2 = 2 across and 2 down.
  for (uint8_t scan : {SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, SCAN_LEFT, SCAN_DOWN}) Press(scan);
  // PointerCall writes its answers back into its arguments, so they have to be variables here.
  int16_t op = POINTER_MOTION, b = 0, c = 0, d = 0;
  PointerCall(op, b, c, d);
  EXPECT_EQ(c, 2);  // steps of 1, 1 and 2 to the right, 2 to the left
  EXPECT_EQ(d, 2);
  // Reading the motion clears it, so a second call with no key between them reports nothing.
  PointerCall(op, b, c, d);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(d, 0);
}

// The arrow still moves the position from 100 to 101, but the surface is not touched while there
// is no image to move.
TEST_F(KeyboardPointerTest, WhileHiddenOnlyThePositionChanges) {
  PointerCall(POINTER_MOVE, 100, 100);
  PointerCall(POINTER_HIDE);
  const uint64_t before = SurfaceGeneration();
  EXPECT_EQ(Press(SCAN_RIGHT), 101);
  EXPECT_EQ(SurfaceGeneration(), before);
}

// The arguments hold distinct values, so that an answer written into any of them, or two of them
// exchanged, would be noticed.
TEST_F(KeyboardPointerTest, UnknownOperationsDoNothing) {
  int16_t op = 5, b = 1, c = 2, d = 3;
  const uint64_t before = SurfaceGeneration();
  EXPECT_EQ(PointerCall(op, b, c, d), "");
  EXPECT_EQ(op, 5);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(d, 3);
  EXPECT_EQ(SurfaceGeneration(), before);
}

TEST_F(MousePointerTest, AStatusPollBringsTheImageToTheDriversPosition) {
  // A frame gives the buttons, then x and y.
  machine.Frames({{1, 300, 200}});
  const PointerState at = PointerStatus();
  EXPECT_EQ(at.buttons, 1);
  EXPECT_EQ(at.x, 300);
  EXPECT_EQ(at.y, 200);
  // The shape has no offset and is all code 1, so its first pixel lies exactly on the position and
  // has colour 15. The old image began at (1, 1).
  EXPECT_EQ(ReadPixel(300, 200), 15) << "the image is at the new position";
  EXPECT_EQ(ReadPixel(1, 1), 0) << "and gone from the old one";
}

TEST_F(MousePointerTest, TheImageStaysWhileHiddenAndFollowsAfterTheNextShow) {
  machine.Frames({{0, 300, 200}});
  PointerStatus();
  PointerCall(POINTER_HIDE);
  machine.Frames({{0, 400, 300}});
  EXPECT_EQ(PointerStatus().x, 400) << "the poll reports where the mouse is";
  // Show draws at the image's own last place, not at the mouse's. The two differ here because the
  // poll made while hidden reported 400 without moving the image.
  PointerCall(POINTER_SHOW);
  EXPECT_EQ(ReadPixel(300, 200), 15) << "the image shows where it was";
  EXPECT_EQ(ReadPixel(400, 300), 0);
  PointerStatus();
  EXPECT_EQ(ReadPixel(300, 200), 0);
  EXPECT_EQ(ReadPixel(400, 300), 15) << "and follows at the next poll";
}

// Counts the driver's status calls.
class CountingMachine : public TestMachine {
 public:
  // Only the status function is counted, and each call still goes on to the real test driver, so
  // the poll gets a normal answer.
  void MouseInterrupt(MouseRegisters& registers) override {
    if (registers.ax == POINTER_STATUS) ++statusCalls;
    TestMachine::MouseInterrupt(registers);
  }
  int statusCalls = 0;
};

TEST_F(MousePointerTest, AStatusPollReadsTheDriverOnce) {
  CountingMachine counting;
  InstallMachine(&counting);
  PointerStatus();
  // The usual machine goes back in before the counting one is destroyed at the end of the test,
  // since the toolkit was given a pointer to it.
  InstallMachine(&machine);
  EXPECT_EQ(counting.statusCalls, 1) << "the position just read serves the image too";
}

TEST_F(MousePointerTest, AStatusPollReturnsTheKeyEvenWhenExtended) {
  machine.Key(ExtendedKey(72));
  std::string key;
  PointerStatus(&key);
  // An extended key is a zero byte followed by its scan code, and 72 is "H". The length is passed
  // because a plain literal would end at the zero byte.
  EXPECT_EQ(key, std::string("\0H", 2));
}

// The driver itself is asked where it is, which shows that the limits of the loaded shape were
// passed on to it and not merely applied to what a poll reports.
TEST_F(MousePointerTest, TheShapeSetsTheDriversLimits) {
  PointerCall(POINTER_MOVE, 639, 479);
  EXPECT_EQ(machine.driver.X(), 623);
  EXPECT_EQ(machine.driver.Y(), 463);
}

// A rectangle includes both its ends: 90 with a width of 10 reaches 100 and so touches the corner
// there. The one from 104 to 112 lies wholly under the image but holds none of the four corners,
// so the pointer stays.
TEST_F(MousePointerTest, HideCursorIfOverTestsOnlyTheCornersOfTheImageBox) {
  // The box of the 16 x 16 shape at (100, 100) runs to (116, 116).
  const struct {
    int16_t x, y, w, h;
    bool hides;
    const char* what;
  } cases[] = {
      {90, 90, 10, 10, true, "top-left corner on the rectangle's edge"},
      {116, 80, 10, 20, true, "top-right corner"},
      {116, 116, 0, 0, true, "bottom-right corner, a one-pixel rectangle"},
      {80, 116, 20, 0, true, "bottom-left corner"},
      {104, 104, 8, 8, false, "inside the box, touching no corner"},
      {117, 100, 10, 10, false, "just right of the box"},
      {0, 0, 99, 99, false, "just above and left"},
  };
  machine.Frames({{0, 100, 100}});
  for (const auto& c : cases) {
    // A hide from the case before would otherwise last into this one and make it look as if its
    // own rectangle had hidden the pointer.
    PointerCall(POINTER_SHOW);
    PointerStatus();
    HideCursorIfOver(c.x, c.y, c.w, c.h);
    EXPECT_EQ(!PointerShown(), c.hides) << c.what;
  }
}

TEST_F(KeyboardPointerTest, HideCursorIfOverNeverShows) {
  PointerCall(POINTER_HIDE);
  // The pointer starts at (1, 1), so this rectangle covers a corner of its box while the next is
  // far from it; neither brings back a hidden pointer.
  HideCursorIfOver(0, 0, 5, 5);
  HideCursorIfOver(300, 300, 5, 5);
  EXPECT_FALSE(PointerShown());
}

// No test has moved the pointer yet, so this is the place where the toolkit and the loading of the
// shape leave it.
TEST_F(KeyboardPointerTest, ASixteenSquareShapeStartsAtOneOne) {
  const PointerState at = Position();
  EXPECT_EQ(at.x, 1);
  EXPECT_EQ(at.y, 1);
  EXPECT_TRUE(PointerShown());
}

TEST(PointerShapeTest, CodeByte1BhGivesTheFourCodesInOrder) {
  std::string bytes = ShapeBytes(16, 16, 0, 0, 0x00);
  bytes[8] = 0x1B;
  PointerShape shape;
  std::string fault;
  ASSERT_TRUE(DecodePointerShape(bytes, shape, fault)) << fault;
  for (int column = 0; column < 4; ++column) {
    // Codes are unpacked from the top bits down, one column for each pair: 00, 01, 10, 11. Column
    // 5 comes from the next byte, which is 0.
    EXPECT_EQ(shape.codes[0][column], column) << "column " << column + 1;
  }
  EXPECT_EQ(shape.codes[0][4], 0);
}

// Only the arrow's measures are encoded, with codes that are all 1, because the limits concern the
// size and the offsets.
TEST(PointerShapeTest, TheBuiltInArrowKeepsTheLimits) {
  const PointerShape& arrow = BuiltInPointerShape();
  std::string bytes = ShapeBytes(arrow.width, arrow.height, arrow.offsetX, arrow.offsetY);
  PointerShape decoded;
  std::string fault;
  EXPECT_TRUE(DecodePointerShape(bytes, decoded, fault)) << fault;
}

// Width and height are limited together: 33 wide passes at 30 high but not at 31, while 34 wide
// fails even at 1. With the offsets added, the width passes at 16 + 311 = 327 and fails at 328,
// and the height passes at 16 + 231 = 247 and fails at 248.
TEST(PointerShapeTest, ShapesOutsideTheLimitsAreRefused) {
  const struct {
    int16_t width, height, offsetX, offsetY;
    bool accepted;
  } cases[] = {
      {16, 16, 0, 0, true},     {31, 31, 0, 0, true},   {32, 32, 0, 0, false},
      {33, 30, 0, 0, true},     {33, 31, 0, 0, false},  {34, 1, 0, 0, false},
      {1, 1, 0, 0, true},       {0, 16, 0, 0, false},   {16, 0, 0, 0, false},
      {16, 33, 0, 0, false},    {-3, 16, 0, 0, false},  {16, 16, -1, 0, false},
      {16, 16, 0, -1, false},   {16, 16, 311, 0, true}, {16, 16, 312, 0, false},
      {16, 16, 0, 231, true},   {16, 16, 0, 232, false},
  };
  for (const auto& c : cases) {
    PointerShape shape;
    std::string fault;
    const bool accepted =
        DecodePointerShape(ShapeBytes(c.width, c.height, c.offsetX, c.offsetY), shape, fault);
    EXPECT_EQ(accepted, c.accepted) << c.width << " x " << c.height << " at " << c.offsetX << ", "
                                    << c.offsetY << ": " << fault;
  }
  PointerShape shape;
  std::string fault;
  // One byte short of a full file, with a header that would be accepted otherwise.
  EXPECT_FALSE(DecodePointerShape(ShapeBytes(16, 16, 0, 0).substr(0, 263), shape, fault));
  EXPECT_EQ(fault, "shorter than 264 bytes");
}

TEST_F(KeyboardPointerTest, ANameWithoutADotGetsCurAppended) {
  WriteFile("Wide.Cur", ShapeBytes(20, 16, 0, 0));
  // A decoy of another width: had the name been tried as it stands before .Cur was added, "Wide"
  // would load 24 and not 20.
  WriteFile("Wide", ShapeBytes(24, 16, 0, 0));
  WriteFile("wide.shape", ShapeBytes(28, 16, 0, 0));
  const struct {
    const char* name;
    int16_t width;
  } cases[] = {{"Wide", 20}, {"wide.shape", 28}, {"Wide.Cur", 20}};
  for (const auto& c : cases) {
    LoadPointerShape(c.name);
    EXPECT_EQ(CurrentPointerShape().width, c.width) << c.name;
  }
}

// Uses the toolkit without the square shape, so the built-in arrow is the one in use before each
// load. Every message must name both the file and the reason.
TEST(PointerShapeFileTest, AFaultyFileKeepsTheArrowAndSaysWhy) {
  TemporaryWorkingDirectory directory;
  ToolkitFixture toolkit(false);
  const struct {
    const char* name;
    std::string bytes;
    const char* fault;
  } cases[] = {
      {"Short.Cur", ShapeBytes(16, 16, 0, 0).substr(0, 200), "shorter than 264 bytes"},
      {"Empty.Cur", "", "shorter than 264 bytes"},
      {"Long.Cur", ShapeBytes(16, 16, 0, 0) + "x", "too large: more than 264 bytes"},
      {"Flat.Cur", ShapeBytes(16, 0, 0, 0), "height 0"},
      {"Big.Cur", ShapeBytes(32, 32, 0, 0), "save buffer"},
      {"Left.Cur", ShapeBytes(16, 16, -4, 0), "negative offset"},
      {"Far.Cur", ShapeBytes(16, 16, 0, 400), "off the screen"},
  };
  for (const auto& c : cases) {
    WriteFile(c.name, c.bytes);
    ::testing::internal::CaptureStderr();
    LoadPointerShape(c.name);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(c.name), std::string::npos) << message;
    EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    // A refused file must leave no part of itself behind, so the measures and all the codes are
    // compared with the arrow's.
    EXPECT_TRUE(SameShape(CurrentPointerShape(), BuiltInPointerShape())) << c.name;
    EXPECT_TRUE(PointerShown()) << c.name;
  }

  ::testing::internal::CaptureStderr();
  LoadPointerShape("Missing");
  const std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("Missing.Cur: not found"), std::string::npos) << message;
  EXPECT_TRUE(PointerShown());
  const PointerShape& arrow = BuiltInPointerShape();
  // Moving to the far corner of the screen makes the limits visible, as the position is held at
  // the upper end of both ranges.
  PointerCall(POINTER_MOVE, 639, 479);
  const PointerState at = PointerStatus();
  EXPECT_EQ(at.x, 639 - arrow.width - arrow.offsetX) << "the ranges come from the arrow";
  EXPECT_EQ(at.y, 479 - arrow.height - arrow.offsetY);
}

TEST(PointerShapeFileTest, RandomFilesLoadWithoutFault) {
  TemporaryWorkingDirectory directory;
  ToolkitFixture toolkit(false);
  // A fixed seed gives the same files on every run, so a failing round can be repeated.
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> byte(0, 255);
  // Lengths run from empty to well over the 264 bytes of a proper file, so both short and long
  // files occur.
  std::uniform_int_distribution<int> length(0, 700);
  std::uniform_int_distribution<int> small(-2, 40);
  ::testing::internal::CaptureStderr();
  for (int round = 0; round < 300; ++round) {
    std::string bytes(static_cast<std::size_t>(length(random)), '\0');
    for (char& b : bytes) b = static_cast<char>(byte(random));
    // Half the files get plausible sizes, so that some are accepted.
    if (round % 2 == 0 && bytes.size() >= 8) {
      for (int field = 0; field < 4; ++field) {
        // The value goes into the low byte and the high byte is 0, so a drawn -1 is read as 255,
        // not as a negative number.
        bytes[field * 2] = static_cast<char>(small(random));
        bytes[field * 2 + 1] = 0;
      }
    }
    WriteFile("Random.Cur", bytes);
    LoadPointerShape("Random");
    PointerShape shape;
    std::string fault;
    if (DecodePointerShape(bytes, shape, fault)) {
      // The block saved beneath the image is one pixel wider and higher than the shape. An
      // accepted shape whose block exceeded the buffer would be written past its end.
      EXPECT_LE(ImageBlockSize(shape.width + 1, shape.height + 1),
                static_cast<std::size_t>(POINTER_SAVE_BUFFER_SIZE));
    }
    // The products reach 765 and 510, beyond the screen on both axes, so the limits are tried with
    // each shape as well.
    PointerCall(POINTER_MOVE, static_cast<int16_t>(byte(random) * 3),
                static_cast<int16_t>(byte(random) * 2));
    toolkit.machine.Key(ExtendedKey(SCAN_RIGHT));
    PointerStatus();
    // Hiding puts back what lay beneath before the next shape is loaded. One badly restored image
    // would leave pixels for the count after the loop.
    PointerCall(POINTER_HIDE);
  }
  ::testing::internal::GetCapturedStderr();
  const std::vector<uint8_t> screen = Pixels();
  EXPECT_EQ(std::count(screen.begin(), screen.end(), 0), SCREEN_WIDTH * SCREEN_HEIGHT)
      << "every image was taken away again";
}

// A difference near a whole day is brought back by a day: 0.3 - 86399.8 becomes 0.5, and the
// reverse becomes -0.5. A long wait of 50000 seconds is more than half a day and still stays as it
// is.
TEST(SecondsSinceTest, TheDayWrapsAroundMidnight) {
  const struct {
    double start, now, elapsed;
  } cases[] = {
      {100.0, 100.5, 0.5},
      {86399.8, 0.3, 0.5},
      {0.3, 86399.8, -0.5},
      {86400.0, 86399.7, -0.3},  // a start rounded up to midnight
      {86400.0, 0.2, 0.2},
      {0.0, 50000.0, 50000.0},  // a start long ago
  };
  for (const auto& c : cases) {
    // Compared with a tolerance, because differences such as 86400.0 - 86399.7 are not exact in
    // binary.
    EXPECT_NEAR(SecondsBetween(c.start, c.now), c.elapsed, 1e-9)
        << "from " << c.start << " to " << c.now;
  }
}

// A new range re-places a pointer outside it at the nearer end, on either
// side, for either axis, and leaves one on an end or inside where it is;
// with a mouse the driver holds the pointer the same way.
void ExpectRangesReplaceThePointer(const char* pointer) {
  const struct {
    int16_t range;      // POINTER_X_RANGE or POINTER_Y_RANGE
    int16_t from, to;   // the range's ends as given
    int16_t x, y;       // where the pointer was
    int16_t endX, endY;  // where the range leaves it
  } cases[] = {
      {POINTER_X_RANGE, 100, 500, 50, 70, 100, 70},   {POINTER_X_RANGE, 100, 500, 600, 70, 500, 70},
      {POINTER_X_RANGE, 100, 500, 100, 70, 100, 70},  {POINTER_X_RANGE, 100, 500, 500, 70, 500, 70},
      {POINTER_X_RANGE, 100, 500, 99, 70, 100, 70},   {POINTER_X_RANGE, 100, 500, 501, 70, 500, 70},
      {POINTER_X_RANGE, 500, 100, 50, 70, 100, 70},   {POINTER_X_RANGE, 500, 100, 600, 70, 500, 70},
      {POINTER_Y_RANGE, 10, 200, 300, 5, 300, 10},    {POINTER_Y_RANGE, 10, 200, 300, 300, 300, 200},
      {POINTER_Y_RANGE, 10, 200, 300, 10, 300, 10},   {POINTER_Y_RANGE, 10, 200, 300, 200, 300, 200},
      {POINTER_Y_RANGE, 200, 10, 300, 9, 300, 10},    {POINTER_Y_RANGE, 200, 10, 300, 201, 300, 200},
  };
  for (const auto& c : cases) {
    PointerCall(POINTER_X_RANGE, 0, SCREEN_WIDTH - 1);
    PointerCall(POINTER_Y_RANGE, 0, SCREEN_HEIGHT - 1);
    PointerCall(POINTER_MOVE, c.x, c.y);
    PointerCall(c.range, c.from, c.to);
    const PointerState at = PointerStatus();
    EXPECT_EQ(std::to_string(at.x) + ", " + std::to_string(at.y), std::to_string(c.endX) + ", " + std::to_string(c.endY))
        << pointer << " pointer at " << c.x << ", " << c.y << " given the " << (c.range == POINTER_X_RANGE ? "x" : "y")
        << " range " << c.from << " to " << c.to;
  }
}

TEST_F(KeyboardPointerTest, ARangeReplacesAPointerOutsideItAtTheNearerEnd) {
  ExpectRangesReplaceThePointer("the keyboard");
}

TEST_F(MousePointerTest, ARangeReplacesAPointerOutsideItAtTheNearerEnd) { ExpectRangesReplaceThePointer("the mouse"); }

// The tick byte of any time, as the BIOS count would have it: the count
// starts again at midnight, and a time that is no number is taken as
// midnight rather than converted.
TEST(TickByteTest, AnyTimeIsTakenWithinItsDay) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    double time;
    double sameAs;
  } cases[] = {
      {"a second before midnight", -1.0, SECONDS_PER_DAY - 1.0},
      {"a tick before midnight", -0.01, SECONDS_PER_DAY - 0.01},
      {"midnight itself", SECONDS_PER_DAY, 0.0},
      {"three days on", 3 * SECONDS_PER_DAY + 5.5, 5.5},
      {"long ago", -2 * SECONDS_PER_DAY + 7.25, 7.25},
      {"not a number", nan, 0.0},
      {"an infinity", infinity, 0.0},
      {"minus an infinity", -infinity, 0.0},
      {"the largest double", std::numeric_limits<double>::max(),
       std::fmod(std::numeric_limits<double>::max(), SECONDS_PER_DAY)},
      {"the most negative double", std::numeric_limits<double>::lowest(),
       SECONDS_PER_DAY + std::fmod(std::numeric_limits<double>::lowest(), SECONDS_PER_DAY)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TickByteAt(c.time), TickByteAt(c.sameAs)) << c.what;
  }
  EXPECT_EQ(TickByteAt(1.0), 18) << "a second is 18.2 ticks";
}

}  // namespace
}  // namespace sixteen
