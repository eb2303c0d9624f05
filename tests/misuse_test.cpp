// Every public operation that needs a step of the start-up, called before
// it, in a child process: one misuse line naming the operation and the
// step, nothing drawn or registered, and a normal exit.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/directory_rows.h"
#include "platform/messages.h"
#include "platform/surface_access.h"
#include "sixteen/sixteen.h"
#include "support/kind_samples.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

// How far the child comes before it calls the operation.
enum class Before { OpenSession, SetGraphicsMode, InitToolkit };

// Its names serve both as the step in the expected message and as the label of a failed check, so
// they must match the operations' own wording letter for letter.
const char* StepName(Before step) {
  switch (step) {
    case Before::OpenSession: return "OpenSession";
    case Before::SetGraphicsMode: return "SetGraphicsMode";
    case Before::InitToolkit: return "InitToolkit";
  }
  return "";
}

// The name must be spelled as the misuse line prints it. The needed step is the last one, so the
// call is tried before that step and before each earlier one too.
struct Operation {
  const char* name;
  Before needs;  // the last step it needs
  std::function<void()> call;
};

// Exit statuses of the child beyond 0.
constexpr int SOMETHING_CHANGED = 3;

// The initial -1 matches no exit status of a child, so a pipe that cannot be opened fails the
// test's check for 0.
struct Outcome {
  int status = -1;     // the exit status, or 128 + the signal
  std::string stderrText;
};

// Runs the call in a forked copy of the test, so a crash, an exit or a changed toolkit stays in
// the child. What the child writes to stderr comes back through a pipe, and its exit status tells
// whether the call changed anything.
Outcome RunInChild(Before step, const std::function<void()>& call) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  // Text still buffered at the fork would be copied into the child and could come out twice.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    // From here on, messages written to stderr go into the pipe, those of the start-up steps
    // included.
    dup2(pipeEnds[1], STDERR_FILENO);
    // The child inherits whatever earlier tests left in the process, so it first goes back to the
    // state before any start-up step.
    InstallMachine(nullptr);
    ResetToolkit();
    // Only the steps before the given one are run: none for OpenSession, OpenSession alone for
    // SetGraphicsMode, and both OpenSession and SetGraphicsMode for InitToolkit.
    if (step != Before::OpenSession) {
      // The first argument is the program name the test later expects at the head of the message.
      // The count of 2 leaves out the closing null pointer.
      const char* argv[] = {"misuse_test", "--headless", nullptr};
      OpenSession(2, argv);
    }
    if (step == Before::InitToolkit) SetGraphicsMode();
    // Taken after the start-up steps, so that what they draw does not count against the call.
    const uint64_t generation = SurfaceGeneration();
    call();
    // The directory is compared with zero, not with an earlier count, because InitToolkit has not
    // run here and no widget can have been registered properly.
    const bool unchanged = SurfaceGeneration() == generation && DirectoryCount() == 0;
    std::fflush(stderr);
    // Leaves without running exit handlers or returning into the test runner, which would
    // otherwise carry on with the remaining tests in the child as well.
    _exit(unchanged ? 0 : SOMETHING_CHANGED);
  }
  // While the parent holds its own copy of the write end, the read loop below would never see the
  // end of the pipe.
  close(pipeEnds[1]);
  Outcome outcome;
  char buffer[512];
  // The pipe is emptied before the wait: a child that writes more than the pipe holds would block,
  // and a parent already waiting for it would never return.
  ssize_t n;
  while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) outcome.stderrText.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // An exit with 3 stays 3, while a child ended by signal 11 gives 139, so a crash cannot pass for
  // a normal exit.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

