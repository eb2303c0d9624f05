// A greeter built on the toolkit: a name box, a few choices and a button
// that writes a greeting.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "greeter.h"

using namespace sixteen;

namespace greeter {

namespace {

// RunGreeter builds the form once and then stays in the event loop. The widgets hold all the
// state: a press on Greet makes Greeting read the name, the choices and the count back by id, and
// its result replaces the text of the GREETING label. The loop ends when the callback returns
// true, which it does for QUIT_BUTTON alone.
constexpr int16_t TIME_OF_DAY_GROUP = 1;

// Where the greeting's lines go: the first line's label, and each line
// after it the same distance further down.
struct GreetingArea {
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
};
GreetingArea greetingArea;
constexpr int16_t LINE_HEIGHT = 20;
constexpr int16_t LINE_PITCH = 24;
// A label's text starts two pixels in and is cut at its edge; every
// character is eight pixels wide.
constexpr int LABEL_TEXT_INSET = 2;
constexpr int CHARACTER_WIDTH = 8;
constexpr const char* ELLIPSIS = "...";

// Rows placed a gap apart, each widget where the one before it ended.
void BuildGreeterForm() {
  CreateFrame(10, 10, 620, 460);
  Placement place = StartPlacement(40, 40, 20);
  Advance(place, CreateLabel(place.x, place.y, 0, 0, "Your name:", 1));
  Advance(place, CreateTextBox(place.x, place.y, 300, 20, "", NAME_BOX));
  NextRow(place);
  AdvanceMarked(place, CreateCheckBox(MarkedX(place), place.y, 0, 0, "Shout", 0, SHOUT_BOX));
  NextRow(place);
  AdvanceMarked(place, CreateOptionButton(MarkedX(place), place.y, 0, 0, "Morning",
                                          TIME_OF_DAY_GROUP, MORNING, MORNING));
  AdvanceMarked(place, CreateOptionButton(MarkedX(place), place.y, 0, 0, "Evening",
                                          TIME_OF_DAY_GROUP, 0, EVENING));
  NextRow(place);
  Advance(place, CreateLabel(place.x, place.y, 160, 20, "", REPEAT_CAPTION));
  Advance(place, CreateScrollBar(place.x, place.y, 200, 20, 1, MOST_REPEATS, 1, 1, REPEAT_CAPTION,
                                 "Say it %%% time(s)", REPEAT_BAR));
  NextRow(place);
  Advance(place, CreatePushButton(place.x, place.y, 0, 0, "Greet", GREET_BUTTON));
  NextRow(place);
  greetingArea = {place.x, place.y, RemainingWidth(place, 620)};
  CreateLabel(place.x, place.y, greetingArea.width, LINE_HEIGHT, "", GREETING);
  CreatePushButton(540, 420, 0, 0, "Quit", QUIT_BUTTON);
}

// One greeting, at most columns characters long: a name too long for it
// is cut, and says so with an ellipsis.
std::string OneGreeting(std::string name, std::size_t columns) {
  const std::string opening = GetWidgetState(EVENING) != 0 ? "Good evening, " : "Good morning, ";
  const std::size_t room = columns - opening.size() - 1;  // the "!" comes last
  if (name.size() > room) name = name.substr(0, room - std::string_view(ELLIPSIS).size()) + ELLIPSIS;
  std::string one = opening + name + "!";
  if (GetWidgetState(SHOUT_BOX) != 0) {
    std::transform(one.begin(), one.end(), one.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  }
  return one;
}

// The greeting said as many times as the bar says, as lines that fit the
// greeting's labels: each line holds as many whole greetings as it can, a
// space apart, so that a line breaks only between two.
std::vector<std::string> GreetingLines() {
  std::string name = GetWidgetText(NAME_BOX);
  if (name.empty()) name = "stranger";
  const auto columns = static_cast<std::size_t>((greetingArea.width - LABEL_TEXT_INSET) / CHARACTER_WIDTH);
  const std::string one = OneGreeting(name, columns);
  std::vector<std::string> lines;
  for (int16_t i = 0; i < GetWidgetState(REPEAT_BAR); ++i) {
    if (!lines.empty() && lines.back().size() + 1 + one.size() <= columns) {
      lines.back() += " " + one;
    } else {
      lines.push_back(one);
    }
  }
  return lines;
}

// The first line in the greeting's label, the others in labels below it,
// made for this greeting and taken away with it.
void ShowGreeting(const std::vector<std::string>& lines) {
  SetWidgetText(GREETING, lines.empty() ? "" : lines.front());
  for (int line = 1; line < MOST_REPEATS; ++line) {
    const auto id = static_cast<WidgetId>(GREETING + line);
    RemoveWidget(id);  // none there yet is no fault
    if (static_cast<std::size_t>(line) >= lines.size()) continue;
    CreateLabel(greetingArea.x, static_cast<int16_t>(greetingArea.y + line * LINE_PITCH), greetingArea.width,
                LINE_HEIGHT, lines[static_cast<std::size_t>(line)], id);
  }
}

}  // namespace

void RunGreeter() {
  SetGraphicsMode();
  InitToolkit("", 0);
  ClearScreen();
  BuildGreeterForm();

  const LoopEnd end = RunEventLoop([](WidgetId id) {
    if (id == GREET_BUTTON) ShowGreeting(GreetingLines());
    return id == QUIT_BUTTON;
  });
  PointerCall(POINTER_HIDE);
  CloseSession(end == LoopEnd::Exit ? "exit" : "closed");
}

}  // namespace greeter
