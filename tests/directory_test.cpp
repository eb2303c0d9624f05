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

class DirectoryTest : public ::testing::Test {
 protected:
  // The stages a program reaches before it makes widgets.
  testing::ToolkitFixture toolkit;

  void SetUp() override {
    InstallKinds();
    ClearDirectory();
  }

  // Registers a widget of the kind with the given rectangle.
  static int16_t Add(WidgetId id, WidgetKind kind, Rect rect) {
    int16_t slot = RegisterWidget(id, kind);
    switch (kind) {
      case WidgetKind::PushButton: PushButtonAt(slot).rect = rect; break;
      case WidgetKind::CheckBox: CheckBoxAt(slot).rect = rect; break;
      case WidgetKind::Label: LabelAt(slot).rect = rect; break;
      case WidgetKind::TextBox: TextBoxAt(slot).rect = rect; break;
      case WidgetKind::ScrollBar: ScrollBarAt(slot).rect = rect; break;
      default: break;
    }
    return slot;
  }
};

TEST_F(DirectoryTest, AnEmptyDirectoryHitsNothing) {
  for (auto [x, y] : {std::pair<int16_t, int16_t>{0, 0}, {320, 240}, {-1, -1}, {639, 479}}) {
    EXPECT_EQ(HitTest(x, y), 0);
  }
  EXPECT_EQ(FindWidget(5), 0);
  EXPECT_EQ(DirectoryRow(0).kind, WidgetKind::None);
}

TEST_F(DirectoryTest, SlotsAndRowsFollowCreationOrderPerKind) {
  EXPECT_EQ(Add(10, WidgetKind::PushButton, {}), 1);
  EXPECT_EQ(Add(11, WidgetKind::Label, {}), 1);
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
    ClearDirectory();
    for (const Widget& w : c.widgets) {
      Add(w.id, w.kind, w.rect);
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
  EXPECT_EQ(FindWidget(5), 2);
}

TEST_F(DirectoryTest, MaxAndMinOfSixteenBitIntegers) {
  EXPECT_EQ(MaxInt(-1, 0), 0);
  EXPECT_EQ(MinInt(7, 7), 7);
  EXPECT_EQ(MaxInt(INT16_MIN, INT16_MAX), INT16_MAX);
  EXPECT_EQ(MinInt(INT16_MIN, INT16_MAX), INT16_MIN);
}

TEST_F(DirectoryTest, AThirtyFirstWidgetOfAKindIsRefused) {
  for (int16_t i = 1; i <= KIND_CAPACITY; ++i) ASSERT_EQ(RegisterWidget(i, WidgetKind::Label), i);
  // The capacity is a build setting: 30 unless the build asks otherwise.
  const WidgetId next = KIND_CAPACITY + 1;
  const std::string full = ", id " + std::to_string(next) +
                           ": label not created: the label table holds " +
                           std::to_string(KIND_CAPACITY) + " already\n";
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(CanRegister("CreateLabel", WidgetKind::Label, next));
  EXPECT_EQ(RegisterWidget(next, WidgetKind::Label), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "sixteen: CreateLabel" + full + "sixteen: RegisterWidget" + full);
  EXPECT_EQ(DirectoryCount(), KIND_CAPACITY);
  EXPECT_EQ(KindCount(WidgetKind::Label), KIND_CAPACITY);
  EXPECT_TRUE(CanRegister("CreateTextBox", WidgetKind::TextBox, next));
}

TEST_F(DirectoryTest, IdsTakenAlreadyOrNeverDispatchedAreReportedButAllowed) {
  Add(5, WidgetKind::PushButton, {0, 0, 10, 10});
  struct Case {
    WidgetId id;
    const char* report;  // "" for none
  };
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
    EXPECT_TRUE(CanRegister("CreateCheckBox", WidgetKind::CheckBox, c.id)) << "id " << c.id;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report) << "id " << c.id;
  }
  EXPECT_EQ(DirectoryCount(), 1) << "asking registers nothing";
}

TEST_F(DirectoryTest, TheTwoHundredEleventhWidgetIsRefused) {
  const WidgetKind kinds[] = {WidgetKind::PushButton, WidgetKind::PictureButton, WidgetKind::CheckBox,
                              WidgetKind::OptionButton, WidgetKind::ScrollBar, WidgetKind::Label,
                              WidgetKind::TextBox};
  for (WidgetKind kind : kinds)
    for (int i = 0; i < KIND_CAPACITY; ++i) ASSERT_NE(RegisterWidget(1, kind), 0);
  EXPECT_EQ(DirectoryCount(), DIRECTORY_CAPACITY);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RegisterWidget(1, WidgetKind::PushButton), 0);
  EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
  EXPECT_EQ(DirectoryCount(), DIRECTORY_CAPACITY);
}

TEST_F(DirectoryTest, UnregisteringARowKeepsTheOthersReachable) {
  Add(1, WidgetKind::PushButton, {0, 0, 10, 10});
  Add(2, WidgetKind::Label, {0, 0, 10, 10});
  Add(3, WidgetKind::PushButton, {20, 0, 10, 10});
  Add(4, WidgetKind::PushButton, {40, 0, 10, 10});
  UnregisterRow(1);
  EXPECT_EQ(DirectoryCount(), 3);
  EXPECT_EQ(KindCount(WidgetKind::PushButton), 2);
  EXPECT_EQ(HitTest(25, 5), 3);
  EXPECT_EQ(HitTest(45, 5), 4);
  EXPECT_EQ(HitTest(5, 5), 0);
  EXPECT_EQ(DirectoryRow(FindWidget(4)).slot, 2);
  EXPECT_EQ(Add(5, WidgetKind::PushButton, {60, 0, 10, 10}), 3);
  ClearDirectory();
  EXPECT_EQ(DirectoryCount(), 0);
  EXPECT_EQ(Add(6, WidgetKind::PushButton, {}), 1);
}

}  // namespace
}  // namespace sixteen
