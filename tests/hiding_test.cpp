// Hiding and showing widgets: a hidden widget leaves the screen as if it
// were not there, is neither hit, pressed nor focused, keeps what is set
// on it for the moment it is shown, and shows again as it was made.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/directory_rows.h"
#include "core/interaction.h"
#include "sixteen/session.h"
#include "sixteen/sixteen.h"
#include "support/kind_samples.h"
#include "support/screen.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::FirstDifference;
using testing::Picture;
using testing::Screen;

const char* Named(Interaction interaction) {
  return interaction == Interaction::Classic ? "Classic" : "Extended";
}

// The state dump's row of the widget with the id, "" when it has none.
std::string DumpRowOf(WidgetId id) {
  const std::string dump = ComposeStateDump("", 0);
  const std::size_t at = dump.find("{\"row\": " + std::to_string(FindWidget(id)) + ",");
  return at == std::string::npos ? "" : dump.substr(at, dump.find('\n', at) - at);
}

class HidingTest : public ::testing::TestWithParam<Interaction> {
 protected:
  HidingTest() { Reset(); }

  // The pointer rests in the bottom-right corner, away from every widget.
  void Reset() {
    toolkit.Reset();
    toolkit.machine.Frames({{0, 620, 460}});
    SetInteraction(GetParam());
  }

  testing::TemporaryWorkingDirectory directory;
  testing::ToolkitFixture toolkit;
};

TEST_P(HidingTest, EveryKindHiddenLeavesTheScreenAsWithoutItAndShownComesBackAsMade) {
  for (const auto& [kind, sample] : testing::SampledKinds()) {
    Reset();
    CreatePushButton(400, 400, 0, 0, "stays", 8);
    const Picture without = Screen();
    testing::MakeSample(*sample, 100, 100, 7);
    const bool focusedAsMade = FocusedWidget() == 7;
    const Picture with = Screen();
    const Rect rect = WidgetRect(FindWidget(7));
    const auto middleX = static_cast<int16_t>(rect.x + rect.width / 2);
    const auto middleY = static_cast<int16_t>(rect.y + rect.height / 2);

    HideWidget(7);
    EXPECT_EQ(FirstDifference(without, Screen()), "") << kind->name << " hidden";
    EXPECT_TRUE(WidgetHidden(7)) << kind->name;
    EXPECT_EQ(HitTest(middleX, middleY), 0) << kind->name;
    EXPECT_EQ(DispatchClick(7), 0) << kind->name;
    EXPECT_NE(FocusedWidget(), 7) << kind->name;
    EXPECT_NE(DumpRowOf(7).find("\"hidden\": 1"), std::string::npos) << DumpRowOf(7);
    if (GetParam() == Interaction::Extended) {
      for (int tab = 0; tab < 3; ++tab) {
        RouteKey("\t");
        EXPECT_NE(FocusedWidget(), 7) << kind->name << ": Tab passes a hidden widget";
      }
      MoveFocus(0);
    }
    HideWidget(7);
    EXPECT_EQ(FirstDifference(without, Screen()), "") << kind->name << " hidden twice";

    ShowWidget(7);
    // The text box takes the focus as it is made; hidden, it gave it up.
    if (focusedAsMade) SetFocus(7);
    EXPECT_EQ(FirstDifference(with, Screen()), "") << kind->name << " shown";
    EXPECT_FALSE(WidgetHidden(7)) << kind->name;
    EXPECT_EQ(DumpRowOf(7).find("hidden"), std::string::npos) << DumpRowOf(7);
    if (kind->hitTestable) {
      EXPECT_EQ(HitTest(middleX, middleY), 7) << kind->name;
    }
  }
}

