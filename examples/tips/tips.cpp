// A tip calculator: the bill typed into a box, the tip's percentage on a
// scroll bar, rounding up and a split among one to four people. The total
// follows every key and every step of the bar as it happens; "Clear" (or
// Esc) puts the form back without rebuilding it, and Ctrl+Q ends it as
// "Quit" does; a timer counts the seconds the program has been open.
// `--tip PERCENT` sets the tip it starts with.
#include <sixteen/sixteen.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using namespace sixteen;

namespace {

enum : WidgetId {
  BILL_PROMPT = 1,
  BILL,
  TIP_PROMPT,
  TIP_CAPTION,
  TIP_BAR,
  ROUND_UP,
  ONE,
  TWO,
  THREE,
  FOUR,
  TOTAL,
  EACH,
  CLEAR,
  QUIT,
  OPEN_FOR,
};
enum : int16_t { SECONDS = 1 };  // the timer
constexpr int16_t SPLIT_GROUP = 1;
constexpr int16_t MAX_TIP = 30;

struct Settings {
  int16_t tip = 15;  // the percentage the form starts with, and Clear goes back to
};

// The program's own state beyond what its widgets hold.
struct TipsState {
  Settings settings;
  int seconds = 0;  // since the form was built
};
TipsState tips;

// An amount such as "42" or "42.5" or "42.50" in cents; nothing for
// anything else.
std::optional<long> Cents(std::string_view text) {
  long whole = 0;
  long fraction = 0;
  int decimals = -1;  // digits after the point, -1 before it
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
    } else if (c >= '0' && c <= '9' && decimals < 2 && whole < 10000000) {
      if (decimals < 0) {
        whole = whole * 10 + (c - '0');
      } else {
        fraction = fraction * 10 + (c - '0');
        ++decimals;
      }
    } else {
      return std::nullopt;
    }
  }
  if (decimals == 1) fraction *= 10;
  return whole * 100 + fraction;
}

std::string Amount(long cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld.%02ld", cents / 100, cents % 100);
  return text;
}

int People() {
  for (const WidgetId option : {ONE, TWO, THREE, FOUR}) {
    if (GetWidgetState(option) == 1) return option - ONE + 1;
  }
  return 1;
}

// The total and each person's part, from what the widgets hold now.
void Compute() {
  const std::optional<long> bill = Cents(GetWidgetText(BILL));
  if (!bill) {
    SetWidgetText(TOTAL, GetWidgetText(BILL).empty() ? "Type the bill" : "Not an amount");
    SetWidgetText(EACH, "");
    return;
  }
  // Half a cent and up goes up.
  long total = (*bill * (100 + GetWidgetState(TIP_BAR)) + 50) / 100;
  if (GetWidgetState(ROUND_UP) == 1) total = (total + 99) / 100 * 100;
  SetWidgetText(TOTAL, "Total " + Amount(total));
  const int people = People();
  SetWidgetText(EACH, people == 1 ? "" : "Each " + Amount((total + people - 1) / people));
}

