// Tests of menus: pull-downs opened by press, drag along the bar and click,
// items activated by release, everything else closing with nothing, the
// screen beneath put back, removal and misuse; the menus worked by keys,
// with mnemonics and shortcuts; and every title and pull-down held to the
// screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/interaction.h"
#include "menu/menu_kind.h"
#include "sixteen/sixteen.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::MouseFrame;
using testing::Picture;
using testing::Screen;
using testing::WidgetFixture;

// One menu as the mirror tells it, with the cell of its title.
struct MenuView {
  std::string title;
  Rect cell;
  std::vector<MirrorPart> items;
};
MenuView ViewMenu(int menu) {
  MirrorParts parts;
  MenuBarParts(0, parts);
  const MirrorPart& title = parts.at(static_cast<std::size_t>(menu));
  return {title.text, MenuTitleCell(menu), title.parts};
}

enum : WidgetId { BAR = 20, FILE_MENU = 21, EDIT_MENU = 22, OPEN = 31, SAVE = 32, QUIT = 33, CUT = 41, PASTE = 42 };

// Their letters change nothing the pointer sees.
void BuildMenus() {
  CreateMenuBar(BAR);
  AddMenu(BAR, "&File", FILE_MENU);
  AddMenu(BAR, "&Edit", EDIT_MENU);
  AddMenuItem(FILE_MENU, "&Open", OPEN);
  AddMenuItem(FILE_MENU, "&Save", SAVE);
  AddMenuItem(FILE_MENU, "", 99);  // a separator
  AddMenuItem(FILE_MENU, "&Quit", QUIT);
  AddMenuItem(EDIT_MENU, "Cu&t", CUT);
  AddMenuItem(EDIT_MENU, "&Paste", PASTE);
}

// The middle of a title on the bar, and of an entry of a pull-down.
int16_t TitleX(int menu) {
  const Rect r = MenuTitleCell(menu);
  return static_cast<int16_t>(r.x + r.width / 2);
}
int16_t EntryY(int entry) {
  // Items are 12 high from 3 below the pull-down's top; the separator 6.
  const int tops[] = {19, 31, 43, 49};
  return static_cast<int16_t>(tops[entry] + 5);
}

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    // A busy screen beneath, so that a restore that misses shows.
    for (int y = 16; y < 200; y += 2) DrawLine(0, y, 300, y, static_cast<uint8_t>(y % 16));
    BuildMenus();
  }

  // The ids the reaction heard while the frames played.
  std::vector<WidgetId> Activated(std::vector<MouseFrame> frames, double ms = 80) {
    frames.insert(frames.begin(), {0, 400, 300});
    toolkit.machine.Frames(frames);
    toolkit.machine.QuitAfter(ms);
    std::vector<WidgetId> heard;
    RunEventLoop([&heard](WidgetId id) {
      heard.push_back(id);
      return false;
    });
    return heard;
  }

  WidgetFixture toolkit;
};

TEST_F(MenuTest, WhatAPressOnTheBarEndsIn) {
  const int16_t file = TitleX(0), edit = TitleX(1);
  struct Case {
    const char* what;
    std::vector<MouseFrame> frames;
    std::vector<WidgetId> heard;
  };
  const std::vector<Case> cases = {
      {"dragged down onto an item", {{1, file, 7}, {1, file, EntryY(1)}, {0, file, EntryY(1)}}, {SAVE}},
      {"dragged along the bar to the neighbour and down",
       {{1, file, 7}, {1, edit, 7}, {1, edit, EntryY(1)}, {0, edit, EntryY(1)}}, {PASTE}},
      {"a click on the title, then one on an item",
       {{1, file, 7}, {0, file, 7}, {0, file, EntryY(3)}, {1, file, EntryY(3)}, {0, file, EntryY(3)}}, {QUIT}},
      {"released off the menus", {{1, file, 7}, {1, 400, 300}, {0, 400, 300}}, {}},
      {"released on the separator", {{1, file, 7}, {1, file, EntryY(2)}, {0, file, EntryY(2)}}, {}},
      {"a click on the title, then a press elsewhere", {{1, file, 7}, {0, file, 7}, {1, 400, 300}, {0, 400, 300}}, {}},
      {"two clicks on the title", {{1, file, 7}, {0, file, 7}, {1, file, 7}, {0, file, 7}}, {}},
  };
  for (const Case& c : cases) {
    const Picture before = Screen();
    PointerCall(POINTER_SHOW);
    EXPECT_EQ(Activated(c.frames), c.heard) << c.what;
    EXPECT_EQ(testing::FirstDifference(before, Screen()), "") << c.what << ": the screen comes back";
    PointerCall(POINTER_SHOW);
  }
}

