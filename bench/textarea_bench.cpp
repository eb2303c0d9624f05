// Text area benchmarks: a character typed and taken back, and a line
// broken and joined again, in areas of 10 to 100,000 lines, to be read as
// a growth table against the 10-line area; the character beside the same
// pair of keys in a text box under Extended; and the load of a whole text.
#include <benchmark/benchmark.h>

#include <string>

#include "core/interaction.h"
#include "platform/surface_access.h"
#include "sixteen/events.h"
#include "sixteen/machine.h"
#include "sixteen/pointer.h"
#include "sixteen/textarea.h"
#include "sixteen/textbox.h"
#include "sixteen/widgets.h"
#include "tests/support/test_machine.h"

namespace sixteen {
namespace {

constexpr WidgetId FIELD = 720;

std::string Numbered(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += (i > 0 ? "\n" : "") + std::string("Line number ") + std::to_string(i);
  return text;
}

// The two keys in turn, each posting Changed, which nobody hears here.
void TypeInTurn(benchmark::State& state, const std::string& key, const std::string& undo) {
  PointerCall(POINTER_HIDE);
  Event dropped;
  for (auto _ : state) {
    RouteKey(key);
    RouteKey(undo);
    while (TakeEvent(dropped)) {
    }
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
  }
}

// A focused 400 x 77 area of the lines, nine rows, so that ten lines have the bar too, its caret in the middle line's
// middle.
void FocusedArea(int lines) {
  SetInteraction(Interaction::Extended);
  CreateTextArea(100, 100, 400, 77, Numbered(lines), false, FIELD);
  MoveFocus(FindWidget(FIELD));
  for (int i = 0; i < lines / 2; ++i) RouteKey(ExtendedKey(SCAN_DOWN));
  for (int i = 0; i < 6; ++i) RouteKey(ExtendedKey(SCAN_RIGHT));
}

void BM_TextAreaKey(benchmark::State& state, int lines) {
  testing::ToolkitFixture toolkit;
  FocusedArea(lines);
  TypeInTurn(state, "x", std::string(1, static_cast<char>(KEY_BACKSPACE)));
}
BENCHMARK_CAPTURE(BM_TextAreaKey, 10, 10);
BENCHMARK_CAPTURE(BM_TextAreaKey, 100, 100);
BENCHMARK_CAPTURE(BM_TextAreaKey, 1000, 1000);
BENCHMARK_CAPTURE(BM_TextAreaKey, 10000, 10000);
BENCHMARK_CAPTURE(BM_TextAreaKey, 100000, 100000);

void BM_TextAreaEnter(benchmark::State& state, int lines) {
  testing::ToolkitFixture toolkit;
  FocusedArea(lines);
  TypeInTurn(state, std::string(1, static_cast<char>(KEY_ENTER)), std::string(1, static_cast<char>(KEY_BACKSPACE)));
}
BENCHMARK_CAPTURE(BM_TextAreaEnter, 10, 10);
BENCHMARK_CAPTURE(BM_TextAreaEnter, 100000, 100000);

// The same pair of keys in a 400-pixel text box, focused under Extended.
void BM_TextBoxKey(benchmark::State& state) {
  testing::ToolkitFixture toolkit;
  SetInteraction(Interaction::Extended);
  CreateTextBox(100, 100, 400, 20, "Line number 5", FIELD);
  MoveFocus(FindWidget(FIELD));
  TypeInTurn(state, "x", std::string(1, static_cast<char>(KEY_BACKSPACE)));
}
BENCHMARK(BM_TextBoxKey);

// A text of 100,000 lines set whole into the area and drawn.
void BM_TextAreaLoad(benchmark::State& state) {
  testing::ToolkitFixture toolkit;
  CreateTextArea(100, 100, 400, 300, "", false, FIELD);
  const std::string text = Numbered(100000);
  PointerCall(POINTER_HIDE);
  for (auto _ : state) {
    SetWidgetText(FIELD, text);
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TextAreaLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sixteen
