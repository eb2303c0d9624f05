// End-to-end tests of the demonstration: headless runs of scripts that
// press, drag and type as a user would, checked against the state dump and
// the screenshot they leave.
#include <gtest/gtest.h>

#include <filesystem>

#include "demo_support.h"
#include "platform/resource_formats.h"
#include "sixteen/surface.h"

namespace sixteen {
namespace {

using testing::DemoRun;
using testing::MoveKeyboardPointer;
using testing::RunDemo;

// Points on the faces of the form's widgets.
constexpr const char* BYE = "450 410";
constexpr const char* DISABLE = "380 440";
constexpr const char* ENABLE = "530 440";
constexpr const char* TRANSFER = "100 260";
constexpr const char* CHECK_BOX = "560 60";
constexpr const char* HERE = "70 110";
constexpr const char* THERE = "70 160";
constexpr const char* ANYWHERE = "70 210";
constexpr const char* ABOUT = "530 320";

// Ends in a newline, so clicks can be joined with + and further script lines can follow. The wait
// lets the run go on after the press before the next step comes.
std::string Click(const char* at) { return std::string("click ") + at + "\nwait 50\n"; }

// The screen holds the marker picture of a state with its corner at (x, y).
::testing::AssertionResult ShowsMarker(const DemoRun& run, int x, int y, int16_t state) {
  // PutBlock and ReadPixel below work on this process's own screen, not on the run's, so the
  // graphics mode is set here before the expected picture is drawn.
  SetGraphicsMode();
  const std::string name = std::string(SIXTEEN_DATA_DIR) + "/check.bsv";
  std::string bytes = testing::ReadWhole(name);
  // Two slots must be present, one for state 0 and one for state 1. The spans below do not check
  // their bounds, so this test is what keeps them inside the file, for those two states.
  if (bytes.size() < PICTURE_HEADER_SIZE + 2 * CHECK_IMAGE_SLOT_SIZE)
    return ::testing::AssertionFailure() << "check.bsv too short";
  std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()) + PICTURE_HEADER_SIZE,
                                2 * CHECK_IMAGE_SLOT_SIZE);
  // The slots stand one behind the other after the header: state 0 starts at offset 0 of the data,
  // state 1 one slot size further on.
  std::span<const uint8_t> block = data.subspan(static_cast<std::size_t>(state) * CHECK_IMAGE_SLOT_SIZE,
                                                CHECK_IMAGE_SLOT_SIZE);
  PutBlock(0, 0, block);
  // The block opens with its width and height, two bytes each, low byte first: bytes 44 and 1
  // would give 44 + 256 = 300.
  int width = block[0] | (block[1] << 8), height = block[2] | (block[3] << 8);
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      // The expected colour is read back from the drawn block instead of being unpacked here, so
      // the test needs no knowledge of how the block stores its pixels. The first pixel that
      // differs ends the comparison and is reported.
      uint8_t expected = ReadPixel(static_cast<int16_t>(column), static_cast<int16_t>(row));
      uint8_t actual = run.Pixel(x + column, y + row);
      if (expected != actual)
        return ::testing::AssertionFailure()
               << "marker " << state << " at " << x << "," << y << ": pixel (" << x + column << ","
               << y + row << ") is " << int(actual) << ", expected " << int(expected);
    }
  return ::testing::AssertionSuccess();
}

TEST(Demonstration, BuildsTheWholeFormAndEndsWhenTheScriptDoes) {
  DemoRun run = RunDemo("wait 100\n");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.Ended(), "closed");
  // A step that makes no row does not count: 32 steps less the frame and the DisableWidget call
  // leave 30 rows.
  EXPECT_EQ(run.state.at("widgets").size(), 30u) << "32 steps: one frame, one DisableWidget";
  EXPECT_EQ(run.Widget(101).at("disabled"), 1);
  EXPECT_EQ(run.Text(401), "Hello.");
  EXPECT_EQ(run.Text(402), "500 in Bar 4") << "the last of the bars linked to 402";
  EXPECT_EQ(run.Text(403), "75 Deg.");
  EXPECT_EQ(run.Text(502), "Hello");
  EXPECT_EQ(run.Widget(500).at("focus"), 1);
  // With no move in the script the pointer still stands where it starts, the middle of the 640 by
  // 480 screen.
  EXPECT_EQ(run.PointerX(), 320);
  EXPECT_EQ(run.PointerY(), 240);
  // The position is the marker's top left corner, not a point to click: the check box is clicked
  // at (560, 60), but its marker begins at (475, 50).
  EXPECT_TRUE(ShowsMarker(run, 475, 50, 1)) << "the check box starts set";
  EXPECT_TRUE(ShowsMarker(run, 325, 430, 1)) << "Disable starts selected";
  EXPECT_TRUE(ShowsMarker(run, 475, 430, 0));
  EXPECT_EQ(run.Pixel(10, 85), 1) << "the frame's outer outline";
  EXPECT_EQ(run.Pixel(14, 89), 5) << "the frame's middle outline";
}

