// Tests of text areas: the gap buffer of lines, text set and read whole,
// the keys at the caret, presses, the bar and the wheel, wrapping,
// selection, undo, the caret's blink, the state dump's fields and a form
// typed into on the headless host by the driver. Its looks are among the
// reference screens of widget_screens_test.cpp.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/interaction.h"
#include "sixteen/machine.h"
#include "sixteen/sixteen.h"
#include "sixteen/testing.h"
#include "support/heard_events.h"
#include "support/widget_files.h"
#include "textarea/textarea_kind.h"

namespace sixteen {
namespace {

using testing::Picture;
using testing::Screen;
using testing::WheelMachine;
using testing::WidgetFixture;

constexpr WidgetId AREA = 700;
// 200 x 85 at (100, 100): ten rows of 8 pixels from y = 103, text from
// x = 104; beside the bar 22 columns, without it 24.
constexpr int16_t ROWS = 10;

int16_t RowY(int row) { return static_cast<int16_t>(103 + 8 * row + 4); }
int16_t ColumnX(int column) { return static_cast<int16_t>(104 + 8 * column); }

std::string Numbered(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += (i > 0 ? "\n" : "") + std::string("Line ") + std::to_string(i);
  return text;
}

std::string Key(uint8_t code) { return std::string(1, static_cast<char>(code)); }

// The lines of the store as a vector, for comparison with a plain model.
std::vector<std::string> Lines(const LineStore& store) {
  std::vector<std::string> lines;
  for (int i = 0; i < LineCount(store); ++i) lines.push_back(LineAt(store, i));
  return lines;
}

TEST(LineStoreTest, InsertionsAndErasuresAnywhereKeepTheLinesInOrder) {
  LineStore store;
  AssignLines(store, "a\nb\nc");
  std::vector<std::string> model = {"a", "b", "c"};
  // Edits that move the gap back and forth, and enough insertions at one
  // place to make the store grow several times.
  struct Step {
    bool insert;
    int line;
  };
  std::vector<Step> steps = {{true, 0}, {true, 3}, {false, 1}, {true, 4}, {false, 0}, {true, 2}};
  for (int i = 0; i < 40; ++i) steps.push_back({true, 1});
  for (int i = 0; i < 30; ++i) steps.push_back({false, i % 3 == 0 ? 0 : 10});
  int made = 0;
  for (const Step& step : steps) {
    if (step.insert) {
      const std::string text = "n" + std::to_string(made++);
      InsertLine(store, step.line, text);
      model.insert(model.begin() + step.line, text);
    } else {
      EraseLine(store, step.line);
      model.erase(model.begin() + step.line);
    }
    ASSERT_EQ(Lines(store), model) << "after " << (step.insert ? "inserting at " : "erasing ") << step.line;
  }
  LineAt(store, 4) += "!";
  model[4] += "!";
  EXPECT_EQ(Lines(store), model);
}

TEST(LineStoreTest, TextSplitsAtEachLineEndAndJoinsBackAsItCame) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
    const char* joined;
  };
  const Case cases[] = {
      {"", {""}, ""},
      {"one", {"one"}, "one"},
      {"one\ntwo", {"one", "two"}, "one\ntwo"},
      {"ends\n", {"ends", ""}, "ends\n"},
      {"\n\n", {"", "", ""}, "\n\n"},
      {"dos\r\nline\r\n", {"dos", "line", ""}, "dos\nline\n"},
  };
  for (const Case& c : cases) {
    LineStore store;
    AssignLines(store, c.text);
    EXPECT_EQ(Lines(store), c.lines) << "\"" << c.text << "\"";
    EXPECT_EQ(JoinedLines(store), c.joined) << "\"" << c.text << "\"";
  }
}

class TextAreaTest : public ::testing::Test {
 protected:
  TextAreaTest() { SetInteraction(Interaction::Extended); }

  const TextAreaRecord& Area() { return TextAreaAt(1); }