// Two widgets, the second made over the first: hiding either leaves the
// screen the other alone makes, and showing it again the screen of both.
TEST_P(HidingTest, OverlappingWidgetsHiddenLeaveTheOtherAsItIsAloneAndShownAsBoth) {
  const auto lower = [] { CreatePushButton(100, 100, 160, 60, "Lower", 1); };
  const auto upper = [] { CreateCheckBox(200, 130, 0, 0, "Upper", 1, 2); };
  lower();
  const Picture lowerAlone = Screen();
  Reset();
  upper();
  const Picture upperAlone = Screen();
  Reset();
  lower();
  upper();
  const Picture both = Screen();
  struct Case {
    WidgetId hidden;
    const Picture& leaves;
  };
  for (const Case& c : {Case{2, lowerAlone}, Case{1, upperAlone}}) {
    HideWidget(c.hidden);
    EXPECT_EQ(FirstDifference(c.leaves, Screen()), "") << "widget " << c.hidden << " hidden, " << Named(GetParam());
    EXPECT_EQ(HitTest(210, 140), c.hidden == 2 ? 1 : 2) << "the widget shown is found beneath";
    ShowWidget(c.hidden);
    EXPECT_EQ(FirstDifference(both, Screen()), "") << "widget " << c.hidden << " shown, " << Named(GetParam());
  }
  // Removing a hidden widget erases nothing of what shows.
  HideWidget(2);
  RemoveWidget(2);
  EXPECT_EQ(FirstDifference(lowerAlone, Screen()), "") << Named(GetParam());
}

// Text, state and caption set while hidden are stored and not drawn;
// showing draws what a widget given them while shown looks like.
TEST_P(HidingTest, WhatIsSetWhileHiddenIsStoredUnseenAndShownWithTheWidget) {
  struct Case {
    const char* what;
    std::function<void()> create;  // under id 7
    std::function<void()> set;
    std::function<bool()> stored;
  };
  const Case cases[] = {
      {"label text", [] { CreateLabel(100, 100, 200, 20, "Before", 7); }, [] { SetWidgetText(7, "After"); },
       [] { return GetWidgetText(7) == "After"; }},
      {"check box state", [] { CreateCheckBox(100, 100, 0, 0, "Check", 1, 7); }, [] { SetWidgetState(7, 0); },
       [] { return GetWidgetState(7) == 0; }},
      {"push button caption", [] { CreatePushButton(100, 100, 120, 30, "Before", 7); },
       [] { SetWidgetCaption(7, "After"); }, [] { return GetWidgetCaption(7) == "After"; }},
      {"scroll bar value", [] { CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 4, 0, "%%%", 7); },
       [] { SetWidgetState(7, 9); }, [] { return GetWidgetState(7) == 9; }},
  };
  for (const Case& c : cases) {
    Reset();
    c.create();
    c.set();
    const Picture setShown = Screen();
    Reset();
    const Picture empty = Screen();
    c.create();
    HideWidget(7);
    c.set();
    EXPECT_TRUE(c.stored()) << c.what;
    EXPECT_EQ(FirstDifference(empty, Screen()), "") << c.what << " set while hidden, " << Named(GetParam());
    ShowWidget(7);
    EXPECT_EQ(FirstDifference(setShown, Screen()), "") << c.what << " shown, " << Named(GetParam());
  }
}

// Selecting an option clears the rest of its group, a hidden member
// unseen: shown, it is drawn cleared.
TEST_P(HidingTest, AnOptionSelectedClearsAHiddenMemberOfItsGroupUnseen) {
  const auto first = [] { CreateOptionButton(100, 100, 0, 0, "First", 1, 1, 1); };
  const auto second = [](WidgetId initial) { CreateOptionButton(100, 200, 0, 0, "Second", 1, initial, 2); };
  second(2);
  const Picture secondAlone = Screen();
  Reset();
  first();
  second(0);
  SetWidgetState(2, 1);
  const Picture bothSecondSelected = Screen();
  Reset();
  first();
  second(0);
  HideWidget(1);
  SetWidgetState(2, 1);
  EXPECT_EQ(GetWidgetState(1), 0);
  EXPECT_EQ(FirstDifference(secondAlone, Screen()), "") << Named(GetParam());
  ShowWidget(1);
  EXPECT_EQ(FirstDifference(bothSecondSelected, Screen()), "") << Named(GetParam());
}