TEST(Demonstration, ShowsTheModeMessageDuringTheStartUpWait) {
  // RunDemo empties and recreates this same folder before it starts the program, so the shot
  // survives because it is written during the run. A second RunDemo in this test would delete it,
  // so read it before adding one.
  std::filesystem::path shot = testing::TestFolder() / "start.png";
  DemoRun run = RunDemo("shot " + shot.string() + "\n");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  PngImage start;
  std::string error;
  ASSERT_TRUE(ReadPng(shot.string(), start, error)) << error;
  int ink = 0, elsewhere = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      bool message = y < 16 && x < 13 * 8;  // "Mouse found. " in the top text row
      // The conditional picks the counter, and the comparison adds 1 to it for a pixel of colour
      // 15 and 0 for another colour.
      uint8_t pixel = start.pixels[static_cast<std::size_t>(y * 640 + x)];
      (message ? ink : elsewhere) += pixel == 15;
    }
  EXPECT_GT(ink, 50) << "the message in colour 15 at the top left";
  EXPECT_EQ(elsewhere, 0) << "nothing else drawn in colour 15 while the message shows";
  EXPECT_EQ(run.state.at("dac").size(), 16u);
}

TEST(Demonstration, TheExitButtonWorksOnlyWhileEnabled) {
  // Ended tells the two endings apart: "closed" when the script ran out, "exit" when the button
  // ended the program.
  DemoRun disabled = RunDemo(Click(BYE));
  EXPECT_EQ(disabled.Ended(), "closed") << "a press on the disabled button does nothing";

  // The click on There is put after the exit on purpose: if the script went on running, option 302
  // would be selected.
  DemoRun enabled = RunDemo(Click(ENABLE) + Click(BYE) + "wait 1000\n" + Click(THERE));
  EXPECT_EQ(enabled.status, 0);
  EXPECT_EQ(enabled.Ended(), "exit");
  EXPECT_EQ(enabled.State(302), 0) << "nothing after the exit ran";

  DemoRun again = RunDemo(Click(ENABLE) + Click(DISABLE) + Click(BYE));
  EXPECT_EQ(again.Ended(), "closed");
  EXPECT_EQ(again.Widget(101).at("disabled"), 1);
}

TEST(Demonstration, TransferDataJoinsTheGreetingAndTheName) {
  DemoRun empty = RunDemo(Click(TRANSFER));
  EXPECT_EQ(empty.Text(499), "Hello .");

  // Box 500 has the focus from the start, so the name can be typed without a click first. Left
  // empty, it gives "Hello " followed directly by the full stop.
  DemoRun named = RunDemo("type \"Ada\"\n" + Click(TRANSFER));
  EXPECT_EQ(named.Text(500), "Ada");
  EXPECT_EQ(named.Text(499), "Hello Ada.");
}

TEST(Demonstration, TheCheckBoxReactionFollowsItsNewState) {
  DemoRun once = RunDemo(Click(CHECK_BOX));
  EXPECT_EQ(once.State(201), 0);
  EXPECT_EQ(once.Text(401), "Where are you?");
  EXPECT_TRUE(ShowsMarker(once, 475, 50, 0));

  // The box starts set, so one click clears it and two bring it back, along with the first text of
  // label 401.
  DemoRun twice = RunDemo(Click(CHECK_BOX) + Click(CHECK_BOX));
  EXPECT_EQ(twice.State(201), 1);
  EXPECT_EQ(twice.Text(401), "Hello.");
  EXPECT_TRUE(ShowsMarker(twice, 475, 50, 1));
}