// A page or a busy window may hand the bar its first poll only once the
// pointer has moved on from the title the press began on, down onto the
// pull-down: the menu opens all the same, and the release takes the item.
TEST_F(MenuTest, TheMenuThePressBeganOnOpensThoughThePointerHasMovedOn) {
  PointerCall(POINTER_SHOW);
  toolkit.machine.Frames({{1, TitleX(0), EntryY(1)}, {0, TitleX(0), EntryY(1)}});
  ASSERT_EQ(HitTest(TitleX(0), 7), BAR);
  DispatchClick(BAR);
  std::vector<WidgetId> activated;
  for (Event event; TakeEvent(event);) {
    if (event.kind == EventKind::Activated) activated.push_back(event.id);
  }
  EXPECT_EQ(activated, std::vector<WidgetId>{SAVE});
}

TEST_F(MenuTest, EscClosesTheOpenMenu) {
  toolkit.machine.Key(std::string(1, static_cast<char>(KEY_ESC)), 10);
  EXPECT_EQ(Activated({{1, TitleX(0), 7}, {0, TitleX(0), 7, 20}, {0, TitleX(0), EntryY(0)}, {1, TitleX(0), EntryY(0)},
                       {0, TitleX(0), EntryY(0)}}),
            std::vector<WidgetId>{})
      << "the press on Open comes after the menu closed, on the screen beneath";
}

TEST_F(MenuTest, ADisabledItemIsRefusedUntilEnabledAgain) {
  EnableMenuItem(SAVE, false);
  const std::vector<MouseFrame> onSave = {{1, TitleX(0), 7}, {1, TitleX(0), EntryY(1)}, {0, TitleX(0), EntryY(1)}};
  EXPECT_EQ(Activated(onSave), std::vector<WidgetId>{});
  EnableMenuItem(SAVE, true);
  EXPECT_EQ(Activated(onSave), std::vector<WidgetId>{SAVE});
}

TEST_F(MenuTest, AnEventReactionHearsTheItemAndNotTheBar) {
  toolkit.machine.Frames({{0, 400, 300}, {1, TitleX(1), 7}, {1, TitleX(1), EntryY(0)}, {0, TitleX(1), EntryY(0)}});
  toolkit.machine.QuitAfter(40);
  std::vector<Event> seen;
  RunEventLoop([&seen](const Event& event) {
    seen.push_back(event);
    return false;
  });
  EXPECT_EQ(seen, (std::vector<Event>{{CUT, EventKind::Activated, 0}}));
}

TEST_F(MenuTest, RemovingTheBarTakesItsMenusAndErasesIt) {
  RemoveWidget(BAR);
  EXPECT_EQ(MenuCount(), 0);
  const Picture screen = Screen();
  for (int x = 0; x < SCREEN_WIDTH; ++x) ASSERT_EQ(screen[static_cast<std::size_t>(7 * SCREEN_WIDTH + x)], 0);
  BuildMenus();
  EXPECT_EQ(MenuCount(), 2) << "a new bar starts afresh";
  RemoveWidget(REMOVE_ALL);
  EXPECT_EQ(MenuCount(), 0);
}

TEST_F(MenuTest, MisuseIsReportedOnOneLine) {
  struct Case {
    const char* what;
    void (*call)();
    const char* line;
  };
  const Case cases[] = {
      {"a second bar", [] { CreateMenuBar(23); }, "sixteen: CreateMenuBar, id 23: menu bar not created: the screen has one already\n"},
      {"a menu on no bar", [] { AddMenu(5, "X", 24); }, "sixteen: AddMenu, id 5: no menu bar has this id\n"},
      {"a menu id twice", [] { AddMenu(BAR, "X", FILE_MENU); }, "sixteen: AddMenu, id 21: menu not added: a menu has this id already\n"},
      {"an item in no menu", [] { AddMenuItem(5, "X", 50); }, "sixteen: AddMenuItem, id 5: no menu has this id\n"},
      {"enabling no item", [] { EnableMenuItem(77, true); }, "sixteen: EnableMenuItem, id 77: no menu item has this id\n"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    c.call();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line) << c.what;
  }
}

