// Tests of list boxes: items in the shared pool, selection by click, keys
// and SetWidgetState, scrolling by bar and wheel, the events they post,
// removal and misuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listbox/listbox_kind.h"
#include "sixteen/sixteen.h"
#include "support/heard_events.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::WidgetFixture;
using testing::WheelMachine;

constexpr WidgetId LIST = 800;
// 100 x 85 at (100, 100): ten rows of 8 pixels, the first at y = 103.
constexpr int16_t ROWS = 10;

int16_t RowY(int row) { return static_cast<int16_t>(103 + 8 * row + 4); }

void FillList(WidgetId id, int items) {
  for (int i = 0; i < items; ++i) AddListItem(id, "Item " + std::to_string(i));
}

class ListBoxTest : public ::testing::Test {
 protected:
  ListBoxTest() { CreateListBox(100, 100, 100, 85, LIST); }

  // Runs the loop for the frames, noting every event.
  std::vector<Event> Events(std::initializer_list<testing::MouseFrame> frames, double ms = 60) {
    toolkit.machine.Frames(frames);
    toolkit.machine.QuitAfter(ms);
    return testing::HeardEvents();
  }

  const ListBoxRecord& Box() { return ListBoxAt(1); }

  WidgetFixture toolkit;
};

TEST_F(ListBoxTest, AThousandItemsAreKeptAndSelectingTheLastScrollsItIntoView) {
  FillList(LIST, 1000);
  EXPECT_EQ(ListRows(Box()), ROWS);
  EXPECT_TRUE(ListHasBar(Box()));
  EXPECT_EQ(GetWidgetState(LIST), -1);
  EXPECT_EQ(GetWidgetText(LIST), "");
  struct Case {
    int16_t select;
    int16_t top;  // from the top before
  };
  const Case cases[] = {{999, 990}, {995, 990}, {500, 500}, {509, 500}, {510, 501}, {0, 0}, {-1, 0}};
  for (const Case& c : cases) {
    SetWidgetState(LIST, c.select);
    EXPECT_EQ(GetWidgetState(LIST), c.select);
    EXPECT_EQ(Box().top, c.top) << "select " << c.select;
    EXPECT_EQ(Box().bar.value, c.top) << "the bar follows, select " << c.select;
    EXPECT_EQ(GetWidgetText(LIST), c.select < 0 ? "" : "Item " + std::to_string(c.select));
  }
}

