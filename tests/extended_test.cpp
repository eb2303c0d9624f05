// Tests of the Extended interaction: editing at the caret, the keyboard
// focus through every control, keys that activate as presses do, dimmed
// disabled widgets, and what stays as it was under Classic.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "core/interaction.h"
#include "platform/surface_access.h"
#include "sixteen/sixteen.h"
#include "support/heard_events.h"
#include "support/screen.h"
#include "support/widget_files.h"
#include "textbox/textbox_kind.h"

namespace sixteen {
namespace {

using testing::Picture;
using testing::Screen;
using testing::WidgetFixture;

const std::string LEFT = ExtendedKey(SCAN_LEFT);
const std::string RIGHT = ExtendedKey(SCAN_RIGHT);
const std::string UP = ExtendedKey(SCAN_UP);
const std::string DOWN = ExtendedKey(SCAN_DOWN);
const std::string HOME = ExtendedKey(SCAN_HOME);
const std::string END = ExtendedKey(SCAN_END);
const std::string PAGE_UP = ExtendedKey(SCAN_PAGE_UP);
const std::string PAGE_DOWN = ExtendedKey(SCAN_PAGE_DOWN);
const std::string DELETE = ExtendedKey(SCAN_DELETE);
const std::string SHIFT_TAB = ExtendedKey(SCAN_SHIFT_TAB);
const std::string TAB = "\t";
const std::string BACKSPACE = "\b";
const std::string ENTER = "\r";
const std::string SPACE = " ";

// Keys come this far apart, so that a key press shown for a moment never
// reads the next one.
constexpr double KEY_GAP_MS = 300;

// Runs the event loop over the keys, one every KEY_GAP_MS; the ids the
// reactions saw.
std::vector<WidgetId> Play(testing::TestMachine& machine, const std::vector<std::string>& keys) {
  double at = 0;
  for (const std::string& key : keys) {
    machine.Key(key, at);
    at += KEY_GAP_MS;
  }
  machine.QuitAfter(at + KEY_GAP_MS);
  std::vector<WidgetId> seen;
  RunEventLoop([&seen](WidgetId id) {
    seen.push_back(id);
    return false;
  });
  return seen;
}

WidgetId Focused() { return DirectoryRow(FocusRow()).id; }

TextBoxRecord& Box(WidgetId id) { return TextBoxAt(DirectoryRow(FindWidget(id)).slot); }

// The pixels of a rectangle, both edges included, row by row.
Picture Region(const Picture& screen, const Rect& r) {
  Picture part;
  for (int y = r.y; y <= r.y + r.height; ++y) {
    for (int x = r.x; x <= r.x + r.width; ++x) part.push_back(screen[static_cast<std::size_t>(y * SCREEN_WIDTH + x)]);
  }
  return part;
}

class ExtendedTest : public ::testing::Test {
 protected:
  ExtendedTest() { SetInteraction(Interaction::Extended); }
  std::vector<WidgetId> Keys(const std::vector<std::string>& keys) { return Play(toolkit.machine, keys); }
  // The toolkit started again as the fixture starts it, under Extended.
  void Restart() {
    toolkit.Reset();
    SetInteraction(Interaction::Extended);
    InitToolkit("", 0);
    PointerCall(POINTER_HIDE);
    ClearScreen();
    PointerCall(POINTER_MOVE, WidgetFixture::PARK_X, WidgetFixture::PARK_Y);
    PointerCall(POINTER_SHOW);
    PointerStatus();
  }