TEST(MenuKeyboardTest, EnterOpensAMenuThatStaysOpenForTheNextEnter) {
  WidgetFixture toolkit(false);
  BuildMenus();
  PointerCall(POINTER_MOVE, TitleX(0), 10);
  const std::string enter(1, static_cast<char>(KEY_ENTER));
  toolkit.machine.Key(enter, 5);
  // Seven Down keys in a run move the pointer 1, 1, 2, 2, 2, 3, 3: onto Open.
  for (int i = 0; i < 7; ++i) toolkit.machine.Key(ExtendedKey(SCAN_DOWN), 10 + i);
  toolkit.machine.Key(enter, 30);
  toolkit.machine.QuitAfter(3000);
  std::vector<WidgetId> heard;
  RunEventLoop([&heard](WidgetId id) {
    heard.push_back(id);
    return false;
  });
  EXPECT_EQ(heard, std::vector<WidgetId>{OPEN});
}

// The PC code of a key by its name.
std::string Code(std::string_view name) {
  std::string code;
  EXPECT_TRUE(KeyCode(name, code)) << name;
  return code;
}

// The same menus with shortcuts.
void BuildKeyedMenus() {
  BuildMenus();
  SetMenuShortcut(SAVE, "Ctrl+S");
  SetMenuShortcut(PASTE, "F5");
}

class MenuKeysTest : public ::testing::Test {
 protected:
  MenuKeysTest() {
    for (int y = 16; y < 200; y += 2) DrawLine(0, y, 300, y, static_cast<uint8_t>(y % 16));
    BuildKeyedMenus();
  }

  // The ids activated while the keys were typed, 10 ms apart; the screen
  // must come back as it was, unless the keys leave a mark.
  std::vector<WidgetId> Heard(const std::vector<std::string>& names, const char* what, bool leavesMark = false) {
    PointerCall(POINTER_SHOW);
    const Picture before = Screen();
    toolkit.machine.Frames({{0, 400, 300}});
    double at = 5;
    for (const std::string& name : names) toolkit.machine.Key(Code(name), at += 10);
    toolkit.machine.QuitAfter(at + 50);
    std::vector<WidgetId> heard;
    RunEventLoop([&heard](const Event& event) {
      if (event.kind == EventKind::Activated) heard.push_back(event.id);
      return false;
    });
    if (!leavesMark) {
      EXPECT_EQ(testing::FirstDifference(before, Screen()), "") << what << ": the screen comes back";
    }
    return heard;
  }

  WidgetFixture toolkit;
};

