// A greeter built on the toolkit: a name box, a few choices and a button
// that writes a greeting.
#include <algorithm>
#include <cctype>
#include <string>

#include "greeter.h"

using namespace sixteen;

namespace greeter {

namespace {

// RunGreeter builds the form once and then stays in the event loop. The widgets hold all the
// state: a press on Greet makes Greeting read the name, the choices and the count back by id, and
// its result replaces the text of the GREETING label. The loop ends when the callback returns
// true, which it does for QUIT_BUTTON alone.
constexpr int16_t TIME_OF_DAY_GROUP = 1;

// Rows placed a gap apart, each widget where the one before it ended.
void BuildGreeterForm() {
  CreateFrame(10, 10, 620, 460);
  Placement place = StartPlacement(40, 40, 20);
  Advance(place, CreateLabel(place.x, place.y, 0, 0, "Your name:", 1));
  Advance(place, CreateTextBox(place.x, place.y, 300, 20, "", NAME_BOX));
  NextRow(place);
  AdvanceMarked(place, CreateCheckBox(MarkedX(place), place.y, 0, 0, "Shout", 0, SHOUT_BOX));
  NextRow(place);
  // Morning passes its own id where Evening passes 0, so Morning starts chosen and Greeting need
  // only ask about EVENING.
  AdvanceMarked(place, CreateOptionButton(MarkedX(place), place.y, 0, 0, "Morning",
                                          TIME_OF_DAY_GROUP, MORNING, MORNING));
  AdvanceMarked(place, CreateOptionButton(MarkedX(place), place.y, 0, 0, "Evening",
                                          TIME_OF_DAY_GROUP, 0, EVENING));
  NextRow(place);
  // The caption's label comes before its bar, so that it is there to show the bar's first text.
  Advance(place, CreateLabel(place.x, place.y, 160, 20, "", REPEAT_CAPTION));
  Advance(place, CreateScrollBar(place.x, place.y, 200, 20, 1, 5, 1, 1, REPEAT_CAPTION,
                                 "Say it %%% time(s)", REPEAT_BAR));
  NextRow(place);
  Advance(place, CreatePushButton(place.x, place.y, 0, 0, "Greet", GREET_BUTTON));
  NextRow(place);
  CreateLabel(place.x, place.y, RemainingWidth(place, 620), 20, "", GREETING);
  CreatePushButton(540, 420, 0, 0, "Quit", QUIT_BUTTON);
}

std::string Greeting() {
  std::string name = GetWidgetText(NAME_BOX);
  if (name.empty()) name = "stranger";
  std::string one = (GetWidgetState(EVENING) != 0 ? "Good evening, " : "Good morning, ") + name + "!";
  if (GetWidgetState(SHOUT_BOX) != 0) {
    // Upper-casing comes before the repeats, so every copy shouts, name included. The unsigned
    // char parameter matters because toupper is undefined for negative values other than EOF.
    std::transform(one.begin(), one.end(), one.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  }
  std::string all = one;
  // Starts at 1 because all already holds one greeting: a bar at 3 adds two more, a bar at 1 none.
  for (int16_t i = 1; i < GetWidgetState(REPEAT_BAR); ++i) all += " " + one;
  return all;
}

}  // namespace

void RunGreeter() {
  SetGraphicsMode();
  InitToolkit("", 0);
  ClearScreen();
  BuildGreeterForm();

  const LoopEnd end = RunEventLoop([](WidgetId id) {
    if (id == GREET_BUTTON) SetWidgetText(GREETING, Greeting());
    return id == QUIT_BUTTON;
  });
  PointerCall(POINTER_HIDE);
  CloseSession(end == LoopEnd::Exit ? "exit" : "closed");
}

}  // namespace greeter
