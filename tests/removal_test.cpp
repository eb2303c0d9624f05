// Widget removal: every widget at once, or one by id, with the focus of
// a removed text box passed on; and for every kind of the kinds table, by
// its sample, nothing of it left on the screen or in the tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sixteen/controls.h"
#include "core/directory_rows.h"
#include "sixteen/scrollbar.h"
#include "sixteen/session.h"
#include "support/kind_samples.h"
#include "support/screen.h"
#include "support/widget_files.h"
#include "textbox/textbox_kind.h"

namespace sixteen {
namespace {

using testing::Picture;
using testing::Screen;

// Creates widgets of each kind, removes one or all through RemoveWidget and checks what is left:
// the pixels, the directory of widgets, hit testing and the text box focus. The fixture paints the
// screen in a colour of its own and AreasOf works out what a widget covers. Areas and a picture
// are taken before a removal, since a removed id can no longer be looked up. ErasedExactly then
// compares the whole screen with that picture: 0 inside the areas, unchanged outside.
constexpr uint8_t BACKDROP = 9;

// Both corners belong to the area, so {100, 100, 250, 120} holds 151 x 21 pixels.
struct Area {
  int16_t x1, y1, x2, y2;
  bool Contains(int x, int y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
};

class RemovalTest : public ::testing::Test {
 protected:
  // A backdrop that no widget draws, so that erased pixels stand out; the
  // pointer rests in the bottom-right corner, away from every widget.
  RemovalTest() {
    toolkit.machine.Frames({{0, 620, 460}});
    FillBox(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, BACKDROP);
  }

  static void Button(int16_t x, int16_t y, std::string_view caption, WidgetId id) {
    CreatePushButton(x, y, 0, 0, caption, id);
  }
  // A height is passed only where the marker's rounding matters; with 0 the tests read the real
  // rectangle back through WidgetRect.
  static void Check(int16_t x, int16_t y, std::string_view caption, WidgetId id,
                    int16_t h = 0) {
    CreateCheckBox(x, y, 0, h, caption, 1, id);
  }
  static void Option(int16_t x, int16_t y, std::string_view caption, WidgetId id) {
    CreateOptionButton(x, y, 0, 0, caption, 1, id, id);
  }
  static void Label(int16_t x, int16_t y, std::string_view text, WidgetId id) {
    CreateLabel(x, y, 0, 0, text, id);
  }
  // The fixed 150 x 20 size makes a box at (100, 100) end at (250, 120), so boxes set 50 pixels
  // apart downwards do not touch.
  static void Box(int16_t x, int16_t y, std::string_view text, WidgetId id) {
    CreateTextBox(x, y, 150, 20, text, id);
  }
  // For use while a box has the focus. With none, FocusedTextBoxRow() is 0, which is no widget's
  // row, so those tests check the row itself.
  static WidgetId FocusedId() { return DirectoryRow(FocusedTextBoxRow()).id; }

  // The widget's rectangle, and for check boxes and option buttons the
  // 21 x 21 marker square left of it.
  static std::vector<Area> AreasOf(WidgetId id) {
    // Must run before the removal: afterwards FindWidget gives 0 for the id and there is no
    // rectangle left to read.
    const int16_t row = FindWidget(id);
    const Rect r = WidgetRect(row);
    // The far corner is x + width, not one less: a widget draws on that column and row too, and
    // they must be erased with it.
    std::vector<Area> areas{{r.x, r.y, static_cast<int16_t>(r.x + r.width),
                             static_cast<int16_t>(r.y + r.height)}};
    const WidgetKind kind = DirectoryRow(row).kind;
    if (kind == WidgetKind::CheckBox || kind == WidgetKind::OptionButton) {
      // nearbyint rounds halves to even in the default rounding mode. With y = 100 and height 21
      // the sum is 100.5, so the marker's top is 100 and its bottom 120.
      const auto top = static_cast<int16_t>(std::nearbyint(r.y + r.height / 2.0 - 10));
      // From x - 25 to x - 5 is 21 columns. The four columns between marker and rectangle are in
      // neither area, so they must keep the backdrop.
      areas.push_back({static_cast<int16_t>(r.x - 25), top, static_cast<int16_t>(r.x - 5),
                       static_cast<int16_t>(top + 20)});
    }
    return areas;
  }
  static std::vector<Area> AllAreas() {
    std::vector<Area> areas;
    // Rows count from 1 up to and including DirectoryCount(); row 0 stands for no widget.
    for (int16_t row = 1; row <= DirectoryCount(); ++row) {
      for (const Area& a : AreasOf(DirectoryRow(row).id)) areas.push_back(a);
    }
    return areas;
  }
  // The screen without the pointer image on it.

