// Text benchmark: a label's caption rewritten, as a scroll bar's step does,
// beside a FillBox of the label's rectangle in the same run; and that
// FillBox, a box narrower than the screen, beside a memset of its rows.
#include <benchmark/benchmark.h>

#include <cstring>

#include "sixteen/controls.h"
#include "sixteen/widgets.h"
#include "sixteen/pointer.h"
#include "bench/screen_copy.h"
#include "platform/surface_access.h"
#include "platform/glyphs.h"
#include "tests/support/test_machine.h"

namespace sixteen {
namespace {

constexpr WidgetId LABEL = 403;
// The demonstration's caption label under its first scroll bar.
constexpr int16_t LABEL_X = 100, LABEL_Y = 200, LABEL_WIDTH = 200, LABEL_HEIGHT = 20;

void BM_LabelCaption(benchmark::State& state) {
  testing::ToolkitFixture toolkit;
  CreateLabel(LABEL_X, LABEL_Y, LABEL_WIDTH, LABEL_HEIGHT, "", LABEL);
  PointerCall(POINTER_HIDE);
  bool odd = false;
  for (auto _ : state) {
    // Two captions in turn, so that each call changes the text.
    SetWidgetText(LABEL, odd ? "61 Deg." : "60 Deg.");
    odd = !odd;
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LabelCaption);

void BM_FillBoxLabel(benchmark::State& state) {
  SetGraphicsMode();
  uint8_t colour = 0;
  for (auto _ : state) {
    colour = static_cast<uint8_t>(colour ^ 1);
    FillBox(LABEL_X, LABEL_Y, LABEL_X + LABEL_WIDTH, LABEL_Y + LABEL_HEIGHT, colour);
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillBoxLabel);

// The caption's text alone over its filled background: the cells the
// label draws after its FillBox, without the widget's own work.
void BM_CaptionText(benchmark::State& state) {
  SetGraphicsMode();
  FillBox(LABEL_X, LABEL_Y, LABEL_X + LABEL_WIDTH, LABEL_Y + LABEL_HEIGHT, 7);
  bool odd = false;
  for (auto _ : state) {
    DrawTextOverBackground(odd ? "61 Deg." : "60 Deg.", LABEL_X + 2, LABEL_Y + 5, LABEL_WIDTH - 4,
                           LABEL_HEIGHT - 6, 0, 7);
    odd = !odd;
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CaptionText);

// The least FillBox can do: one memset a row, at the same places.
void BM_MemsetLabelRows(benchmark::State& state) {
  SetGraphicsMode();
  const ScreenCopy screen;
  uint8_t colour = 0;
  for (auto _ : state) {
    colour = static_cast<uint8_t>(colour ^ 1);
    for (int y = LABEL_Y; y <= LABEL_Y + LABEL_HEIGHT; ++y) {
      std::size_t bytes = LABEL_WIDTH + 1;
      benchmark::DoNotOptimize(bytes);
      std::memset(screen.Row(y) + LABEL_X, colour, bytes);
    }
    benchmark::DoNotOptimize(screen.pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemsetLabelRows);

}  // namespace
}  // namespace sixteen
