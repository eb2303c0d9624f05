// Tests of click dispatch: the bevels, the hand-over to the kinds' press
// operations, and the press tracking of push buttons, check boxes and option
// buttons with a mouse and with the keyboard pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sixteen/controls.h"
#include "core/directory_rows.h"
#include "sixteen/toolkit.h"
#include "core/kind_author.h"
#include "platform/surface_access.h"
#include "scrollbar/scrollbar_kind.h"
#include "toolkit/kinds.h"
#include "support/widget_files.h"
#include "textbox/textbox_kind.h"

namespace sixteen {
namespace {

using testing::CLEAR_MARKER;
using testing::FirstDifference;
using testing::LooksDuring;
using testing::MouseFrame;
using testing::Screen;
using testing::SET_MARKER;
using testing::TestMachine;
using testing::WidgetFixture;
using Looks = std::vector<std::string>;

// An unexpected colour is told by its number, so that a failed comparison shows what was really on
// the screen.
std::string ColourName(uint8_t colour) { return "colour " + std::to_string(colour); }

// "raised" or "sunken", read from the top-left bevel pixel.
std::string BevelLook(const Rect& r) {
  // The bevel starts one pixel inside the rectangle; the outermost line is the place of the
  // outline.
  const uint8_t colour = ReadPixel(r.x + 1, r.y + 1);
  return colour == 5 ? "raised" : colour == 1 ? "sunken" : ColourName(colour);
}

// The bevel and what the marker place shows: "clear", "set" or "highlight".
std::string MarkedLook(const Rect& r) {
  // This is the top-left corner of the highlight's outer square, one pixel right of the marker's
  // left edge. For a widget at (300, 100) of height 20 it is (276, 101). Dividing by 2.0 keeps the
  // half of an odd height for NearestInt to round.
  const uint8_t colour = ReadPixel(r.x - 24, NearestInt(r.y + r.height / 2.0 - 9));
  const std::string marker = colour == 14             ? "highlight"
                             : colour == SET_MARKER   ? "set"
                             : colour == CLEAR_MARKER ? "clear"
                                                      : ColourName(colour);
  return BevelLook(r) + " " + marker;
}

std::string Joined(const Looks& looks) {
  std::string text;
  for (const std::string& look : looks) text += (text.empty() ? "" : ", ") + look;
  return text;
}

Rect PushButton(int16_t x, int16_t y, int16_t w, int16_t h, WidgetId id) {
  // The rectangle is made from the size the call returns, so that it is the one the widget really
  // has.
  const Size size = CreatePushButton(x, y, w, h, "Press", id);
  return {x, y, size.width, size.height};
}

Rect CheckBox(int16_t x, int16_t y, int16_t h, int16_t state, WidgetId id) {
  // The width is passed as 0 and the real one is known only from the returned size.
  const Size size = CreateCheckBox(x, y, 0, h, "Check", state, id);
  return {x, y, size.width, size.height};
}

Rect OptionButton(int16_t x, int16_t y, std::string_view caption, int16_t group,
                  WidgetId initial, WidgetId id) {
  // The option starts selected when initial is its own id, and clear when it is 0.
  const Size size = CreateOptionButton(x, y, 0, 0, caption, group, initial, id);
  return {x, y, size.width, size.height};
}

// Halves are cut off: {100, 100, 100, 20} gives (150, 110). The sums are computed as int, and
// braces do not accept an int for an int16_t without the casts.
MouseFrame Centre(const Rect& r, int16_t buttons) {
  return {buttons, static_cast<int16_t>(r.x + r.width / 2),
          static_cast<int16_t>(r.y + r.height / 2)};
}

// A point off the widgets that are pressed in these tests. The first number holds the buttons: 1
// is the left, 2 the right, 0 none.
constexpr MouseFrame OFF_HELD{1, 300, 300};
constexpr MouseFrame OFF_UP{0, 300, 300};

class DispatchTest : public ::testing::Test {
 protected:
  // A press and release in the middle of the widget, as the event loop
  // passes it on.
  int16_t Click(const Rect& r) {
    // The frames have to be queued before the dispatch, which does not return until the press it
    // tracks has been released.
    machine.Frames({Centre(r, 1), Centre(r, 0)});
    const MouseFrame at = Centre(r, 0);
    // Going through the hit test gives the id an event loop would see, so a covered or disabled
    // widget would not be pressed under its plain id.
    return DispatchClick(HitTest(at.x, at.y));
  }

