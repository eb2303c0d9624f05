// Tests of the events the loop's reaction hears: scroll-bar changes while
// the button is still held, text-box changes and entries, removals asked
// for during a press, the pointer a reaction leaves, and timers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/directory_rows.h"
#include "platform/messages.h"
#include "sixteen/sixteen.h"
#include "toolkit/timers_internal.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::MouseFrame;
using testing::WheelMachine;
using testing::Picture;
using testing::WidgetFixture;

// OTHER stands for a label in some tests and a push button in others; each test creates what it
// needs under these ids before it runs a loop.
constexpr WidgetId BAR = 60;
constexpr WidgetId READOUT = 61;
constexpr WidgetId OTHER = 62;
constexpr WidgetId BOX = 63;

// The pixels of a rectangle, both edges included.
Picture Area(int x, int y, int w, int h) {
  // The picture holds the screen row by row, 640 pixels to a row, so (400, 140) is at 140 * 640 +
  // 400 = 90000. With both edges counted, an area of width 100 and height 20 yields 101 * 21
  // pixels.
  const Picture all = testing::Screen();
  Picture area;
  for (int row = y; row <= y + h; ++row) {
    for (int col = x; col <= x + w; ++col) area.push_back(all[static_cast<std::size_t>(row * 640 + col)]);
  }
  return area;
}

class LiveEventsTest : public ::testing::Test, public WidgetFixture {
 protected:
  // A bar from 0 to 100 across (100, 100) .. (300, 120), its end arrow at
  // x 280 .. 300, its caption in READOUT's label.
  void Bar() {
    // The bar starts at 0 and moves by 1, so the value after the n-th arrow step is n. The tests
    // below compare event values with their step numbers on that ground.
    CreateLabel(100, 140, 100, 20, "", READOUT);
    CreateScrollBar(100, 100, 200, 20, 0, 100, 1, 0, READOUT, "%%%", BAR);
  }

  // The events heard, the reaction going on with more.
  static std::vector<Event> Run(const std::function<bool(const Event&)>& more = {}) {
    // Each event is recorded before more is asked, so the event that ends the loop is in the list
    // too. Without more the reaction returns false, and the loop goes on until the machine quits.
    std::vector<Event> heard;
    RunEventLoop([&](const Event& event) {
      heard.push_back(event);
      return more ? more(event) : false;
    });
    return heard;
  }
};

TEST_F(LiveEventsTest, AHeldArrowIsHeardAtEveryStepWhileTheButtonIsDown) {
  Bar();
  CreateLabel(400, 140, 100, 20, "", OTHER);
  machine.Frames({{0, 290, 110}, {1, 290, 110, 3}, {0, 290, 110}});
  machine.QuitAfter(30);
  std::vector<uint8_t> arrowEdge;  // the end arrow's top edge, dark while it is pressed
  std::vector<Picture> readouts;
  const std::vector<Event> heard = Run([&](const Event& event) {
    if (event.kind == EventKind::Changed) {
      // The pixel is (281, 101), one in from the arrow's corner at (280, 100). It has to be read
      // inside the reaction: once Run returns, the button is up and the screen shows a later
      // state.
      arrowEdge.push_back(testing::Screen()[101 * 640 + 281]);
      SetWidgetText(OTHER, "at " + std::to_string(event.value));
      // Copied straight after the text is set, with no pass of the loop between, so a difference
      // from the step before can only come from drawing done within the call.
      readouts.push_back(Area(400, 140, 100, 20));
    }
    return false;
  });
  // At least three changes and the activation. The loop below stops one short of the end because
  // the last event is the activation, checked on its own; arrowEdge and readouts hold one entry
  // for each change.
  ASSERT_GE(heard.size(), 4u) << "a press held for several passes";
  for (std::size_t i = 0; i + 1 < heard.size(); ++i) {
    EXPECT_EQ(heard[i], (Event{BAR, EventKind::Changed, static_cast<int16_t>(i + 1)})) << "step " << i;
    EXPECT_EQ(arrowEdge[i], COLOUR_DARK) << "step " << i << " is heard while the arrow is pressed";
  }
  EXPECT_EQ(heard.back(), (Event{BAR, EventKind::Activated, 0})) << "the activation comes after the release";
  for (std::size_t i = 1; i < readouts.size(); ++i) {
    EXPECT_NE(readouts[i], readouts[i - 1]) << "the readout set at step " << i << " is drawn at once";
  }
  // The last text set matches the bar's final value, so no step went by unheard after the last one
  // the reaction saw.
  EXPECT_EQ(GetWidgetText(OTHER), "at " + std::to_string(GetWidgetState(BAR)));
}