  // Pixels inside the areas must be colour 0, all others as before.
  static std::string ErasedExactly(const std::vector<Area>& areas, const Picture& before,
                                   const Picture& after) {
    // Goes through the screen row by row and describes the first wrong pixel. An empty string
    // means the whole screen matches, which the tests compare with "".
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        bool inside = false;
        for (const Area& a : areas) inside = inside || a.Contains(x, y);
        const std::size_t i = static_cast<std::size_t>(y) * SCREEN_WIDTH + x;
        const uint8_t expected = inside ? 0 : before[i];
        if (after[i] != expected) {
          return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                 (inside ? "inside" : "outside") + " the erased areas: expected " +
                 std::to_string(expected) + ", got " + std::to_string(after[i]);
        }
      }
    }
    return {};
  }

  // Declared before the toolkit, so it is made first and destroyed last: the toolkit starts and
  // ends with the temporary directory in place.
  testing::TemporaryWorkingDirectory directory;
  testing::ToolkitFixture toolkit;
};

TEST_F(RemovalTest, RemovingEverythingErasesEveryWidgetAreaAndLeavesTheFrame) {
  Label(20, 455, "status", 499);
  Box(200, 200, "", 501);
  Box(200, 250, "Hello", 502);
  CreateFrame(10, 85, 140, 150);
  Button(400, 400, "Bye Bye!!!", 101);
  Option(350, 430, "Disable", 398);
  Check(500, 50, "Are you here?", 201);
  Option(50, 100, "Here", 301);
  Option(50, 150, "There", 302);
  CreateScrollBar(100, 300, 200, 20, 0, 10, 1, 5, 0, "%%%", 601);
  CreateScrollBar(20, 250, 20, 150, 0, 10, 1, 5, 0, "%%%", 602);
  testing::WritePictureFile("Aboutu.bsv", testing::SolidBlock(76, 51, 11));
  CreatePictureButton(500, 300, 75, 50, "About", 701);
  const std::vector<Area> areas = AllAreas();
  const Picture before = Screen();
  ASSERT_EQ(before[85 * SCREEN_WIDTH + 10], 1) << "the frame's outer outline is drawn";

  PointerCall(POINTER_SHOW);
  RemoveWidget(REMOVE_ALL);
  EXPECT_EQ(ErasedExactly(areas, before, Screen()), "");
  EXPECT_EQ(DirectoryCount(), 0);
  for (const KindOperations* kind : testing::TableKinds()) {
    EXPECT_EQ(KindCount(kind->kind), 0) << kind->name;
  }
  EXPECT_EQ(FocusedTextBoxRow(), 0);
  for (const auto& [x, y] : {std::pair{210, 210}, {150, 310}, {30, 300}, {530, 320}}) {
    EXPECT_EQ(HitTest(x, y), 0) << "a widget is still hit at (" << x << ", " << y << ")";
  }
}

TEST_F(RemovalTest, WidgetsCreatedAfterRemovingEverythingTakeTheFirstSlotsAgain) {
  Button(20, 20, "one", 1);
  Box(20, 60, "a", 2);
  Box(20, 100, "b", 3);
  RemoveWidget(REMOVE_ALL);

  // The box comes before the button this time. Directory rows follow the order of creation, while
  // slots count within a kind, so both widgets get slot 1.
  Box(300, 60, "new", 12);
  Button(300, 20, "new", 11);
  ASSERT_EQ(DirectoryCount(), 2);
  EXPECT_EQ(DirectoryRow(1).id, 12);
  EXPECT_EQ(DirectoryRow(1).slot, 1);
  EXPECT_EQ(DirectoryRow(2).id, 11);
  EXPECT_EQ(DirectoryRow(2).slot, 1);
  EXPECT_EQ(FocusedId(), 12) << "the new box has the focus";
  EXPECT_EQ(GetWidgetText(12), "new");
}

TEST_F(RemovalTest, RemovingOneWidgetKeepsTheOthersReachable) {
  Label(20, 20, "one", 1);
  Button(20, 60, "button", 10);
  Label(20, 100, "two", 2);
  Label(20, 140, "three", 3);
  Check(300, 20, "check", 20);
  // The rectangle of label 1 and that of button 10 are kept from before, the one to check the
  // erasing and the other to show that the button did not move.
  const std::vector<Area> erased = AreasOf(1);
  const Rect buttonRect = WidgetRect(FindWidget(10));
  const Picture before = Screen();

  PointerCall(POINTER_SHOW);
  WidgetId id = 1;
  RemoveWidget(id);
  EXPECT_EQ(ErasedExactly(erased, before, Screen()), "");
  EXPECT_EQ(DirectoryCount(), 4);
  EXPECT_EQ(KindCount(WidgetKind::Label), 2);
  EXPECT_EQ(FindWidget(1), 0);
  EXPECT_EQ(GetWidgetText(2), "two");
  EXPECT_EQ(GetWidgetText(3), "three");
  // The labels 1, 2 and 3 held slots 1, 2 and 3. With the first gone, label 3 is found in slot 2
  // and its text must have moved with it.
  EXPECT_EQ(DirectoryRow(FindWidget(3)).slot, 2) << "later labels move down a slot";
  EXPECT_EQ(DirectoryRow(FindWidget(10)).slot, 1) << "other kinds keep their slots";
  EXPECT_EQ(WidgetRect(FindWidget(10)).y, buttonRect.y);
  EXPECT_EQ(GetWidgetState(20), 1);
  EXPECT_EQ(HitTest(buttonRect.x + 1, buttonRect.y + 1), 10);
}

TEST_F(RemovalTest, RemovingACheckBoxErasesItsMarkerToo) {
  Check(300, 100, "odd", 20, 21);  // the marker's top: 100.5 halves to even, 100
  Option(300, 150, "option", 21);
  for (WidgetId id : {20, 21}) {
    const std::vector<Area> erased = AreasOf(id);
    // Taken anew in each round, since the first removal has already changed the screen that the
    // second is compared with.
    const Picture before = Screen();
    PointerCall(POINTER_SHOW);
    WidgetId removed = id;
    RemoveWidget(removed);
    EXPECT_EQ(ErasedExactly(erased, before, Screen()), "") << "removing " << id;
  }
  EXPECT_EQ(DirectoryCount(), 0);
}

TEST_F(RemovalTest, RemovingTheFocusedOfThreeBoxesPassesTheFocusOnWithoutDrawingOverIt) {
  struct Case {
    WidgetId focused;
    // The focus goes to the box created after the removed one, and from the last round to the
    // first: removing 3 focuses 1.
    WidgetId next;
  } cases[] = {{1, 2}, {2, 3}, {3, 1}};
  for (const Case& c : cases) {
    toolkit.Reset();
    // Each case starts from a reset toolkit, so the backdrop is painted again. Without it an area
    // that was never drawn could pass as erased.
    FillBox(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, BACKDROP);
    Box(100, 100, "a", 1);
    // Takes the directory row between the first two boxes, so the box after box 1 is not simply
    // the next row.
    Label(300, 100, "between", 9);
    Box(100, 150, "b", 2);
    Box(100, 200, "c", 3);
    ClickTextBox(c.focused);
    const std::vector<Area> erased = AreasOf(c.focused);

    WidgetId id = c.focused;
    RemoveWidget(id);
    EXPECT_EQ(FocusedId(), c.next) << "after removing " << c.focused;
    const Picture after = Screen();
    // Only the erased area is compared here, not the whole screen, because the box that gains the
    // focus is drawn anew. A text box has a single area, erased[0].
    for (int16_t y = erased[0].y1; y <= erased[0].y2; ++y) {
      for (int16_t x = erased[0].x1; x <= erased[0].x2; ++x) {
        ASSERT_EQ(after[static_cast<std::size_t>(y) * SCREEN_WIDTH + x], 0)
            << "at (" << x << ", " << y << ") after removing " << c.focused;
      }
    }
    const Rect next = WidgetRect(FindWidget(c.next));
    EXPECT_EQ(ReadPixel(next.x, next.y), 5) << "box " << c.next << " is drawn focused";
  }
}

TEST_F(RemovalTest, RemovingAnUnfocusedBoxLeavesTheFocusWhereItWas) {
  Box(100, 100, "a", 1);
  Box(100, 150, "b", 2);
  WidgetId id = 1;
  RemoveWidget(id);
  // Box 2 was created last and so had the focus without a click.
  EXPECT_EQ(FocusedId(), 2);
  // Box 2 has moved to slot 1, so its record is found through the directory and not by its old
  // slot.
  EXPECT_EQ(TextBoxAt(DirectoryRow(FindWidget(2)).slot).focusMark, 1);
}

// The focused box moves up a row when one before it goes: the keys still
// reach it, and the focus given elsewhere takes its mark off it alone.
TEST_F(RemovalTest, AFocusedBoxRenumberedByARemovalKeepsTheKeysAndGivesItsMarkUp) {
  Box(100, 100, "a", 1);
  Box(100, 150, "b", 2);
  Box(100, 200, "c", 3);
  Box(100, 250, "z", 4);  // takes the row box 3 had
  SetFocus(3);
  RemoveWidget(1);
  EXPECT_EQ(FocusedId(), 3);
  TextBoxKey("d");
  EXPECT_EQ(GetWidgetText(3), "cd");
  SetFocus(2);
  EXPECT_EQ(FocusedId(), 2);
  EXPECT_EQ(TextBoxAt(DirectoryRow(FindWidget(3)).slot).focusMark, 0);
  EXPECT_EQ(TextBoxAt(DirectoryRow(FindWidget(2)).slot).focusMark, 1);
  TextBoxKey("e");
  EXPECT_EQ(GetWidgetText(2), "be");
  EXPECT_EQ(GetWidgetText(3), "cd");
  EXPECT_EQ(GetWidgetText(4), "z");
}

TEST_F(RemovalTest, RemovingTheOnlyBoxLeavesNoneFocusedAndKeysDropped) {
  Box(100, 100, "a", 1);
  WidgetId id = 1;
  RemoveWidget(id);
  EXPECT_EQ(FocusedTextBoxRow(), 0);
  // The generation is compared across the key: a key with no box to receive it must not touch the
  // surface at all.
  const uint64_t generation = SurfaceGeneration();
  TextBoxKey("x");
  EXPECT_EQ(SurfaceGeneration(), generation);

  Box(100, 100, "", 2);
  EXPECT_EQ(FocusedId(), 2);
  EXPECT_EQ(TextBoxAt(1).focusMark, 1) << "the new box in slot 1 is the focused one";
}

TEST_F(RemovalTest, AnUnknownIdRemovesNothing) {
  Label(20, 20, "one", 1);
  Box(100, 100, "a", 2);
  const Picture before = Screen();
  PointerCall(POINTER_SHOW);
  // An id that was never used, zero and a negative one: none may be taken for a widget or for
  // REMOVE_ALL.
  for (WidgetId unknown : {3, 0, -2}) {
    WidgetId id = unknown;
    RemoveWidget(id);
    EXPECT_EQ(DirectoryCount(), 2) << "after removing " << unknown;
  }
  // With no areas given, every pixel must be as before.
  EXPECT_EQ(ErasedExactly({}, before, Screen()), "");
  EXPECT_EQ(FocusedId(), 2);
}

// Removing a widget of one kind renumbers only that kind's records: every
// other widget, of its kind or another, still reads its own state, value
// and text, whichever kind's first widget went.
TEST_F(RemovalTest, RemovingAWidgetOfOneKindLeavesEveryOtherWidgetItsOwnRecord) {
  // The first of each kind goes, because that is the removal which makes the second one's record
  // move.
  const WidgetId removed[] = {101, 201, 301, 401, 501, 601, 701};
  for (const WidgetId gone : removed) {
    toolkit.Reset();
    Button(20, 20, "one", 101);
    Button(20, 50, "two", 102);
    Check(300, 20, "off", 201);
    CreateCheckBox(300, 60, 0, 0, "on", 0, 202);
    CreateOptionButton(300, 100, 0, 0, "a", 1, 0, 301);
    CreateOptionButton(300, 140, 0, 0, "b", 1, 1, 302);
    Label(20, 100, "first", 401);
    Label(20, 130, "second", 402);
    Box(20, 170, "box one", 501);
    Box(20, 200, "box two", 502);
    CreateScrollBar(100, 300, 200, 20, 0, 10, 1, 3, 0, "%%%", 601);
    CreateScrollBar(100, 340, 200, 20, 0, 10, 1, 7, 0, "%%%", 602);
    testing::WritePictureFile("Oneu.bsv", testing::SolidBlock(20, 20, 11));
    testing::WritePictureFile("Twou.bsv", testing::SolidBlock(20, 20, 12));
    CreatePictureButton(500, 300, 21, 21, "One", 701);
    CreatePictureButton(500, 400, 21, 21, "Two", 702);
    const WidgetId ids[] = {101, 102, 201, 202, 301, 302, 401, 402, 501, 502, 601, 602, 701, 702};
    // What each widget reads before: the two of each kind differ.
    std::vector<std::pair<int16_t, std::string>> before;
    // State and text are kept in the order of ids, so before[2] and before[3] are the check boxes,
    // before[10] and before[11] the scroll bars.
    for (const WidgetId id : ids) before.emplace_back(GetWidgetState(id), GetWidgetText(id));
    // If both of a kind read alike, a widget that took over the other's record would go unnoticed.
    ASSERT_NE(before[2], before[3]) << "the check boxes differ";
    ASSERT_NE(before[10], before[11]) << "the bars differ";
    RemoveWidget(gone);
    ASSERT_EQ(FindWidget(gone), 0);
    for (std::size_t i = 0; i < std::size(ids); ++i) {
      if (ids[i] == gone) continue;
      EXPECT_EQ(GetWidgetState(ids[i]), before[i].first) << ids[i] << " after removing " << gone;
      EXPECT_EQ(GetWidgetText(ids[i]), before[i].second) << ids[i] << " after removing " << gone;
    }
    // The point (22, 22) lies on button 101, so it can be hit only in the rounds that keep that
    // button.
    if (gone != 101) {
      EXPECT_EQ(HitTest(22, 22), 101) << "after removing " << gone;
    }
    EXPECT_EQ(HitTest(22, 52), 102) << "after removing " << gone;
  }
}

// What removal may do to the screen: every pixel the widget drew, and its
// rectangle, in colour 0; every other pixel as it was or in colour 0
// (a kind may erase a little more than it drew, never paint anything).
std::string LeavesNothingBehind(const Picture& without, const Picture& with, const Picture& after,
                                const Rect& rect) {
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * SCREEN_WIDTH + x;
      const bool drawn = with[i] != without[i];
      const bool inRect = x >= rect.x && x <= rect.x + rect.width && y >= rect.y && y <= rect.y + rect.height;
      const bool fine = (drawn || inRect) ? after[i] == 0 : (after[i] == with[i] || after[i] == 0);
      if (!fine) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
               (drawn ? "drawn by the widget" : inRect ? "in its rectangle" : "beside it") + ": was " +
               std::to_string(with[i]) + ", is " + std::to_string(after[i]);
      }
    }
  }
  return {};
}

