// Tests of the widget directory: registration, lookup, enabling, hit
// testing, capacities and removal of rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/controls_kind.h"
#include "core/directory_rows.h"
#include "scrollbar/scrollbar_kind.h"
#include "toolkit/kinds.h"
#include "support/test_machine.h"
#include "textbox/textbox_kind.h"

namespace sixteen {
namespace {

// A new fixture object is built for each test, so the toolkit member is ready before SetUp runs.
// The tests then rely on two things: the kinds are installed, and the next registration makes row
// 1.
class DirectoryTest : public ::testing::Test {
 protected:
  // The stages a program reaches before it makes widgets.
  testing::ToolkitFixture toolkit;

  void SetUp() override {
    // The kinds and the rows are reached through free functions and are not held by the fixture,
    // so both are set afresh here. Otherwise rows of one test would shift the row and slot numbers
    // the next one expects.
    InstallKinds();
    ClearDirectory();
  }

  // Registers a widget of the kind with the given rectangle.
  static int16_t Add(WidgetId id, WidgetKind kind, Rect rect) {
    // The slot counts within the kind, from 1, and is the index into that kind's own table, where
    // the rectangle is kept; it is not the directory row. A refusal gives 0, which is not checked
    // here, so callers have to stay below the capacities.
    int16_t slot = RegisterWidget(id, kind);
    switch (kind) {
      case WidgetKind::PushButton: PushButtonAt(slot).rect = rect; break;
      case WidgetKind::CheckBox: CheckBoxAt(slot).rect = rect; break;
      case WidgetKind::Label: LabelAt(slot).rect = rect; break;
      case WidgetKind::TextBox: TextBoxAt(slot).rect = rect; break;
      case WidgetKind::ScrollBar: ScrollBarAt(slot).rect = rect; break;
      // A kind without a case is still registered, but the rectangle passed in is dropped.
      default: break;
    }
    return slot;
  }
};

TEST_F(DirectoryTest, AnEmptyDirectoryHitsNothing) {
  // Only the first pair has to name its type; the bare braces after it take that type over.
  for (auto [x, y] : {std::pair<int16_t, int16_t>{0, 0}, {320, 240}, {-1, -1}, {639, 479}}) {
    EXPECT_EQ(HitTest(x, y), 0);
  }
  EXPECT_EQ(FindWidget(5), 0);
  // Rows count from 1 and FindWidget gives 0 for an unknown id, so row 0 has to be readable and
  // show kind None.
  EXPECT_EQ(DirectoryRow(0).kind, WidgetKind::None);
}

TEST_F(DirectoryTest, SlotsAndRowsFollowCreationOrderPerKind) {
  EXPECT_EQ(Add(10, WidgetKind::PushButton, {}), 1);
  EXPECT_EQ(Add(11, WidgetKind::Label, {}), 1);
  // This is the third row but the second push button, so its slot is 2: the label between them
  // counts in its own table.
  EXPECT_EQ(Add(12, WidgetKind::PushButton, {}), 2);
  EXPECT_EQ(DirectoryCount(), 3);
  EXPECT_EQ(DirectoryRow(3).id, 12);
  EXPECT_EQ(DirectoryRow(3).slot, 2);
  EXPECT_EQ(DirectoryRow(3).kind, WidgetKind::PushButton);
  EXPECT_EQ(DirectoryRow(3).disabled, 0);
  EXPECT_EQ(KindCount(WidgetKind::PushButton), 2);
}

TEST_F(DirectoryTest, HitTestFindsTheFirstCoveringWidgetEdgesIncluded) {
  struct Widget {
    WidgetId id;
    WidgetKind kind;
    Rect rect;
    bool disabled = false;
  };
  struct Probe {
    int16_t x, y;
    WidgetId expected;
  };
  struct Case {
    const char* name;
    std::vector<Widget> widgets;
    std::vector<Probe> probes;
  };
  // A rectangle covers x to x + width and y to y + height, both ends included, so {100, 50, 20,
  // 10} reaches to (120, 60). With width -5 at x 10 a point would need x >= 10 and x <= 5, which
  // none meets. In the last case 32760 + 20 is 32780, which as a 16-bit sum would turn into -32756
  // and lose the hit at 32767.
  const Case cases[] = {
      {"both edges belong to the rectangle",
       {{7, WidgetKind::PushButton, {100, 50, 20, 10}}},
       {{100, 50, 7}, {120, 60, 7}, {121, 60, 0}, {120, 61, 0}, {99, 55, 0}, {110, 49, 0},
        {110, 55, 7}}},
      {"negative sizes cover nothing, zero sizes one point",
       {{1, WidgetKind::PushButton, {10, 10, -5, 5}}, {2, WidgetKind::PushButton, {30, 30, 0, 0}}},
       {{10, 10, 0}, {7, 12, 0}, {30, 30, 2}, {31, 30, 0}, {30, 31, 0}}},
      {"the first created wins where widgets overlap",
       {{1, WidgetKind::PushButton, {0, 0, 50, 50}}, {2, WidgetKind::CheckBox, {40, 40, 50, 50}}},
       {{45, 45, 1}, {60, 60, 2}}},
      {"a disabled widget shadows later ones with the marked id",
       {{1, WidgetKind::PushButton, {0, 0, 50, 50}, true},
        {2, WidgetKind::PushButton, {0, 0, 50, 50}}},
       {{10, 10, 1 + DISABLED_ID_BIT}}},
      {"labels are passed over",
       {{1, WidgetKind::Label, {0, 0, 50, 50}}, {2, WidgetKind::TextBox, {10, 10, 20, 20}}},
       {{15, 15, 2}, {5, 5, 0}}},
      {"near the end of the coordinate range nothing wraps",
       {{3, WidgetKind::PushButton, {32760, 32760, 20, 20}}},
       {{32767, 32767, 3}, {-32768, -32768, 0}}},
  };
  for (const Case& c : cases) {
    // The cases use the same ids again, so rows left from the case before would answer first.
    ClearDirectory();
    for (const Widget& w : c.widgets) {
      Add(w.id, w.kind, w.rect);
      // Disabling goes by id, so it has to follow the registration.
      if (w.disabled) DisableWidget(w.id);
    }
    for (const Probe& p : c.probes) {
      EXPECT_EQ(HitTest(p.x, p.y), p.expected) << c.name << ", at " << p.x << "," << p.y;
    }
  }
}

TEST_F(DirectoryTest, EnablingADisabledWidgetMakesItsIdPlainAgain) {
  Add(1, WidgetKind::PushButton, {0, 0, 50, 50});
  DisableWidget(1);
  EnableWidget(1);
  EXPECT_EQ(HitTest(10, 10), 1);
}

TEST_F(DirectoryTest, EnablingAnUnknownIdChangesNoRow) {
  Add(1, WidgetKind::PushButton, {0, 0, 5, 5});
  DisableWidget(1);
  EnableWidget(99);
  DisableWidget(98);
  EXPECT_EQ(DirectoryRow(1).disabled, 1);
}

TEST_F(DirectoryTest, WithTwoRowsOfOneIdDisableTakesTheFirstAndFindTheLast) {
  Add(5, WidgetKind::PushButton, {0, 0, 5, 5});
  Add(5, WidgetKind::CheckBox, {10, 10, 5, 5});
  DisableWidget(5);
  EXPECT_EQ(DirectoryRow(1).disabled, 1);
  EXPECT_EQ(DirectoryRow(2).disabled, 0);
  // Find answers with a row number, here the check box's row 2, although the disabling above
  // stopped at row 1.
  EXPECT_EQ(FindWidget(5), 2);
}

TEST_F(DirectoryTest, MaxAndMinOfSixteenBitIntegers) {
  EXPECT_EQ(MaxInt(-1, 0), 0);
  EXPECT_EQ(MinInt(7, 7), 7);
  // The two ends are 65535 apart, more than 16 bits hold. A choice made by the sign of a 16-bit
  // difference would go wrong here.
  EXPECT_EQ(MaxInt(INT16_MIN, INT16_MAX), INT16_MAX);
  EXPECT_EQ(MinInt(INT16_MIN, INT16_MAX), INT16_MIN);
}

// The tables grow up to the 16-bit count, or to the limit of a kind the
// build asks for (SIXTEEN_KIND_CAPACITY); whichever comes first refuses
// the next widget with the misuse line.
TEST_F(DirectoryTest, AWidgetPastItsKindsLimitIsRefused) {
  const bool kindLimited = KIND_CAPACITY < DIRECTORY_CAPACITY;
  const int16_t room = kindLimited ? KIND_CAPACITY : DIRECTORY_CAPACITY;
  for (int16_t i = 1; i <= room; ++i) ASSERT_EQ(RegisterWidget(1, WidgetKind::Label), i);
  const WidgetId next = 2;
  const std::string full =
      ", id 2: label not created: " +
      (kindLimited ? "the label table holds " + std::to_string(KIND_CAPACITY) + " already\n"
                   : "the directory holds " + std::to_string(DIRECTORY_CAPACITY) + " widgets already\n");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(CanRegister("CreateLabel", WidgetKind::Label, next));
  EXPECT_EQ(RegisterWidget(next, WidgetKind::Label), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "sixteen: CreateLabel" + full + "sixteen: RegisterWidget" + full);
  EXPECT_EQ(DirectoryCount(), room);
  EXPECT_EQ(KindCount(WidgetKind::Label), room);
  EXPECT_EQ(FindWidget(next), 0);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(CanRegister("CreateTextBox", WidgetKind::TextBox, next), kindLimited)
      << "another kind has room exactly when the label's own limit refused";
  ::testing::internal::GetCapturedStderr();
}

// A thousand widgets of a kind, the most a program was found to need,
// are made with no limit asked for; and the tables keep every record in
// its place as they grow.
TEST_F(DirectoryTest, AThousandWidgetsOfAKindAreMadeAndKeepTheirRecords) {
  if (KIND_CAPACITY < 1000) GTEST_SKIP() << "the build limits a kind to " << KIND_CAPACITY;
  ::testing::internal::CaptureStderr();
  const PushButtonRecord* first = nullptr;
  for (int16_t i = 1; i <= 1000; ++i) {
    ASSERT_TRUE(CanRegister("CreatePushButton", WidgetKind::PushButton, i));
    Add(i, WidgetKind::PushButton, {static_cast<int16_t>(i % 600), static_cast<int16_t>(i % 450), 5, 5});
    if (i == 1) first = &PushButtonAt(1);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(KindCount(WidgetKind::PushButton), 1000);
  EXPECT_EQ(&PushButtonAt(1), first) << "a kind holding its record across a creation keeps a valid one";
  for (int16_t i = 1; i <= 1000; ++i) {
    const int16_t row = FindWidget(i);
    ASSERT_EQ(row, i);
    EXPECT_EQ(WidgetRect(row).x, i % 600) << "widget " << i;
  }
}

TEST_F(DirectoryTest, IdsTakenAlreadyOrNeverDispatchedAreReportedButAllowed) {
  Add(5, WidgetKind::PushButton, {0, 0, 10, 10});
  struct Case {
    WidgetId id;
    const char* report;  // "" for none
  };
  // The ids 1 and 16383 are the ends of the allowed range and stay silent; 0 and 16384 are the
  // first values beyond them.
  const Case cases[] = {
      {6, ""},
      {1, ""},
      {16383, ""},
      {5, "sixteen: CreateCheckBox, id 5: the id is already registered (push button); lookups "
          "by id now find the new widget\n"},
      {0, "sixteen: CreateCheckBox, id 0: the id is outside 1 .. 16383, so presses on it are "
          "never dispatched\n"},
      {-7, "sixteen: CreateCheckBox, id -7: the id is outside 1 .. 16383, so presses on it are "
           "never dispatched\n"},
      {16384, "sixteen: CreateCheckBox, id 16384: the id is outside 1 .. 16383, so presses on "
              "it are never dispatched\n"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    // A report is not a refusal: the answer stays true for a taken id and for one out of range.
    EXPECT_TRUE(CanRegister("CreateCheckBox", WidgetKind::CheckBox, c.id)) << "id " << c.id;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report) << "id " << c.id;
  }
  EXPECT_EQ(DirectoryCount(), 1) << "asking registers nothing";
}

TEST_F(DirectoryTest, AWidgetPastTheDirectorysRowsIsRefused) {
  const WidgetKind kinds[] = {WidgetKind::PushButton, WidgetKind::PictureButton, WidgetKind::CheckBox,
                              WidgetKind::OptionButton, WidgetKind::ScrollBar, WidgetKind::Label,
                              WidgetKind::TextBox};
  for (WidgetKind kind : kinds)
    for (int i = 0; i < KIND_CAPACITY && DirectoryCount() < DIRECTORY_CAPACITY; ++i)
      ASSERT_NE(RegisterWidget(1, kind), 0);
  EXPECT_EQ(DirectoryCount(), DIRECTORY_CAPACITY);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RegisterWidget(1, WidgetKind::TextBox), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "sixteen: RegisterWidget, id 1: text box not created: the directory holds " +
                std::to_string(DIRECTORY_CAPACITY) + " widgets already\n");
  EXPECT_EQ(DirectoryCount(), DIRECTORY_CAPACITY);
}

// HitTest's rule, walked over every row: the first hit-testable widget
// shown that covers the point.
WidgetId WalkedHit(int16_t x, int16_t y) {
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const WidgetEntry& entry = DirectoryRow(row);
    if (!KindOf(entry.kind).hitTestable || entry.hidden != 0) continue;
    const Rect r = WidgetRect(row);
    if (r.x <= x && x <= r.x + r.width && r.y <= y && y <= r.y + r.height) {
      return entry.disabled != 0 ? static_cast<WidgetId>(entry.id | DISABLED_ID_BIT) : entry.id;
    }
  }
  return 0;
}

// The first point where HitTest and the walk differ, "" when none does:
// every 5th pixel, the cells' borders and points off the screen.
std::string FirstHitDifference() {
  std::vector<int16_t> xs{-32768, -1, 0, 31, 32, 33, 63, 64, 638, 639, 640, 32767};
  std::vector<int16_t> ys{-32768, -1, 0, 31, 32, 33, 63, 64, 478, 479, 480, 32767};
  for (int16_t v = 0; v < 640; v = static_cast<int16_t>(v + 5)) xs.push_back(v);
  for (int16_t v = 0; v < 480; v = static_cast<int16_t>(v + 5)) ys.push_back(v);
  for (int16_t y : ys) {
    for (int16_t x : xs) {
      const WidgetId expected = WalkedHit(x, y);
      const WidgetId actual = HitTest(x, y);
      if (expected != actual) {
        return "at (" + std::to_string(x) + ", " + std::to_string(y) + ") expected " +
               std::to_string(expected) + ", got " + std::to_string(actual);
      }
    }
  }
  return "";
}

// Overlapping widgets of every size, some reaching off the screen or past
// the 16-bit edge, some not hit-testable, some disabled: HitTest answers
// as the walk of every row does as they are made, removed and hidden.
TEST_F(DirectoryTest, HitTestAnswersAsAWalkOfEveryRowThroughGrowthRemovalAndHiding) {
  uint32_t seed = 12345;
  const auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int16_t>(static_cast<int>((seed >> 8) % static_cast<uint32_t>(range)));
  };
  const auto addSome = [&](int count, WidgetId firstId) {
    for (int i = 0; i < count; ++i) {
      const WidgetKind kind = i % 7 == 3 ? WidgetKind::Label : WidgetKind::PushButton;
      const Rect rect{static_cast<int16_t>(next(760) - 60), static_cast<int16_t>(next(600) - 60),
                      next(i % 11 == 0 ? 700 : 90), next(i % 13 == 0 ? 500 : 60)};
      Add(static_cast<WidgetId>(firstId + i % 40), kind, rect);
    }
  };
  Add(900, WidgetKind::PushButton, {-100, -100, 32767, 32767});  // far edge past 16 bits
  addSome(300, 1);
  DisableWidget(7);
  ASSERT_EQ(FirstHitDifference(), "") << "as made";
  for (int16_t row : {1, 50, 120, 2, 200}) UnregisterRow(row);
  ASSERT_EQ(FirstHitDifference(), "") << "after removals";
  addSome(100, 500);
  ASSERT_EQ(FirstHitDifference(), "") << "made again after removals";
  for (int16_t row = 3; row <= DirectoryCount(); row = static_cast<int16_t>(row + 4)) SetRowHidden(row, true);
  ASSERT_EQ(FirstHitDifference(), "") << "with every fourth row hidden";
  SetRowHidden(1, true);
  ASSERT_EQ(FirstHitDifference(), "") << "with the widget under all hidden";
}

