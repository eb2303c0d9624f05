// Closes a program hears: the script's `close` step against the event
// loop, refused, accepted, merged with a second close that comes soon, and
// ending a program that leaves the first unanswered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hosts/headless/headless_host.h"
#include "sixteen/sixteen.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::WidgetFixture;

class ClosingTest : public ::testing::Test, public WidgetFixture {
 protected:
  ~ClosingTest() override { InstallMachine(&machine); }

  // The toolkit's machine becomes a headless host playing the script.
  void Play(const std::string& text) {
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(text, "run.txt", script, error)) << error;
    host_ = CreateHeadlessHost(std::move(script), false, HeadlessFiles{});
    InstallMachine(host_.get());
  }

 private:
  std::unique_ptr<Machine> host_;
};

// A reaction that reads the keyboard for a while of the machine's time, as
// a program busy with a save that still polls.
void BusyFor(double seconds) {
  const double start = CurrentMachine().TimeOfDay();
  while (CurrentMachine().TimeOfDay() - start < seconds) CurrentMachine().ReadKey();
}

TEST_F(ClosingTest, TheReactionAnswersEachCloseItHears) {
  struct Case {
    const char* what;
    bool hear;
    const char* script;
    int refusals;        // closes the reaction refuses before it accepts one
    LoopEnd end;
    int closesHeard;
  };
  const Case cases[] = {
      {"a program that does not hear closes ends at one", false, "close\n", 0, LoopEnd::Closed, 0},
      {"an accepted close ends the loop", true, "close\n", 0, LoopEnd::Closed, 1},
      {"a refused close lets the program go on to the next", true, "close\nwait 50\nclose\n", 1,
       LoopEnd::Closed, 2},
      {"closes refused all along leave the script's end to end the loop", true,
       "close\nwait 50\nclose\n", 5, LoopEnd::Closed, 2},
      {"a script that runs out ends the loop without a close", true, "wait 50\n", 0, LoopEnd::Closed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HearCloses(c.hear);
    Play(c.script);
    int closes = 0;
    const LoopEnd end = RunEventLoop(EventReaction([&](const Event& event) {
      if (event.kind != EventKind::Close) return false;
      EXPECT_EQ(event, (Event{0, EventKind::Close, 0}));
      return ++closes > c.refusals;
    }));
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(closes, c.closesHeard);
    EXPECT_TRUE(CurrentMachine().QuitRequested()) << "a loop that ended at a close leaves the program ending";
  }
}

TEST_F(ClosingTest, AProgramThatHearsOnlyActivationsEndsAtAClose) {
  HearCloses(true);
  Play("close\nwait 1000\n");
  int reactions = 0;
  EXPECT_EQ(RunEventLoop([&reactions](WidgetId) { return ++reactions > 0; }), LoopEnd::Closed);
  EXPECT_EQ(reactions, 0);
}

TEST_F(ClosingTest, ASecondCloseSoonAfterTheFirstIsTheSameClose) {
  HearCloses(true);
  Play("close\nwait 100\nclose\nwait 3000\n");
  int closes = 0;
  RunEventLoop(EventReaction([&closes](const Event& event) {
    if (event.kind != EventKind::Close) return false;
    ++closes;
    BusyFor(0.5);
    return false;
  }));
  EXPECT_EQ(closes, 1) << "the close asked again while the first was answered";
}

TEST_F(ClosingTest, ALoopRunFromAReactionLeavesTheOuterLoopHearing) {
  HearCloses(true);
  Play("click 300 300\nwait 500\nclose\nwait 50\n");
  CreatePushButton(280, 290, 60, 20, "Inner", 5);
  std::string heard;
  RunEventLoop(EventReaction([&heard](const Event& event) {
    if (event.kind == EventKind::Activated && event.id == 5) {
      heard += "inner loop ";
      // The inner loop ends at its timer, as a dialogue answered soon would.
      StartTimer(1, 20);
      RunEventLoop(EventReaction([](const Event& inner) { return inner.kind == EventKind::Timer; }));
      StopTimer(1);
      return false;
    }
    if (event.kind == EventKind::Close) heard += "close";
    return event.kind == EventKind::Close;
  }));
  EXPECT_EQ(heard, "inner loop close");
}

using ClosingDeathTest = ClosingTest;

TEST_F(ClosingDeathTest, ASecondCloseWhileTheFirstWaitsUnansweredEndsTheProgram) {
  HearCloses(true);
  Play("close\nwait 1500\nclose\n");
  EXPECT_EXIT(RunEventLoop(EventReaction([](const Event& event) {
                if (event.kind == EventKind::Close) BusyFor(60.0);
                return false;
              })),
              ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sixteen
