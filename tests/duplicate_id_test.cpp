// An id registered twice: every operation by id acts on the widget
// registered last under it, the one FindWidget finds, except EnableWidget
// and DisableWidget, which act on the first.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "core/directory_rows.h"
#include "sixteen/sixteen.h"
#include "toolkit/kinds.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::MouseFrame;
using testing::WidgetFixture;

constexpr WidgetId SHARED = 7;
constexpr int16_t FIRST_X = 40;   // where the first widget with the id stands
constexpr int16_t SECOND_X = 340;  // and the second

// What can be seen of each widget, by the place it was created at: its
// dump's fields, its caption and whether it is disabled. A widget removed
// is missing.
std::map<int16_t, std::string> Widgets() {
  std::map<int16_t, std::string> seen;
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const WidgetEntry& entry = DirectoryRow(row);
    const KindOperations& kind = KindOf(entry.kind);
    std::string shown = "disabled " + std::to_string(entry.disabled);
    if (kind.caption != nullptr) shown += ", caption " + kind.caption(entry.slot);
    if (kind.stateFields != nullptr) {
      StateFields fields;
      kind.stateFields(entry.slot, fields);
      for (const StateField& field : fields) {
        shown += ", " + std::string(field.name) + " ";
        shown += std::holds_alternative<int>(field.value) ? std::to_string(std::get<int>(field.value))
                                                          : std::get<std::string>(field.value);
      }
    }
    seen[WidgetRect(row).x] = shown;
  }
  return seen;
}

enum class Acted { First, Last };

struct Case {
  const char* operation;
  std::function<void(int16_t x)> create;  // one widget under SHARED at x
  std::function<void(testing::TestMachine&)> act;
  Acted expected;
};

TEST(DuplicateId, EveryOperationByIdActsOnTheWidgetRegisteredLastButEnablingOnTheFirst) {
  const auto label = [](int16_t x) { CreateLabel(x, 100, 200, 20, "was", SHARED); };
  const auto checkBox = [](int16_t x) { CreateCheckBox(x, 100, 0, 0, "Box", 0, SHARED); };
  const auto button = [](int16_t x) { CreatePushButton(x, 100, 100, 30, "Was", SHARED); };
  const auto textBox = [](int16_t x) { CreateTextBox(x, 100, 200, 20, "", SHARED); };
  const auto listBox = [](int16_t x) { CreateListBox(x, 100, 200, 85, SHARED); };
  const auto progressBar = [](int16_t x) { CreateProgressBar(x, 100, 200, 20, 0, 100, SHARED); };
  const auto scrollBar = [](int16_t x) { CreateScrollBar(x, 100, 200, 20, 0, 10, 1, 5, 0, "", SHARED); };
  const Case cases[] = {
      {"SetWidgetText", label, [](auto&) { SetWidgetText(SHARED, "now"); }, Acted::Last},
      {"SetWidgetState on a check box", checkBox, [](auto&) { SetWidgetState(SHARED, 1); }, Acted::Last},
      {"SetWidgetState on a scroll bar", scrollBar, [](auto&) { SetWidgetState(SHARED, 9); }, Acted::Last},
      {"SetWidgetCaption", button, [](auto&) { SetWidgetCaption(SHARED, "Now"); }, Acted::Last},
      {"SetFocus",
       [textBox](int16_t x) {
         textBox(x);
         CreateTextBox(x, 200, 200, 20, "", SHARED + 1);  // takes the focus from it
       },
       [](auto&) { SetFocus(SHARED); }, Acted::Last},
      {"RemoveWidget", label, [](auto&) { RemoveWidget(SHARED); }, Acted::Last},
      {"AddListItem", listBox, [](auto&) { AddListItem(SHARED, "Item"); }, Acted::Last},
      {"ClearList",
       [listBox](int16_t x) {
         listBox(x);
         AddListItem(SHARED, "Item");
       },
       [](auto&) { ClearList(SHARED); }, Acted::Last},
      {"ShowProgressPercent", progressBar, [](auto&) { ShowProgressPercent(SHARED, true); }, Acted::Last},
      {"DispatchClick",
       checkBox,
       [](testing::TestMachine& machine) {
         // Pressed and released over the second, where HitTest finds it.
         machine.Frames({{1, SECOND_X + 10, 108}, {0, SECOND_X + 10, 108}});
         DispatchClick(SHARED);
       },
       Acted::Last},
      {"DisableWidget", button, [](auto&) { DisableWidget(SHARED); }, Acted::First},
      {"EnableWidget",
       [button](int16_t x) {
         button(x);
         DisableWidget(SHARED);  // the first as each is made: both end disabled
       },
       [](auto&) { EnableWidget(SHARED); }, Acted::First},
  };
  for (const Case& c : cases) {
    WidgetFixture toolkit;
    c.create(FIRST_X);
    c.create(SECOND_X);
    const std::map<int16_t, std::string> before = Widgets();
    c.act(toolkit.machine);
    const std::map<int16_t, std::string> after = Widgets();
    const int16_t acted = c.expected == Acted::First ? FIRST_X : SECOND_X;
    const int16_t spared = c.expected == Acted::First ? SECOND_X : FIRST_X;
    EXPECT_NE(before.at(acted), after.count(acted) != 0 ? after.at(acted) : "removed")
        << c.operation << ": the " << (c.expected == Acted::First ? "first" : "last")
        << " widget with the id did not change";
    EXPECT_EQ(before.at(spared), after.count(spared) != 0 ? after.at(spared) : "removed")
        << c.operation << ": the " << (c.expected == Acted::First ? "last" : "first")
        << " widget with the id changed";
  }
}

