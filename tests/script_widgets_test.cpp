// The script steps that name a widget, played on the demonstration: each
// finds the widget where it is when the step is played, and an id no
// widget has fails the script at its line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "demo_support.h"

namespace sixteen::testing {
namespace {

// Every row plays its script in a fresh run of the demonstration and looks only at the state left
// at the end, so no row depends on an earlier one.
TEST(ScriptByWidget, EachStepActsOnTheWidgetItNames) {
  struct Case {
    const char* what;
    std::string script;
    std::function<void(const DemoRun&)> check;
  };
  // The expected numbers follow from the form's starting state. Bar 602 starts at 500, and 3 steps
  // of 5 give 515. The drag begins at the centre of bar 601, x = 200, and 60 more gives 260. A
  // pointer that no step moves stays at (320, 240). In the quoted text, the script itself contains
  // a backslash before the inner quote, which yields K"m in the box.
  const Case cases[] = {
      {"a click on a push button", "type-into 500 \"Ada\"\nclick-widget 102\n",
       [](const DemoRun& run) { EXPECT_EQ(run.Text(499), "Hello Ada."); }},
      {"a click on a check box", "click-widget 201\n",
       [](const DemoRun& run) {
         EXPECT_EQ(run.State(201), 0);
         EXPECT_EQ(run.Text(401), "Where are you?");
       }},
      {"a click on an option button", "click-widget 302\n",
       [](const DemoRun& run) {
         EXPECT_EQ(run.State(302), 1);
         EXPECT_EQ(run.State(301), 0);
       }},
      {"typing into a box without the focus clicks it first", "type-into 501 \"K\\\"m\"\n",
       [](const DemoRun& run) {
         EXPECT_EQ(run.Text(501), "K\"m");
         EXPECT_EQ(run.Widget(501).at("focus"), 1);
         EXPECT_EQ(run.PointerX(), 275) << "the box's centre";
         EXPECT_EQ(run.PointerY(), 210);
       }},
      {"typing into the focused box leaves the pointer", "type-into 500 \"x\"\n",
       [](const DemoRun& run) {
         EXPECT_EQ(run.Text(500), "x");
         EXPECT_EQ(run.PointerX(), 320);
         EXPECT_EQ(run.PointerY(), 240);
       }},
      {"the wheel over a scroll bar's centre", "wheel-widget 602 3\n",
       [](const DemoRun& run) { EXPECT_EQ(run.Value(602), 515) << "three steps of 5"; }},
      {"a drag from a scroll bar's centre", "drag-widget 601 60 0\n",
       [](const DemoRun& run) {
         EXPECT_GT(run.Value(601), 75);
         EXPECT_EQ(run.PointerX(), 260);
         EXPECT_EQ(run.PointerY(), 414);
       }},
      {"a click goes to the centre", "click-widget 102\n",
       [](const DemoRun& run) {
         EXPECT_EQ(run.Text(499), "Hello .");
         EXPECT_NE(run.PointerX(), 320);
       }},
      {"a click where the pointer is on the widget stays there", "move 60 255\nclick-widget 102\n",
       [](const DemoRun& run) {
         EXPECT_EQ(run.Text(499), "Hello .");
         EXPECT_EQ(run.PointerX(), 60);
         EXPECT_EQ(run.PointerY(), 255);
       }},
      {"a click on a disabled widget does nothing", "click-widget 101\n",
       [](const DemoRun& run) { EXPECT_EQ(run.Ended(), "closed"); }},
  };
  for (const Case& c : cases) {
    // The trace adds the row's description to failures, including those raised inside its check
    // function.
    SCOPED_TRACE(c.what);
    const DemoRun run = RunDemo(c.script);
    // A script that failed leaves no state worth checking. This assertion ends the whole test, so
    // later rows are not played either.
    ASSERT_EQ(run.status, 0) << run.stderrText;
    c.check(run);
  }
}

// The gallery reads the keyboard over a thousand times while it builds its
// form (every widget's pointer check), so a step that names a widget waits
// for the event loop, not only for reads without drawing.
TEST(ScriptByWidget, AStepThatNamesAWidgetWaitsUntilTheFormIsBuilt) {
  struct Case {
    const char* what;
    std::string script;
  };
  const Case cases[] = {
      {"a click on the last widget made, as the first step", "click-widget 41\n"},
      {"a click on the picture button", "click-widget 40\nwait 50\n"},
      {"the wheel over the scroll bar", "wheel-widget 35 2\n"},
      {"a drag of the scroll bar", "drag-widget 35 30 0\n"},
      {"typing into the name box", "type-into 21 \"Ada\"\n"},
      {"the wheel named while a button is held, which asks no loop",
       "move 300 300\ndown\nwheel-widget 35 1\nup\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DemoRun run = RunProgram(SIXTEEN_GALLERY, c.script);
    EXPECT_EQ(run.status, 0) << run.stderrText;
  }
}

// The gallery's File menu (2), its Quit item (6) and the box that asks
// (Yes is 32000, No 32001), each named by id alone; a state step while the
// box is up lists it, with its buttons, under "open".
TEST(ScriptByWidget, MenusAndABoxsButtonsAreNamedByTheirIds) {
  const std::string asked = (TestFolder() / "asked.json").string();
  const DemoRun stayed =
      RunProgram(SIXTEEN_GALLERY, "click-widget 2\nclick-widget 6\nstate " + asked + "\nclick-widget 32001\n");
  ASSERT_EQ(stayed.status, 0) << stayed.stderrText;
  EXPECT_EQ(stayed.Ended(), "closed") << "No keeps the gallery running to the script's end";
  EXPECT_FALSE(stayed.state.contains("open")) << "nothing open at the end";
  const nlohmann::json box = nlohmann::json::parse(ReadWhole(asked)).at("open");
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0].at("role"), "alertdialog");
  EXPECT_EQ(box[0].at("title"), "Quit");
  EXPECT_EQ(box[0].at("parts")[0].at("id"), 32000);
  EXPECT_EQ(box[0].at("parts")[1].at("text"), "No");

