// Tests of the toolkit's event loop: the press latch, keys for the focused
// text box, and reactions that end the loop or keep what they saw.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "sixteen/sixteen.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::ToolkitFixture;
using testing::WheelMachine;

class EventLoopTest : public ::testing::Test, public ToolkitFixture {
 protected:
  // A press there activates without waiting for the release.
  void PressableBox(WidgetId id) {
    int16_t x = 100, y = 100, w = 50, h = 20;
    CreateTextBox(x, y, w, h, "", id);
  }
};

TEST_F(EventLoopTest, AHeldButtonGivesOneDispatch) {
  PressableBox(7);
  machine.Frames({{1, 110, 110}, {1, 111, 110}, {3, 112, 110}, {1, 112, 111}, {0, 112, 111},
                  {1, 112, 111}, {0, 112, 111}});
  machine.QuitAfter(50);
  int reactions = 0;
  const LoopEnd end = RunEventLoop([&reactions](WidgetId) {
    ++reactions;
    return false;
  });
  EXPECT_EQ(end, LoopEnd::Closed);
  EXPECT_EQ(reactions, 2) << "one per press, however long it is held";
}

TEST_F(EventLoopTest, ARightPressAloneStartsNothing) {
  PressableBox(7);
  machine.Frames({{2, 110, 110}, {3, 110, 110}, {0, 110, 110}});
  machine.QuitAfter(20);
  int reactions = 0;
  RunEventLoop([&reactions](WidgetId) {
    ++reactions;
    return false;
  });
  EXPECT_EQ(reactions, 1) << "only the left button, alone or with the right, presses";
}

TEST_F(EventLoopTest, APressOnNothingReachesNoReaction) {
  PressableBox(7);
  machine.Frames({{1, 300, 300}, {0, 300, 300}});
  machine.QuitAfter(20);
  bool reacted = false;
  RunEventLoop([&reacted](WidgetId) { return reacted = true; });
  EXPECT_FALSE(reacted);
}

bool EndAtOnce(WidgetId) { return true; }

TEST_F(EventLoopTest, AReactionAskingToEndLeavesTheLoop) {
  PressableBox(7);
  machine.Frames({{0, 0, 0}, {1, 110, 110}, {0, 110, 110}});
  EXPECT_EQ(RunEventLoop(EndAtOnce), LoopEnd::Exit) << "a plain function serves as a reaction";
}

TEST_F(EventLoopTest, ACapturingReactionSeesEachActivatedIdInTurn) {
  PressableBox(7);
  int16_t x = 100, y = 200, w = 50, h = 20;
  CreateTextBox(x, y, w, h, "", 8);
  machine.Frames({{1, 110, 110}, {0, 110, 110}, {1, 110, 210}, {0, 110, 210}, {1, 110, 110},
                  {0, 110, 110}});
  machine.QuitAfter(50);
  std::vector<WidgetId> seen;
  const WidgetId last = 7;
  const LoopEnd end = RunEventLoop([&seen, last](WidgetId id) {
    seen.push_back(id);
    return seen.size() == 3 && id == last;
  });
  EXPECT_EQ(end, LoopEnd::Exit);
  EXPECT_EQ(seen, (std::vector<WidgetId>{7, 8, 7}));
}

TEST_F(EventLoopTest, OneCharacterKeysReachTheFocusedTextBox) {
  int16_t x = 100, y = 100, w = 100, h = 20;
  CreateTextBox(x, y, w, h, "", 7);
  machine.Key("H");
  machine.Key(ExtendedKey(SCAN_LEFT));  // an arrow: not passed on
  machine.Key("i");
  machine.Frames({{0, 0, 0}});
  machine.QuitAfter(10);
  RunEventLoop([](WidgetId) { return false; });
  EXPECT_EQ(GetWidgetText(7), "Hi");
}

TEST(EventLoopWheelTest, ATurnOverABarStepsItAndCountsAsItsActivation) {
  ToolkitFixture toolkit;
  WheelMachine machine;
  InstallMachine(&machine);
  SetMousePresent(1);
  CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 5, 0, "%%%", 601);
  machine.turns = {{200, 110, 2}, {10, 10, 1}, {200, 110, -1}};
  machine.Frames({{0, 400, 400}});
  machine.QuitAfter(20);
  std::vector<WidgetId> seen;
  RunEventLoop([&seen](WidgetId id) {
    seen.push_back(id);
    return false;
  });
  EXPECT_EQ(seen, (std::vector<WidgetId>{601, 601})) << "a turn over nothing activates nothing";
  EXPECT_EQ(GetWidgetState(601), 6);
  EXPECT_TRUE(machine.turns.empty());
}