TEST(Demonstration, TheArrowButtonsAroundRndOwnItsBorders) {
  struct Case {
    int x, y;          // the press
    int movedX, movedY;  // where the reaction leaves the pointer
  };
  // The reaction moves the pointer 5 pixels from the press. The corner cases settle which border
  // wins where two meet: (400, 320) is in both the top row and the left column, and the pointer
  // goes up to 315, not left to 395.
  const Case cases[] = {
      {415, 320, 415, 315},  // top row: aRRowU, up
      {400, 320, 400, 315},  // top-left corner: aRRowU
      {430, 335, 435, 335},  // right column: aRRowL, right
      {430, 350, 435, 350},  // bottom-right corner: aRRowL
      {415, 350, 415, 355},  // bottom row: aRRowD, down
      {400, 335, 395, 335},  // left column: aRRowR, left
  };
  // A run for each case, so that no press starts from the pointer position left by an earlier one.
  for (const Case& c : cases) {
    DemoRun run = RunDemo("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait 50\n");
    EXPECT_EQ(run.PointerX(), c.movedX) << "press at " << c.x << "," << c.y;
    EXPECT_EQ(run.PointerY(), c.movedY) << "press at " << c.x << "," << c.y;
  }
}

TEST(Demonstration, RndMovesThePointerToARandomPointOnTheScreen) {
  DemoRun first = RunDemo("click 415 335\nwait 50\n");
  DemoRun second = RunDemo("click 415 335\nwait 50\n");
  EXPECT_EQ(first.PointerX(), second.PointerX()) << "the seed comes from the virtual clock";
  EXPECT_EQ(first.PointerY(), second.PointerY());
  EXPECT_FALSE(first.PointerX() == 415 && first.PointerY() == 335);
  EXPECT_GE(first.PointerX(), 1);
  EXPECT_LE(first.PointerX(), 639);
  EXPECT_GE(first.PointerY(), 1);
  EXPECT_LE(first.PointerY(), 479);

  // Twenty presses in one run. The click names the button's position again each time, because the
  // reaction before it has moved the pointer away.
  DemoRun many = RunDemo([] {
    std::string script;
    for (int i = 0; i < 20; ++i) script += "click 415 335\nwait 50\nstate /dev/null\n";
    return script;
  }());
  EXPECT_GE(many.PointerX(), 1);
  EXPECT_LE(many.PointerY(), 479);
}

TEST(Demonstration, ScrollBarsRewriteTheirLinkedLabels) {
  // The first click takes 601 one step up, from the 75 its label starts with to 76. Label 402 is
  // shared by several bars and shows the one that changed last, so "Bar 4" gives way to "Bar 1".
  DemoRun run = RunDemo("click 290 414\nwait 50\nclick 590 115\nwait 50\n");
  EXPECT_EQ(run.Value(601), 76);
  EXPECT_EQ(run.Text(403), "76 Deg.");
  EXPECT_EQ(run.Value(602), 505);
  EXPECT_EQ(run.Text(402), "505 in Bar 1");

  // Both labels must keep their starting texts although the value of 606 has changed.
  DemoRun vertical = RunDemo("click 60 390\nwait 50\n");
  EXPECT_EQ(vertical.Value(606), 5100);
  EXPECT_EQ(vertical.Text(402), "500 in Bar 4") << "606 has no caption";
  EXPECT_EQ(vertical.Text(403), "75 Deg.");

  DemoRun verticalDrag = RunDemo("move 60 350\ndown\nwait 50\nmove 60 479\nwait 50\nup\nwait 50\n");
  EXPECT_EQ(verticalDrag.Value(606), 10000) << "dragged to the bottom of the screen";

  // Column 700 lies beyond the 640 wide screen, so the value has to stop at the bar's end instead
  // of following the pointer.
  DemoRun dragged = RunDemo("move 400 190\ndown\nmove 450 190\nwait 50\nmove 700 190\nwait 50\nup\nwait 50\n");
  EXPECT_EQ(dragged.Value(603), 1000) << "dragged past the end of bar 2";
  EXPECT_EQ(dragged.Text(402), "1000 in Bar 2");
}

TEST(Demonstration, TheTwoOptionGroupsLeaveEachOtherAlone) {
  // Options 301 to 303 form one group, 398 and 399 the other. Selecting in one clears its former
  // choice and must leave the other group's choice as it was.
  DemoRun run = RunDemo(Click(THERE));
  EXPECT_EQ(run.State(301), 0);
  EXPECT_EQ(run.State(302), 1);
  EXPECT_EQ(run.State(303), 0);
  EXPECT_EQ(run.State(398), 1);
  EXPECT_EQ(run.State(399), 0);
  // A marker's corner is at column 25, ten rows above the point clicked: There is clicked at row
  // 160 and its marker starts at row 150.
  EXPECT_TRUE(ShowsMarker(run, 25, 150, 1));
  EXPECT_TRUE(ShowsMarker(run, 25, 100, 0));

  DemoRun other = RunDemo(Click(ANYWHERE) + Click(ENABLE));
  EXPECT_EQ(other.State(303), 1);
  EXPECT_EQ(other.State(301), 0);
  EXPECT_EQ(other.State(399), 1);
  EXPECT_EQ(other.State(398), 0);

  DemoRun reselected = RunDemo(Click(HERE));
  EXPECT_EQ(reselected.State(301), 1) << "the selected option stays selected";
}