std::vector<Operation> Operations() {
  const auto G = Before::SetGraphicsMode;
  const auto T = Before::InitToolkit;
  const auto S = Before::OpenSession;
  auto quit = [](WidgetId) { return true; };
  return {
      {"CurrentMachine", S, [] { CurrentMachine().ReadKey(); }},
      {"PointerCall", S, [] { PointerCall(POINTER_SHOW); }},
      {"PointerStatus", S, [] { PointerStatus(); }},
      {"HideCursorIfOver", S, [] { HideCursorIfOver(0, 0, 10, 10); }},
      {"LoadPointerShape", S, [] { LoadPointerShape("Cursor.Cur"); }},
      {"InitToolkit", G, [] { InitToolkit("", 1); }},
      {"CreatePushButton", T, [] { CreatePushButton(10, 10, 0, 0, "OK", 1); }},
      {"CreateCheckBox", T, [] { CreateCheckBox(40, 10, 0, 0, "Box", 1, 1); }},
      {"CreateOptionButton", T, [] { CreateOptionButton(40, 10, 0, 0, "One", 1, 1, 1); }},
      {"CreateLabel", T, [] { CreateLabel(10, 10, 0, 0, "Label", 1); }},
      {"CreateFrame", T, [] { CreateFrame(10, 10, 50, 50); }},
      {"CreatePictureButton", T, [] { CreatePictureButton(10, 10, 50, 50, "About", 1); }},
      {"CreateTextBox", T, [] { CreateTextBox(10, 10, 100, 20, "", 1); }},
      {"CreateScrollBar", T, [] { CreateScrollBar(10, 10, 200, 20, 0, 10, 1, 0, 0, "", 1); }},
      {"CreateProgressBar", T, [] { CreateProgressBar(10, 10, 200, 20, 0, 10, 1); }},
      {"ShowProgressPercent", T, [] { ShowProgressPercent(1, true); }},
      {"CreateListBox", T, [] { CreateListBox(10, 10, 200, 100, 1); }},
      {"AddListItem", T, [] { AddListItem(1, "item"); }},
      {"ClearList", T, [] { ClearList(1); }},
      {"InsertListItem", T, [] { InsertListItem(1, 0, "item"); }},
      {"RemoveListItem", T, [] { RemoveListItem(1, 0); }},
      {"SetListItem", T, [] { SetListItem(1, 0, "item"); }},
      {"GetListItem", T, [] { GetListItem(1, 0); }},
      {"ListItemCount", T, [] { ListItemCount(1); }},
      {"ListTopRow", T, [] { ListTopRow(1); }},
      {"SetListTopRow", T, [] { SetListTopRow(1, 0); }},
      {"ListSelection", T, [] { ListSelection(1); }},
      {"SelectListItem", T, [] { SelectListItem(1, 0); }},
      {"CreateMenuBar", T, [] { CreateMenuBar(1); }},
      {"AddMenu", T, [] { AddMenu(1, "File", 2); }},
      {"AddMenuItem", T, [] { AddMenuItem(2, "Quit", 3); }},
      {"EnableMenuItem", T, [] { EnableMenuItem(3, false); }},
      {"SetMenuShortcut", T, [] { SetMenuShortcut(3, "Ctrl+S"); }},
      {"MessageBox", T, [] { MessageBox("Title", "Text", "OK"); }},
      {"MessageBox", T, [] { MessageBox("Title", "Text", "OK|Back", 0, 1); }},
      {"InputBox", T, [] { InputBox("Title", "Prompt", "text"); }},
      {"OpenFileBox", T, [] { OpenFileBox("Open", "."); }},
      {"SaveFileBox", T, [] { SaveFileBox("Save", ".", "name"); }},
      {"TextBoxKey", T, [] { TextBoxKey("a"); }},
      {"SetFocus", T, [] { SetFocus(1); }},
      {"FocusedWidget", T, [] { FocusedWidget(); }},
      {"SetWidgetFocusable", T, [] { SetWidgetFocusable(1, false); }},
      {"HideWidget", T, [] { HideWidget(1); }},
      {"ShowWidget", T, [] { ShowWidget(1); }},
      {"WidgetHidden", T, [] { WidgetHidden(1); }},
      {"EnableWidget", T, [] { EnableWidget(1); }},
      {"DisableWidget", T, [] { DisableWidget(1); }},
      {"HitTest", T, [] { HitTest(10, 10); }},
      {"DispatchClick", T, [] { DispatchClick(1); }},
      {"GetWidgetState", T, [] { GetWidgetState(1); }},
      {"GetWidgetText", T, [] { GetWidgetText(1); }},
      {"SetWidgetText", T, [] { SetWidgetText(1, "text"); }},
      {"SetWidgetState", T, [] { SetWidgetState(1, 1); }},
      {"GetWidgetCaption", T, [] { GetWidgetCaption(1); }},
      {"SetWidgetCaption", T, [] { SetWidgetCaption(1, "caption"); }},
      {"RemoveWidget", T, [] { RemoveWidget(REMOVE_ALL); }},
      {"RunEventLoop", T, [quit] { RunEventLoop(quit); }},
      {"StartTimer", T, [] { StartTimer(1, 10); }},
      {"StopTimer", T, [] { StopTimer(1); }},
  };
}