// The last row with an id, which lookups find, and the first, which
// enabling takes, followed through registrations and removals.
TEST_F(DirectoryTest, LookupsFindTheLastRowOfAnIdAndDisablingTheFirstAsRowsComeAndGo) {
  const WidgetId ids[] = {5, 7, 5, 9, 5, 7, 11};
  for (WidgetId id : ids) Add(id, WidgetKind::PushButton, {0, 0, 10, 10});
  const auto walked = [](WidgetId id, bool last) {
    int16_t found = 0;
    for (int16_t row = 1; row <= DirectoryCount(); ++row) {
      if (DirectoryRow(row).id != id) continue;
      found = row;
      if (!last) break;
    }
    return found;
  };
  // Each step removes one row, then every id is asked.
  const int16_t removals[] = {0, 3, 1, 4, 2, 1, 1};
  for (int16_t removal : removals) {
    if (removal != 0) UnregisterRow(removal);
    for (WidgetId id : {5, 7, 9, 11, 13}) {
      EXPECT_EQ(FindWidget(id), walked(id, true)) << "id " << id << " after removing row " << removal;
      const int16_t first = walked(id, false);
      DisableWidget(id);
      for (int16_t row = 1; row <= DirectoryCount(); ++row) {
        EXPECT_EQ(DirectoryRow(row).disabled, row == first ? 1 : 0)
            << "disabling id " << id << " after removing row " << removal << ", row " << row;
      }
      EnableWidget(id);
    }
  }
  EXPECT_EQ(DirectoryCount(), 1);
  ClearDirectory();
  for (WidgetId id : ids) EXPECT_EQ(FindWidget(id), 0) << "id " << id << " after clearing";
}