TEST_F(RemovalTest, RemovingTheWidgetOfEveryKindLeavesNothingOfIt) {
  for (const auto& [kind, sample] : testing::SampledKinds()) {
    toolkit.Reset();
    FillBox(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, BACKDROP);
    Button(400, 400, "stays", 8);
    const int16_t othersOfTheKind = KindCount(kind->kind);
    const Picture without = Screen();
    testing::MakeSample(*sample, 100, 100, 7);
    const Picture with = Screen();
    const Rect rect = WidgetRect(FindWidget(7));
    RemoveWidget(7);
    EXPECT_EQ(LeavesNothingBehind(without, with, Screen(), rect), "") << kind->name;
    EXPECT_EQ(FindWidget(7), 0) << kind->name;
    EXPECT_EQ(KindCount(kind->kind), othersOfTheKind) << kind->name;
    EXPECT_EQ(DirectoryCount(), 1) << kind->name;
    EXPECT_EQ(HitTest(static_cast<int16_t>(rect.x + rect.width / 2), static_cast<int16_t>(rect.y + rect.height / 2)), 0)
        << kind->name;
    EXPECT_EQ(HitTest(405, 405), 8) << kind->name << ": the other widget is still found";
  }
}

// The rows of the state dump that follow the "widgets" key, one a widget,
// without the row and slot numbers, which removal renumbers.
std::vector<std::string> DumpRowsById() {
  const std::string dump = ComposeStateDump("", 0);
  std::vector<std::string> rows;
  for (std::size_t at = dump.find("{\"row\": "); at != std::string::npos; at = dump.find("{\"row\": ", at + 1)) {
    std::string row = dump.substr(at, dump.find('\n', at) - at);
    const std::size_t id = row.find("\"id\"");
    const std::size_t slot = row.find(", \"slot\": ");
    const std::size_t disabled = row.find(", \"disabled\"");
    row = row.substr(id, slot - id) + row.substr(disabled);
    if (row.back() == ',') row.pop_back();
    rows.push_back(row);
  }
  return rows;
}