TEST_F(MenuKeysTest, WhatKeysOnTheMenusEndIn) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::vector<WidgetId> heard;
  };
  const std::vector<Case> cases = {
      {"F10 opens the first menu with its first item lit", {"F10", "Enter"}, {OPEN}},
      {"Space takes the lit item too", {"F10", "Down", "Space"}, {SAVE}},
      {"Down passes the separator", {"F10", "Down", "Down", "Enter"}, {QUIT}},
      {"Down from the last goes round to the first", {"F10", "Down", "Down", "Down", "Enter"}, {OPEN}},
      {"Up from the first goes round to the last", {"F10", "Up", "Enter"}, {QUIT}},
      {"Right opens the next menu", {"F10", "Right", "Enter"}, {CUT}},
      {"Left from the first goes round to the last", {"F10", "Left", "Down", "Enter"}, {PASTE}},
      {"Alt and a title's letter open its menu", {"Alt+E", "Enter"}, {CUT}},
      {"Alt and another title's letter move to it", {"Alt+F", "Alt+E", "Down", "Enter"}, {PASTE}},
      {"an item's letter takes it", {"Alt+F", "s"}, {SAVE}},
      {"in either case", {"Alt+F", "Q"}, {QUIT}},
      {"the letter need not be the first", {"Alt+E", "t"}, {CUT}},
      {"a letter of the other menu's item does nothing", {"Alt+F", "t", "Esc"}, {}},
      {"Esc closes, and Enter then reaches no item", {"F10", "Esc", "Enter"}, {}},
      {"F10 again closes", {"F10", "F10", "Enter"}, {}},
      {"a shortcut acts with the menus closed", {"Ctrl+S"}, {SAVE}},
      {"an F key as a shortcut", {"F5"}, {PASTE}},
      {"Alt with a letter no title has opens nothing", {"Alt+X", "Enter"}, {}},
      {"a key that is nobody's shortcut does nothing", {"Ctrl+Q"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Heard(c.keys, c.what), c.heard) << c.what;
}

// A press while the menus are worked by keys: on a title it opens that
// menu, released on an item it takes it, anywhere else it closes the
// menus and is no press on the widget beneath.
TEST_F(MenuKeysTest, ThePointerWorksMenusOpenedByKeys) {
  CreateCheckBox(380, 290, 0, 0, "Beneath", 0, 61);
  const int16_t file = TitleX(0), edit = TitleX(1);
  const struct {
    const char* what;
    std::vector<MouseFrame> frames;  // from 30 ms, after F10
    std::vector<std::string> keys;   // from 200 ms
    std::vector<WidgetId> heard;
  } cases[] = {
      {"a press on another title", {{1, edit, 7}, {0, edit, 7}}, {"Enter"}, {CUT}},
      {"a press released on an item", {{1, file, EntryY(1)}, {0, file, EntryY(1)}}, {}, {SAVE}},
      {"a press released off the item it began on", {{1, file, EntryY(0)}, {0, file, EntryY(1)}}, {"Esc"}, {}},
      {"a press off the menus", {{1, 390, 295}, {0, 390, 295}}, {"Enter"}, {}},
      {"a shortcut while they are open", {}, {"Ctrl+S"}, {SAVE}},
  };
  for (const auto& c : cases) {
    std::vector<MouseFrame> frames = {{0, 400, 300, 30}};
    frames.insert(frames.end(), c.frames.begin(), c.frames.end());
    toolkit.machine.Frames(frames);
    toolkit.machine.Key(Code("F10"), 5);
    double at = 200;
    for (const std::string& key : c.keys) toolkit.machine.Key(Code(key), at += 10);
    toolkit.machine.QuitAfter(at + 100);
    std::vector<WidgetId> heard;
    RunEventLoop([&heard](WidgetId id) {
      heard.push_back(id);
      return false;
    });
    EXPECT_EQ(heard, c.heard) << c.what;
    EXPECT_EQ(GetWidgetState(61), 0) << c.what << ": the check box beneath got no press";
  }
}

TEST_F(MenuKeysTest, ADisabledItemIsPassedByTheKeysAndItsShortcutDoesNothing) {
  EnableMenuItem(SAVE, false);
  const struct {
    const char* what;
    std::vector<std::string> keys;
    std::vector<WidgetId> heard;
  } cases[] = {
      {"Down passes it", {"F10", "Down", "Enter"}, {QUIT}},
      {"its letter does nothing", {"Alt+F", "s", "Esc"}, {}},
      {"its shortcut does nothing", {"Ctrl+S"}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Heard(c.keys, c.what), c.heard) << c.what;
  EnableMenuItem(SAVE, true);
  EXPECT_EQ(Heard({"Ctrl+S"}, "enabled again"), std::vector<WidgetId>{SAVE});
}

// A shortcut acts from inside a text box that has the focus, which keeps
// the focus and its text.
TEST_F(MenuKeysTest, AShortcutActsFromInsideATextBox) {
  CreateTextBox(350, 100, 200, 20, "", 60);
  EXPECT_EQ(Heard({"a", "Ctrl+S", "b", "Alt+E", "Enter"}, "typing", true), (std::vector<WidgetId>{SAVE, CUT}));
  EXPECT_EQ(GetWidgetText(60), "ab");
  EXPECT_EQ(FocusedWidget(), 60);
}

TEST_F(MenuKeysTest, UnderExtendedTabBringsTheFocusToTheBarWhichOpensItsFirstMenu) {
  SetInteraction(Interaction::Extended);
  const struct {
    const char* what;
    std::vector<std::string> keys;
    std::vector<WidgetId> heard;
  } cases[] = {
      {"Enter", {"Tab", "Enter", "Down", "Enter"}, {SAVE}},
      {"Down", {"Down", "Enter"}, {OPEN}},
      {"Space", {"Space", "Right", "Enter"}, {CUT}},
      {"Alt and a letter, the bar focused or not", {"Alt+E", "Enter"}, {CUT}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Heard(c.keys, c.what, true), c.heard) << c.what;
    EXPECT_EQ(FocusRow(), FindWidget(BAR)) << c.what << ": the bar keeps the focus";
  }
}

TEST(MenuCaptionTest, AnAmpersandBeforeALetterMarksItAndIsNotShown) {
  WidgetFixture toolkit;
  CreateMenuBar(BAR);
  const struct {
    const char* written;
    const char* shown;
  } cases[] = {
      {"&File", "File"}, {"Cu&t", "Cut"}, {"A && B", "A & B"}, {"Salt & Pepper", "Salt & Pepper"},
      {"&", "&"},        {"x&", "x&"},    {"&1st", "1st"},     {"&a&b", "a&b"},  // one letter is marked
  };
  WidgetId menu = 100;
  for (const auto& c : cases) {
    AddMenu(BAR, c.written, menu);
    AddMenuItem(menu, c.written, static_cast<WidgetId>(menu + 50));
    const MenuView view = ViewMenu(MenuCount() - 1);
    EXPECT_EQ(view.title, c.shown) << c.written;
    ASSERT_EQ(view.items.size(), 1u);
    EXPECT_EQ(view.items[0].text, c.shown) << c.written;
    EXPECT_EQ(view.cell.width, 8 * static_cast<int>(std::string(c.shown).size()) + 16) << c.written;
    ++menu;
  }
}

TEST(MenuShortcutTest, AKeyThatTypingMovingOrTheMenusUseIsRefused) {
  WidgetFixture toolkit;
  BuildMenus();
  SetMenuShortcut(SAVE, "Ctrl+S");
  const struct {
    const char* key;
    const char* line;  // "" for none
  } cases[] = {
      {"Ctrl+O", ""},
      {"Alt+F4", ""},
      {"Shift+F2", ""},
      {"", ""},
      {"Ctrl+S", "sixteen: SetMenuShortcut, id 31: Ctrl+S is the shortcut of item 32 already\n"},
      {"Ctrl+Shift", "sixteen: SetMenuShortcut, id 31: no key is named \"Ctrl+Shift\"\n"},
      {"a", "sixteen: SetMenuShortcut, id 31: a cannot be a shortcut: typing, moving or the menus use it\n"},
      {"Space", "sixteen: SetMenuShortcut, id 31: Space cannot be a shortcut: typing, moving or the menus use it\n"},
      {"Ctrl+M", "sixteen: SetMenuShortcut, id 31: Enter cannot be a shortcut: typing, moving or the menus use it\n"},
      {"Ctrl+I", "sixteen: SetMenuShortcut, id 31: Tab cannot be a shortcut: typing, moving or the menus use it\n"},
      {"Down", "sixteen: SetMenuShortcut, id 31: Down cannot be a shortcut: typing, moving or the menus use it\n"},
      {"Delete", "sixteen: SetMenuShortcut, id 31: Delete cannot be a shortcut: typing, moving or the menus use it\n"},
      {"f10", "sixteen: SetMenuShortcut, id 31: F10 cannot be a shortcut: typing, moving or the menus use it\n"},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    SetMenuShortcut(OPEN, c.key);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line) << c.key;
  }
  ::testing::internal::CaptureStderr();
  SetMenuShortcut(99, "Ctrl+P");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "sixteen: SetMenuShortcut, id 99: no menu item has this id\n")
      << "a separator has no shortcut";
}