TEST_F(DirectoryTest, UnregisteringARowKeepsTheOthersReachable) {
  Add(1, WidgetKind::PushButton, {0, 0, 10, 10});
  Add(2, WidgetKind::Label, {0, 0, 10, 10});
  Add(3, WidgetKind::PushButton, {20, 0, 10, 10});
  Add(4, WidgetKind::PushButton, {40, 0, 10, 10});
  // The argument is a row number, which here equals the id. The push buttons behind the removed
  // one move down a slot: id 3 from 2 to 1 and id 4 from 3 to 2.
  UnregisterRow(1);
  EXPECT_EQ(DirectoryCount(), 3);
  EXPECT_EQ(KindCount(WidgetKind::PushButton), 2);
  // The hits at (25, 5) and (45, 5) show that the rectangles moved along with the slots.
  EXPECT_EQ(HitTest(25, 5), 3);
  EXPECT_EQ(HitTest(45, 5), 4);
  // The label still covers this point, but hit tests pass over labels.
  EXPECT_EQ(HitTest(5, 5), 0);
  EXPECT_EQ(DirectoryRow(FindWidget(4)).slot, 2);
  // Slots stay without gaps, so with two push buttons left the next one gets 3.
  EXPECT_EQ(Add(5, WidgetKind::PushButton, {60, 0, 10, 10}), 3);
  ClearDirectory();
  EXPECT_EQ(DirectoryCount(), 0);
  EXPECT_EQ(Add(6, WidgetKind::PushButton, {}), 1);
}

}  // namespace
}  // namespace sixteen