  // The area made with the text, focused under Extended, its caret placed.
  void Focused(std::string_view text, int line, int column, bool wrap = false) {
    SetInteraction(Interaction::Extended);
    CreateTextArea(100, 100, 200, 85, text, wrap, AREA);
    TextAreaAt(1).caretLine = TextAreaAt(1).anchorLine = line;
    TextAreaAt(1).caretColumn = TextAreaAt(1).anchorColumn = TextAreaAt(1).goalColumn = column;
    MoveFocus(FindWidget(AREA));
  }

  // Every key is the area's; afterwards it holds the text, its caret there.
  void ExpectAfterKeys(const char* what, const std::vector<std::string>& keys, const std::string& expected,
                       int caretLine, int caretColumn) {
    for (const std::string& key : keys) EXPECT_FALSE(RouteKey(key).unheard) << what << ": the area takes " << KeyName(key);
    EXPECT_EQ(GetWidgetText(AREA), expected) << what;
    EXPECT_EQ(Area().caretLine, caretLine) << what;
    EXPECT_EQ(Area().caretColumn, caretColumn) << what;
  }

  WidgetFixture toolkit;
};

TEST_F(TextAreaTest, EachKeyEditsOrMovesAtTheCaret) {
  struct Case {
    const char* what;
    std::string text;
    int line, column;  // the caret before
    std::vector<std::string> keys;
    std::string expected;
    int caretLine, caretColumn;
  };
  const std::string left = ExtendedKey(SCAN_LEFT), right = ExtendedKey(SCAN_RIGHT);
  const std::string up = ExtendedKey(SCAN_UP), down = ExtendedKey(SCAN_DOWN);
  const std::string home = ExtendedKey(SCAN_HOME), end = ExtendedKey(SCAN_END);
  const std::string del = ExtendedKey(SCAN_DELETE), back = Key(KEY_BACKSPACE), enter = Key(KEY_ENTER);
  std::string ctrlHome, ctrlEnd, pageUp, pageDown;
  ASSERT_TRUE(KeyCode("Ctrl+Home", ctrlHome) && KeyCode("Ctrl+End", ctrlEnd));
  ASSERT_TRUE(KeyCode("PageUp", pageUp) && KeyCode("PageDown", pageDown));
  const Case cases[] = {
      {"typing inserts", "ac", 0, 1, {"b"}, "abc", 0, 2},
      {"Enter breaks the line", "abcd", 0, 2, {enter}, "ab\ncd", 1, 0},
      {"Enter at the end opens an empty line", "ab", 0, 2, {enter, "x"}, "ab\nx", 1, 1},
      {"Backspace deletes before", "abc", 0, 2, {back}, "ac", 0, 1},
      {"Backspace at a line's start joins it to the one above", "ab\ncd", 1, 0, {back}, "abcd", 0, 2},
      {"Backspace at the very start does nothing", "ab", 0, 0, {back}, "ab", 0, 0},
      {"Delete deletes after", "abc", 0, 1, {del}, "ac", 0, 1},
      {"Delete at a line's end joins the next", "ab\ncd\nef", 0, 2, {del}, "abcd\nef", 0, 2},
      {"Delete at the very end does nothing", "ab", 0, 2, {del}, "ab", 0, 2},
      {"Left crosses to the line above's end", "ab\ncd", 1, 0, {left}, "ab\ncd", 0, 2},
      {"Right crosses to the next line's start", "ab\ncd", 0, 2, {right}, "ab\ncd", 1, 0},
      {"Left and Right stop at the text's ends", "ab", 0, 0, {left, right, right, right}, "ab", 0, 2},
      {"Up keeps its column across a shorter line", "abcdef\nab\nabcdef", 2, 5, {up, up}, "abcdef\nab\nabcdef", 0, 5},
      {"Down from the last line stays", "ab\ncd", 1, 1, {down}, "ab\ncd", 1, 1},
      {"Home and End", "abc", 0, 1, {end, "!", home, "<"}, "<abc!", 0, 1},
      {"Ctrl+Home and Ctrl+End", "ab\ncd\nef", 1, 1, {ctrlEnd, "!", ctrlHome, "<"}, "<ab\ncd\nef!", 0, 1},
      {"PageDown moves a page less a line", Numbered(30), 2, 3, {pageDown}, Numbered(30), 11, 3},
      {"PageUp stops at the first line", Numbered(30), 4, 0, {pageUp}, Numbered(30), 0, 0},
  };
  for (const Case& c : cases) {
    toolkit.Restart();
    Focused(c.text, c.line, c.column);
    ExpectAfterKeys(c.what, c.keys, c.expected, c.caretLine, c.caretColumn);
  }
}

