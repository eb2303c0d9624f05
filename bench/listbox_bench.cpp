// List box benchmarks: an insertion, a removal, a one-row scroll and a
// redraw at 10^2 to 10^5 items, each with the drawing it owes, beside a
// FillBox of the box's rectangle; and a fill of 4000 items, drawn once,
// beside a memset of the screen.
#include <benchmark/benchmark.h>

#include <string>

#include "core/directory_rows.h"
#include "listbox/listbox_kind.h"
#include "platform/surface_access.h"
#include "sixteen/listbox.h"
#include "sixteen/pointer.h"
#include "tests/support/test_machine.h"

namespace sixteen {
namespace {

constexpr WidgetId LIST = 800;
// 20 rows of 8 pixels beside the bar.
constexpr int16_t LIST_X = 20, LIST_Y = 50, LIST_WIDTH = 200, LIST_HEIGHT = 165;
// Edits between the pauses that put the list back to its size, so that
// the pauses' own cost spreads thin.
constexpr int EDITS_A_ROUND = 1000;

// A list of the given size, viewed and selected in its middle, the
// pointer hidden so that only the box is drawn.
void MakeList(int items) {
  CreateListBox(LIST_X, LIST_Y, LIST_WIDTH, LIST_HEIGHT, LIST);
  for (int i = 0; i < items; ++i) AddListItem(LIST, "Item " + std::to_string(i));
  if (items > 0) {
    SetListTopRow(LIST, items / 2);
    SelectListItem(LIST, items / 2 + 3);
  }
  PointerCall(POINTER_HIDE);
  DrawOwed();
}

void BM_ListInsert(benchmark::State& state, int items) {
  testing::ToolkitFixture toolkit;
  MakeList(items);
  const int at = items / 2 + 5;  // in the view
  int round = 0;
  for (auto _ : state) {
    InsertListItem(LIST, at, "New item");
    DrawOwed();
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
    if (++round == EDITS_A_ROUND) {
      state.PauseTiming();
      for (; round > 0; --round) RemoveListItem(LIST, at);
      DrawOwed();
      state.ResumeTiming();
    }
  }
}

void BM_ListRemove(benchmark::State& state, int items) {
  testing::ToolkitFixture toolkit;
  // The list shrinks to its size by the end of a round: the view and the
  // removals stay where the size puts them.
  MakeList(items + EDITS_A_ROUND);
  SetListTopRow(LIST, items / 2);
  DrawOwed();
  const int at = items / 2 + 5;
  int round = 0;
  for (auto _ : state) {
    RemoveListItem(LIST, at);
    DrawOwed();
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
    if (++round == EDITS_A_ROUND) {
      state.PauseTiming();
      for (; round > 0; --round) InsertListItem(LIST, at, "Refill");
      DrawOwed();
      state.ResumeTiming();
    }
  }
}

void BM_ListScrollOneRow(benchmark::State& state, int items) {
  testing::ToolkitFixture toolkit;
  MakeList(items);
  const int middle = items / 2;
  bool down = true;
  for (auto _ : state) {
    SetListTopRow(LIST, down ? middle + 1 : middle);
    down = !down;
    DrawOwed();
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
  }
}

void BM_ListRedraw(benchmark::State& state, int items) {
  testing::ToolkitFixture toolkit;
  MakeList(items);
  const int16_t slot = DirectoryRow(FindWidget(LIST)).slot;
  for (auto _ : state) {
    LIST_BOX_KIND.draw(slot);
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
  }
}

// The growth table's sizes, each a benchmark of its own name so that the
// table of ratios tells them apart.
[[maybe_unused]] const bool registered = [] {
  for (const int items : {100, 1000, 10000, 100000}) {
    const std::string size = "/" + std::to_string(items);
    benchmark::RegisterBenchmark(("BM_ListInsert" + size).c_str(), BM_ListInsert, items);
    benchmark::RegisterBenchmark(("BM_ListRemove" + size).c_str(), BM_ListRemove, items);
    benchmark::RegisterBenchmark(("BM_ListScrollOneRow" + size).c_str(), BM_ListScrollOneRow, items);
    benchmark::RegisterBenchmark(("BM_ListRedraw" + size).c_str(), BM_ListRedraw, items);
  }
  return true;
}();

void BM_FillBoxList(benchmark::State& state) {
  testing::ToolkitFixture toolkit;
  uint8_t colour = 0;
  for (auto _ : state) {
    FillBox(LIST_X, LIST_Y, LIST_X + LIST_WIDTH, LIST_Y + LIST_HEIGHT, ++colour & 0x0F);
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillBoxList);

// A program's fill of 4000 items, from an empty list to the box drawn.
void BM_ListFill4000(benchmark::State& state) {
  testing::ToolkitFixture toolkit;
  MakeList(0);
  std::vector<std::string> texts;
  for (int i = 0; i < 4000; ++i) texts.push_back("Item " + std::to_string(i));
  for (auto _ : state) {
    ClearList(LIST);
    for (const std::string& text : texts) AddListItem(LIST, text);
    DrawOwed();
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ListFill4000);

}  // namespace
}  // namespace sixteen
