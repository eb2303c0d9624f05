// Tests of menus: pull-downs opened by press, drag along the bar and click,
// items activated by release, everything else closing with nothing, the
// screen beneath put back, removal and misuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_kind.h"
#include "sixteen/sixteen.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::MouseFrame;
using testing::Picture;
using testing::Screen;
using testing::WidgetFixture;

enum : WidgetId { BAR = 20, FILE_MENU = 21, EDIT_MENU = 22, OPEN = 31, SAVE = 32, QUIT = 33, CUT = 41, PASTE = 42 };

void BuildMenus() {
  CreateMenuBar(BAR);
  AddMenu(BAR, "File", FILE_MENU);
  AddMenu(BAR, "Edit", EDIT_MENU);
  AddMenuItem(FILE_MENU, "Open", OPEN);
  AddMenuItem(FILE_MENU, "Save", SAVE);
  AddMenuItem(FILE_MENU, "", 99);  // a separator
  AddMenuItem(FILE_MENU, "Quit", QUIT);
  AddMenuItem(EDIT_MENU, "Cut", CUT);
  AddMenuItem(EDIT_MENU, "Paste", PASTE);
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

}  // namespace
}  // namespace sixteen