// A key redraws only the rows it changed: after each, the screen is the
// one a whole drawing of the record gives.
TEST_F(TextAreaTest, WhatAKeyRedrawsIsWhatTheWholeDrawingGives) {
  struct Case {
    const char* what;
    bool wrap;
    std::vector<std::string> keys;
  };
  const std::string down = ExtendedKey(SCAN_DOWN), up = ExtendedKey(SCAN_UP), end = ExtendedKey(SCAN_END);
  const std::string back = Key(KEY_BACKSPACE), enter = Key(KEY_ENTER);
  const Case cases[] = {
      {"typing and moving between lines in view", false, {"a", down, "b", up, up, back, ExtendedKey(SCAN_DELETE)}},
      {"down past the last row shown", false, {down, down, down, down, down, down, down, down, down, down, "c"}},
      {"a line broken and joined again", false, {end, enter, "d", back, back}},
      {"typing past the right edge", false, {end, "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p"}},
      {"typing into a wrapped line", true, {end, "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p"}},
      {"everything selected, then a caret move", false, {Key(1), down, Key(1), "q"}},
  };
  for (const Case& c : cases) {
    toolkit.Restart();
    Focused("first line of the text, long\nsecond\nthird\n" + Numbered(12), 1, 2, c.wrap);
    for (const std::string& key : c.keys) {
      RouteKey(key);
      PointerCall(POINTER_HIDE);
      const Picture keyed = Screen();
      TEXT_AREA_KIND.draw(1);
      RestoreMarks(FindWidget(AREA));
      EXPECT_EQ(testing::FirstDifference(Screen(), keyed), "") << c.what << ", after " << KeyName(key);
      PointerCall(POINTER_SHOW);
    }
  }
}

TEST_F(TextAreaTest, ASelectionIsReplacedByTypingAndRemovedByBackspaceOrDelete) {
  struct Case {
    const char* what;
    int anchorLine, anchorColumn;  // the caret stands at line 2, column 2
    std::string key;
    std::string expected;
    int caretLine, caretColumn;
  };
  const Case cases[] = {
      {"typing over part of a line", 2, 0, "X", "first\nsecond\nXird", 2, 1},
      {"typing over the lines' ends", 0, 3, "X", "firXird", 0, 4},
      {"Enter over a selection", 1, 3, Key(KEY_ENTER), "first\nsec\nird", 2, 0},
      {"Backspace removes it alone", 0, 0, Key(KEY_BACKSPACE), "ird", 0, 0},
      {"Delete removes it alone", 1, 6, ExtendedKey(SCAN_DELETE), "first\nsecondird", 1, 6},
      {"an arrow leaves the text and the selection", 0, 1, ExtendedKey(SCAN_RIGHT), "first\nsecond\nthird", 2, 3},
  };
  for (const Case& c : cases) {
    toolkit.Restart();
    Focused("first\nsecond\nthird", 2, 2);
    TextAreaAt(1).anchorLine = c.anchorLine;
    TextAreaAt(1).anchorColumn = c.anchorColumn;
    RouteKey(c.key);
    EXPECT_EQ(GetWidgetText(AREA), c.expected) << c.what;
    EXPECT_EQ(Area().caretLine, c.caretLine) << c.what;
    EXPECT_EQ(Area().caretColumn, c.caretColumn) << c.what;
    EXPECT_EQ(SelectedText(Area()), "") << c.what << ": nothing is selected afterwards";
  }
}

TEST_F(TextAreaTest, CtrlASelectsEverythingAndTypingReplacesIt) {
  Focused("one\ntwo\nthree", 1, 1);
  std::string ctrlA;
  ASSERT_TRUE(KeyCode("Ctrl+A", ctrlA));
  EXPECT_FALSE(RouteKey(ctrlA).unheard);
  EXPECT_EQ(SelectedText(Area()), "one\ntwo\nthree");
  RouteKey("z");
  EXPECT_EQ(GetWidgetText(AREA), "z");
  EXPECT_EQ(LineCount(Area().lines), 1);
}