TEST(DuplicateId, APressOnTheLastPictureButtonWithTheIdIsTrackedOnIt) {
  WidgetFixture toolkit;
  testing::WritePictureFile("Picu.bsv", testing::SolidBlock(40, 20, 11));
  testing::WritePictureFile("Picd.bsv", testing::SolidBlock(40, 20, 12));
  CreatePictureButton(FIRST_X, 100, 40, 20, "Pic", SHARED);
  CreatePictureButton(SECOND_X, 100, 40, 20, "Pic", SHARED);
  toolkit.machine.Frames({{1, SECOND_X + 10, 110}, {0, SECOND_X + 10, 110}});
  ASSERT_EQ(HitTest(SECOND_X + 10, 110), SHARED);
  EXPECT_EQ(DispatchClick(SHARED), 1) << "a release over the button pressed activates it";
}

TEST(DuplicateId, SetFocusOnAnIdWhoseLastWidgetIsNoTextBoxIsReported) {
  WidgetFixture toolkit;
  CreateTextBox(FIRST_X, 100, 200, 20, "", SHARED);
  CreateTextBox(FIRST_X, 200, 200, 20, "", SHARED + 1);
  CreateLabel(SECOND_X, 100, 200, 20, "", SHARED);
  ::testing::internal::CaptureStderr();
  SetFocus(SHARED);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "sixteen: SetFocus, id 7: no text box has the id\n");
  EXPECT_EQ(FocusedWidget(), SHARED + 1);
}

TEST(DuplicateId, ReadingsByIdAnswerForTheWidgetRegisteredLast) {
  WidgetFixture toolkit;
  CreateCheckBox(FIRST_X, 100, 0, 0, "First", 0, SHARED);
  CreateCheckBox(SECOND_X, 100, 0, 0, "Second", 1, SHARED);
  EXPECT_EQ(GetWidgetState(SHARED), 1);
  EXPECT_EQ(GetWidgetCaption(SHARED), "Second");
  EXPECT_EQ(WidgetRect(FindWidget(SHARED)).x, SECOND_X);
  CreateLabel(FIRST_X, 200, 100, 20, "first", SHARED + 1);
  CreateLabel(SECOND_X, 200, 100, 20, "second", SHARED + 1);
  EXPECT_EQ(GetWidgetText(SHARED + 1), "second");
}

}  // namespace
}  // namespace sixteen