TEST_F(RemovalTest, RemovingTheWidgetOfOneKindLeavesEveryOtherKindsWidgetAsItWas) {
  for (const auto& [gone, sample] : testing::SampledKinds()) {
    toolkit.Reset();
    testing::MakeSampleForm();
    std::vector<std::string> expected = DumpRowsById();
    const WidgetId id = testing::SampleFormId(gone->kind);
    const std::string goneRow = "\"id\": " + std::to_string(id) + ",";
    std::erase_if(expected, [&](const std::string& row) { return row.rfind(goneRow, 0) == 0; });
    RemoveWidget(id);
    EXPECT_EQ(DumpRowsById(), expected) << "after removing the " << gone->name;
  }
}

TEST_F(RemovalTest, RemovingEverythingEmptiesTheTableOfEveryKind) {
  testing::MakeSampleForm();
  PointerCall(POINTER_HIDE);
  const Picture with = Screen();
  RemoveWidget(REMOVE_ALL);
  EXPECT_EQ(DirectoryCount(), 0);
  for (const KindOperations* kind : testing::TableKinds()) {
    EXPECT_EQ(KindCount(kind->kind), 0) << kind->name;
  }
  const Picture after = Screen();
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (with[i] != BACKDROP) {
      ASSERT_EQ(after[i], 0) << "pixel (" << i % SCREEN_WIDTH << ", " << i / SCREEN_WIDTH << ") is left";
    }
  }
}

}  // namespace
}  // namespace sixteen