// Every title and pull-down stays on the screen and can be opened, by the
// pointer and by keys, however long its texts and however many its items.
// Each case runs in a child, where an abort ends the child and fails the
// case; the child's stderr must be the misuse lines expected.
struct ScreenCase {
  const char* what;
  void (*build)();
  std::string lines;  // what the build reports
};

void BuildLongItem() {
  CreateMenuBar(BAR);
  AddMenu(BAR, "File", FILE_MENU);
  AddMenuItem(FILE_MENU, std::string(4000, 'x'), OPEN);
}

void BuildTallPullDown() {
  CreateMenuBar(BAR);
  AddMenu(BAR, "File", FILE_MENU);
  for (int i = 0; i < 160; ++i) AddMenuItem(FILE_MENU, "Item " + std::to_string(i), static_cast<WidgetId>(100 + i));
}

void BuildLongTitle() {
  CreateMenuBar(BAR);
  AddMenu(BAR, std::string(5000, 't'), FILE_MENU);
  AddMenuItem(FILE_MENU, "Open", OPEN);
}

void BuildFullBar() {
  CreateMenuBar(BAR);
  AddMenu(BAR, std::string(70, 'f'), FILE_MENU);
  AddMenu(BAR, "Edition", EDIT_MENU);
  AddMenu(BAR, "More", 23);
  AddMenuItem(FILE_MENU, "Open", OPEN);
  AddMenuItem(EDIT_MENU, "Cut", CUT);
}

