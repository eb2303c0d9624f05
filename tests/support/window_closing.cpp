// A program that hears closes, for the window tests: "Busy" keeps its
// reaction busy for three seconds (the square at 400, 40 red meanwhile,
// green otherwise), "Short" for a fifth of a second, so that what comes
// meanwhile reaches the host in one batch; a close asks "Save changes?"
// with Save, Discard and Cancel. It says on stderr what it heard. After its loop ends at a
// close it still writes "after the loop" into its label and paints the
// square blue before it ends, which the final files must show. Two text
// boxes, 10 and 11, take what the test types.
#include <cstdio>

#include "sixteen/machine.h"
#include "sixteen/sixteen.h"

using namespace sixteen;

namespace {

constexpr WidgetId BUSY = 1;
constexpr WidgetId SHORT = 2;
constexpr WidgetId SAID = 3;
constexpr uint8_t GREEN = 2;
constexpr uint8_t RED = 4;
constexpr uint8_t BLUE = 1;

void Square(uint8_t colour) {
  PointerCall(POINTER_HIDE);
  FillBox(400, 40, 440, 80, colour);
  PointerCall(POINTER_SHOW);
}

void Say(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  SetWidgetText(SAID, what);
}

// Busy as a long save is: polling the clock, answering nothing.
void BusyFor(double seconds) {
  const double start = CurrentMachine().TimeOfDay();
  while (CurrentMachine().TimeOfDay() - start < seconds) {
  }
}

bool React(const Event& event) {
  if (event.kind == EventKind::Activated && event.id == BUSY) {
    Square(RED);
    Say("busy");
    BusyFor(3.0);
    Square(GREEN);
    Say("idle");
    return false;
  }
  if (event.kind == EventKind::Activated && event.id == SHORT) {
    BusyFor(0.2);
    return false;
  }
  if (event.kind != EventKind::Close) return false;
  Say("asked to close");
  switch (MessageBox("Closing", "Save changes?", "Save|Discard|Cancel")) {
    case 0:
      Say("saved");
      return true;
    case 1:
      Say("discarded");
      return true;
    default:
      Say("kept");
      return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  SetWindowHostModule(SIXTEEN_WINDOW_MODULE);
  OpenSession(argc, argv);
  SetGraphicsMode();
  InitToolkit("", 0);
  ClearScreen();
  CreatePushButton(40, 40, 0, 0, "Busy", BUSY);
  CreatePushButton(160, 40, 0, 0, "Short", SHORT);
  CreateTextBox(40, 100, 200, 20, "", 10);
  CreateTextBox(40, 140, 200, 20, "", 11);
  CreateLabel(40, 200, 300, 20, "", SAID);
  Square(GREEN);
  HearCloses(true);
  const LoopEnd end = RunEventLoop(EventReaction(React));
  if (end == LoopEnd::Closed) {
    Say("after the loop");
    Square(BLUE);
  }
  CloseSession(end == LoopEnd::Exit ? "exit" : "closed");
}