TEST_F(TextAreaTest, ADragSelectsFromThePressToThePointerAndADoublePressAWord) {
  CreateTextArea(100, 100, 200, 85, "first line\nsecond word here\nthird", false, AREA);
  toolkit.machine.Frames({{0, 600, 440},
                          {1, ColumnX(2), RowY(0)},
                          {1, ColumnX(5), RowY(1)},
                          {1, ColumnX(4), RowY(2)},
                          {0, ColumnX(4), RowY(2)}});
  toolkit.machine.QuitAfter(40);
  EXPECT_TRUE(testing::HeardEvents().empty());
  EXPECT_EQ(SelectedText(Area()), "rst line\nsecond word here\nthir");
  EXPECT_EQ(Area().caretLine, 2);
  // Two presses on "word", the second soon after the first.
  const auto inWord = static_cast<int16_t>(ColumnX(9) + 2);
  toolkit.machine.Frames({{0, 600, 440, 600}, {1, inWord, RowY(1)}, {0, inWord, RowY(1)},
                          {1, inWord, RowY(1)}, {0, inWord, RowY(1)}});
  toolkit.machine.QuitAfter(640);
  testing::HeardEvents();
  EXPECT_EQ(SelectedText(Area()), "word");
  const nlohmann::json row = nlohmann::json::parse(ComposeStateDump("", 0)).at("widgets").at(0);
  EXPECT_EQ(row.at("selected"), "word");
  EXPECT_EQ(row.at("anchorLine"), 1);
  EXPECT_EQ(row.at("anchorColumn"), 7);
  EXPECT_EQ(row.at("caretColumn"), 11);
}

// Keys by the script language's names, each a name or a typed character.
std::vector<std::string> Keys(std::initializer_list<const char*> names) {
  std::vector<std::string> keys;
  for (const char* name : names) {
    std::string code;
    EXPECT_TRUE(KeyCode(name, code)) << name;
    keys.push_back(code);
  }
  return keys;
}

TEST_F(TextAreaTest, UndoTakesBackARunOfTypingOrErasingAtOnceAndRedoMakesItAgain) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::string expected;
    int caretLine, caretColumn;
  };
  // Each starts from "one\ntwo" with the caret after "one".
  const Case cases[] = {
      {"a run of typing is one step", Keys({"a", "b", "c", "Ctrl+Z"}), "one\ntwo", 0, 3},
      {"redo types it again", Keys({"a", "b", "Ctrl+Z", "Ctrl+Y"}), "oneab\ntwo", 0, 5},
      {"a caret move ends the run", Keys({"a", "Left", "b", "Ctrl+Z"}), "onea\ntwo", 0, 3},
      {"two undos take back both runs", Keys({"a", "Left", "b", "Ctrl+Z", "Ctrl+Z"}), "one\ntwo", 0, 3},
      {"a run of Backspace is one step", Keys({"Backspace", "Backspace", "Ctrl+Z"}), "one\ntwo", 0, 3},
      {"Delete across the line end and back", Keys({"Delete", "Delete", "Ctrl+Z"}), "one\ntwo", 0, 3},
      {"Enter is a step of its own", Keys({"a", "Enter", "b", "Ctrl+Z", "Ctrl+Z"}), "onea\ntwo", 0, 4},
      {"typing over a selection comes back whole", Keys({"Ctrl+A", "x", "y", "Ctrl+Z"}), "one\ntwo", 1, 3},
      {"an edit after an undo leaves nothing to redo", Keys({"a", "Ctrl+Z", "b", "Ctrl+Y"}), "oneb\ntwo", 0, 4},
      {"nothing to undo or redo changes nothing", Keys({"Ctrl+Z", "Ctrl+Y"}), "one\ntwo", 0, 3},
  };
  for (const Case& c : cases) {
    toolkit.Restart();
    Focused("one\ntwo", 0, 3);
    ExpectAfterKeys(c.what, c.keys, c.expected, c.caretLine, c.caretColumn);
  }
}