  WidgetFixture toolkit;
};

TEST_F(ExtendedTest, KeysEditAtTheCaret) {
  struct Case {
    const char* start;
    std::vector<std::string> keys;
    const char* expected;
  };
  const Case cases[] = {
      {"", {"a", "b", "c", LEFT, LEFT, "X"}, "aXbc"},
      {"Hello", {BACKSPACE}, "Hell"},  // the caret starts after the text
      {"Hello", {HOME, DELETE}, "ello"},
      {"Hello", {HOME, RIGHT, BACKSPACE}, "ello"},
      {"Hello", {LEFT, DELETE}, "Hell"},
      {"Hello", {END, DELETE, "!"}, "Hello!"},  // Delete at the end removes nothing
      {"ab", {RIGHT, "c"}, "abc"},              // Right at the end stays there
      {"ab", {HOME, LEFT, BACKSPACE, "c"}, "cab"},  // and Left and Backspace at the start
      {"ab", {HOME, UP, DOWN, ENTER, "\x1b", PAGE_DOWN, "\x02", "x"}, "xab"},  // not editing keys
  };
  int16_t y = 10;
  WidgetId id = 10;
  for (const Case& c : cases) {
    // A new box takes the focus.
    CreateTextBox(10, y, 300, 20, c.start, id);
    Keys(c.keys);
    EXPECT_EQ(GetWidgetText(id), c.expected) << "from \"" << c.start << "\"";
    y = static_cast<int16_t>(y + 30);
    ++id;
  }
}

TEST(ClassicTest, KeysStillAppendAndArrowsDoNothing) {
  WidgetFixture toolkit;
  CreateTextBox(10, 10, 300, 20, "", 10);
  Play(toolkit.machine, {"a", "b", "c", LEFT, LEFT, "X", HOME, DELETE});
  EXPECT_EQ(GetWidgetText(10), "abcX");
}

TEST_F(ExtendedTest, AFullBoxRefusesCharactersAtTheCaret) {
  const std::string full(TEXT_BOX_MAX_TEXT, 'x');
  CreateTextBox(10, 10, 300, 20, full, 10);
  Keys({HOME, "y", BACKSPACE, DELETE});
  EXPECT_EQ(GetWidgetText(10), full.substr(1)) << "y refused, Backspace at the start does nothing";
}

TEST_F(ExtendedTest, AClickPlacesTheCaretAtTheNearestCharacterEdge) {
  CreateTextBox(100, 100, 150, 20, "Hello", 10);
  // The text starts at x = 102; 121 is nearer the edge after "He" (118)
  // than the one after "Hel" (126).
  toolkit.machine.Frames({{1, 121, 110, 20}, {0, 121, 110}});
  Keys({"", "X"});
  EXPECT_EQ(GetWidgetText(10), "HeXllo");
}

TEST_F(ExtendedTest, LongTextScrollsToKeepTheCaretInSightAndBack) {
  CreateTextBox(200, 200, 150, 20, "", 10);
  const std::string text = "The quick brown fox jumps over the lazy dog END";
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  Keys(keys);
  ASSERT_EQ(GetWidgetText(10), text);
  // 148 pixels inside hold 18 characters and the caret after them.
  EXPECT_EQ(Box(10).scroll, static_cast<int16_t>(text.size() - 18));
  Keys({LEFT});
  EXPECT_EQ(Box(10).scroll, static_cast<int16_t>(text.size() - 18)) << "the caret is still in sight";
  Keys({HOME});
  EXPECT_EQ(Box(10).scroll, 0);
  Keys({END, BACKSPACE, BACKSPACE, BACKSPACE});
  EXPECT_EQ(Box(10).scroll, static_cast<int16_t>(text.size() - 3 - 18))
      << "no blank room on the right while text is hidden on the left";
}

TEST_F(ExtendedTest, TheCaretBlinksOnTheMachinesClock) {
  CreateTextBox(100, 100, 150, 20, "ab", 10);
  // The caret stands just left of the character after "abc".
  const int x = 102 + 3 * 8 - 1;
  const int y = 110;
  auto caretShown = [&] { return Screen()[static_cast<std::size_t>(y * SCREEN_WIDTH + x)] == COLOUR_LIGHT; };
  // Shown for half a second from the key on, then hidden for as long.
  struct Step {
    double ms;  // the loop runs this long
    bool shown;
  };
  const Step steps[] = {{100, true}, {300, true}, {300, false}, {200, false}, {300, true}};
  toolkit.machine.Key("c");
  double since = 0;
  for (const Step& step : steps) {
    toolkit.machine.QuitAfter(step.ms);
    RunEventLoop([](WidgetId) { return false; });
    since += step.ms;
    EXPECT_EQ(caretShown(), step.shown) << since << " ms after the key";
  }
}

const std::string CTRL_A = "\x01";
const std::string CTRL_C = "\x03";
const std::string CTRL_X = "\x18";
const std::string CTRL_Y = "\x19";
const std::string CTRL_Z = "\x1a";

TEST_F(ExtendedTest, SelectionAndUndoInATextBox) {
  struct Case {
    const char* start;
    std::vector<std::string> keys;
    const char* text;      // the text after the keys
    const char* selected;  // and what is selected
  };
  const Case cases[] = {
      {"Hello", {CTRL_A}, "Hello", "Hello"},
      {"Hello world", {CTRL_A, "x"}, "x", ""},  // typing replaces the selection
      {"Hello", {CTRL_A, BACKSPACE}, "", ""},
      {"Hello", {CTRL_A, DELETE}, "", ""},
      {"Hello", {CTRL_A, LEFT, "x"}, "xHello", ""},   // Left goes to the selection's start
      {"Hello", {CTRL_A, RIGHT, "x"}, "Hellox", ""},  // Right to its end
      {"Hello", {CTRL_A, HOME, "x"}, "xHello", ""},
      {"", {"a", "b", "c", CTRL_Z}, "", ""},  // a typing run is one step
      {"", {"a", "b", "c", CTRL_Z, CTRL_Y}, "abc", ""},
      {"", {"a", "b", LEFT, "c", CTRL_Z}, "ab", ""},  // a caret move ends the run
      {"abc", {BACKSPACE, BACKSPACE, CTRL_Z}, "abc", ""},  // so is a run of Backspace
      {"abc", {HOME, DELETE, DELETE, CTRL_Z}, "abc", ""},  // and of Delete
      {"abc", {BACKSPACE, "x", CTRL_Z}, "ab", ""},          // typing after erasing is a step of its own
      {"Hello", {CTRL_A, "x", "y", CTRL_Z}, "Hello", ""},   // typing over a selection starts a run
      {"", {"a", CTRL_Z, "b", CTRL_Y}, "b", ""},            // a new edit leaves redo nothing
      {"Hello", {CTRL_Z, CTRL_Y}, "Hello", ""},             // the program's text is not undone
      {"ab", {CTRL_A, CTRL_Z, CTRL_Z, CTRL_Y, CTRL_Y, "c"}, "c", ""},
  };
  int16_t y = 10;
  WidgetId id = 10;
  for (const Case& c : cases) {
    CreateTextBox(10, y, 300, 20, c.start, id);
    Keys(c.keys);
    std::string keys;
    for (const std::string& key : c.keys) keys += (key.size() == 1 && key[0] >= ' ' ? key : "?") + " ";
    EXPECT_EQ(GetWidgetText(id), c.text) << "from \"" << c.start << "\" by " << keys;
    EXPECT_EQ(SelectedBoxText(Box(id)), c.selected) << "from \"" << c.start << "\" by " << keys;
    y = static_cast<int16_t>(y + 22);
    ++id;
  }
}

TEST_F(ExtendedTest, CopyAndCutGiveTheSelectionToTheClipboard) {
  struct Case {
    int anchor, caret;  // the selection in "Hello" before the keys
    std::vector<std::string> keys;
    const char* text;    // the text after the keys
    const char* copied;  // the clipboard's, "(none)" when nothing was copied
    int changes;         // Changed events posted
  };
  const Case cases[] = {
      {0, 5, {CTRL_C}, "Hello", "Hello", 0},
      {5, 3, {CTRL_C}, "Hello", "lo", 0},  // a selection made backwards
      {1, 3, {CTRL_X}, "Hlo", "el", 1},
      {0, 5, {CTRL_X, CTRL_Z}, "Hello", "Hello", 2},  // a cut is undone
      {0, 5, {CTRL_X, CTRL_Z, CTRL_Y}, "", "Hello", 3},
      {2, 2, {CTRL_C}, "Hello", "(none)", 0},  // nothing selected
      {2, 2, {CTRL_X}, "Hello", "(none)", 0},
  };
  for (const Case& c : cases) {
    Restart();
    toolkit.machine.copies.clear();
    CreateTextBox(10, 10, 300, 20, "Hello", 10);
    Box(10).anchor = static_cast<int16_t>(c.anchor);
    Box(10).caret = static_cast<int16_t>(c.caret);
    double at = 5;
    for (const std::string& key : c.keys) toolkit.machine.Key(key, at += 5);
    toolkit.machine.QuitAfter(at + 20);
    const std::vector<Event> heard = testing::HeardEvents();
    const auto changes = std::count_if(heard.begin(), heard.end(), [](const Event& e) { return e.kind == EventKind::Changed; });
    const std::string copied = toolkit.machine.copies.empty() ? "(none)" : toolkit.machine.copies.back();
    const std::string what = "selection " + std::to_string(c.anchor) + ".." + std::to_string(c.caret);
    EXPECT_EQ(GetWidgetText(10), c.text) << what;
    EXPECT_EQ(copied, c.copied) << what;
    EXPECT_EQ(changes, c.changes) << what;
  }
}

TEST_F(ExtendedTest, AFullBoxTakesACharacterThatReplacesItsSelection) {
  const std::string full(TEXT_BOX_MAX_TEXT, 'x');
  CreateTextBox(10, 10, 300, 20, full, 10);
  Keys({"y"});
  EXPECT_EQ(GetWidgetText(10), full) << "nothing selected: refused";
  Keys({CTRL_A, "y"});
  EXPECT_EQ(GetWidgetText(10), "y");
  Keys({CTRL_Z});
  EXPECT_EQ(GetWidgetText(10), full);
}

TEST_F(ExtendedTest, ABoxKeepsItsLastUndoStepsAndDropsTheOldest) {
  CreateTextBox(10, 10, 300, 20, "", 10);
  std::vector<std::string> keys;
  // Each character a change of its own: the caret's moves end the run.
  for (std::size_t i = 0; i <= TEXT_BOX_UNDO_STEPS; ++i) keys.insert(keys.end(), {"a", HOME, END});
  keys.insert(keys.end(), TEXT_BOX_UNDO_STEPS + 1, CTRL_Z);
  Keys(keys);
  EXPECT_EQ(GetWidgetText(10), "a") << "the first change is past undoing";
}

TEST_F(ExtendedTest, AProgramsNewTextTakesTheUndoHistoryAway) {
  CreateTextBox(10, 10, 300, 20, "", 10);
  Keys({"a", "b"});
  SetWidgetText(10, "new");
  Keys({CTRL_Z});
  EXPECT_EQ(GetWidgetText(10), "new");
}

TEST_F(ExtendedTest, PressesSelectAWordOrWhatTheDragCovers) {
  // The text starts at x = 102: the edge before character n is at 102 + 8n.
  struct Case {
    const char* what;
    std::vector<testing::MouseFrame> frames;
    const char* selected;
  };
  const Case cases[] = {
      {"one press", {{1, 158, 110}, {0, 158, 110}}, ""},
      {"a double press in a word", {{1, 158, 110}, {0, 158, 110}, {1, 158, 110}, {0, 158, 110}}, "big"},
      {"a double press on a blank", {{1, 142, 110}, {0, 142, 110}, {1, 142, 110}, {0, 142, 110}}, " "},
      {"a third press", {{1, 158, 110}, {0, 158, 110}, {1, 158, 110}, {0, 158, 110}, {1, 158, 110}, {0, 158, 110}},
       ""},
      {"a second press too late", {{1, 158, 110}, {0, 158, 110, 600}, {1, 158, 110}, {0, 158, 110}}, ""},
      {"a second press elsewhere", {{1, 158, 110}, {0, 158, 110}, {1, 166, 110}, {0, 166, 110}}, ""},
      {"a drag to the right", {{1, 110, 110}, {1, 130, 110}, {1, 150, 110}, {0, 150, 110}}, "ello "},
      {"a drag to the left", {{1, 150, 110}, {1, 110, 110}, {0, 110, 110}}, "ello "},
      {"a drag past the end", {{1, 182, 110}, {1, 390, 110}, {0, 390, 110}}, "world"},
  };
  for (const Case& c : cases) {
    Restart();
    CreateTextBox(100, 100, 300, 20, "Hello big world", 10);
    std::vector<testing::MouseFrame> frames = {{0, 50, 50, 5}};
    frames.insert(frames.end(), c.frames.begin(), c.frames.end());
    toolkit.machine.Frames(std::span<const testing::MouseFrame>(frames));
    Keys({""});
    EXPECT_EQ(SelectedBoxText(Box(10)), c.selected) << c.what;
    EXPECT_EQ(GetWidgetText(10), "Hello big world") << c.what;
  }
}

TEST_F(ExtendedTest, TheDumpNamesTheSelectionOnlyWhileThereIsOne) {
  CreateTextBox(10, 10, 300, 20, "Hello", 10);
  const auto selectedField = [] {
    StateFields fields;
    TEXT_BOX_KIND.stateFields(DirectoryRow(FindWidget(10)).slot, fields);
    for (const StateField& field : fields) {
      if (field.name == "selected") return std::get<std::string>(field.value);
    }
    return std::string("(none)");
  };
  EXPECT_EQ(selectedField(), "(none)");
  Keys({CTRL_A});
  EXPECT_EQ(selectedField(), "Hello");
}

TEST(ClassicTest, ABoxTakesNoSelectionOrUndoKeys) {
  WidgetFixture toolkit;
  CreateTextBox(10, 10, 300, 20, "ab", 10);
  Play(toolkit.machine, {CTRL_A, "c", CTRL_Z, CTRL_Y});
  EXPECT_EQ(GetWidgetText(10), "abc");
  EXPECT_EQ(SelectedBoxText(Box(10)), "");
}

TEST(ClassicTest, ABoxCopiesNothingAndKeepsItsText) {
  WidgetFixture toolkit;
  CreateTextBox(10, 10, 300, 20, "ab", 10);
  Play(toolkit.machine, {CTRL_C, CTRL_X});
  EXPECT_EQ(GetWidgetText(10), "ab");
  EXPECT_TRUE(toolkit.machine.copies.empty());
}

// A form of every kind that takes the focus, with a label and a disabled
// check box between, which do not.
void FocusForm() {
  CreateTextBox(10, 10, 100, 20, "", 1);
  CreateLabel(10, 40, 100, 20, "label", 90);
  CreatePushButton(10, 70, 0, 0, "Push", 2);
  CreateCheckBox(60, 100, 0, 0, "Off", 0, 3);
  DisableWidget(3);
  CreateOptionButton(60, 130, 0, 0, "One", 1, 4, 4);
  CreateScrollBar(10, 160, 200, 20, 0, 100, 1, 50, 0, "%%%", 5);
  CreateTextBox(10, 200, 100, 20, "", 6);
}

TEST_F(ExtendedTest, TabAndShiftTabWalkEveryEnabledControlInCreationOrder) {
  FocusForm();
  ASSERT_EQ(Focused(), 6) << "the newest text box has the focus";
  std::vector<WidgetId> forwards;
  for (int i = 0; i < 5; ++i) {
    Keys({TAB});
    forwards.push_back(Focused());
  }
  EXPECT_EQ(forwards, (std::vector<WidgetId>{1, 2, 4, 5, 6}));
  std::vector<WidgetId> backwards;
  for (int i = 0; i < 5; ++i) {
    Keys({SHIFT_TAB});
    backwards.push_back(Focused());
  }
  EXPECT_EQ(backwards, (std::vector<WidgetId>{5, 4, 2, 1, 6}));
  EXPECT_EQ(FocusedWidget(), 6) << "the text box focus follows";
}

TEST_F(ExtendedTest, ShiftTabReachesThePreviousTextBoxWhichThenTakesTheTyping) {
  CreateTextBox(10, 10, 100, 20, "", 1);
  CreateTextBox(10, 40, 100, 20, "", 2);
  Keys({SHIFT_TAB, "a"});
  EXPECT_EQ(FocusedWidget(), 1);
  EXPECT_EQ(GetWidgetText(1), "a");
  EXPECT_EQ(GetWidgetText(2), "");
}

TEST_F(ExtendedTest, ADisabledWidgetGivesUpTheFocus) {
  FocusForm();
  Keys({TAB, TAB});
  ASSERT_EQ(Focused(), 2);
  DisableWidget(2);
  EXPECT_EQ(FocusRow(), 0);
  Keys({SHIFT_TAB});
  EXPECT_EQ(Focused(), 6) << "from no focus Shift+Tab starts at the last";
  Keys({TAB, TAB});
  ASSERT_EQ(Focused(), 4) << "the disabled button is passed by";
  DisableWidget(4);
  Keys({TAB});
  EXPECT_EQ(Focused(), 1) << "from no focus Tab starts at the first";
}

TEST_F(ExtendedTest, ARemovedWidgetTakesTheFocusWithIt) {
  CreatePushButton(10, 10, 0, 0, "One", 1);
  CreatePushButton(10, 40, 0, 0, "Two", 2);
  Keys({TAB, TAB});
  ASSERT_EQ(Focused(), 2);
  RemoveWidget(2);
  CreatePushButton(10, 40, 0, 0, "Two again", 2);
  EXPECT_EQ(FocusRow(), 0) << "a new widget with the id is not focused unmarked";
  Keys({TAB});
  EXPECT_EQ(Focused(), 1);
}

TEST_F(ExtendedTest, TheFocusMarkLeavesEachLookAsItWas) {
  const Rect rects[] = {{100, 100, 98, 20}, {100, 100, 60, 20}, {100, 100, 60, 20}, {100, 100, 200, 20}};
  for (int kind = 0; kind < 4; ++kind) {
    Restart();
    switch (kind) {
      case 0: CreatePushButton(100, 100, 0, 0, "Focused", 1); break;
      case 1: CreateCheckBox(100, 100, 60, 20, "Box", 1, 1); break;
      case 2: CreateOptionButton(100, 100, 60, 20, "Opt", 1, 0, 1); break;
      case 3: CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 5, 0, "%%%", 1); break;
    }
    CreatePushButton(400, 400, 0, 0, "Other", 2);
    const Picture before = Region(Screen(), rects[kind]);
    Keys({TAB});
    ASSERT_EQ(Focused(), 1);
    EXPECT_NE(Region(Screen(), rects[kind]), before) << "kind " << kind << ": the mark shows";
    Keys({TAB});
    ASSERT_EQ(Focused(), 2);
    EXPECT_EQ(Region(Screen(), rects[kind]), before) << "kind " << kind << ": the mark is gone";
  }
}

// The screen after the control was activated by a mouse press released
// inside, and by a key with the focus on it: the same, and the same
// reaction.
TEST_F(ExtendedTest, SpaceAndEnterActivateAsAPressReleasedInsideWould) {
  struct Case {
    const char* name;
    void (*create)();
    int16_t x, y;  // a point on the face
    std::string key;
    int16_t state;  // GetWidgetState afterwards
  };
  const Case cases[] = {
      {"push button", [] { CreatePushButton(100, 100, 0, 0, "Go", 1); }, 110, 110, ENTER, 0},
      {"check box", [] { CreateCheckBox(100, 100, 0, 0, "Check", 0, 1); }, 110, 110, SPACE, 1},
      {"option button",
       [] {
         CreateOptionButton(100, 100, 0, 0, "Option", 7, 0, 1);
         CreateOptionButton(100, 140, 0, 0, "Other", 7, 9, 9);
       },
       110, 110, SPACE, 1},
  };
  for (const Case& c : cases) {
    Restart();
    c.create();
    toolkit.machine.Frames({{1, c.x, c.y, 20}, {0, c.x, c.y}});
    const std::vector<WidgetId> pressed = Keys({""});
    const Picture byPress = Screen();
    const int16_t stateByPress = GetWidgetState(1);

    Restart();
    c.create();
    toolkit.machine.Frames({{0, c.x, c.y}});
    const std::vector<WidgetId> keyed = Keys({TAB, c.key});
    EXPECT_EQ(pressed, (std::vector<WidgetId>{1})) << c.name;
    EXPECT_EQ(keyed, pressed) << c.name;
    EXPECT_EQ(GetWidgetState(1), c.state) << c.name;
    EXPECT_EQ(stateByPress, c.state) << c.name;
    EXPECT_EQ(testing::FirstDifference(byPress, Screen()), "") << c.name;
  }
}

TEST_F(ExtendedTest, ArrowsMoveThroughTheFocusedOptionGroupSelectingAsTheyGo) {
  CreateOptionButton(100, 100, 0, 0, "A", 1, 1, 1);
  CreateOptionButton(100, 130, 0, 0, "B", 1, 0, 2);
  CreateOptionButton(100, 160, 0, 0, "Else", 2, 3, 3);  // another group
  CreateOptionButton(100, 190, 0, 0, "C", 1, 0, 4);
  CreateOptionButton(100, 220, 0, 0, "D", 1, 0, 5);
  DisableWidget(5);
  Keys({TAB});
  ASSERT_EQ(Focused(), 1);
  struct Step {
    std::string key;
    WidgetId selected;
  };
  const Step steps[] = {{RIGHT, 2}, {DOWN, 4}, {RIGHT, 1}, {LEFT, 4}, {UP, 2}};
  for (const Step& step : steps) {
    const std::vector<WidgetId> seen = Keys({step.key});
    EXPECT_EQ(seen, (std::vector<WidgetId>{step.selected}));
    EXPECT_EQ(Focused(), step.selected);
    for (WidgetId id : {1, 2, 4}) EXPECT_EQ(GetWidgetState(id), id == step.selected ? 1 : 0) << id;
    EXPECT_EQ(GetWidgetState(3), 1) << "the other group is left alone";
  }
}

TEST_F(ExtendedTest, KeysStepAFocusedScrollBar) {
  CreateScrollBar(100, 100, 200, 20, 0, 100, 3, 50, 0, "%%%", 1);
  Keys({TAB});
  struct Case {
    int16_t from;
    std::string key;
    int16_t to;
  };
  const Case cases[] = {
      {50, RIGHT, 53}, {50, DOWN, 53},     {50, LEFT, 47},    {50, UP, 47},
      {50, PAGE_DOWN, 80}, {50, PAGE_UP, 20}, {95, PAGE_DOWN, 100}, {4, PAGE_UP, 0},
      {50, END, 100},  {50, HOME, 0},      {100, RIGHT, 100}, {50, "x", 50},
  };
  for (const Case& c : cases) {
    SetWidgetState(1, c.from);
    const std::vector<WidgetId> seen = Keys({c.key});
    EXPECT_EQ(GetWidgetState(1), c.to) << "from " << c.from;
    EXPECT_EQ(seen.size(), c.key == "x" ? 0u : 1u) << "from " << c.from << ": a bar key activates the bar";
  }
}

TEST_F(ExtendedTest, DisabledWidgetsAreDimmedAndComeBackExactly) {
  CreatePushButton(100, 100, 0, 0, "Bye Bye!!!", 1);
  CreateCheckBox(100, 150, 0, 0, "Check", 1, 2);
  CreateOptionButton(100, 200, 0, 0, "Option", 1, 3, 3);
  CreateScrollBar(100, 250, 200, 20, 0, 10, 1, 5, 0, "%%%", 4);
  CreateTextBox(100, 300, 150, 20, "Text", 5);
  CreateTextBox(100, 350, 150, 20, "Focused", 6);
  const Picture before = Screen();
  for (WidgetId id = 1; id <= 5; ++id) {
    const Rect r = WidgetRect(FindWidget(id));
    DisableWidget(id);
    const Picture disabled = Screen();
    EXPECT_NE(Region(disabled, r), Region(before, r)) << id << " is dimmed";
    EnableWidget(id);
    EXPECT_EQ(testing::FirstDifference(before, Screen()), "") << id << " comes back";
  }
}

TEST(ClassicTest, EnablingAndDisablingDrawNothing) {
  WidgetFixture toolkit;
  CreatePushButton(100, 100, 0, 0, "Bye Bye!!!", 1);
  const Picture before = Screen();
  DisableWidget(1);
  EXPECT_EQ(testing::FirstDifference(before, Screen()), "");
}

TEST_F(ExtendedTest, ADisabledWidgetStaysDimmedWhenItsStateIsSet) {
  CreateCheckBox(100, 150, 0, 0, "Check", 1, 2);
  const Rect r = WidgetRect(FindWidget(2));
  DisableWidget(2);
  const Picture dimmed = Region(Screen(), r);
  SetWidgetCaption(2, "Check");
  EXPECT_EQ(Region(Screen(), r), dimmed);
}

// At every status poll while the button is held on an arrow or the thumb,
// whether the pointer was on the screen: always under Extended; under
// Classic only at the two polls that find the bar and the place pressed,
// before it is hidden for the rest of the press.
TEST_F(ExtendedTest, KeysPostTheEventsPressesAndClassicKeysPost) {
  CreateScrollBar(100, 100, 200, 20, 0, 100, 3, 50, 0, "%%%", 1);
  CreateTextBox(100, 150, 150, 20, "ab", 2);
  const std::string keys[] = {"c", LEFT, ENTER, TAB, RIGHT, END};
  double at = 0;
  for (const std::string& key : keys) {
    toolkit.machine.Key(key, at);
    at += KEY_GAP_MS;
  }
  toolkit.machine.QuitAfter(at + KEY_GAP_MS);
  std::vector<std::string> heard;
  RunEventLoop(EventReaction([&heard](const Event& event) {
    const char* kind = event.kind == EventKind::Changed   ? "changed"
                       : event.kind == EventKind::Entered ? "entered"
                                                          : "activated";
    heard.push_back(std::to_string(event.id) + " " + kind + " " + std::to_string(event.value));
    return false;
  }));
  const std::vector<std::string> expected = {
      "2 changed 3",    // "c" typed: the text's length
      "2 entered 3",    // Left moves the caret and posts nothing
      "1 changed 53",   "1 activated 0",
      "1 changed 100",  "1 activated 0",
  };
  EXPECT_EQ(heard, expected);
}

TEST_F(ExtendedTest, AReactionToAKeysEventEndsTheLoopAtOnce) {
  CreateTextBox(100, 150, 150, 20, "", 2);
  toolkit.machine.Key("a");
  toolkit.machine.QuitAfter(1000);
  const LoopEnd end =
      RunEventLoop(EventReaction([](const Event& event) { return event.kind == EventKind::Changed; }));
  EXPECT_EQ(end, LoopEnd::Exit) << "not on at the script's end";
}

TEST(PointerDuringHeldPressesTest, StaysShownUnderExtendedOnly) {
  struct Case {
    Interaction interaction;
    std::vector<testing::MouseFrame> frames;  // the press, a drag, the release
    WidgetId caption;                         // the label the bar's value shows in, or 0
    bool shown;
  };
  // The caption is redrawn at every step, and a redraw polls the pointer.
  constexpr WidgetId CAPTION = 2;
  const Case cases[] = {
      {Interaction::Extended, {{1, 290, 110, 30}, {0, 290, 110}}, 0, true},                  // end arrow
      {Interaction::Extended, {{1, 200, 110, 10}, {1, 250, 110, 10}, {0, 250, 110}}, 0, true},  // drag
      {Interaction::Extended, {{1, 290, 110, 30}, {0, 290, 110}}, CAPTION, true},
      {Interaction::Extended, {{1, 200, 110, 10}, {1, 250, 110, 10}, {0, 250, 110}}, CAPTION, true},
      {Interaction::Classic, {{1, 290, 110, 30}, {0, 290, 110}}, 0, false},
      {Interaction::Classic, {{1, 200, 110, 10}, {1, 250, 110, 10}, {0, 250, 110}}, 0, false},
  };
  for (const Case& c : cases) {
    WidgetFixture toolkit;
    SetInteraction(c.interaction);
    if (c.caption != 0) CreateLabel(100, 200, 200, 20, "", c.caption);
    CreateScrollBar(100, 100, 200, 20, 0, 1000, 1, 500, c.caption, "%%%", 1);
    toolkit.machine.Frames(std::span<const testing::MouseFrame>(c.frames));
    int heldPolls = 0, shownPolls = 0;
    bool tracking = false;
    testing::ProbingMachine probing(toolkit.machine, [&] {
      if (!tracking || toolkit.machine.Current().buttons == 0) return;
      ++heldPolls;
      if (PointerShown()) ++shownPolls;
    });
    InstallMachine(&probing);
    tracking = true;
    DispatchClick(1);
    tracking = false;
    InstallMachine(&toolkit.machine);
    ASSERT_GT(heldPolls, 2);
    EXPECT_EQ(shownPolls, c.shown ? heldPolls : 2)
        << "of " << heldPolls << " polls, with " << (c.caption != 0 ? "a caption" : "no caption");
    EXPECT_NE(GetWidgetState(1), 500) << "the press moved the bar";
  }
}

// An arrow held at the bar's limit steps nothing and draws nothing, the
// pointer included, so that the screen keeps still for whoever waits on it
// (a script's screenshot) until the release.
TEST(PointerDuringHeldPressesTest, AnArrowHeldAtTheLimitLeavesTheScreenStill) {
  for (const Interaction interaction : {Interaction::Classic, Interaction::Extended}) {
    WidgetFixture toolkit;
    SetInteraction(interaction);
    CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 10, 0, "%%%", 1);
    toolkit.machine.Frames({{1, 290, 110, 50}, {0, 290, 110}});
    // The generation at every poll while held; the first few polls see the
    // arrow drawn pressed.
    std::vector<uint64_t> seen;
    bool tracking = false;
    testing::ProbingMachine probing(toolkit.machine, [&] {
      if (tracking && toolkit.machine.Current().buttons != 0) seen.push_back(SurfaceGeneration());
    });
    InstallMachine(&probing);
    tracking = true;
    DispatchClick(1);
    tracking = false;
    InstallMachine(&toolkit.machine);
    constexpr std::size_t SETTLED = 10;
    ASSERT_GT(seen.size(), 2 * SETTLED);
    EXPECT_EQ(seen.back(), seen[SETTLED]) << (interaction == Interaction::Extended ? "Extended" : "Classic")
                                          << ": the surface changed while the arrow was held at the limit";
  }
}

}  // namespace
}  // namespace sixteen
