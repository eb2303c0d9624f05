// The boundaries of time and size and two things at once, through the
// toolkit's operations: a timer's shortest period, two timers due in one
// pass, a key and a press in one poll, the reset, the
// menus' and the message box's capacities, an item's last row and column, a
// pull-down at the screen's edge, and a press held from before a box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messagebox/messagebox_internal.h"
#include "sixteen/sixteen.h"
#include "sixteen/testing.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::MouseFrame;
using testing::WidgetFixture;

constexpr WidgetId BUTTON = 70;
constexpr WidgetId BOX = 71;
constexpr WidgetId BAR = 72;
constexpr WidgetId LIST = 73;

// The events heard until the machine asks the program to end.
std::vector<Event> Heard(testing::TestMachine& machine, double ms,
                         const std::function<void(const Event&)>& also = {}) {
  machine.QuitAfter(ms);
  std::vector<Event> heard;
  RunEventLoop([&](const Event& event) {
    heard.push_back(event);
    if (also) also(event);
    return false;
  });
  return heard;
}

int Count(const std::vector<Event>& events, EventKind kind, WidgetId id) {
  int count = 0;
  for (const Event& event : events) count += event.kind == kind && event.id == id;
  return count;
}

// What the toolkit printed while `act` ran.
template <typename Act>
std::string Said(Act act) {
  ::testing::internal::CaptureStderr();
  act();
  return ::testing::internal::GetCapturedStderr();
}

class TimerLimits : public ::testing::Test, public WidgetFixture {};

TEST_F(TimerLimits, TheShortestPeriodIsTakenAndFiresEveryMillisecond) {
  EXPECT_EQ(Said([] { StartTimer(1, 1); }), "");
  const int fired = Count(Heard(machine, 20), EventKind::Timer, 1);
  EXPECT_GE(fired, 15) << "a 1 ms timer over 20 ms";
  EXPECT_LE(fired, 20);
}

// Both timers fall due while a press is held; the reaction to the first
// stops the second, which is then not heard.
TEST_F(TimerLimits, ATimerStoppedByTheReactionToOneDueWithItStaysQuiet) {
  CreatePushButton(100, 100, 80, 20, "Hold", BUTTON);
  StartTimer(1, 5);
  StartTimer(2, 5);
  machine.Frames({{0, 120, 110, 2}, {1, 120, 110, 50}, {0, 120, 110}});
  const std::vector<Event> heard = Heard(machine, 54, [](const Event& event) {
    if (event.kind == EventKind::Timer && event.id == 1) StopTimer(2);
  });
  EXPECT_EQ(Count(heard, EventKind::Activated, BUTTON), 1);
  EXPECT_GE(Count(heard, EventKind::Timer, 1), 1);
  EXPECT_EQ(Count(heard, EventKind::Timer, 2), 0);
}

class LoopLimits : public ::testing::Test, public WidgetFixture {};

TEST_F(LoopLimits, AKeyAndAPressInOnePollBothTakeEffect) {
  CreateTextBox(100, 50, 200, 20, "", BOX);
  CreatePushButton(100, 200, 80, 20, "Press", BUTTON);
  machine.Key("x");
  machine.Frames({{1, 140, 210, 5}, {0, 140, 210}});
  const std::vector<Event> heard = Heard(machine, 30);
  EXPECT_EQ(GetWidgetText(BOX), "x") << "the key read with the press";
  EXPECT_EQ(Count(heard, EventKind::Activated, BUTTON), 1);
}

// Under Extended a list box takes keys only while no widget has the focus:
// once Tab has given it to a text box, arrows move nothing in the list.
TEST_F(LoopLimits, UnderExtendedAKeyReachesTheFocusAloneThoughAListBoxWasPressed) {
  SetInteraction(Interaction::Extended);
  CreateListBox(300, 100, 120, 100, LIST);
  for (const char* item : {"one", "two", "three", "four"}) AddListItem(LIST, item);
  CreateTextBox(100, 300, 200, 20, "", BOX);
  machine.Frames({{0, 600, 440, 5}, {1, 350, 105, 5}, {0, 350, 105}});
  Heard(machine, 30);
  const int16_t chosen = GetWidgetState(LIST);
  machine.Key(std::string(1, static_cast<char>(KEY_TAB)), 5);
  machine.Key(ExtendedKey(SCAN_DOWN), 25);
  machine.Key(ExtendedKey(SCAN_DOWN), 45);
  machine.Key("q", 65);
  Heard(machine, 100);
  EXPECT_EQ(GetWidgetText(BOX), "q") << "Tab gave the text box the focus";
  EXPECT_EQ(GetWidgetState(LIST), chosen) << "the arrows went to the focus alone";
}