TEST_F(TextAreaTest, CopyAndCutGiveTheSelectionToTheClipboard) {
  struct Case {
    const char* what;
    int anchorLine, anchorColumn;  // the caret stands at line 2, column 2
    std::string key;
    std::string expected;
    const char* copied;  // "(none)" when nothing was copied
  };
  const Case cases[] = {
      {"copying lines with their ends", 0, 3, Key(3), "first\nsecond\nthird", "st\nsecond\nth"},
      {"cutting part of a line", 2, 0, Key(24), "first\nsecond\nird", "th"},
      {"copying with nothing selected", 2, 2, Key(3), "first\nsecond\nthird", "(none)"},
      {"cutting with nothing selected", 2, 2, Key(24), "first\nsecond\nthird", "(none)"},
  };
  for (const Case& c : cases) {
    toolkit.Restart();
    toolkit.machine.copies.clear();
    Focused("first\nsecond\nthird", 2, 2);
    TextAreaAt(1).anchorLine = c.anchorLine;
    TextAreaAt(1).anchorColumn = c.anchorColumn;
    RouteKey(c.key);
    const std::string copied = toolkit.machine.copies.empty() ? "(none)" : toolkit.machine.copies.back();
    EXPECT_EQ(GetWidgetText(AREA), c.expected) << c.what;
    EXPECT_EQ(copied, c.copied) << c.what;
  }
  // A cut is one step of undo.
  toolkit.Restart();
  Focused("ab", 0, 2);
  TextAreaAt(1).anchorColumn = 0;
  RouteKey(Key(24));
  RouteKey(Key(26));
  EXPECT_EQ(GetWidgetText(AREA), "ab");
}

TEST_F(TextAreaTest, UndoPostsChangedOnlyWhenItChangesAndATextSetWholeEndsTheHistory) {
  Focused("ab", 0, 2);
  toolkit.machine.Key("c", 5);
  toolkit.machine.Key(Key(26), 10);
  toolkit.machine.Key(Key(26), 15);  // nothing left: no event
  toolkit.machine.Frames({{0, 600, 440}});
  toolkit.machine.QuitAfter(30);
  const std::vector<Event> expected = {{AREA, EventKind::Changed, 1}, {AREA, EventKind::Changed, 1}};
  EXPECT_EQ(testing::HeardEvents(), expected);
  RouteKey("d");
  SetWidgetText(AREA, "set");
  RouteKey(Key(26));
  EXPECT_EQ(GetWidgetText(AREA), "set");
}

TEST_F(TextAreaTest, KeysThatAreNotTheAreasGoOnToTheProgram) {
  Focused("abc", 0, 1);
  std::string ctrlS, f5;
  ASSERT_TRUE(KeyCode("Ctrl+S", ctrlS) && KeyCode("F5", f5));
  for (const std::string& key : {ctrlS, f5, Key(KEY_ESC)}) {
    EXPECT_TRUE(RouteKey(key).unheard) << KeyName(key);
  }
  EXPECT_EQ(GetWidgetText(AREA), "abc");
}

TEST_F(TextAreaTest, EditsPostChangedWithTheLineCountAndMovesPostNothing) {
  Focused("ab", 0, 2);
  toolkit.machine.Key(ExtendedKey(SCAN_LEFT), 5);
  toolkit.machine.Key(Key(KEY_ENTER), 10);
  toolkit.machine.Key("x", 15);
  toolkit.machine.Key(ExtendedKey(SCAN_HOME), 20);
  toolkit.machine.Key(Key(KEY_BACKSPACE), 25);
  toolkit.machine.Frames({{0, 600, 440}});
  toolkit.machine.QuitAfter(40);
  const std::vector<Event> expected = {{AREA, EventKind::Changed, 2}, {AREA, EventKind::Changed, 2},
                                       {AREA, EventKind::Changed, 1}};
  EXPECT_EQ(testing::HeardEvents(), expected);
  EXPECT_EQ(GetWidgetText(AREA), "axb");
}