TEST_F(LiveEventsTest, ADragIsHeardAtEachChangeAsItHappens) {
  Bar();
  // Along the track: the thumb's centre follows the pointer.
  machine.Frames({{0, 150, 110}, {1, 150, 110}, {1, 200, 110}, {1, 200, 111}, {1, 250, 110},
                  {0, 250, 110}});
  machine.QuitAfter(60);
  // Read through GetWidgetState while the event is being handled. Were the changes saved up until
  // the release, every entry here would hold the final value and differ from the earlier events'
  // own values.
  std::vector<int16_t> shownThen;  // the bar's value as each change is heard
  const std::vector<Event> heard = Run([&shownThen](const Event& event) {
    if (event.kind == EventKind::Changed) shownThen.push_back(GetWidgetState(BAR));
    return false;
  });
  // The places are x 150, 200 and 250. The frame at (200, 111) moves the pointer only across the
  // track, so the value stays and no event comes of it.
  ASSERT_EQ(heard.size(), 4u) << "three places, a pass that moved nothing, then the activation";
  // One below the bar's minimum of 0, so that the first value passes the comparison even if it is
  // 0.
  int16_t last = -1;
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(heard[i].kind, EventKind::Changed);
    EXPECT_EQ(heard[i].value, shownThen[i]) << "each change is heard as it happens, not at the end";
    EXPECT_GT(heard[i].value, last) << "the pointer moved on towards the end";
    last = heard[i].value;
  }
  EXPECT_EQ(last, GetWidgetState(BAR));
  EXPECT_EQ(heard[3], (Event{BAR, EventKind::Activated, 0}));
}

TEST(LiveWheelTest, EachNotchIsHeardAsAChangeBeforeTheActivation) {
  testing::ToolkitFixture toolkit;
  WheelMachine machine;
  InstallMachine(&machine);
  SetMousePresent(1);
  // Starting at 8 with a maximum of 10, one turn of three notches over the bar gives 9 and 10 and
  // then has nowhere to go. The single turn must still be heard as separate changes.
  CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 8, 0, "%%%", BAR);
  machine.turns = {{200, 110, 3}};
  machine.QuitAfter(20);
  std::vector<Event> heard;
  RunEventLoop([&heard](const Event& event) {
    heard.push_back(event);
    return false;
  });
  EXPECT_EQ(heard, (std::vector<Event>{{BAR, EventKind::Changed, 9},
                                       {BAR, EventKind::Changed, 10},
                                       {BAR, EventKind::Activated, 0}}))
      << "the third notch meets the maximum and changes nothing";
}

