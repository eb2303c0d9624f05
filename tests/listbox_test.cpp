// Tests of list boxes: each box's own items and their edits, selection by
// click, keys and SetWidgetState, scrolling by bar and wheel, the events
// they post, the drawing put off over a run of edits, removal and misuse.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "listbox/list_items.h"
#include "listbox/listbox_kind.h"
#include "platform/surface_access.h"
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

// Gives the middle of a visible row, counted from 0 at the top of the box, not from the first
// item: RowY(2) is 103 + 16 + 4 = 123.
int16_t RowY(int row) { return static_cast<int16_t>(103 + 8 * row + 4); }

// Numbering starts at 0, so in a list that was empty the item at index 2 reads "Item 2", and tests
// can check an index by its text.
void FillList(WidgetId id, int items) {
  for (int i = 0; i < items; ++i) AddListItem(id, "Item " + std::to_string(i));
}

// A misuse and the one line it must write.
struct MisuseCase {
  const char* what;
  void (*call)();
  const char* line;
};

// Each call writes its line; after(what) checks what it left.
template <typename After>
void ExpectEachLine(std::initializer_list<MisuseCase> cases, After after) {
  for (const MisuseCase& c : cases) {
    ::testing::internal::CaptureStderr();
    c.call();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line) << c.what;
    after(c.what);
  }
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

  // The constructor's list is the first one created and sits in slot 1. The reference is to the
  // live record, so each call shows the current top and bar.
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
  // The order matters, as each top depends on the one before. Selecting 999 puts it in the last of
  // ten rows: 999 - 9 = 990. 995 is already visible, so nothing moves; 500 lies above and becomes
  // the top. 509 is the last visible row, and 510 moves the top by one, to 501. Selecting -1
  // clears the selection and leaves the top at 0.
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
  // The first press changes the selection to 2, and the second finds row 2 already selected and
  // confirms it. Each is followed by an Activated with value 0. Row 7 is inside the box but past
  // the five items, so the third press posts nothing.
  const std::vector<Event> expected = {{LIST, EventKind::Changed, 2},
                                       {LIST, EventKind::Activated, 0},
                                       {LIST, EventKind::Entered, 2},
                                       {LIST, EventKind::Activated, 0}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(GetWidgetText(LIST), "Item 2");
}

TEST_F(ListBoxTest, AnIdReactionHearsOnlyTheActivations) {
  FillList(LIST, 5);
  // These are the two clicks that post four events in the test above; a reaction taking only an id
  // is called for the two Activated ones.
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
  // Replaces the fixture's machine for this test. The list made by the fixture stays, as it does
  // not belong to the machine.
  InstallMachine(&wheel);
  FillList(LIST, 15);
  SetWidgetState(LIST, 3);
  // A turn carries its own position and count. The mouse itself rests at (300, 300), off the list,
  // so the turn's position decides what scrolls; the third turn, at (10, 10), is outside the box.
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
  // Row 3 is now just above the top row, 4: the selection may scroll out of sight and is not
  // dragged along.
  EXPECT_EQ(GetWidgetState(LIST), 3);
  // The local machine dies at the end of this test, before the fixture does, so the fixture's own
  // must be put back or the toolkit would keep a dangling pointer.
  InstallMachine(&toolkit.machine);
}