TEST_F(TextAreaTest, SetWidgetTextReplacesTheWholeTextAndPutsTheCaretAtItsStart) {
  Focused(Numbered(30), 25, 3);
  RouteKey(ExtendedKey(SCAN_DOWN));
  EXPECT_GT(Area().top, 0);
  SetWidgetText(AREA, "new\ntext");
  EXPECT_EQ(GetWidgetText(AREA), "new\ntext");
  EXPECT_EQ(Area().caretLine, 0);
  EXPECT_EQ(Area().caretColumn, 0);
  EXPECT_EQ(Area().top, 0);
  EXPECT_FALSE(TextAreaHasBar(Area()));
}

TEST_F(TextAreaTest, TheViewFollowsTheCaretDownAndUpAndSideways) {
  Focused(Numbered(30) + "\n" + std::string(50, 'w'), 0, 0);
  struct Case {
    std::string key;
    int top, left;
  };
  std::string ctrlEnd;
  ASSERT_TRUE(KeyCode("Ctrl+End", ctrlEnd));
  const Case cases[] = {
      {ExtendedKey(SCAN_DOWN), 0, 0},
      {ctrlEnd, 30 - ROWS + 1, 50 - 22},  // the last line, 50 long, beside the bar
      {ExtendedKey(SCAN_HOME), 30 - ROWS + 1, 0},
      {ExtendedKey(SCAN_UP), 30 - ROWS + 1, 0},
  };
  for (const Case& c : cases) {
    RouteKey(c.key);
    EXPECT_EQ(Area().top, c.top) << KeyName(c.key);
    EXPECT_EQ(Area().left, c.left) << KeyName(c.key);
    EXPECT_EQ(Area().bar.value, Area().top) << "the bar follows " << KeyName(c.key);
  }
}

TEST_F(TextAreaTest, APressPutsTheCaretAtTheNearestCharacterEdge) {
  CreateTextArea(100, 100, 200, 85, "first line\nsecond\n\nlast", false, AREA);
  struct Case {
    int16_t x, y;
    int line, column;
  };
  const Case cases[] = {
      {ColumnX(2), RowY(0), 0, 2},
      {static_cast<int16_t>(ColumnX(2) + 3), RowY(0), 0, 2},  // nearer its left edge
      {static_cast<int16_t>(ColumnX(2) + 5), RowY(0), 0, 3},  // nearer its right edge
      {ColumnX(15), RowY(1), 1, 6},                           // beyond the line's end
      {ColumnX(3), RowY(2), 2, 0},                            // an empty line
      {ColumnX(3), RowY(8), 3, 4},                            // below the text: its end
  };
  for (const Case& c : cases) {
    // Each press long after the one before: none is the second of a double press.
    toolkit.machine.Frames({{0, 600, 440, 600}, {1, c.x, c.y}, {0, c.x, c.y}});
    toolkit.machine.QuitAfter(620);
    EXPECT_TRUE(testing::HeardEvents().empty()) << "placing the caret is no activation";
    EXPECT_EQ(Area().caretLine, c.line) << c.x << ", " << c.y;
    EXPECT_EQ(Area().caretColumn, c.column) << c.x << ", " << c.y;
    EXPECT_EQ(FocusedWidget(), AREA);
  }
}

TEST_F(TextAreaTest, UnderClassicAPressGivesTheAreaTheKeysUntilAPressElsewhere) {
  SetInteraction(Interaction::Classic);
  CreateTextBox(400, 300, 100, 20, "", 5);
  CreateTextArea(100, 100, 200, 85, "ab", false, AREA);
  toolkit.machine.Key("x", 20);
  toolkit.machine.Key("y", 40);
  toolkit.machine.Frames({{0, 600, 440, 10}, {1, ColumnX(1), RowY(0)}, {0, ColumnX(1), RowY(0), 20},
                          {1, 450, 310}, {0, 450, 310}});
  toolkit.machine.QuitAfter(60);
  testing::HeardEvents();
  EXPECT_EQ(GetWidgetText(AREA), "axb");
  EXPECT_EQ(GetWidgetText(5), "y");
  EXPECT_FALSE(Area().caretDrawn) << "the caret leaves with the keys";
}

