// The driver of sixteen/testing.h, on the demonstration's own form and on
// small forms that show one fault each.
#include "sixteen/testing.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <stdexcept>

#include "app/demo.h"
#include "hosts/shared/png/png.h"
#include "hosts/shared/testing/screens.h"
#include "sixteen/machine.h"
#include "sixteen/sixteen.h"
#include "demo_support.h"
#include "support/open_overlays.h"

namespace sixteen::testing {
namespace {

namespace fs = std::filesystem;

// Set while the program's globals are initialised, before main starts a test. The comma drops the
// result of the call and leaves true as the value.
const bool DATA_FOLDER_SET = (SetDataFolder(SIXTEEN_DATA_DIR), true);

// The demonstration as its main runs it once the session is open.
void Demonstration() {
  // The order of these calls matters to DrivenRunEqualsItsScriptPlayedHeadless, which compares the
  // last screen and the state dump with those of a scripted run: both have to end in the same way,
  // with the pointer hidden.
  StartUp();
  BuildForm();
  const LoopEnd end = RunEventLoop(React);
  PointerCall(POINTER_HIDE);
  // The text given here is what Ending() reports afterwards.
  CloseSession(end == LoopEnd::Exit ? "exit" : "closed");
}

// References are read from the first folder, and the pictures of a mismatch are written to the
// second, so a test can point both at a folder of its own.
DriverOptions Screens(const fs::path& references, const fs::path& failures) {
  DriverOptions options;
  options.screens = references.string();
  options.failures = failures.string();
  options.review = SIXTEEN_GOLDEN_REVIEW;
  return options;
}

DriverOptions GoldenScreens() {
  return Screens(fs::path(SIXTEEN_TEST_DIR) / "golden", SIXTEEN_GOLDEN_FAILURES);
}

// Two names typed, the greeting transferred.
void Greet(Driver& demo) {
  // A failing ASSERT leaves only this function, not the test that called it, so the caller goes on
  // to its own checks.
  ASSERT_TRUE(demo.Type(500, "Ada")) << "typing the name";
  ASSERT_TRUE(demo.Click(502));
  // Five presses take away the \"Hello\" that box 502 starts with.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(demo.Key("Backspace"));
  ASSERT_TRUE(demo.Type(502, "Dear"));
  ASSERT_TRUE(demo.Click(102));
}

TEST(DriverDemo, TypesTwoNamesAndTransfersTheGreeting) {
  Driver demo(Demonstration, GoldenScreens());
  ASSERT_FALSE(demo.Ended()) << demo.Ending();
  EXPECT_EQ(demo.Text(502), "Hello");
  Greet(demo);
  EXPECT_EQ(demo.Text(500), "Ada");
  EXPECT_EQ(demo.Text(502), "Dear");
  EXPECT_EQ(demo.Text(499), "Dear Ada.");
  const Result screen = demo.ExpectScreen("driver_greeting");
  EXPECT_TRUE(screen.ok) << screen.message;
}

TEST(DriverDemo, ExitsOnlyOnceEnabled) {
  Driver demo(Demonstration);
  // Clicking a disabled widget is no faulty step: it is played and succeeds, but activates
  // nothing.
  ASSERT_TRUE(demo.Click(EXIT_BUTTON_ID));
  EXPECT_FALSE(demo.Ended()) << "the exit button starts disabled";
  // Option 399 takes the selection from 398, its partner in the group, and with it the exit button
  // becomes enabled.
  ASSERT_TRUE(demo.Click(399));
  EXPECT_EQ(demo.State(399), 1);
  EXPECT_EQ(demo.State(398), 0);
  ASSERT_TRUE(demo.Click(EXIT_BUTTON_ID));
  EXPECT_TRUE(demo.Ended());
  EXPECT_EQ(demo.Ending(), "exit");
  EXPECT_EQ(demo.Status(), 0);
  EXPECT_NE(demo.StateDump().find("\"ended\": \"exit\""), std::string::npos);
  // After the end the driver still answers questions, but a further step fails at once with the
  // reason.
  const Result after = demo.Click(102);
  EXPECT_FALSE(after.ok);
  EXPECT_EQ(after.message, "the program has ended (exit)");
}

// Rewriting references (`make golden`) turns mismatches into rewrites.
bool Rewriting() { return testing::UpdatingReferences(); }

TEST(DriverDemo, OnePixelChangedInTheReferenceFailsAndWritesThreePictures) {
  if (Rewriting()) GTEST_SKIP() << "references are being rewritten";
  const fs::path folder = TestFolder();
  PngImage reference;
  std::string error;
  ASSERT_TRUE(ReadPng((fs::path(SIXTEEN_TEST_DIR) / "golden" / "driver_greeting.png").string(),
                      reference, error))
      << error;
  const int x = 321, y = 123;
  uint8_t& pixel = reference.pixels[static_cast<std::size_t>(y * SCREEN_WIDTH + x)];
  // Flipping the lowest bit always gives a different index, and one below 16 stays below 16, so
  // the picture can still be written with the standard palette.
  pixel = static_cast<uint8_t>(pixel ^ 1);
  // The changed picture goes to the test's own folder, which then serves as the reference folder;
  // the golden one is only read.
  ASSERT_TRUE(WriteIndexedPng((folder / "driver_greeting.png").string(), SCREEN_WIDTH, SCREEN_HEIGHT,
                              reference.pixels.data(), StandardPalette()));

  Driver demo(Demonstration, Screens(folder, folder / "failures"));
  Greet(demo);
  const Result screen = demo.ExpectScreen("driver_greeting");
  ASSERT_FALSE(screen.ok);
  EXPECT_NE(screen.message.find("at (321, 123)"), std::string::npos) << screen.message;
  EXPECT_NE(screen.message.find("; 1 pixels differ"), std::string::npos) << screen.message;
  for (const char* picture : {"expected", "actual", "diff"}) {
    EXPECT_TRUE(fs::exists(folder / "failures" / ("driver_greeting." + std::string(picture) + ".png")))
        << picture;
  }
  PngImage diff;
  ASSERT_TRUE(ReadPng((folder / "failures" / "driver_greeting.diff.png").string(), diff, error));
  std::size_t red = 0;
  // Index 12 marks a differing pixel. A count of exactly one also shows that matching pixels are
  // not drawn in that colour, so the mark cannot be mistaken.
  for (const uint8_t index : diff.pixels) red += index == 12 ? 1 : 0;
  EXPECT_EQ(red, 1u);
  EXPECT_EQ(diff.pixels[static_cast<std::size_t>(y * SCREEN_WIDTH + x)], 12);
}

TEST(DriverDemo, MissingReferenceIsAFailureNamingIt) {
  if (Rewriting()) GTEST_SKIP() << "references are being rewritten";
  const fs::path folder = TestFolder();
  Driver demo(Demonstration, Screens(folder, folder / "failures"));
  const Result screen = demo.ExpectScreen("nowhere");
  EXPECT_FALSE(screen.ok);
  EXPECT_NE(screen.message.find("no reference screen " + (folder / "nowhere.png").string()),
            std::string::npos)
      << screen.message;
}

// What the driver played, given to the program as a script, takes it to
// the same state dump and the same screen: the pacing is the script's.
TEST(DriverDemo, DrivenRunEqualsItsScriptPlayedHeadless) {
  Driver demo(Demonstration);
  Greet(demo);
  // Quotes, a backslash and a byte above 127 have to survive being written into the script and
  // read back.
  ASSERT_TRUE(demo.Type(501, "say \"hi\" \\ caf\xE9"));
  ASSERT_TRUE(demo.Wheel(601, 3));
  ASSERT_TRUE(demo.Drag(602, 40, 0));
  ASSERT_TRUE(demo.Click(201));
  ASSERT_TRUE(demo.Key("Tab"));
  ASSERT_TRUE(demo.Wait(100));
  ASSERT_TRUE(demo.Click(104));
  // The run has to be ended before the comparison, so that the dump and the screen are final on
  // both sides.
  ASSERT_TRUE(demo.Close());
  EXPECT_EQ(demo.Ending(), "closed");

  const DemoRun scripted = RunDemo(demo.PlayedScript());
  ASSERT_EQ(scripted.status, 0) << scripted.stderrText;
  EXPECT_EQ(nlohmann::json::parse(demo.StateDump()), scripted.state);
  // The size is checked first because the comparison below is given no end for the surface and
  // reads as many pixels from it as the screenshot has.
  ASSERT_EQ(scripted.screenshot.pixels.size(), std::size_t{SCREEN_WIDTH} * SCREEN_HEIGHT);
  EXPECT_TRUE(std::equal(scripted.screenshot.pixels.begin(), scripted.screenshot.pixels.end(),
                         SurfacePixels()));
}

TEST(DriverDemo, WheelDragAndKeysReachTheirWidgets) {
  Driver demo(Demonstration);
  ASSERT_TRUE(demo.Wheel(601, 3));
  // A notch moves the bar by one: three bring it to 78, and five back give 73. The label 403 shows
  // that the program's reaction ran as well.
  EXPECT_EQ(demo.State(601), 78);
  EXPECT_EQ(demo.Text(403), "78 Deg.");
  ASSERT_TRUE(demo.Wheel(601, -5));
  EXPECT_EQ(demo.State(601), 73);

  const int16_t before = demo.State(602);
  ASSERT_TRUE(demo.Drag(602, 40, 0));
  // Only the direction is checked, not how far a drag of 40 pixels carries the value.
  EXPECT_GT(demo.State(602), before);

  // A press on the button released off it activates nothing.
  ASSERT_TRUE(demo.Drag(102, 0, 100));
  EXPECT_EQ(demo.Text(499), "");

  ASSERT_TRUE(demo.Type(500, "Ada"));
  EXPECT_EQ(demo.Focused(), 500);
  ASSERT_TRUE(demo.Key("Tab"));
  EXPECT_NE(demo.Focused(), 500);
  // Where Tab goes is left open; it must leave box 500 and still land on a widget, as 0 would mean
  // that nothing has the focus.
  EXPECT_NE(demo.Focused(), 0);
}

TEST(DriverDemo, TypesEveryByteAsItStands) {
  // Characters that could be taken for part of a script line: quotes, backslashes, a leading # and
  // a lone space, besides a byte above 127.
  const std::string texts[] = {"say \"hi\"", "back\\slash\\", "caf\xE9", "#not a comment", " "};
  Driver demo(Demonstration);
  for (const std::string& text : texts) {
    ASSERT_TRUE(demo.Type(501, text)) << text;
    EXPECT_EQ(demo.Text(501), text);
    // One Backspace for each byte empties the box, so the next text starts from nothing.
    for (std::size_t i = 0; i < text.size(); ++i) ASSERT_TRUE(demo.Key("Backspace"));
    EXPECT_EQ(demo.Text(501), "");
  }
}

TEST(DriverDemo, ReadsAgreeWithTheStateDump) {
  Driver demo(Demonstration);
  const nlohmann::json dump = nlohmann::json::parse(demo.StateDump());
  EXPECT_EQ(dump.at("ended"), "running");
  for (const auto& row : dump.at("widgets")) {
    const auto id = row.at("id").get<WidgetId>();
    const sixteen::Rect rect = demo.Rect(id);
    EXPECT_TRUE(demo.Exists(id));
    EXPECT_EQ(rect.x, row.at("rect").at("x")) << id;
    EXPECT_EQ(rect.y, row.at("rect").at("y")) << id;
    EXPECT_EQ(rect.width, row.at("rect").at("width")) << id;
    EXPECT_EQ(rect.height, row.at("rect").at("height")) << id;
    // Not every row has a focus entry, and at() throws on a missing key, so its presence is asked
    // first.
    if (row.contains("focus") && row.at("focus") == 1) {
      EXPECT_EQ(demo.Focused(), id);
    }
  }
  EXPECT_FALSE(demo.Exists(9999));
  // Reading an unknown id is harmless to the run: it gives an empty text or 0, and Exists is what
  // tells it from an empty widget.
  EXPECT_EQ(demo.Text(9999), "");
  EXPECT_EQ(demo.State(9999), 0);
}

// Each driver starts from the toolkit's reset, whatever the one before did.
TEST(DriverDemo, EachDriverStartsAfresh) {
  {
    // The inner block ends this driver before the second is built, as both work on the same
    // toolkit.
    Driver first(Demonstration);
    Greet(first);
    ASSERT_TRUE(first.Click(399));
    ASSERT_TRUE(first.Drag(602, 40, 0));
  }
  Driver second(Demonstration);
  EXPECT_EQ(second.Text(499), "");
  EXPECT_EQ(second.Text(500), "");
  EXPECT_EQ(second.State(398), 1);
  EXPECT_EQ(second.State(602), 500);
}

struct StepCase {
  const char* what;
  std::function<Result(Driver&)> step;
  const char* message;
};

TEST(DriverSteps, FaultyStepsSayWhy) {
  const StepCase cases[] = {
      {"no such widget", [](Driver& d) { return d.Click(9999); }, "no widget has the id 9999"},
      {"typing into a button", [](Driver& d) { return d.Type(102, "x"); },
       "widget 102 (push button) is no text box"},
      {"two lines", [](Driver& d) { return d.Type(500, "a\nb"); },
       "a text to type is one line; Key(\"Enter\") presses Enter"},
      {"unknown key", [](Driver& d) { return d.Key("Nope"); }, "unknown key 'Nope'"},
      {"no key", [](Driver& d) { return d.Key(""); }, "key needs a key name"},
      {"negative wait", [](Driver& d) { return d.Wait(-1); },
       "the wait is a whole number of milliseconds from 0 to 86400000, not '-1'"},
      {"too many notches", [](Driver& d) { return d.Wheel(601, 40000); },
       "the notches are a whole number from -32767 to 32767, not '40000'"},
      {"a drag past 16-bit pixels", [](Driver& d) { return d.Drag(601, 40000, 0); },
       "x must be a whole number, not '40200'"},
      {"a drag as far as an int goes", [](Driver& d) { return d.Drag(601, INT_MAX, 0); },
       "x must be a whole number, not '2147483847'"},
      {"a drag as far back as an int goes", [](Driver& d) { return d.Drag(601, 0, INT_MIN); },
       "y must be a whole number, not '-2147483234'"},
  };
  Driver demo(Demonstration);
  for (const StepCase& c : cases) {
    const Result result = c.step(demo);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_EQ(result.message, c.message) << c.what;
  }
  // None of them played anything.
  EXPECT_EQ(demo.PlayedScript(), "");
}

// A form of widgets placed to show the faults of a press by widget.
void Awkward() {
  SetGraphicsMode();
  InitToolkit("", 0);
  CreatePushButton(100, 100, 100, 40, "Under", 1);
  // Its centre is (120 + 30, 110 + 10), that is (150, 120), which lies inside the first button as
  // well.
  CreatePushButton(120, 110, 60, 20, "Over", 2);  // the first row wins a hit test
  // Half of 40 added to (630, 470) gives (650, 490), past the last pixel (639, 479).
  CreatePushButton(630, 470, 40, 40, "Edge", 3);
  CreateTextBox(100, 200, 100, 20, "", 4);
  DisableWidget(4);
  CreateTextBox(100, 250, 100, 20, "", 5);  // takes the focus
  RunEventLoop([](WidgetId) { return false; });
}

TEST(DriverSteps, PressesThatCannotLandSayWhy) {
  Driver form(Awkward);
  const Result covered = form.Click(2);
  EXPECT_EQ(covered.message, "the centre (150, 120) of widget 2 (push button) is covered by widget 1 (push button)");
  const Result off = form.Click(3);
  EXPECT_EQ(off.message, "the centre (650, 490) of widget 3 (push button) is off the screen");
  // Typing first has to bring the focus to the box, and a disabled one does not take it.
  const Result disabled = form.Type(4, "x");
  EXPECT_EQ(disabled.message, "text box 4 did not take the focus");
  // The button on top can be clicked, and the form still runs after the three failed steps.
  EXPECT_TRUE(form.Click(1));
}

// A form that reads the keyboard over a thousand times before its loop
// runs (a list box filled item by item, each with its pointer check), and
// a reaction that does as much again before it answers.
void SlowToBuild() {
  SetGraphicsMode();
  InitToolkit("", 0);
  CreateListBox(20, 50, 200, 165, 10);
  for (int i = 0; i < 1200; ++i) AddListItem(10, "Item " + std::to_string(i));
  CreatePushButton(300, 100, 0, 0, "Go", 2);
  CreateLabel(300, 200, 200, 20, "", 3);
  RunEventLoop([](WidgetId id) {
    if (id != 2) return false;
    for (int i = 0; i < 1200; ++i) AddListItem(10, "More " + std::to_string(i));
    SetWidgetText(3, "done");
    return false;
  });
}

// The driver hands the test its turn only once the program waits in its
// event loop: the first click finds the whole form, and a read straight
// after a click finds what the reaction did.
TEST(DriverSteps, StepsWaitForTheProgramsEventLoop) {
  Driver form(SlowToBuild);
  ASSERT_TRUE(form.Exists(2)) << "the form was still being built";
  ASSERT_TRUE(form.Click(2));
  EXPECT_EQ(form.Text(3), "done");
}

// A form with menus and message boxes, whose every press a test names by
// id: File holds Open and Quit (with a separator between), Edit holds
// Undo; Open asks in a box with two buttons. A list's items have no ids.
enum : WidgetId { BAR = 1, SAID = 3, LIST = 4, FILE_MENU = 10, OPEN_ITEM = 11, QUIT_ITEM = 13, EDIT_MENU = 20, UNDO_ITEM = 21 };

void Menus() {
  SetGraphicsMode();
  InitToolkit("", 0);
  CreateMenuBar(BAR);
  AddMenu(BAR, "&File", FILE_MENU);
  AddMenu(BAR, "&Edit", EDIT_MENU);
  AddMenuItem(FILE_MENU, "&Open", OPEN_ITEM);
  AddMenuItem(FILE_MENU, "", 0);
  AddMenuItem(FILE_MENU, "&Quit", QUIT_ITEM);
  AddMenuItem(EDIT_MENU, "&Undo", UNDO_ITEM);
  EnableMenuItem(UNDO_ITEM, false);
  CreateLabel(100, 200, 300, 20, "", SAID);
  CreateListBox(100, 250, 200, 100, LIST);
  AddListItem(LIST, "one");
  RunEventLoop([](WidgetId id) {
    if (id == OPEN_ITEM) {
      const int16_t answer = MessageBox("Open", "Open the file?", "Open|Cancel", 0, 1);
      SetWidgetText(SAID, answer == 0 ? "opened" : "cancelled");
    }
    return id == QUIT_ITEM;
  });
}

// File, then Open, then the box's Cancel, each by id alone; the dump
// shows what is open at each step, and nothing once the box is gone.
TEST(DriverParts, MenusAndABoxsButtonsArePressedByIdAlone) {
  Driver form(Menus);
  EXPECT_TRUE(OpenOverlays(form).is_null()) << "nothing open: the dump as it always was";
  ASSERT_TRUE(form.Click(FILE_MENU));
  nlohmann::json open = OpenOverlays(form);
  ASSERT_EQ(open.size(), 1u) << form.StateDump();
  EXPECT_EQ(open[0].at("role"), "menu");
  EXPECT_EQ(open[0].at("id"), FILE_MENU);
  EXPECT_EQ(open[0].at("title"), "File");
  EXPECT_EQ(open[0].at("over"), BAR);
  EXPECT_EQ(PartIds(open[0]), (std::vector<int>{OPEN_ITEM, QUIT_ITEM})) << "the separator has no id";

  ASSERT_TRUE(form.Click(OPEN_ITEM));
  open = OpenOverlays(form);
  ASSERT_EQ(open.size(), 1u) << form.StateDump();
  EXPECT_EQ(open[0].at("role"), "alertdialog");
  EXPECT_EQ(open[0].at("title"), "Open");
  EXPECT_EQ(open[0].at("text"), "Open the file?");
  EXPECT_EQ(PartIds(open[0]), (std::vector<int>{MessageButtonId(0), MessageButtonId(1)}));
  EXPECT_EQ(open[0].at("parts")[1].at("text"), "Cancel");
  EXPECT_EQ(form.Text(SAID), "") << "the reaction waits for the box";

  ASSERT_TRUE(form.Click(MessageButtonId(1)));
  EXPECT_EQ(form.Text(SAID), "cancelled");
  EXPECT_TRUE(OpenOverlays(form).is_null()) << form.StateDump();

  ASSERT_TRUE(form.Click(FILE_MENU));
  ASSERT_TRUE(form.Click(OPEN_ITEM));
  ASSERT_TRUE(form.Click(MessageButtonId(0)));
  EXPECT_EQ(form.Text(SAID), "opened");
  ASSERT_TRUE(form.Click(FILE_MENU));
  ASSERT_TRUE(form.Click(QUIT_ITEM));
  EXPECT_TRUE(form.Ended());
  EXPECT_EQ(form.Ending(), "returned");
}

// While a pull-down is open the bar's titles stay within reach, and a
// press on one acts as a person's does: the menus close (the pointer on
// its way there opened it, and a second press on an open title closes).
// A disabled item is pressed but refused, activating nothing.
TEST(DriverParts, TheBarsTitlesStayWithinReachWhileAMenuIsOpen) {
  Driver form(Menus);
  ASSERT_TRUE(form.Click(FILE_MENU));
  ASSERT_TRUE(form.Click(EDIT_MENU));
  EXPECT_TRUE(OpenOverlays(form).is_null()) << form.StateDump();
  ASSERT_TRUE(form.Click(EDIT_MENU));
  nlohmann::json open = OpenOverlays(form);
  ASSERT_EQ(open.size(), 1u) << form.StateDump();
  EXPECT_EQ(open[0].at("id"), EDIT_MENU);
  EXPECT_EQ(open[0].at("parts")[0].at("enabled"), false);
  ASSERT_TRUE(form.Click(UNDO_ITEM));
  EXPECT_TRUE(OpenOverlays(form).is_null()) << form.StateDump();
  EXPECT_FALSE(form.Ended());
  EXPECT_EQ(form.Text(SAID), "");
}

// A click that must land, and the click whose answer the case is about.
std::function<Result(Driver&)> ClickThen(WidgetId first, WidgetId then) {
  return [first, then](Driver& d) {
    EXPECT_TRUE(d.Click(first)) << "clicking " << first;
    return d.Click(then);
  };
}

TEST(DriverParts, PartsOutOfReachSayWhy) {
  const StepCase cases[] = {
      {"no id at all, which a list's items have", [](Driver& d) { return d.Click(0); }, "no widget has the id 0"},
      {"an item of a closed menu", [](Driver& d) { return d.Click(OPEN_ITEM); },
       "part 11 (Open) of widget 1 (menu bar) lies in part 10 (File), which is not open: press 10 first"},
      {"a box's button with no box up", [](Driver& d) { return d.Click(MessageButtonId(0)); },
       "no widget has the id 32000"},
      {"a widget beneath the open menu", ClickThen(FILE_MENU, SAID),
       "widget 3 (label) is beneath the open menu \"File\""},
      {"another menu's item", [](Driver& d) { return d.Click(UNDO_ITEM); },
       "the open menu \"File\" has no part with the id 21"},
      {"a title while a box is up", ClickThen(OPEN_ITEM, FILE_MENU),
       "the open alertdialog \"Open\" has no part with the id 10"},
      {"a button the box has not", [](Driver& d) { return d.Click(MessageButtonId(2)); },
       "the open alertdialog \"Open\" has no part with the id 32002"},
      {"a point off the screen", [](Driver& d) { return d.ClickAt(640, 10); }, "the point (640, 10) is off the screen"},
  };
  // One run: each case starts where the one before left the form.
  Driver form(Menus);
  for (const StepCase& c : cases) {
    const Result result = c.step(form);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_EQ(result.message, c.message) << c.what;
  }
  ASSERT_TRUE(form.Click(MessageButtonId(1)));
  EXPECT_EQ(form.Text(SAID), "cancelled");
}

// A press at a point takes whatever lies there: the title's point, as the
// mirror gives it, opens its menu; a point on nothing closes it.
TEST(DriverParts, APressAtAPointTakesWhatLiesThere) {
  Driver form(Menus);
  ASSERT_TRUE(form.ClickAt(30, 7));
  nlohmann::json open = OpenOverlays(form);
  ASSERT_EQ(open.size(), 1u) << form.StateDump();
  EXPECT_EQ(open[0].at("id"), FILE_MENU);
  const nlohmann::json& item = open[0].at("parts")[0];
  ASSERT_TRUE(form.ClickAt(item.at("x").get<int>(), item.at("y").get<int>()));
  EXPECT_EQ(OpenOverlays(form).at(0).at("role"), "alertdialog");
  ASSERT_TRUE(form.Key("Esc"));
  EXPECT_EQ(form.Text(SAID), "cancelled") << "Esc takes the cancel button the program named";
  EXPECT_EQ(form.PlayedScript().substr(0, 15), "click 30 7\nclic");
}

// A driver whose program has ended may still be in scope when the next
// one is made: the next takes over, and the first's steps fail.
TEST(DriverParts, ANewDriverAfterTheLastProgramEndedRuns) {
  Driver first(Menus);
  ASSERT_TRUE(first.Click(FILE_MENU));
  ASSERT_TRUE(first.Click(QUIT_ITEM));
  ASSERT_TRUE(first.Ended());
  Driver second(Menus);
  ASSERT_FALSE(second.Ended()) << second.Ending();
  EXPECT_TRUE(second.Click(FILE_MENU));
  EXPECT_EQ(OpenOverlays(second).at(0).at("id"), FILE_MENU);
  EXPECT_FALSE(first.Click(FILE_MENU).ok);
  EXPECT_EQ(first.Ending(), "returned");
  ASSERT_TRUE(second.Close());
  Driver third(Menus);  // once more, with two ended drivers in scope
  EXPECT_TRUE(third.Exists(SAID));
}

struct EndingCase {
  const char* what;
  FormFunction form;
  const char* ending;
  int status;
};

TEST(DriverEndings, HowTheFormFunctionEnded) {
  // An orderly end has status 0, a missing file ends the session with 1, and a fault of the form
  // function itself gives -1.
  const EndingCase cases[] = {
      {"returned", [] {}, "returned", 0},
      {"closed itself", [] { CloseSession("exit"); }, "exit", 0},
      {"missing colour map", [] { SetGraphicsMode(); InitToolkit("Nowhere", 0); }, "file not found", 1},
      {"threw", [] { throw std::runtime_error("broken"); }, "fault: the form function threw: broken", -1},
      {"never waits",
       [] {
         // This loop reads the clock and never asks for input. Virtual time moves on with the
         // reads, so the limit is reached and the driver can end the form.
         for (;;) CurrentMachine().TickByte();
       },
       "fault: the program did not wait for input within 600000 ms of virtual time", -1},
  };
  for (const EndingCase& c : cases) {
    // The constructor runs the form until it first waits for input or ends, so the ending of these
    // forms is known at once.
    Driver driver(c.form);
    EXPECT_TRUE(driver.Ended()) << c.what;
    EXPECT_EQ(driver.Ending(), c.ending) << c.what;
    EXPECT_EQ(driver.Status(), c.status) << c.what;
  }
}

TEST(DriverEndings, AWaitLongerThanAStepsLimitIsNoFault) {
  Driver demo(Demonstration);
  // The limit is meant for programs that do not ask for input. The event loop keeps asking, so a
  // wait one second longer than the limit passes.
  ASSERT_TRUE(demo.Wait(STEP_LIMIT_MS + 1000));
  EXPECT_FALSE(demo.Ended()) << demo.Ending();
}

TEST(DriverEndings, CloseEndsAProgramAsTheWindowDoes) {
  {
    Driver demo(Demonstration);
    ASSERT_TRUE(demo.Close());
    EXPECT_EQ(demo.Ending(), "closed");
    EXPECT_TRUE(demo.Close()) << "a second close changes nothing";
  }
  // One that goes on polling when asked to end is ended all the same.
  Driver stubborn([] {
    SetGraphicsMode();
    for (;;) CurrentMachine().ReadKey();
  });
  // Polling for a key counts as waiting for input, so this endless loop is still running here,
  // unlike the one that only reads the clock.
  EXPECT_FALSE(stubborn.Ended());
  ASSERT_TRUE(stubborn.Close());
  EXPECT_TRUE(stubborn.Ended());
  EXPECT_EQ(stubborn.Ending(), "closed");
}

// A program that ends while it hears an event of a held press leaves the
// stack from inside the hand-over; the next driver's program still
// removes what it asks to.
TEST(DriverEndings, AProgramEndedInsideAnEventLeavesRemovalsToTheNext) {
  {
    Driver ending([] {
      SetGraphicsMode();
      InitToolkit("", 0);
      CreateScrollBar(100, 100, 200, 20, 0, 100, 1, 50, 0, "", 1);
      RunEventLoop([](const Event& event) {
        if (event.kind == EventKind::Changed) CloseSession("exit");
        return false;
      });
    });
    ASSERT_TRUE(ending.Drag(1, 60, 0));
    ASSERT_TRUE(ending.Ended());
    EXPECT_EQ(ending.Ending(), "exit");
  }
  Driver next([] {
    SetGraphicsMode();
    InitToolkit("", 0);
    CreatePushButton(100, 100, 0, 0, "Remove", 1);
    CreatePushButton(100, 200, 0, 0, "Removed", 2);
    RunEventLoop([](WidgetId id) {
      if (id == 1) RemoveWidget(2);
      return false;
    });
  });
  ASSERT_TRUE(next.Click(1));
  EXPECT_FALSE(next.Exists(2));
}

TEST(DriverEndings, AFaultDuringAStepFailsTheStep) {
  Driver form([] {
    SetGraphicsMode();
    InitToolkit("", 0);
    CreatePushButton(100, 100, 0, 0, "Break", 1);
    // The return type has to be written out, because a body that only throws would be taken to
    // return void.
    RunEventLoop([](WidgetId) -> bool { throw std::runtime_error("reaction failed"); });
  });
  // The click itself lands, but the reaction throws while the step is running, so the step reports
  // the fault in its result and nothing is thrown into the test.
  const Result click = form.Click(1);
  EXPECT_FALSE(click.ok);
  EXPECT_EQ(click.message, "the program ended in a fault: the form function threw: reaction failed");
  EXPECT_TRUE(form.Ended());
}

}  // namespace
}  // namespace sixteen::testing