TEST_F(LiveEventsTest, TextBoxesTellTheirChangesAndEnterAndDrawNothingForEnter) {
  CreateTextBox(100, 100, 200, 20, "", BOX);
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::vector<Event> heard;
  };
  const std::string enter(1, static_cast<char>(KEY_ENTER));
  const std::string backspace(1, static_cast<char>(KEY_BACKSPACE));
  const std::string tab(1, static_cast<char>(KEY_TAB));
  const std::string escape(1, static_cast<char>(KEY_ESC));
  const Case cases[] = {
      {"typed characters", {"a", "b"}, {{BOX, EventKind::Changed, 1}, {BOX, EventKind::Changed, 2}}},
      {"Backspace, then Backspace in an empty box",
       {backspace, backspace, backspace},
       {{BOX, EventKind::Changed, 1}, {BOX, EventKind::Changed, 0}}},
      {"Enter, with the text's length", {"x", enter}, {{BOX, EventKind::Changed, 1}, {BOX, EventKind::Entered, 1}}},
      {"Tab to itself; Escape and an extended key are the program's",
       {tab, escape, ExtendedKey(SCAN_LEFT)},
       {{0, EventKind::Key, KEY_ESC}, {0, EventKind::Key, KeyNumber(ExtendedKey(SCAN_LEFT))}}},
  };
  for (const Case& c : cases) {
    double at = 1;
    for (const std::string& key : c.keys) machine.Key(key, at += 2);
    machine.QuitAfter(at + 10);
    std::vector<Event> heard;
    const Picture before = testing::Screen();
    RunEventLoop([&heard](const Event& event) {
      heard.push_back(event);
      return false;
    });
    EXPECT_EQ(heard, c.heard) << c.what;
    if (c.keys.back() == enter) {
      EXPECT_EQ(testing::FirstDifference(before, testing::Screen()).empty(), false)
          << "the x was drawn";
    }
  }
  // Enter alone leaves every pixel as it was.
  const Picture before = testing::Screen();
  machine.Key(enter, 1);
  machine.QuitAfter(10);
  int activations = 0;
  RunEventLoop([&activations](WidgetId) {
    ++activations;
    return false;
  });
  EXPECT_EQ(testing::FirstDifference(before, testing::Screen()), "");
  EXPECT_EQ(activations, 0) << "a reaction taking ids hears no key";
}

TEST_F(LiveEventsTest, ARemovalAskedForDuringAPressTakesEffectWhenThePressEnds) {
  struct Case {
    const char* what;
    WidgetId removed;
  };
  const Case cases[] = {{"the pressed bar itself", BAR}, {"another widget", OTHER}, {"every widget", REMOVE_ALL}};
  for (const Case& c : cases) {
    // A case may leave the bar or the label behind, and the next one creates both again under the
    // same ids.
    RemoveWidget(REMOVE_ALL);
    Bar();
    CreateLabel(400, 140, 100, 20, "here", OTHER);
    machine.Frames({{0, 290, 110}, {1, 290, 110, 3}, {0, 290, 110}});
    machine.QuitAfter(30);
    std::vector<std::string> during;
    const std::vector<Event> heard = Run([&](const Event& event) {
      if (event.kind == EventKind::Changed) {
        // Asked for once, at the first step. The text and the value are read after the request, so
        // even the first entry shows that both widgets outlive it.
        if (event.value == 1) RemoveWidget(c.removed);
        during.push_back(GetWidgetText(OTHER) + " " + std::to_string(GetWidgetState(BAR)));
      }
      return false;
    });
    // Three entries mean at least two further steps after the request, with the press still
    // tracked on a bar that is due to go.
    ASSERT_GE(during.size(), 3u) << c.what;
    for (std::size_t i = 0; i < during.size(); ++i) {
      EXPECT_EQ(during[i], "here " + std::to_string(i + 1)) << c.what << ": both stay until the release";
    }
    EXPECT_EQ(heard.back(), (Event{BAR, EventKind::Activated, 0})) << c.what;
    // REMOVE_ALL counts for both widgets. When only one is named, the checks also prove that the
    // other stays.
    const bool barGone = c.removed == BAR || c.removed == REMOVE_ALL;
    const bool otherGone = c.removed == OTHER || c.removed == REMOVE_ALL;
    EXPECT_EQ(FindWidget(BAR) == 0, barGone) << c.what;
    EXPECT_EQ(FindWidget(OTHER) == 0, otherGone) << c.what;
    if (otherGone) {
      EXPECT_EQ(Area(400, 140, 100, 20), Picture(101 * 21, 0)) << c.what << ": erased";
    }
  }
}