TEST_F(ListBoxTest, AClickSelectsAndASecondClickOnTheSelectedRowConfirms) {
  FillList(LIST, 5);
  const std::vector<Event> seen = Events({{0, 300, 300},
                                          {1, 150, RowY(2)},
                                          {0, 150, RowY(2)},
                                          {1, 150, RowY(2)},
                                          {0, 150, RowY(2)},
                                          {1, 150, RowY(7)},  // below the last item
                                          {0, 150, RowY(7)}});
  const std::vector<Event> expected = {{LIST, EventKind::Changed, 2},
                                       {LIST, EventKind::Activated, 0},
                                       {LIST, EventKind::Entered, 2},
                                       {LIST, EventKind::Activated, 0}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(GetWidgetText(LIST), "Item 2");
}

TEST_F(ListBoxTest, AnIdReactionHearsOnlyTheActivations) {
  FillList(LIST, 5);
  toolkit.machine.Frames({{0, 300, 300}, {1, 150, RowY(1)}, {0, 150, RowY(1)}, {1, 150, RowY(1)}, {0, 150, RowY(1)}});
  toolkit.machine.QuitAfter(40);
  std::vector<WidgetId> seen;
  RunEventLoop([&seen](WidgetId id) {
    seen.push_back(id);
    return false;
  });
  EXPECT_EQ(seen, (std::vector<WidgetId>{LIST, LIST}));
}

TEST_F(ListBoxTest, KeysMoveTheSelectionOfTheBoxPressedLastAndEnterConfirmsIt) {
  FillList(LIST, 30);
  toolkit.machine.Key(ExtendedKey(SCAN_DOWN), 5);  // before any press: the program's
  toolkit.machine.Key(ExtendedKey(SCAN_DOWN), 20);
  toolkit.machine.Key(ExtendedKey(SCAN_PAGE_DOWN), 22);
  toolkit.machine.Key(ExtendedKey(SCAN_END), 24);
  toolkit.machine.Key(ExtendedKey(SCAN_DOWN), 26);  // at the end: no change
  toolkit.machine.Key(std::string(1, static_cast<char>(KEY_ENTER)), 28);
  toolkit.machine.Key(ExtendedKey(SCAN_HOME), 30);
  const std::vector<Event> seen =
      Events({{0, 300, 300, 10}, {1, 150, RowY(0)}, {0, 150, RowY(0)}});
  const std::vector<Event> expected = {
      {0, EventKind::Key, KeyNumber(ExtendedKey(SCAN_DOWN))},
      {LIST, EventKind::Changed, 0},  {LIST, EventKind::Activated, 0}, {LIST, EventKind::Changed, 1},
      {LIST, EventKind::Changed, 10}, {LIST, EventKind::Changed, 29},  {LIST, EventKind::Entered, 29},
      {LIST, EventKind::Changed, 0}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Box().top, 0);
}

TEST_F(ListBoxTest, APressOnAnotherWidgetTakesTheKeysFromTheList) {
  FillList(LIST, 30);
  CreateTextBox(300, 300, 100, 20, "", 5);
  toolkit.machine.Key(ExtendedKey(SCAN_DOWN), 30);
  toolkit.machine.Key(std::string(1, static_cast<char>(KEY_ENTER)), 32);
  const std::vector<Event> seen =
      Events({{0, 300, 200, 5}, {1, 150, RowY(0)}, {0, 150, RowY(0), 10}, {1, 310, 310}, {0, 310, 310}});
  // Down and Enter go to the text box, which has the keys again: it
  // leaves Down to the program and confirms with Enter; no list hears them.
  const std::vector<Event> expected = {{LIST, EventKind::Changed, 0},
                                       {LIST, EventKind::Activated, 0},
                                       {5, EventKind::Activated, 0},
                                       {0, EventKind::Key, KeyNumber(ExtendedKey(SCAN_DOWN))},
                                       {5, EventKind::Entered, 0}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(GetWidgetState(LIST), 0);
}

TEST_F(ListBoxTest, TheWheelScrollsTheRowsAndLeavesTheSelection) {
  WheelMachine wheel;
  InstallMachine(&wheel);
  FillList(LIST, 15);
  SetWidgetState(LIST, 3);
  wheel.turns = {{150, 130, 2}, {150, 130, 9}, {10, 10, 1}, {150, 130, -1}};
  wheel.Frames({{0, 300, 300}});
  wheel.QuitAfter(20);
  std::vector<Event> seen;
  RunEventLoop([&seen](const Event& event) {
    seen.push_back(event);
    return false;
  });
  EXPECT_TRUE(seen.empty()) << "scrolling changes no state";
  EXPECT_EQ(Box().top, 4) << "2, then held at 15 - 10 = 5, then back one";
  EXPECT_EQ(Box().bar.value, 4);
  EXPECT_EQ(GetWidgetState(LIST), 3);
  InstallMachine(&toolkit.machine);
}

TEST_F(ListBoxTest, ThePressOnTheBarScrollsTheRowsAsTheScrollBarsOwnCodeSteps) {
  FillList(LIST, 12);
  const Rect bar = Box().bar.rect;
  const int16_t endArrowY = static_cast<int16_t>(bar.y + bar.height - 4);
  const std::vector<Event> seen = Events({{0, 300, 300}, {1, static_cast<int16_t>(bar.x + 8), endArrowY, 20},
                                          {0, static_cast<int16_t>(bar.x + 8), endArrowY}});
  EXPECT_TRUE(seen.empty()) << "the bar scrolls; nothing is selected or activated";
  EXPECT_EQ(Box().top, 2) << "held at the last top";
  EXPECT_EQ(GetWidgetState(LIST), -1);
}

TEST_F(ListBoxTest, ItemsOfInterleavedBoxesStayTheirsThroughAddsClearsAndRemovals) {
  CreateListBox(300, 100, 100, 85, 801);
  CreateListBox(300, 300, 100, 85, 802);
  for (int i = 0; i < 4; ++i) {
    AddListItem(801, "b" + std::to_string(i));
    AddListItem(LIST, "a" + std::to_string(i));
    AddListItem(802, "c" + std::to_string(i));
  }
  auto items = [](WidgetId id) {
    std::string all;
    const int16_t count = ListBoxAt(DirectoryRow(FindWidget(id)).slot).count;
    for (int16_t i = 0; i < count; ++i) {
      SetWidgetState(id, i);
      all += GetWidgetText(id) + " ";
    }
    return all;
  };
  EXPECT_EQ(items(LIST), "a0 a1 a2 a3 ");
  EXPECT_EQ(items(801), "b0 b1 b2 b3 ");
  EXPECT_EQ(items(802), "c0 c1 c2 c3 ");
  ClearList(801);
  AddListItem(801, "b4");
  EXPECT_EQ(items(LIST), "a0 a1 a2 a3 ");
  EXPECT_EQ(items(801), "b4 ");
  RemoveWidget(LIST);
  EXPECT_EQ(items(801), "b4 ");
  EXPECT_EQ(items(802), "c0 c1 c2 c3 ");
  EXPECT_EQ(ListItemsUsed(), 5);
  RemoveWidget(REMOVE_ALL);
  EXPECT_EQ(ListItemsUsed(), 0);
}

TEST_F(ListBoxTest, RemovalErasesTheBoxWithItsBar) {
  FillList(LIST, 40);
  RemoveWidget(LIST);
  const testing::Picture screen = testing::Screen();
  for (int y = 100; y <= 185; ++y) {
    for (int x = 100; x <= 200; ++x) ASSERT_EQ(screen[static_cast<std::size_t>(y * SCREEN_WIDTH + x)], 0);
  }
  EXPECT_EQ(DirectoryCount(), 0);
}

TEST_F(ListBoxTest, MisuseIsReportedOnOneLine) {
  struct Case {
    const char* what;
    void (*call)();
    const char* line;
  };
  const Case cases[] = {
      {"no room for a row", [] { CreateListBox(0, 0, 100, 12, 810); },
       "sixteen: CreateListBox, id 810: list box not created: 100 x 12 has no room for a row of items "
       "beside a scroll bar (at least 22 x 13)\n"},
      {"an item for a label", [] { AddListItem(7, "x"); }, "sixteen: AddListItem, id 7: no list box has this id\n"},
      {"clearing nothing", [] { ClearList(9); }, "sixteen: ClearList, id 9: no list box has this id\n"},
      {"a long item", [] { AddListItem(LIST, std::string(70, 'x')); },
       "sixteen: AddListItem, id 800: an item of 70 characters is cut to its first 60\n"},
      {"selecting past the end", [] { SetWidgetState(LIST, 1); },
       "sixteen: SetWidgetState, id 800: the list box has 1 items: 1 is neither one of them nor -1; nothing "
       "changes\n"},
  };
  CreateLabel(300, 300, 0, 0, "L", 7);
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    c.call();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line) << c.what;
  }
  EXPECT_EQ(GetWidgetText(LIST), "");
  SetWidgetState(LIST, 0);
  EXPECT_EQ(GetWidgetText(LIST).size(), 60u);
}