const bool DATA_FOLDER_SET = (SetDataFolder(SIXTEEN_DATA_DIR), true);

// What a form function does before its form: the program's start.
void StartToolkit() {
  SetGraphicsMode();
  InitToolkit("", 0);
}

// A reset, as every Driver makes, leaves no timer running and no event
// waiting from the program before.
TEST(ResetLimits, ADriverStartsWithNoTimerAndNoEventOfTheProgramBefore) {
  ASSERT_TRUE(DATA_FOLDER_SET);
  {
    testing::Driver first([] {
      StartToolkit();
      StartTimer(7, 10);
      PostEvent({BUTTON, EventKind::Changed, 3});
      CloseSession("exit");
    });
    ASSERT_TRUE(first.Ended());
  }
  bool waiting = true;
  int timers = 0;
  testing::Driver second([&] {
    StartToolkit();
    Event event;
    waiting = TakeEvent(event);
    RunEventLoop([&timers](const Event& heard) {
      timers += heard.kind == EventKind::Timer;
      return false;
    });
  });
  ASSERT_TRUE(second.Wait(100));
  EXPECT_FALSE(waiting) << "an event of the program before";
  EXPECT_EQ(timers, 0) << "events of a timer of the program before";
}

// A program that ends inside a change heard during a press, with a
// removal waiting for the press to end: the next program's widget of that
// id stays when its own press ends.
TEST(ResetLimits, ARemovalLeftWaitingByTheProgramBeforeRemovesNothingOfTheNext) {
  ASSERT_TRUE(DATA_FOLDER_SET);
  {
    testing::Driver first([] {
      StartToolkit();
      CreateScrollBar(100, 100, 200, 20, 0, 100, 1, 0, 0, "", BAR);
      CreatePushButton(100, 200, 80, 20, "Kept", BUTTON);
      RunEventLoop([](const Event& event) {
        if (event.kind == EventKind::Changed && event.id == BAR) {
          RemoveWidget(BUTTON);
          CloseSession("exit");
        }
        return false;
      });
    });
    first.Drag(BAR, 40, 0);
    ASSERT_EQ(first.Ending(), "exit");
  }
  testing::Driver second([] {
    StartToolkit();
    CreatePushButton(100, 200, 80, 20, "Kept", BUTTON);
    CreatePushButton(300, 200, 80, 20, "Other", LIST);
    RunEventLoop([](WidgetId) { return false; });
  });
  ASSERT_TRUE(second.Click(LIST));
  EXPECT_TRUE(second.Exists(BUTTON));
}

// The bar of the menu tests: File (Open, Save, a separator, Quit) and Edit
// (Cut, Paste), their pull-downs 80 wide from x 8 and 40 from y 16.
enum : WidgetId { MENU_BAR = 20, FILE_MENU = 21, EDIT_MENU = 22, OPEN = 31, SAVE = 32, QUIT = 33, CUT = 41 };

void FileAndEdit() {
  CreateMenuBar(MENU_BAR);
  AddMenu(MENU_BAR, "File", FILE_MENU);
  AddMenu(MENU_BAR, "Edit", EDIT_MENU);
  AddMenuItem(FILE_MENU, "Open", OPEN);
  AddMenuItem(FILE_MENU, "Save", SAVE);
  AddMenuItem(FILE_MENU, "", 99);
  AddMenuItem(FILE_MENU, "Quit", QUIT);
  AddMenuItem(EDIT_MENU, "Cut", CUT);
}

class MenuLimits : public ::testing::Test, public WidgetFixture {
 protected:
  // The ids activated while the frames played, from a pointer at rest.
  std::vector<WidgetId> Activated(std::vector<MouseFrame> frames) {
    frames.insert(frames.begin(), {0, 400, 300});
    machine.Frames(frames);
    std::vector<WidgetId> ids;
    for (const Event& event : Heard(machine, 80)) {
      if (event.kind == EventKind::Activated) ids.push_back(event.id);
    }
    return ids;
  }
  // A press on File's title dragged to (x, y) and let go there.
  std::vector<WidgetId> FileReleasedAt(int16_t x, int16_t y) {
    return Activated({{1, 24, 7}, {1, x, y}, {0, x, y}});
  }
};