// Every kind's creation of the kinds table, by its sample, so that a new
// kind is checked for its start-up guard without a line here.
std::vector<Operation> KindCreations() {
  std::vector<Operation> creations;
  for (const testing::SampledKind& sampled : testing::SampledKinds()) {
    const testing::KindSample& sample = *sampled.sample;
    creations.push_back({sample.creation, Before::InitToolkit, [create = sample.create] { create(10, 10, 1); }});
  }
  return creations;
}

void ExpectSaysSoOnceAndDoesNothing(const std::vector<Operation>& operations) {
  for (const Operation& op : operations) {
    for (Before step : {Before::OpenSession, Before::SetGraphicsMode, Before::InitToolkit}) {
      if (step > op.needs) continue;
      const Outcome outcome = RunInChild(step, op.call);
      // The session names messages after the program.
      const std::string program = step == Before::OpenSession ? "sixteen" : "misuse_test";
      const std::string expected = program + ": " + op.name + ": called before " + StepName(step) + ";";
      const std::string where = std::string(op.name) + " before " + StepName(step);
      EXPECT_EQ(outcome.status, 0) << where << (outcome.status == SOMETHING_CHANGED
                                                    ? ": drew or registered something"
                                                    : ": did not end normally");
      EXPECT_EQ(outcome.stderrText.rfind(expected, 0), 0u) << where << " said: " << outcome.stderrText;
      EXPECT_EQ(std::count(outcome.stderrText.begin(), outcome.stderrText.end(), '\n'), 1)
          << where << " said: " << outcome.stderrText;
    }
  }
}

TEST(MisuseTest, EveryOperationCalledBeforeAStepItNeedsSaysSoOnceAndDoesNothing) {
  ExpectSaysSoOnceAndDoesNothing(Operations());
}

TEST(MisuseTest, EveryKindsCreationCalledBeforeAStepItNeedsSaysSoOnceAndDoesNothing) {
  ExpectSaysSoOnceAndDoesNothing(KindCreations());
}

// A program's slips on a widget of every kind, once the toolkit has
// started: operations its kind has not, values it cannot take, a press
// with no button held. Each is said or ignored; none may reach an
// invariant and abort.
TEST(MisuseTest, EveryKindTakesTheGenericOperationsItHasNotWithoutAborting) {
  testing::TemporaryWorkingDirectory directory;
  testing::WriteCheckFile();
  testing::WritePointerFile();
  std::ofstream("Default.MAP") << "; every colour black\n";
  for (const auto& [kind, sample] : testing::SampledKinds()) {
    const Outcome outcome = RunInChild(Before::InitToolkit, [&made = *sample] {
      InitToolkit("", 0);
      testing::MakeSample(made, 100, 100, 7);
      for (int16_t value : {int16_t{-32768}, int16_t{-1}, int16_t{0}, int16_t{1}, int16_t{32767}}) {
        SetWidgetState(7, value);
      }
      GetWidgetState(7);
      SetWidgetText(7, std::string(300, 'x'));
      SetWidgetText(7, "");
      GetWidgetText(7);
      SetWidgetCaption(7, std::string(300, 'x'));
      SetWidgetCaption(7, "");
      GetWidgetCaption(7);
      DispatchClick(7);
      DisableWidget(7);
      DispatchClick(7);
      SetWidgetState(7, 1);
      EnableWidget(7);
      SetFocus(7);
      HideWidget(7);
      SetWidgetState(7, 1);
      SetWidgetText(7, "hidden");
      SetWidgetCaption(7, "hidden");
      DispatchClick(7);
      ShowWidget(7);
      HideWidget(7);
      RemoveWidget(7);
      GetWidgetState(7);
    });
    EXPECT_TRUE(outcome.status == 0 || outcome.status == SOMETHING_CHANGED)
        << kind->name << " ended with status " << outcome.status << ": " << outcome.stderrText;
  }
}