TEST_F(ListBoxTest, AFullPoolRefusesTheNextItem) {
  FillList(LIST, LIST_ITEM_CAPACITY);
  ::testing::internal::CaptureStderr();
  AddListItem(LIST, "one more");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "sixteen: AddListItem, id 800: item not added: the list boxes hold 4000 items already\n");
  SetWidgetState(LIST, LIST_ITEM_CAPACITY - 1);
  EXPECT_EQ(GetWidgetText(LIST), "Item 3999");
}

TEST(ListBoxKeyboardTest, EnterOverARowSelectsItAsAClickDoes) {
  WidgetFixture toolkit(false);
  CreateListBox(100, 100, 100, 85, LIST);
  FillList(LIST, 5);
  PointerCall(POINTER_MOVE, 150, RowY(3));
  toolkit.machine.Key(std::string(1, static_cast<char>(KEY_ENTER)), 5);
  toolkit.machine.Key(std::string(1, static_cast<char>(KEY_ENTER)), 2000);
  toolkit.machine.QuitAfter(4000);
  std::vector<Event> seen;
  RunEventLoop([&seen](const Event& event) {
    seen.push_back(event);
    return false;
  });
  const std::vector<Event> expected = {{LIST, EventKind::Changed, 3},
                                       {LIST, EventKind::Activated, 0},
                                       {LIST, EventKind::Entered, 3},
                                       {LIST, EventKind::Activated, 0}};
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace sixteen