TEST(Demonstration, TheAboutPictureButtonAsksWhat) {
  DemoRun run = RunDemo(Click(ABOUT));
  EXPECT_EQ(run.Text(404), "'About' what?");
  // The first five characters are compared, so the rest of the button's text may change without
  // breaking this.
  EXPECT_EQ(run.Text(701).substr(0, 5), "About");

  // The press starts on the button but is let go at (100, 100), so label 404 keeps its starting
  // text: the reaction depends on where the release happens.
  DemoRun off = RunDemo("move 530 320\ndown\nwait 50\nmove 100 100\nwait 50\nup\nwait 50\n");
  EXPECT_EQ(off.Text(404), "About?") << "released off the button";
}

TEST(Demonstration, TabWalksTheTextBoxesInCreationOrder) {
  // The focus starts on 500, created last, so the first Tab wraps round to 501, where "one" is
  // typed. The next goes to 502, which gets "!", then come 500 and 501 again, where Backspace
  // leaves "on".
  DemoRun run = RunDemo("key Tab\ntype \"one\"\nkey Tab\ntype \"!\"\nkey Tab\nkey Tab\nkey Backspace\n");
  EXPECT_EQ(run.Text(501), "on");
  EXPECT_EQ(run.Text(502), "Hello!");
  EXPECT_EQ(run.Widget(501).at("focus"), 1);
  EXPECT_EQ(run.Widget(500).at("focus"), 0);
}

TEST(Demonstration, AMissingColourMapStopsWithFileNotFound) {
  // This folder is kept apart from TestFolder, which RunProgram empties before the run. The two
  // files copied into it leave the colour map as the one that is missed.
  std::filesystem::path empty = std::filesystem::path(::testing::TempDir()) /
                                ("sixteen-empty." + std::to_string(getpid()));
  std::filesystem::create_directories(empty);
  for (const char* file : {"Cursor.Cur", "check.bsv"})
    std::filesystem::copy_file(std::filesystem::path(SIXTEEN_DATA_DIR) / file, empty / file,
                               std::filesystem::copy_options::overwrite_existing);
  // A copy outside the build tree, which would give it the build's data.
  const std::filesystem::path program = empty / "bin" / "sixteen-demo";
  std::filesystem::create_directories(program.parent_path());
  std::filesystem::copy_file(SIXTEEN_DEMO, program);
  // RunDemo has no way to name another program or working folder, so RunProgram is called
  // directly.
  DemoRun run = testing::RunProgram(program.string(), "wait 10\n", "", empty.string());
  EXPECT_EQ(run.status, 1);
  // The status alone could come from another failure; the file name on stderr ties it to the
  // missing map.
  EXPECT_NE(run.stderrText.find("Default.MAP"), std::string::npos) << run.stderrText;
  std::filesystem::remove_all(empty);
}

TEST(Demonstration, TextBoxOutlinesShowWhichHasTheFocus) {
  DemoRun start = RunDemo("wait 50\n");
  // Colour 5 marks the outline of the focused box and 14 the others. The points lie on the
  // outlines of 500, 501 and 502 in turn, so one Tab swaps the colours of the first two.
  EXPECT_EQ(start.Pixel(20, 40), 5) << "500, created last, has the focus";
  EXPECT_EQ(start.Pixel(200, 200), 14);
  EXPECT_EQ(start.Pixel(350, 270), 14);
  DemoRun tabbed = RunDemo("key Tab\nwait 50\n");
  EXPECT_EQ(tabbed.Pixel(200, 200), 5);
  EXPECT_EQ(tabbed.Pixel(20, 40), 14);
}