  const DemoRun left = RunProgram(SIXTEEN_GALLERY, "click-widget 2\nclick-widget 6\nclick-widget 32000\nwait 1000\n");
  ASSERT_EQ(left.status, 0) << left.stderrText;
  EXPECT_EQ(left.Ended(), "exit") << "Yes ends the gallery";

  const DemoRun closed = RunProgram(SIXTEEN_GALLERY, "click-widget 6\n");
  EXPECT_EQ(closed.status, 2);
  const std::string expected =
      "script.txt:1: part 6 (Quit) of widget 1 (menu bar) lies in part 2 (File), which is not open: press 2 first\n";
  EXPECT_TRUE(closed.stderrText.ends_with(expected)) << "expected ..." << expected << "got " << closed.stderrText;
}

TEST(ScriptByWidget, AWidgetThatIsNotThereFailsTheScriptAtItsLine) {
  struct Case {
    std::string script;
    std::string message;  // after "FILE:"
  };
  const Case cases[] = {
      {"wait 10\nclick-widget 9999\n", "2: no widget has the id 9999"},
      {"type-into 102 \"x\"\n", "1: widget 102 (push button) is no text box"},
      {"type-into 9999 \"x\"\n", "1: no widget has the id 9999"},
      {"# first\nwheel-widget 777 1\n", "2: no widget has the id 777"},
      {"drag-widget 16384 1 1\n", "1: no widget has the id 16384"},
      {"click-widget 32000\n", "1: no widget has the id 32000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const DemoRun run = RunDemo(c.script);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.Ended(), "script failed");
    const std::string expected = "script.txt:" + c.message + "\n";
    EXPECT_TRUE(run.stderrText.ends_with(expected)) << "expected ..." << expected << "got " << run.stderrText;
  }
}

}  // namespace
}  // namespace sixteen::testing