bool OnScreen(const Rect& r) {
  return r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 && r.x + r.width < SCREEN_WIDTH &&
         r.y + r.height < SCREEN_HEIGHT;
}

// In the child: builds, checks every place, opens each menu by a press on
// its title and by F10 and Right, and takes its first item both ways.
int PlayScreenCase(const ScreenCase& c) {
  WidgetFixture toolkit;
  ::testing::internal::CaptureStderr();
  c.build();
  const std::string reported = ::testing::internal::GetCapturedStderr();
  int failures = 0;
  if (reported != c.lines) {
    std::fprintf(stderr, "reported:\n%sexpected:\n%s", reported.c_str(), c.lines.c_str());
    ++failures;
  }
  for (int m = 0; m < MenuCount(); ++m) {
    const MenuView view = ViewMenu(m);
    if (!OnScreen(view.cell) || !OnScreen(MenuPullDown(m).box)) {
      std::fprintf(stderr, "menu %d reaches off the screen\n", m);
      ++failures;
    }
    const auto x = static_cast<int16_t>(view.cell.x + view.cell.width / 2);
    std::vector<MouseFrame> frames = {{0, 400, 300}, {1, x, 7}, {0, x, 7}};
    if (!view.items.empty()) frames.insert(frames.end(), {{1, view.items[0].x, view.items[0].y}, {0, view.items[0].x, view.items[0].y}});
    toolkit.machine.Frames(frames);
    toolkit.machine.Key(Code("F10"), 100);
    for (int i = 0; i < m; ++i) toolkit.machine.Key(Code("Right"), 110 + 10 * i);
    toolkit.machine.Key(Code("Enter"), 300);
    toolkit.machine.QuitAfter(400);
    int heard = 0;
    RunEventLoop([&heard](WidgetId) {
      ++heard;
      return false;
    });
    const int expected = view.items.empty() ? 0 : 2;
    if (heard != expected) {
      std::fprintf(stderr, "menu %d: %d items activated, expected %d\n", m, heard, expected);
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

TEST(MenuScreenTest, EveryTitleAndPullDownIsHeldToTheScreen) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string refused;
  for (int i = 38; i < 160; ++i) {
    refused += "sixteen: AddMenuItem, id 21: item not added: the pull-down would reach past the bottom of the screen\n";
  }
  const ScreenCase cases[] = {
      {"an item of 4000 characters", BuildLongItem,
       "sixteen: AddMenuItem, id 31: the text is cut to its first 77 characters to fit the screen\n"},
      {"a pull-down of 160 items", BuildTallPullDown, refused},
      {"a title of 5000 characters", BuildLongTitle,
       "sixteen: AddMenu, id 21: the title is cut to its first 76 characters to fit the bar\n"},
      {"titles beyond the bar's room", BuildFullBar,
       "sixteen: AddMenu, id 22: the title is cut to its first 4 characters to fit the bar\n"
       "sixteen: AddMenu, id 23: menu not added: the bar has no room left for its title\n"},
  };
  for (const ScreenCase& c : cases) {
    EXPECT_EXIT(std::exit(PlayScreenCase(c)), ::testing::ExitedWithCode(0), "") << c.what;
  }
}

}  // namespace
}  // namespace sixteen
