// A greeter built on the toolkit: a name box, a few choices and a button
// that writes a greeting.
#include <algorithm>
#include <cctype>
#include <string>

#include "greeter.h"

using namespace sixteen;

namespace greeter {

namespace {

constexpr int16_t TIME_OF_DAY_GROUP = 1;

void BuildGreeterForm() {
  CreateFrame(10, 10, 620, 460);
  CreateLabel(40, 40, 0, 0, "Your name:", 1);
  CreateTextBox(140, 40, 300, 20, "", NAME_BOX);
  CreateCheckBox(70, 90, 0, 0, "Shout", 0, SHOUT_BOX);
  CreateOptionButton(70, 130, 0, 0, "Morning", TIME_OF_DAY_GROUP, MORNING, MORNING);
  CreateOptionButton(200, 130, 0, 0, "Evening", TIME_OF_DAY_GROUP, 0, EVENING);
  CreateLabel(40, 200, 160, 20, "", REPEAT_CAPTION);
  CreateScrollBar(220, 200, 200, 20, 1, 5, 1, 1, REPEAT_CAPTION, "Say it %%% time(s)", REPEAT_BAR);
  CreatePushButton(40, 260, 0, 0, "Greet", GREET_BUTTON);
  CreatePushButton(540, 420, 0, 0, "Quit", QUIT_BUTTON);
  CreateLabel(40, 320, 560, 20, "", GREETING);
}

std::string Greeting() {
  std::string name = GetWidgetText(NAME_BOX);
  if (name.empty()) name = "stranger";
  std::string one = (GetWidgetState(EVENING) != 0 ? "Good evening, " : "Good morning, ") + name + "!";
  if (GetWidgetState(SHOUT_BOX) != 0) {
    std::transform(one.begin(), one.end(), one.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  }
  std::string all = one;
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
