// A greeter built on the toolkit: a name box, a few choices and a button
// that writes a greeting.
#include <algorithm>
#include <cctype>
#include <string>

#include <sixteen/sixteen.h>

using namespace sixteen;

namespace {

enum : WidgetId {
  NAME_BOX = 10,
  SHOUT_BOX = 20,
  MORNING = 31,
  EVENING = 32,
  REPEAT_BAR = 40,
  REPEAT_CAPTION = 41,
  GREET_BUTTON = 50,
  QUIT_BUTTON = 51,
  GREETING = 60,
};
constexpr int16_t TIME_OF_DAY_GROUP = 1;

void BuildGreeterForm() {
  CreateFrame(10, 10, 620, 460);
  int16_t x = 40, y = 40, w = 0, h = 0;
  CreateLabel(x, y, w, h, "Your name:", 1);
  x = 140, y = 40, w = 300, h = 20;
  CreateTextBox(x, y, w, h, "", NAME_BOX);
  x = 70, y = 90, w = 0, h = 0;
  CreateCheckBox(x, y, w, h, "Shout", 0, SHOUT_BOX);
  x = 70, y = 130, w = 0, h = 0;
  CreateOptionButton(x, y, w, h, "Morning", TIME_OF_DAY_GROUP, MORNING, MORNING);
  x = 200, y = 130, w = 0, h = 0;
  CreateOptionButton(x, y, w, h, "Evening", TIME_OF_DAY_GROUP, 0, EVENING);
  x = 40, y = 200, w = 160, h = 20;
  CreateLabel(x, y, w, h, "", REPEAT_CAPTION);
  CreateScrollBar(220, 200, 200, 20, 1, 5, 1, 1, REPEAT_CAPTION, "Say it %%% time(s)", REPEAT_BAR);
  x = 40, y = 260, w = 0, h = 0;
  CreatePushButton(x, y, w, h, "Greet", GREET_BUTTON);
  x = 540, y = 420, w = 0, h = 0;
  CreatePushButton(x, y, w, h, "Quit", QUIT_BUTTON);
  x = 40, y = 320, w = 560, h = 20;
  CreateLabel(x, y, w, h, "", GREETING);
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

int main(int argc, char** argv) {
  OpenSession(argc, argv);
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