TEST_F(ListBoxTest, ThePressOnTheBarScrollsTheRowsAsTheScrollBarsOwnCodeSteps) {
  FillList(LIST, 12);
  // The press is aimed from the bar's recorded rectangle, 4 pixels above its lower edge, so it
  // stays on the end arrow if the bar is placed elsewhere.
  const Rect bar = Box().bar.rect;
  const int16_t endArrowY = static_cast<int16_t>(bar.y + bar.height - 4);
  const std::vector<Event> seen = Events({{0, 300, 300}, {1, static_cast<int16_t>(bar.x + 8), endArrowY, 20},
                                          {0, static_cast<int16_t>(bar.x + 8), endArrowY}});
  EXPECT_TRUE(seen.empty()) << "the bar scrolls; nothing is selected or activated";
  // Twelve items in ten rows leave 12 - 10 = 2 as the last top; holding the button for longer
  // cannot pass it.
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
    for (int i = 0; i < ListItemCount(id); ++i) {
      SetWidgetState(id, static_cast<int16_t>(i));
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
  RemoveWidget(REMOVE_ALL);
  CreateListBox(300, 100, 100, 85, 801);
  EXPECT_EQ(ListItemCount(801), 0) << "a box made again starts empty";
}

TEST_F(ListBoxTest, RemovalErasesTheBoxWithItsBar) {
  FillList(LIST, 40);
  RemoveWidget(LIST);
  const testing::Picture screen = testing::Screen();
  // The bounds go one pixel past the box, whose last column is 199 and last row 184, so an edge
  // left behind is caught. The assertion stops at the first bad pixel.
  for (int y = 100; y <= 185; ++y) {
    for (int x = 100; x <= 200; ++x) ASSERT_EQ(screen[static_cast<std::size_t>(y * SCREEN_WIDTH + x)], 0);
  }
  EXPECT_EQ(DirectoryCount(), 0);
}

TEST_F(ListBoxTest, MisuseIsReportedOnOneLine) {
  CreateLabel(300, 300, 0, 0, "L", 7);
  ExpectEachLine({
      {"no room for a row", [] { CreateListBox(0, 0, 100, 12, 810); },
       "sixteen: CreateListBox, id 810: list box not created: 100 x 12 has no room for a row of items "
       "beside a scroll bar (at least 22 x 13)\n"},
      {"an item for a label", [] { AddListItem(7, "x"); }, "sixteen: AddListItem, id 7: no list box has this id\n"},
      {"clearing nothing", [] { ClearList(9); }, "sixteen: ClearList, id 9: no list box has this id\n"},
      {"a long item is data, kept whole", [] { AddListItem(LIST, std::string(700, 'x')); }, ""},
      {"selecting past the end", [] { SetWidgetState(LIST, 1); },
       "sixteen: SetWidgetState, id 800: the list box has 1 items: 1 is neither one of them nor -1; nothing "
       "changes\n"},
                 },
                 [](const char*) {});
  EXPECT_EQ(GetWidgetText(LIST), "");
  SetWidgetState(LIST, 0);
  EXPECT_EQ(GetWidgetText(LIST).size(), 700u);
}

TEST_F(ListBoxTest, AListHoldsMoreItemsThanTheOldSharedPoolBesideAnotherList) {
  CreateListBox(300, 100, 100, 85, 801);
  FillList(LIST, 10000);
  FillList(801, 3);
  EXPECT_EQ(ListItemCount(LIST), 10000);
  EXPECT_EQ(ListItemCount(801), 3);
  EXPECT_EQ(GetListItem(LIST, 9999), "Item 9999");
  EXPECT_EQ(GetListItem(801, 2), "Item 2");
}

// The state an edit leaves: the selection on its item, the view on its
// items.
struct Seen {
  int selected;           // ListSelection
  int top;                // ListTopRow
  std::string selection;  // its text
  std::string firstRow;   // the item in the first row

  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << "selected " << seen.selected << " \"" << seen.selection << "\", top " << seen.top << " \""
             << seen.firstRow << "\"";
}

Seen SeenIn(WidgetId id) {
  const std::string firstRow = ListItemCount(id) > 0 ? GetListItem(id, ListTopRow(id)) : "";
  return {ListSelection(id), ListTopRow(id), GetWidgetText(id), firstRow};
}

TEST_F(ListBoxTest, TheSelectionFollowsItsItemAndTheViewItsItemsAcrossEdits) {
  struct Case {
    const char* what;
    void (*edit)();
    Seen expected;
  };
  // 100 items, rows 50 .. 59 in view, Item 55 selected.
  const Case cases[] = {
      {"insert above the view", [] { InsertListItem(LIST, 0, "New"); }, {56, 51, "Item 55", "Item 50"}},
      {"insert at the first row shown", [] { InsertListItem(LIST, 50, "New"); }, {56, 50, "Item 55", "New"}},
      {"insert at the selection", [] { InsertListItem(LIST, 55, "New"); }, {56, 50, "Item 55", "Item 50"}},
      {"insert below it", [] { InsertListItem(LIST, 57, "New"); }, {55, 50, "Item 55", "Item 50"}},
      {"insert at the end", [] { InsertListItem(LIST, 100, "New"); }, {55, 50, "Item 55", "Item 50"}},
      {"remove above the view", [] { RemoveListItem(LIST, 3); }, {54, 49, "Item 55", "Item 50"}},
      {"remove the first row shown", [] { RemoveListItem(LIST, 50); }, {54, 50, "Item 55", "Item 51"}},
      {"remove the selected item", [] { RemoveListItem(LIST, 55); }, {-1, 50, "", "Item 50"}},
      {"remove below it", [] { RemoveListItem(LIST, 99); }, {55, 50, "Item 55", "Item 50"}},
      {"replace the selected item", [] { SetListItem(LIST, 55, "Renamed"); }, {55, 50, "Renamed", "Item 50"}},
      {"replace above the view", [] { SetListItem(LIST, 0, "Renamed"); }, {55, 50, "Item 55", "Item 50"}},
      {"scroll one row", [] { SetListTopRow(LIST, 51); }, {55, 51, "Item 55", "Item 51"}},
      {"scroll past the last full view", [] { SetListTopRow(LIST, 95); }, {55, 90, "Item 55", "Item 90"}},
      {"select beyond the view", [] { SelectListItem(LIST, 80); }, {80, 71, "Item 80", "Item 71"}},
      {"clear", [] { ClearList(LIST); }, {-1, 0, "", ""}},
  };
  for (const Case& c : cases) {
    ClearList(LIST);
    FillList(LIST, 100);
    SetListTopRow(LIST, 50);
    SelectListItem(LIST, 55);
    c.edit();
    EXPECT_EQ(SeenIn(LIST), c.expected) << c.what;
  }
}

TEST_F(ListBoxTest, ARemovalInTheLastFullViewPullsItBackSoTheRowsStayFull) {
  FillList(LIST, 100);
  SetListTopRow(LIST, 90);
  RemoveListItem(LIST, 95);
  EXPECT_EQ(ListTopRow(LIST), 89);
  EXPECT_EQ(GetListItem(LIST, 98), "Item 99");
  EXPECT_EQ(ListItemCount(LIST), 99);
}

TEST_F(ListBoxTest, AnIndexThatIsNoItemIsReportedAndChangesNothing) {
  CreateLabel(300, 300, 0, 0, "L", 7);
  FillList(LIST, 3);
  SelectListItem(LIST, 1);
  ExpectEachLine({
      {"insert past the end", [] { InsertListItem(LIST, 4, "x"); },
       "sixteen: InsertListItem, id 800: the list box has 3 items: 4 is not one to insert at; nothing changes\n"},
      {"insert before the first", [] { InsertListItem(LIST, -1, "x"); },
       "sixteen: InsertListItem, id 800: the list box has 3 items: -1 is not one to insert at; nothing changes\n"},
      {"remove one past the last", [] { RemoveListItem(LIST, 3); },
       "sixteen: RemoveListItem, id 800: the list box has 3 items: 3 is not one of them; nothing changes\n"},
      {"replace before the first", [] { SetListItem(LIST, -1, "x"); },
       "sixteen: SetListItem, id 800: the list box has 3 items: -1 is not one of them; nothing changes\n"},
      {"read past the end", [] { EXPECT_EQ(GetListItem(LIST, 3), ""); },
       "sixteen: GetListItem, id 800: the list box has 3 items: 3 is not one of them; nothing changes\n"},
      {"scroll to a row that is no item", [] { SetListTopRow(LIST, 3); },
       "sixteen: SetListTopRow, id 800: the list box has 3 items: 3 is not one of them; nothing changes\n"},
      {"select past the end", [] { SelectListItem(LIST, 3); },
       "sixteen: SelectListItem, id 800: the list box has 3 items: 3 is not one of them; nothing changes\n"},
      {"select below -1", [] { SelectListItem(LIST, -2); },
       "sixteen: SelectListItem, id 800: the list box has 3 items: -2 is not one of them; nothing changes\n"},
      {"count a label's items", [] { EXPECT_EQ(ListItemCount(7), 0); },
       "sixteen: ListItemCount, id 7: no list box has this id\n"},
      {"a label's first row", [] { EXPECT_EQ(ListTopRow(7), 0); }, "sixteen: ListTopRow, id 7: no list box has this id\n"},
      {"a label's selection", [] { EXPECT_EQ(ListSelection(7), -1); },
       "sixteen: ListSelection, id 7: no list box has this id\n"},
      {"remove from nothing", [] { RemoveListItem(9, 0); }, "sixteen: RemoveListItem, id 9: no list box has this id\n"},
                 },
                 [](const char* what) {
                   EXPECT_EQ(ListItemCount(LIST), 3) << what;
                   EXPECT_EQ(SeenIn(LIST), (Seen{1, 0, "Item 1", "Item 0"})) << what;
                 });
  ::testing::internal::CaptureStderr();
  SetListTopRow(LIST, 0);
  ClearList(LIST);
  SetListTopRow(LIST, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "row 0 is an empty list's first row";
}

// The drawing operations of the surface, counted by its generation.
template <typename Draw>
uint64_t DrawingsOf(Draw draw) {
  const uint64_t before = SurfaceGeneration();
  draw();
  return SurfaceGeneration() - before;
}

TEST_F(ListBoxTest, AFillOfThousandsOfItemsIsDrawnOnceAtTheNextPoll) {
  PointerCall(POINTER_HIDE);  // so that only the box is counted
  const uint64_t filling = DrawingsOf([] { FillList(LIST, 4000); });
  EXPECT_EQ(filling, 0u) << "nothing drawn while the program adds";
  const uint64_t atPoll = DrawingsOf([] { PointerStatus(); });
  const testing::Picture filled = testing::Screen();
  const uint64_t once = DrawingsOf([] { LIST_BOX_KIND.draw(1); });
  EXPECT_GT(atPoll, 0u);
  EXPECT_EQ(atPoll, once) << "the poll drew the box once";
  EXPECT_EQ(testing::Screen(), filled) << "and as a drawing from its record does";
  EXPECT_EQ(DrawingsOf([] { PointerStatus(); }), 0u) << "and owes nothing more";
}

TEST_F(ListBoxTest, WhatTheNextHideOfThePointerSavesIsTheListAsEdited) {
  FillList(LIST, 30);
  PointerCall(POINTER_HIDE);
  const testing::Picture before = testing::Screen();
  SetListItem(LIST, 0, "Changed");
  RemoveListItem(LIST, 1);
  // A message box or a pull-down hides the pointer before it saves the
  // screen beneath it: the edits are drawn by then.
  PointerCall(POINTER_HIDE);
  const uint8_t* pixels = SurfacePixels();
  const testing::Picture hidden(pixels, pixels + SCREEN_WIDTH * SCREEN_HEIGHT);
  EXPECT_NE(hidden, before);
  LIST_BOX_KIND.draw(1);
  EXPECT_EQ(testing::Screen(), hidden);
}

TEST_F(ListBoxTest, ListsBeyondTheStatesSixteenBitsAreSelectedAndScrolledWhole) {
  FillList(LIST, 100000);
  SelectListItem(LIST, 50000);
  EXPECT_EQ(ListSelection(LIST), 50000);
  EXPECT_EQ(GetWidgetState(LIST), INT16_MAX) << "the 16-bit state is held at its end";
  EXPECT_EQ(GetWidgetText(LIST), "Item 50000");
  EXPECT_EQ(ListTopRow(LIST), 49991);
  const int lastTop = 100000 - ROWS;
  struct Case {
    int top;
    int16_t barValue;  // the bar's 16-bit value for it
  };
  const int unit = ListRowsPerBarUnit(Box());
  EXPECT_EQ(unit, 4);
  const Case cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {lastTop, Box().bar.maximum}};
  for (const Case& c : cases) {
    SetListTopRow(LIST, c.top);
    EXPECT_EQ(Box().bar.value, c.barValue) << "top " << c.top;
  }
  EXPECT_EQ(Box().bar.maximum, (lastTop + unit - 1) / unit);
  EXPECT_EQ(GetListItem(LIST, ListTopRow(LIST)), "Item 99990");
}

TEST(ListItemsTest, EditsAcrossManyBlocksAgreeWithAPlainVector) {
  // Enough items for blocks to split, then removals that empty and merge
  // them; every item checked against the vector after each phase.
  ListItems items;
  std::vector<std::string> model;
  std::mt19937 random(16);
  auto check = [&](const char* phase) {
    ASSERT_EQ(items.count, static_cast<int>(model.size())) << phase;
    for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(ItemAt(items, static_cast<int>(i)), model[i]) << phase << ", item " << i;
  };
  struct Phase {
    const char* what;
    int edits;
    int insertsInTen;  // of ten edits, how many insert; the rest remove or replace
  };
  const Phase phases[] = {{"growing", 6000, 8}, {"churning", 4000, 5}, {"shrinking", 6000, 1}, {"growing again", 3000, 9}};
  int made = 0;
  for (const Phase& phase : phases) {
    for (int e = 0; e < phase.edits; ++e) {
      const bool insert = model.empty() || static_cast<int>(random() % 10) < phase.insertsInTen;
      if (insert) {
        const auto at = static_cast<int>(random() % (model.size() + 1));
        const std::string text = "i" + std::to_string(made++);
        InsertItem(items, at, text);
        model.insert(model.begin() + at, text);
      } else if (random() % 4 == 0) {
        const auto at = static_cast<int>(random() % model.size());
        ReplaceItem(items, at, "r" + std::to_string(made));
        model[static_cast<std::size_t>(at)] = "r" + std::to_string(made++);
      } else {
        const auto at = static_cast<int>(random() % model.size());
        RemoveItem(items, at);
        model.erase(model.begin() + at);
      }
    }
    check(phase.what);
    for (const auto& block : items.blocks) {
      EXPECT_FALSE(block.empty()) << phase.what;
      EXPECT_LE(block.size(), LIST_BLOCK_ITEMS) << phase.what;
    }
  }
  ClearItems(items);
  EXPECT_EQ(items.count, 0);
  EXPECT_TRUE(items.blocks.empty());
}

TEST(ListBoxKeyboardTest, EnterOverARowSelectsItAsAClickDoes) {
  // No mouse frames are scripted here: PointerCall places the pointer on row 3, at y = 131, and
  // the Enter key does the pressing.
  WidgetFixture toolkit(false);
  CreateListBox(100, 100, 100, 85, LIST);
  FillList(LIST, 5);
  PointerCall(POINTER_MOVE, 150, RowY(3));
  toolkit.machine.Key(std::string(1, static_cast<char>(KEY_ENTER)), 5);
  // Comes long after the first Enter, so the two count as separate presses; the loop is given
  // until 4000 ms to handle both.
  toolkit.machine.Key(std::string(1, static_cast<char>(KEY_ENTER)), 2000);
  toolkit.machine.QuitAfter(4000);
  std::vector<Event> seen;
  RunEventLoop([&seen](const Event& event) {
    seen.push_back(event);
    return false;
  });
  // The same four events as two mouse clicks on one row: the first Enter selects row 3, the second
  // confirms it.
  const std::vector<Event> expected = {{LIST, EventKind::Changed, 3},
                                       {LIST, EventKind::Activated, 0},
                                       {LIST, EventKind::Entered, 3},
                                       {LIST, EventKind::Activated, 0}};
  EXPECT_EQ(seen, expected);
}

TEST(ListBoxKeyboardTest, WithoutAMouseEachEditIsDrawnAtOnceAsItsPollMovesThePointer) {
  WidgetFixture toolkit(false);
  CreateListBox(100, 100, 100, 85, LIST);
  PointerCall(POINTER_HIDE);
  FillList(LIST, 3);
  const uint64_t atNextPoll = DrawingsOf([] { PointerStatus(); });
  EXPECT_EQ(atNextPoll, 0u) << "nothing owed: each item was drawn as it came";
  const uint64_t oneEdit = DrawingsOf([] { SetListItem(LIST, 1, "Changed"); });
  EXPECT_EQ(oneEdit, DrawingsOf([] { LIST_BOX_KIND.draw(1); }));
}

}  // namespace
}  // namespace sixteen