TEST_F(TextAreaTest, TheWheelScrollsThreeLinesANotchAndLeavesTheCaret) {
  WheelMachine wheel;
  InstallMachine(&wheel);
  CreateTextArea(100, 100, 200, 85, Numbered(20), false, AREA);
  wheel.turns = {{150, 130, 2}, {150, 130, 9}, {10, 10, 1}, {150, 130, -1}};
  wheel.Frames({{0, 600, 440}});
  wheel.QuitAfter(20);
  EXPECT_TRUE(testing::HeardEvents().empty());
  EXPECT_EQ(Area().top, 7) << "6, then held at 20 - 10 = 10, then back three";
  EXPECT_EQ(Area().bar.value, 7);
  EXPECT_EQ(Area().caretLine, 0);
  InstallMachine(&toolkit.machine);
}

TEST_F(TextAreaTest, ThePressOnTheBarScrollsTheRows) {
  CreateTextArea(100, 100, 200, 85, Numbered(12), false, AREA);
  const Rect bar = Area().bar.rect;
  const auto x = static_cast<int16_t>(bar.x + 8), y = static_cast<int16_t>(bar.y + bar.height - 4);
  toolkit.machine.Frames({{0, 600, 440}, {1, x, y, 20}, {0, x, y}});
  toolkit.machine.QuitAfter(40);
  EXPECT_TRUE(testing::HeardEvents().empty());
  EXPECT_EQ(Area().top, 2) << "held at the last top";
  EXPECT_EQ(Area().caretLine, 0) << "the caret stays";
}

TEST_F(TextAreaTest, WrappedLinesTakeRowsAndTheCaretWalksThem) {
  // 22 columns beside the bar's room: 45 characters take three rows.
  Focused(std::string(45, 'a') + "\nb", 0, 0, true);
  EXPECT_EQ(TextAreaColumns(Area()), 22);
  EXPECT_FALSE(TextAreaHasBar(Area())) << "four rows fit";
  RouteKey(ExtendedKey(SCAN_END));
  EXPECT_EQ(Area().caretColumn, 45);
  SetWidgetText(AREA, std::string(250, 'c'));  // twelve rows of one line
  MoveFocus(0);
  MoveFocus(FindWidget(AREA));
  EXPECT_FALSE(TextAreaHasBar(Area())) << "one line: nothing to scroll by lines";
  RouteKey(ExtendedKey(SCAN_END));
  EXPECT_EQ(Area().top, 0);
  EXPECT_EQ(Area().topSegment, 12 - ROWS) << "the caret's row is the last shown";
  RouteKey(ExtendedKey(SCAN_HOME));
  EXPECT_EQ(Area().topSegment, 0);
  SetWidgetText(AREA, Numbered(5) + "\n" + std::string(100, 'd') + "\n" + Numbered(5));
  EXPECT_TRUE(TextAreaHasBar(Area())) << "5 + 5 + 5 rows";
  std::string ctrlEnd;
  ASSERT_TRUE(KeyCode("Ctrl+End", ctrlEnd));
  RouteKey(ctrlEnd);
  EXPECT_EQ(Area().top, 5) << "the long line's five rows and the five after fill the view";
  EXPECT_EQ(Area().topSegment, 0);
}

TEST_F(TextAreaTest, AHundredThousandLinesLoadAndTheBarStaysWithinItsRange) {
  Focused(Numbered(100000), 0, 0);
  EXPECT_EQ(Area().lines.slots.size() >= 100000u, true);
  std::string ctrlEnd;
  ASSERT_TRUE(KeyCode("Ctrl+End", ctrlEnd));
  RouteKey(ctrlEnd);
  EXPECT_EQ(Area().caretLine, 99999);
  EXPECT_EQ(Area().top, 100000 - ROWS);
  EXPECT_EQ(Area().bar.maximum, INT16_MAX) << "the bar's 16-bit range stands for the lines";
  EXPECT_EQ(Area().bar.value, INT16_MAX);
  RouteKey(Key(KEY_ENTER));
  RouteKey("z");
  EXPECT_EQ(LineCount(Area().lines), 100001);
  EXPECT_EQ(LineAt(Area().lines, 100000), "z");
}

