// Scroll bar benchmark: one arrow step (thumb erased and redrawn, caption
// rewritten), to be read beside BM_MemsetScreen of the same run.
#include <benchmark/benchmark.h>

#include "sixteen/controls.h"
#include "core/directory_rows.h"
#include "sixteen/pointer.h"
#include "platform/surface_access.h"
#include "scrollbar/scrollbar_kind.h"
#include "tests/support/test_machine.h"

namespace sixteen {
namespace {

constexpr WidgetId CAPTION = 403;
constexpr WidgetId BAR = 601;

void BM_ScrollBarArrowStep(benchmark::State& state) {
  testing::ToolkitFixture toolkit;
  CreateLabel(100, 200, 200, 20, "", CAPTION);
  // The demonstration's first bar: every step of 1 moves the thumb about
  // two pixels, so each one erases and redraws it.
  CreateScrollBar(100, 400, 200, 28, 60, 120, 1, 60, CAPTION, "%%% Deg.", BAR);
  const int16_t slot = DirectoryRow(FindWidget(BAR)).slot;
  ScrollBarRecord& bar = ScrollBarAt(slot);
  PointerCall(POINTER_HIDE);
  for (auto _ : state) {
    EraseThumb(bar);
    bar.value = bar.value < bar.maximum ? static_cast<int16_t>(bar.value + 1) : bar.minimum;
    DrawThumb(bar);
    RefreshScrollCaption(slot);
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScrollBarArrowStep);

}  // namespace
}  // namespace sixteen