TEST_F(MenuLimits, AnItemReachesItsLastRowAndColumnAndNoFurther) {
  FileAndEdit();
  // Quit, the last entry, covers rows 49 to 60 and, as every item, columns
  // 11 to 85 of the pull-down from 8 to 88.
  const struct {
    int16_t x, y;
    std::vector<WidgetId> heard;
  } cases[] = {
      {40, 60, {QUIT}}, {40, 61, {}}, {85, 36, {SAVE}}, {86, 36, {}}, {11, 36, {SAVE}}, {10, 36, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileReleasedAt(c.x, c.y), c.heard) << "released at " << c.x << ", " << c.y;
  }
}

TEST_F(MenuLimits, ASecondClickOnTheOpenTitleClosesTheMenu) {
  FileAndEdit();
  // Clicked open, clicked again on its title: closed, so that the click
  // where Save was falls on the form beneath.
  EXPECT_EQ(Activated({{1, 24, 7}, {0, 24, 7}, {1, 24, 7}, {0, 24, 7}, {1, 40, 36}, {0, 40, 36}}),
            std::vector<WidgetId>{});
  EXPECT_EQ(Activated({{1, 24, 7}, {0, 24, 7}, {1, 40, 36}, {0, 40, 36}}), std::vector<WidgetId>{SAVE});
  // Clicked open, moved along the bar with the button up to Edit, which
  // opens, and clicked on Edit's title: closed as well.
  EXPECT_EQ(Activated({{1, 24, 7}, {0, 24, 7}, {0, 72, 7}, {1, 72, 7}, {0, 72, 7}, {1, 80, 24}, {0, 80, 24}}),
            std::vector<WidgetId>{});
  EXPECT_EQ(Activated({{1, 24, 7}, {0, 24, 7}, {0, 72, 7}, {1, 80, 24}, {0, 80, 24}}), std::vector<WidgetId>{CUT});
}

// The last title starts past where a pull-down of 80 can: its pull-down
// ends on the screen's last column, from 559, its items from column 562.
TEST_F(MenuLimits, APullDownAtTheRightEdgeEndsOnTheLastColumn) {
  CreateMenuBar(MENU_BAR);
  AddMenu(MENU_BAR, std::string(70, 'w'), FILE_MENU);  // from 8 to 584
  AddMenu(MENU_BAR, "Z", EDIT_MENU);                   // from 584
  AddMenuItem(EDIT_MENU, "Item", CUT);
  EXPECT_EQ(Activated({{1, 596, 7}, {1, 562, 24}, {0, 562, 24}}), std::vector<WidgetId>{CUT});
  EXPECT_EQ(Activated({{1, 596, 7}, {1, 561, 24}, {0, 561, 24}}), std::vector<WidgetId>{});
}

// Every menu the bar holds, the items spread over them so that each
// pull-down fits the screen; quiet when exactly the capacities.
std::string FillTheBar() {
  return Said([] {
    for (int m = 0; m < MENU_CAPACITY; ++m) AddMenu(MENU_BAR, "M", static_cast<WidgetId>(100 + m));
    for (int i = 0; i < MENU_ITEM_CAPACITY; ++i) {
      AddMenuItem(static_cast<WidgetId>(100 + i % MENU_CAPACITY), "i", static_cast<WidgetId>(200 + i));
    }
  });
}

TEST_F(MenuLimits, TheBarAndItsItemsHoldExactlyTheirCapacity) {
  CreateMenuBar(MENU_BAR);
  EXPECT_EQ(FillTheBar(), "") << "exactly the capacities";
  EXPECT_NE(Said([] { AddMenu(MENU_BAR, "M", 99); }).find("AddMenu"), std::string::npos)
      << "one menu past the capacity";
  EXPECT_NE(Said([] { AddMenuItem(100, "i", 98); }).find("AddMenuItem"), std::string::npos)
      << "one item past the capacity";
  // Removing the bar frees what its menus held: a new bar takes the whole
  // capacity again, and a menu of a reused id holds only its new items.
  RemoveWidget(MENU_BAR);
  CreateMenuBar(MENU_BAR);
  EXPECT_EQ(FillTheBar(), "") << "the capacities again after the bar was removed";
  RemoveWidget(MENU_BAR);
  CreateMenuBar(MENU_BAR);
  AddMenu(MENU_BAR, "File", 100);
  AddMenuItem(100, "Open", OPEN);
  EXPECT_EQ(Activated({{1, 24, 7}, {1, 40, 24}, {0, 40, 24}}), std::vector<WidgetId>{OPEN});
  EXPECT_EQ(Activated({{1, 24, 7}, {1, 40, 36}, {0, 40, 36}}), std::vector<WidgetId>{});
}