TEST(Demonstration, WithoutAMouseTheKeyboardReachesEveryWidgetAndTheExit) {
  DemoRun start = RunDemo("wait 50\n", "--keyboard");
  EXPECT_EQ(start.state.at("pointer").at("mode"), "keyboard");
  EXPECT_EQ(start.PointerX(), 320);
  EXPECT_EQ(start.PointerY(), 240);

  // The empty script means the search starts from the pointer's place at start-up, (320, 240).
  std::string script = MoveKeyboardPointer("", 530, 440);
  script += "key Enter\nwait 1500\n";
  DemoRun enabled = RunDemo(script, "--keyboard");
  EXPECT_EQ(enabled.State(399), 1) << "Enter pressed Enable";
  EXPECT_EQ(enabled.Widget(101).at("disabled"), 0);

  // Goes on from the script that pressed Enable, so the exit button stays enabled in the runs that
  // follow.
  script = MoveKeyboardPointer(script, 560, 60);
  // Enter on the check box is added to this run alone. The script itself stays without it, and the
  // way to the exit button is built from there.
  DemoRun checked = RunDemo(script + "key Enter\nwait 1500\n", "--keyboard");
  EXPECT_EQ(checked.State(201), 0);
  EXPECT_EQ(checked.Text(401), "Where are you?");

  script = MoveKeyboardPointer(script, 450, 410);
  DemoRun ended = RunDemo(script + "key Enter\nwait 1500\n", "--keyboard");
  EXPECT_EQ(ended.Ended(), "exit");
}

// The keyboard pointer's keys reach it wherever it is polled: an Enter
// during a press's wait ends the wait, as the press's release, rather than
// pressing again after it, and an arrow moves the pointer at once.
TEST(Demonstration, ThePointersKeysDuringAPressWaitReachThePointer) {
  const std::string onCheckBox = MoveKeyboardPointer("", 560, 60) + "wait 1500\n";
  const std::filesystem::path during = std::filesystem::path(::testing::TempDir()) /
                                       ("sixteen-during-" + std::to_string(getpid()) + ".json");
  struct Case {
    const char* what;
    std::string keys;  // typed once the pointer is on the check box
    int state;         // the check box's afterwards (it starts set)
    int xDuring;       // the pointer's x in the dump taken during the wait, or 0
  };
  const Case cases[] = {
      {"one Enter toggles once", "key Enter\nwait 1500\n", 0, 0},
      {"a second Enter in the wait ends it and toggles nothing more",
       "key Enter\nkey Enter\nwait 1500\n", 0, 0},
      {"three Enters: the third presses again", "key Enter\nkey Enter\nwait 1500\nkey Enter\nwait 1500\n", 1, 0},
      {"an arrow in the wait moves the pointer then",
       "key Enter\nkey Right\nstate " + during.string() + "\nwait 1500\n", 0, 561},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(during);
    const DemoRun run = RunDemo(onCheckBox + c.keys, "--keyboard");
    ASSERT_EQ(run.status, 0) << c.what << ": " << run.stderrText;
    EXPECT_EQ(run.State(201), c.state) << c.what;
    if (c.xDuring != 0) {
      const auto dump = nlohmann::json::parse(testing::ReadWhole(during));
      EXPECT_EQ(dump.at("pointer").at("x"), c.xDuring) << c.what;
    }
  }
  std::filesystem::remove(during);
}

TEST(Demonstration, KeyboardModeTypesIntoTheFocusedBoxButKeepsEnterForThePointer) {
  DemoRun run = RunDemo("type \"Hi\"\nkey Enter\nwait 1500\nkey Esc\nwait 100\n", "--keyboard");
  EXPECT_EQ(run.Text(500), "Hi");
}

// Keys typed while a press is tracked are not the tracking's: they wait in
// the buffer and reach the focused box once the press is over, in both
// pointer modes, up to the fifteen keys the buffer holds; a key beyond them
// is lost and said so once.
TEST(Demonstration, KeysTypedDuringAPressReachTheBoxAfterIt) {
  struct Case {
    const char* typed;
    const char* expected;
    bool lost;
  };
  // The second text is exactly 15 keys and fits. The third has 16 and loses its "!". The last has
  // 25, so ten keys are lost, yet the message may come once.
  const Case cases[] = {
      {"abc", "abc", false},
      {"fifteen letters", "fifteen letters", false},
      {"sixteen letters!", "sixteen letters", true},
      {"more than sixteen letters", "more than sixte", true},
  };
  for (const Case& c : cases) {
    // Pressed on Transfer Data and let go off it: nothing is activated.
    const std::string script = std::string("wait 2500\nmove ") + TRANSFER + "\ndown\ntype \"" +
                               c.typed + "\"\nmove 5 470\nup\nwait 100\n";
    DemoRun run = RunDemo(script);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(run.Text(500), c.expected) << c.typed;
    // The position is kept so that the search below can begin one character after it and find a
    // second message, not the same one again.
    const std::size_t said = run.stderrText.find("keyboard buffer is full");
    EXPECT_EQ(said != std::string::npos, c.lost) << c.typed << ": " << run.stderrText;
    if (said != std::string::npos) {
      EXPECT_EQ(run.stderrText.find("keyboard buffer is full", said + 1), std::string::npos)
          << "said once: " << run.stderrText;
    }
  }
}