void BuildForm() {
  Placement place = StartPlacement(40, 40, 12);
  Advance(place, CreateLabel(place.x, place.y + 4, 0, 12, "Bill", BILL_PROMPT));
  Advance(place, CreateTextBox(place.x, place.y, 160, 20, "", BILL));
  NextRow(place);
  Advance(place, CreateLabel(place.x, place.y + 4, 0, 12, "Tip", TIP_PROMPT));
  Advance(place, CreateScrollBar(place.x, place.y, 300, 20, 0, MAX_TIP, 1, tips.settings.tip,
                                 TIP_CAPTION, "%%% %", TIP_BAR));
  Advance(place, CreateLabel(place.x, place.y, 60, 20, "", TIP_CAPTION));
  // The caption came with the bar, before its label was there to show it.
  SetWidgetState(TIP_BAR, tips.settings.tip);
  NextRow(place);
  AdvanceMarked(place, CreateCheckBox(MarkedX(place), place.y, 0, 0, "Round up", 0, ROUND_UP));
  NextRow(place);
  const char* captions[] = {"Alone", "Two", "Three", "Four"};
  for (WidgetId option = ONE; option <= FOUR; ++option) {
    AdvanceMarked(place, CreateOptionButton(MarkedX(place), place.y, 0, 0, captions[option - ONE],
                                            SPLIT_GROUP, option == ONE ? ONE : 0, option));
  }
  NextRow(place);
  Advance(place, CreateLabel(place.x, place.y, 200, 20, "", TOTAL));
  Advance(place, CreateLabel(place.x, place.y, 200, 20, "", EACH));
  NextRow(place);
  Advance(place, CreatePushButton(place.x, place.y, 80, 0, "Clear", CLEAR));
  Advance(place, CreatePushButton(place.x, place.y, 80, 0, "Quit", QUIT));
  CreateLabel(40, 440, 200, 20, "", OPEN_FOR);
  SetFocus(BILL);
  Compute();
}

// Back to the form as it started; Clear's caption says it was done until
// the next change.
void Clear() {
  SetWidgetText(BILL, "");
  SetWidgetState(TIP_BAR, tips.settings.tip);
  SetWidgetState(ROUND_UP, 0);
  SetWidgetState(ONE, 1);
  SetFocus(BILL);
  Compute();
  SetWidgetCaption(CLEAR, "Cleared");
}

bool React(const Event& event) {
  switch (event.kind) {
    case EventKind::Timer:
      ++tips.seconds;
      SetWidgetText(OPEN_FOR, "Open for " + std::to_string(tips.seconds) + " s");
      return false;
    case EventKind::Changed:
      // Every key in the bill and every step of the bar, as it happens.
      Compute();
      SetWidgetCaption(CLEAR, "Clear");
      return false;
    case EventKind::Entered:
      Compute();
      return false;
    case EventKind::Key: {
      // Keys no widget took: Esc clears the form, Ctrl+Q ends the program.
      const std::string key = KeyEventName(event);
      if (key == "Esc") Clear();
      return key == "Ctrl+Q";
    }
    case EventKind::Activated:
      break;
    default:  // closes: the loop's own answer is right
      return false;
  }
  switch (event.id) {
    case ROUND_UP:
    case ONE:
    case TWO:
    case THREE:
    case FOUR:
      Compute();
      SetWidgetCaption(CLEAR, "Clear");
      return false;
    case CLEAR:
      Clear();
      return false;
    case QUIT:
      return true;
    default:
      return false;
  }
}

// The program's own option, after the toolkit has taken its own and
// before any window is opened; false after a message when it is wrong.
bool ReadArguments(int argc, char** argv, Settings& settings) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--tip" && i + 1 < argc) {
      char* end = nullptr;
      const long tip = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || tip < 0 || tip > MAX_TIP) {
        std::fprintf(stderr, "sixteen-tips: --tip takes a whole percentage from 0 to %d\n", MAX_TIP);
        return false;
      }
      settings.tip = static_cast<int16_t>(tip);
    } else {
      std::fprintf(stderr, "sixteen-tips: unknown argument '%s'; try --help\n", argv[i]);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string own =
      "  --tip PERCENT       the tip the form starts with, 0 to " + std::to_string(MAX_TIP) + " (15)\n";
  if (!TakeSessionOptions(argc, argv, own)) return 0;
  if (!ReadArguments(argc, argv, tips.settings)) return 2;
  OpenSessionHost("Tips");
  SetGraphicsMode();
  InitToolkit("", 0);
  ClearScreen();
  BuildForm();
  StartTimer(SECONDS, 1000);
  const LoopEnd end = RunEventLoop(React);
  PointerCall(POINTER_HIDE);
  CloseSession(end == LoopEnd::Exit ? "exit" : "closed");
}