// Creations that are made as given but say what is wrong with them.
TEST(CreationMisuseTest, NegativeSizesCaptionsWithoutRoomAndASecondSelectedOptionAreSaid) {
  struct Case {
    const char* what;
    std::function<Size()> create;  // under id 7, on an empty form but for group 3's button 5
    std::string said;              // what follows "sixteen: "
  };
  const Case cases[] = {
      {"a fitting caption", [] { return CreatePushButton(10, 10, 0, 0, "Fine", 7); }, ""},
      {"a negative width",
       [] { return CreateLabel(100, 100, -40, 20, "", 7); },
       "CreateLabel, id 7: a size of -40 x 20 is negative; the widget spans back from its corner as given\n"},
      {"a negative height",
       [] { return CreateTextBox(100, 100, 40, -2, "", 7); },
       "CreateTextBox, id 7: a size of 40 x -2 is negative; the widget spans back from its corner as given\n"},
      {"a picture button of negative size, whose pictures it still shows",
       [] {
         testing::WritePictureFile("Tinyu.bsv", testing::SolidBlock(40, 20, 12));
         const Size size = CreatePictureButton(100, 100, -1, -1, "Tiny", 7);
         PointerCall(POINTER_HIDE);
         if (ReadPixel(139, 119) != 12) std::fprintf(stderr, "the picture is not drawn\n");
         return size;
       },
       "CreatePictureButton, id 7: a size of -1 x -1 is negative; the widget spans back from its corner as "
       "given\n"},
      {"a caption wider than the given face",
       [] { return CreateCheckBox(40, 10, 30, 0, "Wide", 0, 7); },
       "CreateCheckBox, id 7: a caption of 4 characters needs 32 pixels and the face has 30; the rest is "
       "drawn beyond it\n"},
      {"a caption running down a face too short for it",
       [] { return CreatePushButton(10, 10, 20, 30, "Down", 7); },
       "CreatePushButton, id 7: a caption of 4 characters needs 32 pixels and the face has 30; the rest "
       "is drawn beyond it\n"},
      {"an arrow caption, which draws its arrow",
       [] { return CreatePushButton(10, 10, 20, 20, "aRRowL", 7); }, ""},
      {"a caption that sizes its face past the screen",
       [] { return CreatePushButton(10, 10, 0, 0, std::string(200, 'x'), 7); },
       "CreatePushButton, id 7: a caption of 200 characters sizes the face to end at 1630, past the "
       "screen's last pixel at 639\n"},
      {"a second option created selected",
       [] { return CreateOptionButton(300, 10, 0, 0, "Two", 3, 7, 7); },
       "CreateOptionButton, id 7: created selected while option button 5 of group 3 is selected "
       "already; both stay selected until one of them is pressed (pass 0 as initial to all buttons "
       "but one)\n"},
      {"an option of another group created selected",
       [] { return CreateOptionButton(300, 10, 0, 0, "Two", 4, 7, 7); }, ""},
  };
  for (const Case& c : cases) {
    testing::WidgetFixture toolkit;
    CreateOptionButton(300, 100, 0, 0, "One", 3, 5, 5);
    ::testing::internal::CaptureStderr();
    const Size size = c.create();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, c.said.empty() ? "" : std::string(ProgramName()) + ": " + c.said) << c.what;
    EXPECT_NE(FindWidget(7), 0) << c.what << ": created all the same";
    EXPECT_NE(size.width, 0) << c.what;
  }
}

}  // namespace
}  // namespace sixteen