TEST_F(LiveEventsTest, ARemovalAskedForOutsideAPressTakesEffectAtOnce) {
  Bar();
  machine.Frames({{0, 290, 110}, {1, 290, 110}, {0, 290, 110}});
  machine.QuitAfter(30);
  bool goneAtOnce = false;
  Run([&goneAtOnce](const Event& event) {
    // The activation comes after the release, so no press is being tracked and nothing holds the
    // removal back. The lookup has to be made here, since after the loop it could not tell at once
    // from later.
    if (event.kind == EventKind::Activated) {
      RemoveWidget(BAR);
      goneAtOnce = FindWidget(BAR) == 0;
    }
    return false;
  });
  EXPECT_TRUE(goneAtOnce);
}

TEST_F(LiveEventsTest, AReactionEndingTheLoopDuringAPressEndsItWhenThePressEnds) {
  Bar();
  machine.Frames({{0, 290, 110}, {1, 290, 110, 3}, {0, 290, 110}});
  machine.QuitAfter(30);
  LoopEnd end = LoopEnd::Closed;
  std::vector<Event> heard;
  end = RunEventLoop([&heard](const Event& event) {
    heard.push_back(event);
    // True at the second event, the change to 2. The press is still tracked then, so the bar moves
    // on past 2 while the reaction is no longer called.
    return heard.size() == 2;
  });
  EXPECT_EQ(end, LoopEnd::Exit);
  EXPECT_EQ(heard.size(), 2u) << "nothing is heard after the end was asked for, not even the activation";
  EXPECT_GT(GetWidgetState(BAR), 2) << "the press itself ran to its release";
}

TEST_F(LiveEventsTest, WhatAReactionDrawsDuringAPressLeavesThePointerHidden) {
  Bar();
  CreatePushButton(400, 200, 80, 20, "Button", OTHER);
  machine.Frames({{0, 290, 110}, {1, 290, 110, 3}, {0, 290, 110}});
  machine.QuitAfter(30);
  std::vector<bool> shown;
  Run([&shown](const Event& event) {
    if (event.kind != EventKind::Changed) return false;
    // Read before the caption is set, so each entry shows what the previous step's drawing left
    // behind. The first entry says nothing about that, which is why at least two are needed.
    shown.push_back(PointerShown());
    // Shows the pointer, as creation does.
    SetWidgetCaption(OTHER, std::to_string(event.value));
    return false;
  });
  ASSERT_GE(shown.size(), 2u);
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_FALSE(shown[i]) << "step " << i + 1;
  EXPECT_TRUE(PointerShown()) << "shown again once the press has ended";
}

// A reaction that hears an event during a press and runs a loop of its
// own: that loop's events wait while the outer reaction still hears, and
// the inner loop hears them, in order, once each of its hand-overs ends.
TEST_F(LiveEventsTest, ALoopRunFromAReactionDuringAPressHearsItsOwnEvents) {
  Bar();
  machine.Frames({{0, 290, 110}, {1, 290, 110, 3}, {0, 290, 110}});
  machine.QuitAfter(30);
  std::vector<Event> inner;
  bool nested = false;
  Run([&](const Event& event) {
    // Only the first change starts a loop; without the flag, a later change heard by the outer
    // reaction would start another.
    if (nested || event.kind != EventKind::Changed) return false;
    nested = true;
    // The button is still held: the inner loop takes it as a press of its own.
    RunEventLoop([&inner](const Event& heard) {
      inner.push_back(heard);
      // The inner loop ends with the release, so it hears one whole press and hands control back
      // to the outer reaction.
      return heard.kind == EventKind::Activated;
    });
    return false;
  });
  ASSERT_TRUE(nested);
  ASSERT_EQ(inner.size(), 2u);
  EXPECT_EQ(inner[0].kind, EventKind::Changed) << "the inner press's steps, merged as they waited";
  // The outer reaction took the first step, to 1, so the merged change carries a later value.
  EXPECT_GT(inner[0].value, 1);
  EXPECT_EQ(inner[1], (Event{BAR, EventKind::Activated, 0}));
}

class TimersTest : public ::testing::Test, public WidgetFixture {};