TEST_P(HidingTest, TheKeyTargetHiddenGivesUpTheKeysAndIsNotGivenThemBack) {
  CreateTextBox(100, 100, 150, 20, "", 1);
  CreatePushButton(100, 200, 0, 0, "Next", 2);
  if (GetParam() == Interaction::Extended) MoveFocus(FindWidget(1));
  ASSERT_EQ(FocusedWidget(), 1);
  HideWidget(1);
  EXPECT_EQ(FocusedWidget(), 0);
  EXPECT_TRUE(RouteKey("a").unheard) << "the hidden box takes no typing";
  EXPECT_EQ(GetWidgetText(1), "");
  const Picture hidden = Screen();
  ::testing::internal::CaptureStderr();
  SetFocus(1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "sixteen: SetFocus, id 1: the text box is hidden; it takes no focus\n");
  EXPECT_EQ(FocusedWidget(), 0);
  EXPECT_EQ(FirstDifference(hidden, Screen()), "") << "nothing of the box shows";
  ShowWidget(1);
  EXPECT_EQ(FocusedWidget(), 0) << "showing gives no focus";
  if (GetParam() == Interaction::Extended) {
    HideWidget(2);
    RouteKey("\t");
    EXPECT_EQ(FocusedWidget(), 1) << "Tab passes the hidden button";
    RouteKey("\t");
    EXPECT_EQ(FocusedWidget(), 1);
  }
}

// A reaction heard during a held press hides the widget pressed: the
// kind's drawing after it does not show.
TEST_P(HidingTest, AWidgetHiddenByAReactionDuringItsOwnPressStaysOffTheScreen) {
  const Picture empty = Screen();
  CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 4, 0, "%%%", 7);
  ListenToEvents([](const Event& event) {
    if (event.kind == EventKind::Changed) HideWidget(7);
  });
  // Held on the right arrow for a few steps, then released.
  toolkit.machine.Frames({{1, 290, 110, 200}, {0, 290, 110}});
  DispatchClick(7);
  ListenToEvents({});
  EXPECT_TRUE(WidgetHidden(7));
  EXPECT_GT(GetWidgetState(7), 4) << "the press stepped the bar";
  EXPECT_EQ(FirstDifference(empty, Screen()), "") << Named(GetParam());
}

TEST_P(HidingTest, AnIdNoWidgetHasIsReported) {
  ::testing::internal::CaptureStderr();
  HideWidget(5);
  ShowWidget(5);
  EXPECT_FALSE(WidgetHidden(5));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "sixteen: HideWidget, id 5: no widget has the id\n"
            "sixteen: ShowWidget, id 5: no widget has the id\n");
}

// A list box filled while hidden draws nothing, neither at once nor at the
// next poll, and shows its items when it is shown.
TEST_P(HidingTest, AListBoxEditedWhileHiddenDrawsNothingUntilShown) {
  CreateListBox(100, 100, 200, 100, 7);
  AddListItem(7, "before");
  Screen();
  HideWidget(7);
  const Picture hidden = Screen();
  SetWidgetState(7, 0);
  for (int i = 0; i < 50; ++i) AddListItem(7, "item " + std::to_string(i));
  SetListTopRow(7, 3);
  PointerStatus();
  EXPECT_EQ(FirstDifference(hidden, Screen()), "") << Named(GetParam());
  ShowWidget(7);
  const Picture shown = Screen();
  RemoveWidget(7);
  CreateListBox(100, 100, 200, 100, 7);
  AddListItem(7, "before");
  SetWidgetState(7, 0);
  for (int i = 0; i < 50; ++i) AddListItem(7, "item " + std::to_string(i));
  SetListTopRow(7, 3);
  EXPECT_EQ(FirstDifference(Screen(), shown), "") << Named(GetParam()) << ": shown as if made so";
}

INSTANTIATE_TEST_SUITE_P(BothInteractions, HidingTest,
                         ::testing::Values(Interaction::Classic, Interaction::Extended),
                         [](const auto& info) { return Named(info.param); });

}  // namespace
}  // namespace sixteen
