// Reference screens: every look of every widget kind, and the
// demonstration's form, compared index for index with tests/golden/.
// `make golden` rewrites them after a deliberate change.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/demo.h"
#include "core/interaction.h"
#include "sixteen/controls.h"
#include "sixteen/scrollbar.h"
#include "sixteen/textbox.h"
#include "sixteen/widgets.h"
#include "support/golden.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::MouseFrame;
using testing::Picture;
using testing::ProbingMachine;
using testing::ReferenceMismatch;
using testing::Screen;
using testing::TestMachine;
using testing::WidgetFixture;

// The surface as it is, without the pointer image but leaving it shown.
Picture ScreenNow() {
  // The pointer's state is read before Screen(), because that call takes the pointer image off the
  // surface and the old state could not be told afterwards.
  const bool shown = PointerShown();
  Picture picture = Screen();
  // Only a pointer that was shown is asked for again; showing it without the test would turn on
  // one that had been hidden.
  if (shown) PointerCall(POINTER_SHOW);
  return picture;
}

// The screen while the left button is held at (x, y) over the widget, as it
// stands when the button comes up.
Picture DuringPress(TestMachine& machine, int16_t x, int16_t y, WidgetId id) {
  // It stays empty if the probe never sees a button held, and the size assertion in
  // MatchesItsReference then reports that nothing was captured.
  Picture pressed;
  // The button goes down at (x, y) and comes up at the same point, so the press ends by itself.
  // The caller has to choose a point inside the widget with this id.
  machine.Frames({{1, x, y, 20}, {0, x, y}});
  // The probe overwrites the picture whenever it runs with a button down, so the last one before
  // the release remains. It uses ScreenNow() rather than Screen() because the click is still being
  // handled and must find the pointer as it left it.
  ProbingMachine probing(machine, [&] {
    if (machine.Current().buttons != 0) pressed = ScreenNow();
  });
  // The probing machine is a local object, so the plain machine has to be installed again before
  // this function returns; otherwise a dangling pointer would stay installed.
  InstallMachine(&probing);
  DispatchClick(id);
  InstallMachine(&machine);
  return pressed;
}