TEST_F(TimersTest, TimersFireEachPeriodInTheOrderStartedAndStopWhenAsked) {
  StartTimer(1, 10);
  StartTimer(2, 25);
  machine.QuitAfter(105);
  std::vector<int16_t> fired;
  int reactionsById = 0;
  RunEventLoop([&fired](const Event& event) {
    if (event.kind == EventKind::Timer) fired.push_back(event.id);
    // The ninth event is timer 1 at 70, stopped from within its own reaction. At 50 both timers
    // are due, and 1 is heard before 2 because it was started first.
    if (fired.size() == 9) StopTimer(1);
    return false;
  });
  // 1 at 10, 20, ... 90 (stopped at its 7th) and 2 at 25, 50, 75, 100.
  EXPECT_EQ(fired, (std::vector<int16_t>{1, 1, 2, 1, 1, 1, 2, 1, 1, 2, 2})) ;
  EXPECT_FALSE(TimerRunning(1));
  EXPECT_TRUE(TimerRunning(2));
  // Timer 2 is still running with a period of 25, so it falls due within these 30 and the silence
  // below is not for want of a timer.
  machine.QuitAfter(30);
  RunEventLoop([&reactionsById](WidgetId) {
    ++reactionsById;
    return false;
  });
  EXPECT_EQ(reactionsById, 0) << "a reaction taking ids hears no timer";
}

TEST_F(TimersTest, PeriodsMissedDuringAPressAreNotMadeUp) {
  CreatePushButton(100, 100, 80, 20, "Hold", OTHER);
  StartTimer(3, 5);
  // Held for 50 ms: ten periods pass while the press is tracked.
  machine.Frames({{0, 120, 110, 2}, {1, 120, 110, 50}, {0, 120, 110}});
  // The release comes at about 52, so the loop ends before another full period of 5 can add a
  // second timer event.
  machine.QuitAfter(54);
  std::vector<Event> heard;
  RunEventLoop([&heard](const Event& event) {
    heard.push_back(event);
    return false;
  });
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], (Event{OTHER, EventKind::Activated, 0}));
  EXPECT_EQ(heard[1], (Event{3, EventKind::Timer, 0})) << "one event for the periods the press took";
}

TEST_F(TimersTest, MisusedTimersAreReportedAndStartNothing) {
  ::testing::internal::CaptureStderr();
  StartTimer(1, 0);
  StartTimer(2, -5);
  StartTimer(10, 100);
  StopTimer(42);  // not running: nothing to say
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(TimerRunning(1));
  EXPECT_FALSE(TimerRunning(2));
  const std::string name(ProgramName());
  EXPECT_EQ(said,
            name + ": StartTimer, id 1: a period of 0 milliseconds: a timer needs at least 1; not started\n" +
                name + ": StartTimer, id 2: a period of -5 milliseconds: a timer needs at least 1; not started\n");
  // A running timer started again takes the new period and keeps its place.
  StartTimer(10, 3);
  machine.QuitAfter(10);
  int fired = 0;
  RunEventLoop([&fired](const Event& event) {
    fired += event.kind == EventKind::Timer && event.id == 10;
    return false;
  });
  EXPECT_EQ(fired, 3);
}

// The table grows as timers start: a thousand run at once, each heard
// once a period in the order started, and stopping one leaves the rest.
TEST_F(TimersTest, AThousandTimersRunAtOnceInTheOrderStarted) {
  constexpr int16_t COUNT = 1000;
  // All started at one instant, so that all are due together.
  machine.timeStep = 0;
  ::testing::internal::CaptureStderr();
  for (int16_t t = 1; t <= COUNT; ++t) StartTimer(t, 50);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  machine.timeStep = 1e-4;
  StopTimer(500);
  machine.QuitAfter(70);
  std::vector<int16_t> fired;
  RunEventLoop([&fired](const Event& event) {
    if (event.kind == EventKind::Timer) fired.push_back(event.id);
    return false;
  });
  std::vector<int16_t> expected;
  for (int16_t t = 1; t <= COUNT; ++t) {
    if (t != 500) expected.push_back(t);
  }
  EXPECT_EQ(fired, expected);
  EXPECT_TRUE(TimerRunning(COUNT));
  EXPECT_FALSE(TimerRunning(500));
}

}  // namespace
}  // namespace sixteen