  WidgetFixture toolkit;
  TestMachine& machine = toolkit.machine;
};

TEST_F(DispatchTest, BevelsEndTheirCornersInTheColoursOfTheRightAndBottomLines) {
  RaisedBevel(10, 10, 20, 10);
  SunkenBevel(10, 50, 20, 10);
  struct Case {
    int16_t dx, dy;
    uint8_t raised, sunken;
  };
  // Offsets count from each bevel's own corner. With 20 by 10 pixels the outer lines on the right
  // and at the bottom lie at +19 and +9, the inner ones at +18 and +8. Raised and sunken swap the
  // colours 5 and 1; a 0 is the bare screen, the same for both.
  const Case cases[] = {
      {1, 1, 5, 1},    // outer top-left
      {19, 1, 1, 5},   // outer top-right: the right line is drawn last
      {1, 9, 1, 5},    // outer bottom-left: the bottom line is drawn last
      {19, 8, 1, 5},   // right line, lowest pixel
      {18, 9, 1, 5},   // bottom line, rightmost pixel
      {19, 9, 0, 0},   // the outer bottom-right corner stays untouched
      {2, 2, 5, 1},    // inner top-left
      {17, 2, 5, 1},   // inner top line, rightmost pixel
      {18, 2, 1, 5},   // inner right line, top pixel
      {2, 7, 5, 1},    // inner left line, lowest pixel
      {2, 8, 1, 5},    // inner bottom line, leftmost pixel
      {0, 0, 0, 0},    // the outline's place is not drawn
      {10, 5, 0, 0},   // nor the face inside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadPixel(10 + c.dx, 10 + c.dy), c.raised) << "raised at +" << c.dx << ",+" << c.dy;
    EXPECT_EQ(ReadPixel(10 + c.dx, 50 + c.dy), c.sunken) << "sunken at +" << c.dx << ",+" << c.dy;
  }
}

TEST_F(DispatchTest, IdsOfNothingDisabledOrWithoutPressesReturnZeroAndDrawNothing) {
  PushButton(100, 100, 60, 20, 5);
  PushButton(100, 150, 60, 20, 8);
  DisableWidget(8);
  CreateLabel(100, 200, 60, 20, "Label", 6);
  // In turn: nothing hit, a negative id, the marked id of a widget that is enabled, the marked id
  // the hit test gives for the disabled button 8, a label, and an id without a row.
  const WidgetId ids[] = {0, -3, 5 | DISABLED_ID_BIT, HitTest(110, 160), 6, 99};
  for (WidgetId id : ids) {
    const std::vector<uint8_t> before = Screen();
    // Held for a second over the enabled button: a tracked press would wait for the release.
    machine.Frames({{1, 110, 110, 1000}, {0, 110, 110}});
    const double start = machine.Elapsed();
    EXPECT_EQ(DispatchClick(id), 0) << "id " << id;
    // Half a second lies well below the 1000 ms for which the button is held, so it tells a
    // tracked press from one that returned at once.
    EXPECT_LT(machine.Elapsed() - start, 0.5) << "id " << id << " was tracked";
    EXPECT_EQ(FirstDifference(before, Screen()), "") << "id " << id;
  }
}

// A push button whose press answers what the test asks and records the
// row it was handed.
int16_t pressedRow = 0;
// The recording press has the plain signature of a kind's operation and takes nothing but the row,
// so the test passes its answer in and reads the row back through these two variables.
int16_t pressAnswer = 0;
int16_t RecordPress(int16_t row) {
  pressedRow = row;
  return pressAnswer;
}
// All operations but the press stay the push button's own, so registering works as usual. The
// object lives at namespace scope because the kind table keeps only a pointer to it.
const KindOperations RECORDING_PUSH_BUTTON = [] {
  KindOperations kind = *KINDS[static_cast<std::size_t>(WidgetKind::PushButton)].operations;
  kind.press = RecordPress;
  return kind;
}();

// The table is changed in a copy; KINDS keeps its own entry, and InstallKinds can put the
// toolkit's kinds back.
KindTable WithRecordingPushButton() {
  KindTable table = KINDS;
  table[static_cast<std::size_t>(WidgetKind::PushButton)].operations = &RECORDING_PUSH_BUTTON;
  return table;
}

TEST_F(DispatchTest, APressGoesToItsKindsPressWithTheRowAndGivesItsAnswer) {
  InstallKindTable(WithRecordingPushButton());
  RegisterWidget(40, WidgetKind::Label);
  RegisterWidget(41, WidgetKind::PushButton);
  // The second widget with id 41 makes row 3, while the first has row 2, so the row handed over
  // tells which of the two the dispatch chose.
  RegisterWidget(41, WidgetKind::PushButton);
  for (int16_t answer : {int16_t{0}, int16_t{1}}) {
    pressAnswer = answer;
    // Cleared before each press, so that a row left from the round before cannot pass for a new
    // call.
    pressedRow = 0;
    EXPECT_EQ(DispatchClick(41), answer);
    EXPECT_EQ(pressedRow, 3) << "the last row with the id";
  }
  // None of the three dispatches below may reach RecordPress, so the 0 has to last to the end.
  pressedRow = 0;
  EXPECT_EQ(DispatchClick(41 | DISABLED_ID_BIT), 0);
  EXPECT_EQ(DispatchClick(40), 0) << "a label has no press";
  EXPECT_EQ(DispatchClick(42), 0) << "no row has the id";
  EXPECT_EQ(pressedRow, 0);
  InstallKinds();
}

TEST_F(DispatchTest, ScrollBarAndTextBoxPressesCountAsActivatedWhateverTheyDid) {
  // A press that finds no bar under the pointer, and one on a box that has
  // the focus already, change nothing and still count.
  RegisterWidget(42, WidgetKind::ScrollBar);
  // The widgets are registered and not created, so the fields the presses look at are filled in by
  // hand. The bar lies at 300 to 400, away from the pointer at (10, 10).
  ScrollBarAt(1).rect = {300, 300, 100, 20};
  RegisterWidget(43, WidgetKind::TextBox);
  // Marks the box as holding the focus already, so the press has nothing to move.
  TextBoxAt(1).focusMark = 1;
  machine.Frames({{0, 10, 10}});
  EXPECT_EQ(DispatchClick(42), 1);
  EXPECT_EQ(DispatchClick(43), 1);
}

TEST_F(DispatchTest, AResetInstallsTheToolkitsOwnKinds) {
  InstallKindTable(WithRecordingPushButton());
  ResetToolkit();
  SetGraphicsMode();
  // The mode a reset leaves, fixed as a start-up fixes it.
  SetMousePresent(0);
  RegisterWidget(41, WidgetKind::PushButton);
  pressedRow = 0;
  EXPECT_EQ(DispatchClick(41), 1) << "tracked and released over the button";
  // An answer of 1 could also come from a pressAnswer left by an earlier test, so it is the
  // untouched row that shows RecordPress was not called.
  EXPECT_EQ(pressedRow, 0);
}

// One press: the mouse frames it meets, the looks it should go through, and what the dispatch
// answers. Looks that follow each other unchanged count once: moving off raises the button, and
// the release outside then adds nothing, which leaves three looks.
struct PressCase {
  const char* name;
  std::vector<MouseFrame> frames;
  Looks looks;
  int16_t result;
};

TEST_F(DispatchTest, PushButtonPressesShowTheBevelsAndActivateOnReleaseInside) {
  const Rect r{100, 100, 100, 20};
  const MouseFrame in = Centre(r, 1), up = Centre(r, 0);
  // The far corner (200, 120) still belongs to {100, 100, 100, 20}, while x 201 does not. The
  // bevel sinks only when a poll finds a button held over the widget, so a press already released
  // at the first poll never shows sunken, yet the place of the release still decides the answer.
  const PressCase cases[] = {
      {"release inside", {in, up}, {"raised", "sunken", "raised"}, 1},
      {"move off, release outside", {in, OFF_HELD, OFF_UP}, {"raised", "sunken", "raised"}, 0},
      {"move off and back", {in, OFF_HELD, in, up},
       {"raised", "sunken", "raised", "sunken", "raised"}, 1},
      {"release on the bottom-right corner", {in, {0, 200, 120}}, {"raised", "sunken", "raised"},
       1},
      {"release one pixel right of it", {in, {0, 201, 120}}, {"raised", "sunken", "raised"}, 0},
      {"released before the first poll, over it", {up}, {"raised"}, 1},
      {"released before the first poll, elsewhere", {OFF_UP}, {"raised"}, 0},
      // The press lasts while any button is held, the right one alone too.
      {"left up over it, right held off it, released there",
       {in, {2, 200, 120}, {2, 300, 300}, OFF_UP}, {"raised", "sunken", "raised"}, 0},
      {"right held alone off it, then released over it",
       {in, {2, 300, 300}, {2, 150, 110}, {0, 150, 110}},
       {"raised", "sunken", "raised", "sunken", "raised"}, 1},
  };
  WidgetId id = 10;
  for (const PressCase& c : cases) {
    // Each case puts a new button at the same place. It is dispatched by its id and not through a
    // hit test, which would find the first button made there.
    ++id;
    PushButton(r.x, r.y, r.width, r.height, id);
    machine.Frames(c.frames);
    // Neither 0 nor 1, so an answer that was never stored cannot pass.
    int16_t result = -1;
    const Looks looks = LooksDuring(machine, [&] { result = DispatchClick(id); },
                                    [&] { return BevelLook(r); });
    EXPECT_EQ(Joined(looks), Joined(c.looks)) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
  }
}

TEST_F(DispatchTest, CheckBoxTogglesOnlyOnReleaseInsideAndHighlightsOnlyWhileOver) {
  // The width of 60 only serves to pick the press point (330, 110); the box is created with width
  // 0 and gets its own.
  const Rect r{300, 100, 60, 20};
  const MouseFrame in = Centre(r, 1), up = Centre(r, 0);
  struct Case {
    PressCase press;
    int16_t state;
  };
  // The last number is the state after the press, counted from a clear box. The highlight comes
  // and goes with the sunken bevel, and the marker turns to set only with the final release.
  const Case cases[] = {
      {{"release inside", {in, up}, {"raised clear", "sunken highlight", "raised set"}, 1}, 1},
      {{"move off, release outside",
        {in, OFF_HELD, OFF_UP},
        {"raised clear", "sunken highlight", "raised clear"},
        0},
       0},
      {{"move off and back",
        {in, OFF_HELD, in, up},
        {"raised clear", "sunken highlight", "raised clear", "sunken highlight", "raised set"},
        1},
       1},
  };
  WidgetId id = 20;
  for (const Case& c : cases) {
    ++id;
    CheckBox(r.x, r.y, r.height, 0, id);
    machine.Frames(c.press.frames);
    int16_t result = -1;
    const Looks looks = LooksDuring(machine, [&] { result = DispatchClick(id); },
                                    [&] { return MarkedLook(r); });
    EXPECT_EQ(Joined(looks), Joined(c.press.looks)) << c.press.name;
    EXPECT_EQ(result, c.press.result) << c.press.name;
    EXPECT_EQ(GetWidgetState(id), c.state) << c.press.name;
  }
}

TEST_F(DispatchTest, TwoActivationsBringACheckBoxBackToItsInitialState) {
  const Rect r = CheckBox(300, 100, 20, 1, 21);
  EXPECT_EQ(Click(r), 1);
  EXPECT_EQ(GetWidgetState(21), 0);
  EXPECT_EQ(Click(r), 1);
  EXPECT_EQ(GetWidgetState(21), 1);
  // The pointer is hidden before the pixels are read, so that they show the widget and not the
  // pointer.
  PointerCall(POINTER_HIDE);
  EXPECT_EQ(MarkedLook(r), "raised set");
}

// The marker's surroundings from x 270 to 299 and y 96 to 125, as hex digits.
std::string MarkerArea() {
  std::string text;
  for (int16_t y = 96; y <= 125; ++y) {
    // One digit for each pixel, which needs colours from 0 to 15. The columns stop at 299, just
    // left of the widget at 300, so the area holds the marker and neither bevel nor caption.
    for (int16_t x = 270; x <= 299; ++x) text += "0123456789abcdef"[ReadPixel(x, y)];
    text += '\n';
  }
  return text;
}

TEST_F(DispatchTest, HighlightSquaresOfAnOddHeightRoundHalvesToEven) {
  // Height 21 at y 100: the marker's top is 100.5 -> 100, the outer square's
  // 101.5 -> 102 and the inner square's 102.5 -> 102.
  const Rect r = CheckBox(300, 100, 21, 0, 22);
  machine.Frames({Centre(r, 1), Centre(r, 1), Centre(r, 0)});
  const Looks looks = LooksDuring(machine, [&] { DispatchClick(22); }, MarkerArea);
  // The looks are the clear marker, the highlighted one and the set one; the checks below index
  // them, so a wrong number has to stop the test here.
  ASSERT_EQ(looks.size(), 3u);

  ClearScreen();
  PutBlock(275, 100, CheckImage(0));
  // The expected picture is drawn from plain blocks and boxes. Both squares have their top at 102,
  // but they end at 120 and 118, because 119.5 and 118.5 also go to the even neighbour.
  DrawBox(276, 102, 294, 120, 14);
  DrawBox(277, 102, 293, 118, 14);
  EXPECT_EQ(looks[1], MarkerArea());
  // The set image goes over the squares without a clearing in between, and that has to equal the
  // look after the release.
  PutBlock(275, 100, CheckImage(1));
  EXPECT_EQ(looks[2], MarkerArea());
}

TEST_F(DispatchTest, OptionGroupsOfTheDemonstrationSelectOneMemberEach) {
  const Rect disable = OptionButton(350, 430, "Disable", 2, 398, 398);
  const Rect enable = OptionButton(500, 430, "Enable", 2, 0, 399);
  OptionButton(50, 100, "Here", 1, 301, 301);
  const Rect there = OptionButton(50, 150, "There", 1, 0, 302);
  OptionButton(50, 200, "Anywhere", 1, 0, 303);
  struct Marker {
    WidgetId id;
    int16_t x, y;
  };
  // The pixels are the top-left corners of the markers, 25 left of each option: 350 - 25 is 325.
  const Marker markers[] = {{398, 325, 430}, {399, 475, 430}, {301, 25, 100},
                            {302, 25, 150},  {303, 25, 200}};
  // Takes the states in the order of the markers above and checks each one twice, as the stored
  // state and as the pixel on the screen, since a group could be updated in one and not in the
  // other.
  auto expect = [&](const char* after, std::vector<int16_t> states) {
    PointerCall(POINTER_HIDE);
    for (std::size_t i = 0; i < states.size(); ++i) {
      const Marker& m = markers[i];
      EXPECT_EQ(GetWidgetState(m.id), states[i]) << after << ": state of " << m.id;
      EXPECT_EQ(ReadPixel(m.x, m.y), states[i] ? SET_MARKER : CLEAR_MARKER)
          << after << ": marker of " << m.id;
    }
  };
  expect("creation", {1, 0, 1, 0, 0});
  EXPECT_EQ(Click(enable), 1);
  expect("activating Enable", {0, 1, 1, 0, 0});
  // An option does not toggle: pressing the selected one counts as activated and leaves it
  // selected.
  EXPECT_EQ(Click(enable), 1);
  expect("activating Enable again", {0, 1, 1, 0, 0});
  EXPECT_EQ(Click(there), 1);
  expect("activating There", {0, 1, 0, 1, 0});
  EXPECT_EQ(Click(disable), 1);
  expect("activating Disable", {1, 0, 0, 1, 0});
}

TEST_F(DispatchTest, SelectingAnOptionClearsDisabledMembersAndLeavesOtherGroups) {
  // The groups 0, 7 and -5 show that the number only has to match between members; zero and
  // negative ones work like the rest.
  OptionButton(50, 100, "A", 0, 11, 11);
  const Rect b = OptionButton(50, 150, "B", 0, 0, 12);
  OptionButton(50, 200, "C", 7, 13, 13);
  const Rect alone = OptionButton(200, 100, "Alone", -5, 0, 14);
  // Disabling only stops presses on option 11. It stays a member of its group and must lose the
  // selection when B takes it.
  DisableWidget(11);
  EXPECT_EQ(Click(b), 1);
  EXPECT_EQ(GetWidgetState(11), 0) << "the disabled member of group 0 is cleared";
  EXPECT_EQ(GetWidgetState(12), 1);
  EXPECT_EQ(GetWidgetState(13), 1) << "group 7 is left alone";
  EXPECT_EQ(Click(alone), 1);
  EXPECT_EQ(Click(alone), 1);
  EXPECT_EQ(GetWidgetState(14), 1) << "a group of one stays selected";
}

TEST_F(DispatchTest, AnOptionReleasedOutsidePutsItsUnchangedMarkerBack) {
  const Rect r = OptionButton(300, 100, "Opt", 3, 0, 31);
  // This one holds the group's selection, so a press that cleared the group too early would show
  // in its state at the end.
  OptionButton(300, 200, "Other", 3, 32, 32);
  machine.Frames({Centre(r, 1), OFF_HELD, OFF_UP});
  int16_t result = -1;
  const Looks looks = LooksDuring(machine, [&] { result = DispatchClick(31); },
                                  [&] { return MarkedLook(r); });
  EXPECT_EQ(Joined(looks), "raised clear, sunken highlight, raised clear");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(GetWidgetState(32), 1);
}

// Without a mouse a press counts as released inside after its wait.
class KeyboardDispatchTest : public ::testing::Test {
 protected:
  WidgetFixture toolkit{false};
  TestMachine& machine = toolkit.machine;
};

TEST_F(KeyboardDispatchTest, APressShowsPressedForTheWaitAndActivates) {
  ASSERT_EQ(MousePresent(), 0);
  const Rect button = PushButton(100, 100, 100, 20, 1);
  const Rect box = CheckBox(300, 100, 20, 0, 2);
  const Rect option = OptionButton(300, 200, "Opt", 1, 0, 3);
  const Rect other = OptionButton(300, 250, "Other", 1, 4, 4);

  int16_t result = -1;
  // No frames are queued, since the wait runs on the clock. The button is drawn pressed before the
  // first poll, so the looks begin with sunken.
  Looks looks = LooksDuring(machine, [&] { result = DispatchClick(1); },
                            [&] { return BevelLook(button); });
  EXPECT_EQ(Joined(looks), "sunken, raised");
  EXPECT_EQ(result, 1);

  looks = LooksDuring(machine, [&] { result = DispatchClick(2); }, [&] { return MarkedLook(box); });
  EXPECT_EQ(Joined(looks), "sunken highlight, raised set");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(GetWidgetState(2), 1);

  looks = LooksDuring(machine, [&] { result = DispatchClick(3); },
                      [&] { return MarkedLook(option) + " / " + MarkedLook(other); });
  // Both options change between two polls, so no look shows two members selected or none.
  EXPECT_EQ(Joined(looks), "sunken highlight / raised set, raised set / raised clear");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(GetWidgetState(3), 1);
  EXPECT_EQ(GetWidgetState(4), 0);
}

TEST_F(KeyboardDispatchTest, TheWaitEndsHalfASecondAfterTheWholeSecondEvenAcrossMidnight) {
  PushButton(100, 100, 100, 20, 1);
  struct Case {
    double start;
    double end;
  };
  // The start is rounded to a whole second and half a second is added: 43200.6 goes to 43201 and
  // ends at 43201.5. From 86399.7 the rounded second is 86400, which the clock shows as 0, so the
  // end is 0.5; a wait for 86400.5 would never finish.
  const Case cases[] = {
      {43200.4, 43200.5},  // the start second is 43200: a tenth of a second
      {43200.6, 43201.5},  // the start second is 43201: nearly a second
      {86399.4, 86399.5},
      {86399.7, 0.5},      // the start second is midnight itself
  };
  for (const Case& c : cases) {
    machine.now = c.start;
    EXPECT_EQ(DispatchClick(1), 1);
    EXPECT_GE(machine.now, c.end) << "started at " << c.start;
    // The wait can end only at a poll, so the clock may stand slightly past the end, by less than
    // a millisecond.
    EXPECT_LT(machine.now, c.end + 0.001) << "started at " << c.start;
  }
}

TEST_F(KeyboardDispatchTest, AnEnterEndsTheWaitAtThePollThatReportsItButEscDoesNot) {
  PushButton(100, 100, 100, 20, 1);
  machine.now = 43200.0;
  // Enter acts as the left button here. Started on the whole second, the wait would otherwise last
  // until 43200.5.
  machine.Key("\r");
  EXPECT_EQ(DispatchClick(1), 1);
  EXPECT_LT(machine.now, 43200.01) << "Enter";

  // The clock is set back so that the second press has the same full half second before it.
  machine.now = 43200.0;
  machine.Key("\x1b");
  EXPECT_EQ(DispatchClick(1), 1);
  EXPECT_GE(machine.now, 43200.5) << "Esc, the right button";
}

}  // namespace
}  // namespace sixteen