TEST_F(TextAreaTest, TheCaretBlinksOnlyInTheAreaThatHearsTheKeys) {
  Focused("ab", 0, 1);
  EXPECT_TRUE(Area().caretDrawn);
  toolkit.machine.Frames({{0, 600, 440}});
  toolkit.machine.QuitAfter(600);
  testing::HeardEvents();
  EXPECT_FALSE(Area().caretDrawn) << "off for the second half second";
  toolkit.machine.QuitAfter(500);
  testing::HeardEvents();
  EXPECT_TRUE(Area().caretDrawn);
  MoveFocus(0);
  EXPECT_FALSE(Area().caretDrawn);
}

TEST_F(TextAreaTest, TheDumpGivesTheLinesTheCaretTheViewAndTheText) {
  Focused("one\ntwo\nthree", 1, 2);
  const nlohmann::json dump = nlohmann::json::parse(ComposeStateDump("", 0));
  const nlohmann::json& row = dump.at("widgets").at(0);
  EXPECT_EQ(row.at("kindName"), "text area");
  EXPECT_EQ(row.at("lines"), 3);
  EXPECT_EQ(row.at("caretLine"), 1);
  EXPECT_EQ(row.at("caretColumn"), 2);
  EXPECT_EQ(row.at("top"), 0);
  EXPECT_EQ(row.at("wrap"), 0);
  EXPECT_EQ(row.at("text"), "one\ntwo\nthree");
}

TEST_F(TextAreaTest, AnAreaWithNoRoomForARowBesideABarIsRefused) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(CreateTextArea(10, 10, 200, 6, "x", false, AREA).width, 0);
  EXPECT_EQ(CreateTextArea(10, 10, 30, 80, "x", false, AREA).width, 0);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(FindWidget(AREA), 0);
  EXPECT_EQ(errors,
            "sixteen: CreateTextArea, id 700: text area not created: 200 x 6 has no room for a row of text "
            "beside a scroll bar (at least 31 x 13)\n"
            "sixteen: CreateTextArea, id 700: text area not created: 30 x 80 has no room for a row of text "
            "beside a scroll bar (at least 31 x 13)\n");
  EXPECT_EQ(CreateTextArea(10, 10, 31, 13, "x", false, AREA).height, 13);
}

const bool DATA_FOLDER_SET = (SetDataFolder(SIXTEEN_DATA_DIR), true);

// A form with a text area, typed into by the driver's script steps on the
// headless host.
void Notes() {
  SetGraphicsMode();
  InitToolkit("", 0);
  CreateTextArea(40, 40, 300, 120, "", false, AREA);
  CreateTextBox(40, 200, 200, 20, "", 5);
  RunEventLoop([](WidgetId) { return false; });
}

// Each character as one key step, by its name.
void TypeKeys(testing::Driver& form, std::string_view text) {
  for (const char c : text) ASSERT_TRUE(form.Key(std::string(1, c))) << c;
}

TEST(TextAreaDriverTest, ScriptedKeysTypeLinesIntoTheArea) {
  testing::Driver form(Notes);
  const testing::Result clicked = form.Click(AREA);
  ASSERT_TRUE(clicked) << clicked.message;
  EXPECT_EQ(form.Focused(), AREA);
  TypeKeys(form, "first");
  ASSERT_TRUE(form.Key("Enter"));
  TypeKeys(form, "second");
  ASSERT_TRUE(form.Key("Up"));
  ASSERT_TRUE(form.Key("End"));
  ASSERT_TRUE(form.Key("Delete"));
  EXPECT_EQ(form.Text(AREA), "firstsecond");
  const nlohmann::json dump = nlohmann::json::parse(form.StateDump());
  const nlohmann::json& row = dump.at("widgets").at(0);
  EXPECT_EQ(row.at("lines"), 1);
  EXPECT_EQ(row.at("caretColumn"), 5);
  ASSERT_TRUE(form.Type(5, "box"));
  EXPECT_EQ(form.Text(5), "box") << "a press elsewhere takes the keys from the area";
  EXPECT_EQ(form.Text(AREA), "firstsecond");
  EXPECT_NE(form.PlayedScript().find("key Enter"), std::string::npos) << form.PlayedScript();
}

}  // namespace
}  // namespace sixteen