TEST(EventLoopKeysTest, AKeyTypedDuringATrackedPressIsDroppedAndOneAfterItReachesTheBox) {
  struct Case {
    const char* kind;
    std::function<void()> create;  // a widget of the kind covering (300, 300)
  };
  const Case cases[] = {
      {"push button", [] { CreatePushButton(280, 290, 60, 20, "Push", 7); }},
      {"check box", [] { CreateCheckBox(280, 290, 0, 0, "Box", 0, 7); }},
      {"option button", [] { CreateOptionButton(280, 290, 0, 0, "Opt", 1, 0, 7); }},
      {"scroll bar", [] { CreateScrollBar(200, 290, 200, 20, 0, 10, 1, 5, 0, "%%%", 7); }},
      {"picture button",
       [] {
         testing::WritePictureFile("Pu.bsv", testing::SolidBlock(8, 8, 11));
         testing::WritePictureFile("Pd.bsv", testing::SolidBlock(8, 8, 12));
         CreatePictureButton(280, 290, 60, 20, "P", 7);
       }},
  };
  for (const Case& c : cases) {
    testing::WidgetFixture toolkit;
    testing::TestMachine& machine = toolkit.machine;
    CreateTextBox(100, 100, 100, 20, "", 1);
    c.create();
    // Held for 30 ms; "x" comes 10 ms into the press, "y" 20 ms after it.
    machine.Frames({{0, 300, 300, 5}, {1, 300, 300, 30}, {0, 300, 300}});
    machine.Key("x", 15);
    machine.Key("y", 55);
    machine.QuitAfter(80);
    RunEventLoop([](WidgetId) { return false; });
    EXPECT_EQ(GetWidgetText(1), "y") << c.kind;
  }
}

// A press of the right button alone, on a widget of any kind, activates
// nothing and changes nothing: no reaction, no toggled state, no stepped
// value, no focus taken.
TEST(EventLoopRightButtonTest, ARightPressOnEveryKindActivatesNothing) {
  struct Case {
    const char* kind;
    std::function<void()> create;  // a widget of the kind covering (300, 300), id 7
  };
  const Case cases[] = {
      {"push button", [] { CreatePushButton(280, 290, 60, 20, "Push", 7); }},
      {"check box", [] { CreateCheckBox(280, 290, 0, 0, "Box", 0, 7); }},
      {"option button", [] { CreateOptionButton(280, 290, 0, 0, "Opt", 1, 0, 7); }},
      {"scroll bar's arrow", [] { CreateScrollBar(295, 290, 200, 20, 0, 10, 1, 5, 0, "%%%", 7); }},
      {"scroll bar's track", [] { CreateScrollBar(200, 290, 200, 20, 0, 10, 1, 5, 0, "%%%", 7); }},
      {"text box", [] { CreateTextBox(280, 290, 60, 20, "", 7); }},
      {"label", [] { CreateLabel(280, 290, 60, 20, "Label", 7); }},
      {"picture button",
       [] {
         testing::WritePictureFile("Pu.bsv", testing::SolidBlock(8, 8, 11));
         testing::WritePictureFile("Pd.bsv", testing::SolidBlock(8, 8, 12));
         CreatePictureButton(280, 290, 60, 20, "P", 7);
       }},
  };
  for (const Case& c : cases) {
    testing::WidgetFixture toolkit;
    testing::TestMachine& machine = toolkit.machine;
    CreateTextBox(100, 100, 100, 20, "", 1);
    c.create();
    // The box made first keeps the focus unless 7 is a box itself, which
    // then has it; a press must not move it either way.
    const int16_t state = GetWidgetState(7);
    const std::string text = GetWidgetText(7);
    machine.Frames({{0, 300, 300, 5}, {2, 300, 300, 30}, {0, 300, 300, 5}, {2, 300, 300, 5},
                    {0, 300, 300}});
    machine.QuitAfter(80);
    int reactions = 0;
    RunEventLoop([&reactions](WidgetId) {
      ++reactions;
      return false;
    });
    EXPECT_EQ(reactions, 0) << c.kind;
    EXPECT_EQ(GetWidgetState(7), state) << c.kind;
    EXPECT_EQ(GetWidgetText(7), text) << c.kind;
  }
}

// The press latch waits for every button to come up: the left button let
// go and pressed again while the right one stays held is the same press.
TEST_F(EventLoopTest, TheLatchHoldsWhileTheRightButtonDoes) {
  PressableBox(7);
  machine.Frames({{1, 110, 110}, {2, 110, 110}, {3, 110, 110}, {2, 110, 110}, {0, 110, 110},
                  {1, 110, 110}, {0, 110, 110}});
  machine.QuitAfter(50);
  int reactions = 0;
  RunEventLoop([&reactions](WidgetId) {
    ++reactions;
    return false;
  });
  EXPECT_EQ(reactions, 2) << "one for the press held through the right button, one after";
}

}  // namespace
}  // namespace sixteen
