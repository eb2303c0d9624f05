// Text benchmark: a label's caption rewritten, as a scroll bar's step does,
// beside a FillBox of the label's rectangle in the same run.
#include <benchmark/benchmark.h>

#include "controls/controls.h"
#include "core/widgets.h"
#include "platform/pointer.h"
#include "platform/surface_internal.h"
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

}  // namespace
}  // namespace sixteen