// The demonstration's own data files in the working directory.
void CopyDataFiles() {
  // The target is the bare name, hence the working directory. Overwriting lets several looks copy
  // the same files in one run, where a second copy would otherwise throw; a missing source file
  // throws too.
  for (const char* name : {"Cursor.Cur", "Default.MAP", "check.bsv", "Aboutu.bsv", "Aboutd.bsv"}) {
    std::filesystem::copy_file(std::filesystem::path(SIXTEEN_DATA_DIR) / name, name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// A caption of n characters takes 8n + 20 pixels. "Hi" needs 36 and is given just that, while
// "Rnd" needs 44 and has 30, so it is written downwards. "OK" has 10 across and no height, which
// therefore becomes 36.
Picture PushButtonRaised(TestMachine&) {
  CreatePushButton(400, 400, 0, 0, "Bye Bye!!!", 101);
  CreatePushButton(20, 20, 30, 30, "Rnd", 1);  // too narrow across: down
  CreatePushButton(80, 20, 10, 0, "OK", 2);    // the height becomes 8n + 20
  CreatePushButton(120, 20, 36, 0, "Hi", 3);   // exactly wide enough
  CreatePushButton(180, 20, 0, 0, "", 4);
  int16_t x = 20;
  for (const char* caption : {"arrowr", "ARROWL", "aRRowU ", " aRRowD", "aRRow"}) {
    CreatePushButton(x, 200, 30, 30, caption, 5);  // only resembling an arrow: text
    // The five buttons start at 20, 80, 140, 200 and 260, which leaves 30 pixels between
    // neighbours. They can share the id 5 because this look only draws them and never addresses
    // one.
    x = static_cast<int16_t>(x + 60);
  }
  return Screen();
}

// Width and height are 0, so the button takes its size from the caption. The press is 50 pixels
// right and 10 down from its corner.
Picture PushButtonPressed(TestMachine& machine) {
  CreatePushButton(400, 400, 0, 0, "Bye Bye!!!", 101);
  return DuringPress(machine, 450, 410, 101);
}

// The first four are square and surround an empty cell at (400, 320). The others leave the square
// shape, and the last has its middle at 371 + 15.5 = 386.5, so the drawing has to settle on one
// side.
Picture ArrowButtons(TestMachine&) {
  CreatePushButton(370, 320, 30, 30, "aRRowR", 1);
  CreatePushButton(430, 320, 30, 30, "aRRowL", 2);
  CreatePushButton(400, 290, 30, 30, "aRRowU", 3);
  CreatePushButton(400, 350, 30, 30, "aRRowD", 4);
  CreatePushButton(100, 100, 30, 20, "aRRowL", 5);  // flat
  CreatePushButton(100, 150, 40, 20, "aRRowU", 6);  // wide
  CreatePushButton(371, 100, 31, 30, "aRRowU", 7);  // odd width at an odd x
  return Screen();
}

Picture CheckBoxes(TestMachine&) {
  CreateCheckBox(500, 50, 0, 0, "Are you here?", 1, 201);
  CreateCheckBox(500, 100, 0, 0, "Not here", 0, 202);
  CreateCheckBox(500, 150, 0, 21, "Odd", 0, 203);  // the marker's top halves to even
  return Screen();
}

// The box starts clear, and the picture is taken before the release, so it shows the held look and
// not the result of a finished click.
Picture CheckBoxPressed(TestMachine& machine) {
  CreateCheckBox(500, 50, 0, 21, "Are you here?", 0, 201);
  return DuringPress(machine, 560, 60, 201);
}

Picture OptionButtons(TestMachine&) {
  CreateOptionButton(50, 100, 0, 0, "Here", 1, 301, 301);
  CreateOptionButton(50, 150, 0, 0, "There", 1, 0, 302);
  CreateOptionButton(50, 200, 0, 25, "Anywhere", 1, 0, 303);
  return Screen();
}

// The press lands on the second button while the first was created as the chosen one, so both
// appear in the picture during a change of choice that is not yet finished.
Picture OptionButtonPressed(TestMachine& machine) {
  CreateOptionButton(50, 100, 0, 0, "Here", 1, 301, 301);
  CreateOptionButton(50, 150, 0, 0, "There", 1, 0, 302);
  return DuringPress(machine, 70, 160, 302);
}

Picture Labels(TestMachine&) {
  CreateLabel(20, 20, 200, 14, "What is your name?", 400);
  CreateLabel(20, 60, 0, 0, "", 401);
  CreateLabel(20, 100, 0, 0, "Where are you?", 402);
  return Screen();
}

Picture Frame(TestMachine&) {
  CreateFrame(10, 85, 140, 150);
  return Screen();
}

// Creating a box gives it the focus, so 502 has to stay last although it stands above 503 and 504
// on the screen. Twenty characters of 8 pixels need 160, more than the 150 of box 503, which
// forces the cut.
Picture TextBoxes(TestMachine&) {
  CreateTextBox(200, 200, 150, 20, "", 501);
  CreateTextBox(200, 300, 150, 20, std::string(20, 'W'), 503);  // cut at the inner edge
  CreateTextBox(200, 350, 200, 10, "gjpqy", 504);                // seven rows of each character
  CreateTextBox(200, 250, 150, 20, "Hello", 502);                // created last: the focus
  return Screen();
}

// The longer side decides the direction: LOOKS passes 200 by 20 for a horizontal bar and 20 by 200
// for a vertical one. With a range of 0 to 10, the values 0, 5 and 10 put the thumb at the start,
// middle and end.
Picture Bar(int16_t x, int16_t y, int16_t w, int16_t h, int16_t value) {
  CreateScrollBar(x, y, w, h, 0, 10, 1, value, 0, "%%%", 601);
  return Screen();
}

// Two arrows and a thumb, each as long as the bar is thick, need 3 * 20 = 60 pixels. At 59 the
// thumb has no place; at 60 it fits but has 60 - 60 = 0 pixels to travel, so the value 500 cannot
// move it.
Picture ScrollBarWithoutRoom(TestMachine&) {
  CreateScrollBar(360, 210, 59, 20, 1, 1000, 10, 500, 0, "%%%", 604);  // no thumb
  CreateScrollBar(440, 210, 60, 20, 1, 1000, 10, 500, 0, "%%%", 605);  // scale 0
  CreateScrollBar(360, 260, 20, 59, 1, 1000, 10, 500, 0, "%%%", 606);
  CreateScrollBar(440, 260, 20, 60, 1, 1000, 10, 500, 0, "%%%", 607);
  return Screen();
}

// Each thickness is drawn once across and once down, 10 pixels apart, so the offset runs 20, 31,
// 43, 56, 70, 87, 109. The last bar has 160 - 60 = 100 pixels of travel for 200 values, half a
// pixel a step, so its value 1 falls exactly on a half.
Picture ScrollBarThin(TestMachine&) {
  int16_t at = 20;
  for (int16_t t : {1, 2, 3, 4, 7, 12, 13}) {
    CreateScrollBar(20, at, 200, t, 0, 100, 10, 50, 0, "%%%", 600);
    CreateScrollBar(static_cast<int16_t>(300 + at), 20, t, 200, 0, 100, 10, 50, 0, "%%%", 610);
    at = static_cast<int16_t>(at + t + 10);
  }
  // Thumb boxes rounded each on their own, halves to even.
  CreateScrollBar(20, 300, 160, 20, 0, 200, 1, 1, 0, "%%%", 620);
  return Screen();
}

// The bar covers 100 to 299 across, so x = 290 is within the arrow at the far end. The value 5 is
// midway and leaves room to move either way.
Picture HorizontalArrowPressed(TestMachine& machine) {
  CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 5, 0, "%%%", 601);
  return DuringPress(machine, 290, 110, 601);
}

// Here y = 105 is in the arrow at the near end, so this look and the horizontal one cover opposite
// ends.
Picture VerticalArrowPressed(TestMachine& machine) {
  CreateScrollBar(100, 100, 20, 200, 0, 10, 1, 5, 0, "%%%", 601);
  return DuringPress(machine, 110, 105, 601);
}

void AboutButton() {
  CopyDataFiles();
  CreatePictureButton(500, 300, 75, 50, "About", 701);
}

Picture PictureButtonUp(TestMachine&) {
  AboutButton();
  return Screen();
}

// The press is at the button's centre: 500 + 75 / 2 is 537 in whole pixels, and 300 + 50 / 2 is
// 325.
Picture PictureButtonDown(TestMachine& machine) {
  AboutButton();
  return DuringPress(machine, 537, 325, 701);
}

// The data files and the resting mouse position, with no button held, are prepared before
// StartUp(), and the form is built only after it.
Picture DemonstrationForm(TestMachine& machine) {
  CopyDataFiles();
  machine.Frames({{0, 620, 460}});
  StartUp();
  BuildForm();
  return Screen();
}

// Extended looks: keys go straight to the focus, as the event loop gives
// them.
void ExtendedKeys(std::initializer_list<std::string> keys) {
  for (const std::string& key : keys) RouteKey(key);
}

// The second box is created last and receives the keys. After "abc" the caret is at 3, and two
// steps left bring it to 1, just behind the "a", where the "X" is typed.
Picture ExtendedCaret(TestMachine&) {
  SetInteraction(Interaction::Extended);
  CreateTextBox(100, 100, 150, 20, "Unfocused", 1);
  CreateTextBox(100, 150, 150, 20, "", 2);
  ExtendedKeys({"a", "b", "c", ExtendedKey(SCAN_LEFT), ExtendedKey(SCAN_LEFT), "X"});
  return ScreenNow();
}

Picture ExtendedScrolledText(TestMachine&) {
  SetInteraction(Interaction::Extended);
  CreateTextBox(100, 100, 150, 20, "", 1);
  for (char c : std::string("The quick brown fox jumps over the lazy dog END")) RouteKey(std::string(1, c));
  // A second box scrolled the same way and back to its start.
  CreateTextBox(100, 150, 150, 20, "", 2);
  for (char c : std::string("The quick brown fox jumps over the lazy dog END")) RouteKey(std::string(1, c));
  ExtendedKeys({ExtendedKey(SCAN_HOME)});
  return ScreenNow();
}

// The mark on the widget created first, reached by Tab from no focus.
Picture ExtendedFocus(void (*create)()) {
  // The mode is set before anything is created or any key is sent. Only a plain function or a
  // lambda without captures converts to this parameter, and it must create the widget to be marked
  // first.
  SetInteraction(Interaction::Extended);
  create();
  ExtendedKeys({"\t"});
  return ScreenNow();
}

Picture ExtendedFocusPushButton(TestMachine&) {
  return ExtendedFocus([] {
    CreatePushButton(400, 400, 0, 0, "Bye Bye!!!", 101);
    CreatePushButton(20, 20, 30, 30, "Rnd", 1);
  });
}

Picture ExtendedFocusCheckBox(TestMachine&) {
  return ExtendedFocus([] { CreateCheckBox(500, 50, 0, 0, "Are you here?", 1, 201); });
}

// Tab marks the first bar. The second stays unmarked and is 59 long, one pixel short of the 60
// that two arrows and a thumb need.
Picture ExtendedFocusScrollBar(TestMachine&) {
  return ExtendedFocus([] {
    CreateScrollBar(100, 100, 200, 30, 0, 10, 1, 5, 0, "%%%", 601);
    CreateScrollBar(350, 100, 59, 20, 0, 10, 1, 5, 0, "%%%", 602);  // no room for a thumb
  });
}

Picture ExtendedFocusPictureButton(TestMachine&) { return ExtendedFocus(AboutButton); }

Picture ExtendedRoundMarkers(TestMachine&) {
  SetInteraction(Interaction::Extended);
  CreateOptionButton(50, 100, 0, 0, "Here", 1, 301, 301);
  CreateOptionButton(50, 150, 0, 0, "There", 1, 0, 302);
  CreateCheckBox(300, 100, 0, 0, "Checked", 1, 201);
  CreateCheckBox(300, 150, 0, 0, "Clear", 0, 202);
  return ScreenNow();
}

// Box 502 is created last and left out of the disabled ids, so it keeps the focus and gives a
// normal widget to compare the dimmed ones with.
Picture ExtendedDimmed(TestMachine&) {
  SetInteraction(Interaction::Extended);
  CreatePushButton(400, 400, 0, 0, "Bye Bye!!!", 101);
  CreateCheckBox(100, 50, 0, 0, "Are you here?", 1, 201);
  CreateOptionButton(100, 100, 0, 0, "Here", 1, 301, 301);
  CreateScrollBar(100, 150, 200, 28, 60, 120, 1, 75, 0, "%%%", 601);
  CreateTextBox(100, 200, 150, 20, "Hello", 501);
  CreateTextBox(100, 250, 150, 20, "Focused", 502);
  for (WidgetId id : {101, 201, 301, 601, 501}) DisableWidget(id);
  return ScreenNow();
}

// The mode has to be set before the form is built; the steps are otherwise the same, so the two
// references differ by the mode alone.
Picture ExtendedDemonstrationForm(TestMachine& machine) {
  SetInteraction(Interaction::Extended);
  return DemonstrationForm(machine);
}

// The name serves both as the reference's name and as the test's suffix, so it must be unique and
// made of letters, digits and underscores, as GoogleTest demands.
struct Look {
  const char* name;
  Picture (*draw)(TestMachine&);
};
// GoogleTest finds this through the namespace of Look and prints the name in failures; without it
// the raw bytes of the struct would appear.
void PrintTo(const Look& look, std::ostream* out) { *out << look.name; }

// A new row is enough to add a test. The lambdas capture nothing, so they convert to the plain
// function pointer in Look while fixing the arguments of Bar().
const Look LOOKS[] = {
    {"push_button_raised", PushButtonRaised},
    {"push_button_pressed", PushButtonPressed},
    {"arrow_buttons", ArrowButtons},
    {"check_box", CheckBoxes},
    {"check_box_pressed", CheckBoxPressed},
    {"option_button", OptionButtons},
    {"option_button_pressed", OptionButtonPressed},
    {"label", Labels},
    {"frame", Frame},
    {"text_box", TextBoxes},
    {"scroll_bar_horizontal_start", [](TestMachine&) { return Bar(100, 100, 200, 20, 0); }},
    {"scroll_bar_horizontal_middle", [](TestMachine&) { return Bar(100, 100, 200, 20, 5); }},
    {"scroll_bar_horizontal_end", [](TestMachine&) { return Bar(100, 100, 200, 20, 10); }},
    {"scroll_bar_vertical_start", [](TestMachine&) { return Bar(100, 100, 20, 200, 0); }},
    {"scroll_bar_vertical_middle", [](TestMachine&) { return Bar(100, 100, 20, 200, 5); }},
    {"scroll_bar_vertical_end", [](TestMachine&) { return Bar(100, 100, 20, 200, 10); }},
    {"scroll_bar_horizontal_arrow_pressed", HorizontalArrowPressed},
    {"scroll_bar_vertical_arrow_pressed", VerticalArrowPressed},
    {"scroll_bar_without_room", ScrollBarWithoutRoom},
    {"scroll_bar_thin", ScrollBarThin},
    {"picture_button_up", PictureButtonUp},
    {"picture_button_down", PictureButtonDown},
    {"demonstration_form", DemonstrationForm},
    {"extended_caret", ExtendedCaret},
    {"extended_scrolled_text", ExtendedScrolledText},
    {"extended_focus_push_button", ExtendedFocusPushButton},
    {"extended_focus_check_box", ExtendedFocusCheckBox},
    {"extended_focus_scroll_bar", ExtendedFocusScrollBar},
    {"extended_focus_picture_button", ExtendedFocusPictureButton},
    {"extended_round_markers", ExtendedRoundMarkers},
    {"extended_dimmed", ExtendedDimmed},
    {"extended_demonstration_form", ExtendedDemonstrationForm},
};

// GoogleTest builds a new fixture object for every look, so each gets its own toolkit and finds no
// widgets from the one before.
class ReferenceScreenTest : public ::testing::TestWithParam<Look> {
 protected:
  WidgetFixture toolkit;
};

TEST_P(ReferenceScreenTest, MatchesItsReference) {
  const Look& look = GetParam();
  const Picture actual = look.draw(toolkit.machine);
  // This must stop the test, because a picture of the wrong size cannot be compared index for
  // index.
  ASSERT_EQ(actual.size(), static_cast<std::size_t>(SCREEN_WIDTH * SCREEN_HEIGHT))
      << look.name << ": nothing was captured";
  // An empty text means that the pictures agree; any other text describes the difference and
  // appears in the failure.
  EXPECT_EQ(ReferenceMismatch(look.name, actual), "");
}

// Without this name function the tests would be numbered, and a row inserted in LOOKS would shift
// the numbers used in test filters.
INSTANTIATE_TEST_SUITE_P(Looks, ReferenceScreenTest, ::testing::ValuesIn(LOOKS),
                         [](const ::testing::TestParamInfo<Look>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace sixteen