// A title whose cell ends on column 632 fits; one of a character more ends
// on 640, past the screen, and is reported.
TEST_F(MenuLimits, ATitleReachingPastTheLastColumnIsReported) {
  CreateMenuBar(MENU_BAR);
  EXPECT_EQ(Said([] { AddMenu(MENU_BAR, std::string(76, 't'), FILE_MENU); }), "");
  RemoveWidget(MENU_BAR);
  CreateMenuBar(MENU_BAR);
  EXPECT_NE(Said([] { AddMenu(MENU_BAR, std::string(77, 't'), FILE_MENU); }).find("AddMenu"), std::string::npos);
}

class MessageBoxLimits : public ::testing::Test, public WidgetFixture {
 protected:
  // The box's answer to Enter, and what it printed.
  std::string AnsweredSaying(std::string_view text, std::string_view buttons) {
    machine.Key(std::string(1, static_cast<char>(KEY_ENTER)), 5);
    return Said([&] { MessageBox("Limits", text, buttons); });
  }
};

TEST_F(MessageBoxLimits, ExactlyTheCapacitiesAreShownWithoutAWord) {
  std::string lines;
  for (int i = 0; i < MESSAGE_LINE_CAPACITY; ++i) lines += std::to_string(i) + "\n";
  std::string buttons = "1";
  for (int i = 2; i <= MESSAGE_BUTTON_CAPACITY; ++i) buttons += "|" + std::to_string(i);
  EXPECT_EQ(AnsweredSaying(lines, "OK"), "") << MESSAGE_LINE_CAPACITY << " lines";
  EXPECT_EQ(AnsweredSaying("text", buttons), "") << MESSAGE_BUTTON_CAPACITY << " buttons";
  EXPECT_NE(AnsweredSaying(lines + "one more", "OK"), "") << "a line past the capacity";
  EXPECT_NE(AnsweredSaying("text", buttons + "|7"), "") << "a button past the capacity";
}

TEST(MessageBoxCaptions, ACaptionOfTwentyCharactersIsKeptWhole) {
  const std::string twenty = "abcdefghijklmnopqrst";
  EXPECT_EQ(LayOutMessage("", "", twenty).captions, std::vector<std::string>{twenty});
  EXPECT_EQ(LayOutMessage("", "", twenty + "u").captions, std::vector<std::string>{twenty});
}

// A held arrow's change opens a box whose first button lies under the
// pointer: the press still held is not one on the box, so letting it go
// answers nothing, and Esc then gives the last button.
TEST_F(MessageBoxLimits, APressHeldFromBeforeTheBoxIsNoPressOnIt) {
  const MessageLayout layout = LayOutMessage("Held", "The arrow is still held.", "Yes|No");
  const Rect yes = layout.buttons[0];
  const auto x = static_cast<int16_t>(yes.x + yes.width / 2), y = static_cast<int16_t>(yes.y + yes.height / 2);
  // The bar's end arrow, its last 20 columns, centred on the pointer.
  CreateScrollBar(static_cast<int16_t>(x - 190), static_cast<int16_t>(y - 10), 200, 20, 0, 100, 1, 0, 0, "", BAR);
  machine.Frames({{0, 600, 440, 5}, {1, x, y, 40}, {0, x, y}});
  machine.Key(std::string(1, static_cast<char>(KEY_ESC)), 150);
  std::vector<int16_t> answers;
  Heard(machine, 200, [&answers](const Event& event) {
    if (event.kind == EventKind::Changed && event.id == BAR && answers.empty()) {
      answers.push_back(MessageBox("Held", "The arrow is still held.", "Yes|No"));
    }
  });
  EXPECT_EQ(answers, std::vector<int16_t>{1});
}

}  // namespace
}  // namespace sixteen