// Under --extended: the whole form by keys alone, in mouse mode, from the
// name to the exit (tests/scripts/extended_keyboard.txt tells each step).
TEST(ExtendedDemonstration, TheWholeFormIsUsedToItsExitByKeysAlone) {
  const std::filesystem::path script =
      std::filesystem::path(SIXTEEN_TEST_SCRIPTS) / "extended_keyboard.txt";
  DemoRun run = RunDemo(testing::ReadWhole(script), "--extended");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.Ended(), "exit") << "Enter on the enabled exit button ends the program";
  EXPECT_EQ(run.Text(500), "AXda!") << "typed, an X put in at the caret, finished at the end";
  EXPECT_EQ(run.Text(499), "Hello AXda!.") << "Transfer Data by Enter";
  EXPECT_EQ(run.State(201), 0) << "the check box by Space";
  EXPECT_EQ(run.State(301), 0);
  EXPECT_EQ(run.State(302), 1) << "There, by the arrow from Here";
  EXPECT_EQ(run.Value(601), 120) << "the first bar taken to its end by End";
  EXPECT_EQ(run.Text(403), "120 Deg.");
  EXPECT_EQ(run.State(399), 1) << "Enable by Space";
  EXPECT_EQ(run.Widget(101).at("disabled"), 0);
  DemoRun still = RunDemo("wait 3000\n", "--extended");
  EXPECT_EQ(run.PointerX(), still.PointerX()) << "the pointer never moved";
  EXPECT_EQ(run.PointerY(), still.PointerY());
}

// The exit button's face, inside its outline.
std::vector<uint8_t> ExitFace(const DemoRun& run) {
  // Rows 401 to 419 and columns 401 to 497, 1843 pixels in reading order, so two faces can be
  // compared with a plain ==.
  std::vector<uint8_t> face;
  for (int y = 401; y < 420; ++y) {
    for (int x = 401; x < 498; ++x) face.push_back(run.Pixel(x, y));
  }
  return face;
}

TEST(ExtendedDemonstration, TheDisabledExitButtonIsDimmedAndComesBackWhenEnabled) {
  // The button is disabled in this run too, but without --extended it is not dimmed, so its face
  // serves as the pattern for the enabled one.
  DemoRun classic = RunDemo("wait 3000\n");
  DemoRun disabled = RunDemo("wait 3000\n", "--extended");
  DemoRun enabled = RunDemo("wait 2500\n" + Click(ENABLE), "--extended");
  DemoRun again = RunDemo("wait 2500\n" + Click(ENABLE) + Click(DISABLE), "--extended");
  // Checked before the faces are read: a run that failed may leave no screenshot, and reading a
  // pixel of an empty one throws.
  for (const DemoRun* run : {&classic, &disabled, &enabled, &again}) ASSERT_EQ(run->status, 0) << run->stderrText;
  EXPECT_NE(ExitFace(disabled), ExitFace(enabled));
  EXPECT_EQ(ExitFace(enabled), ExitFace(classic)) << "enabled, the button is as Classic draws it";
  EXPECT_EQ(ExitFace(again), ExitFace(disabled)) << "disabled again, dimmed again";
}

TEST(ExtendedDemonstration, AbcLeftLeftXGivesAXbcAndShiftTabReachesThePreviousBox) {
  // After "abc" the caret stands behind the c; two Lefts take it between a and b, where the X goes
  // in. Shift+Tab then steps back from 500 to 502, and "!" lands at the end of its "Hello".
  DemoRun run = RunDemo(
      "wait 2500\ntype \"abc\"\nkey Left\nkey Left\ntype \"X\"\nkey Shift+Tab\ntype \"!\"\n",
      "--extended");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.Text(500), "aXbc");
  EXPECT_EQ(run.Text(502), "Hello!") << "the box created before the name box";
}

}  // namespace
}  // namespace sixteen
