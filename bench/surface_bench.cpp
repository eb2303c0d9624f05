// Surface benchmarks: filling the whole screen with FillBox and with
// FloodFill, each beside a memset of the same 307,200 bytes in the run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/surface.h"

namespace sixteen {
namespace {

constexpr std::size_t SCREEN_BYTES = static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT;

void BM_MemsetScreen(benchmark::State& state) {
  std::vector<uint8_t> screen(SCREEN_BYTES);
  int colour = 0;
  for (auto _ : state) {
    std::memset(screen.data(), ++colour & 0x0F, screen.size());
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SCREEN_BYTES));
}
BENCHMARK(BM_MemsetScreen);

void BM_FillBoxScreen(benchmark::State& state) {
  SetGraphicsMode();
  uint8_t colour = 0;
  for (auto _ : state) {
    FillBox(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, ++colour & 0x0F);
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SCREEN_BYTES));
}
BENCHMARK(BM_FillBoxScreen);

void BM_FloodFillScreen(benchmark::State& state) {
  SetGraphicsMode();
  FillBox(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 13);
  bool toFourteen = true;
  for (auto _ : state) {
    // Filling with the border colour over a screen of the other colour
    // repaints every pixel, and leaves the screen ready for the next pass.
    uint8_t colour = toFourteen ? 14 : 13;
    FloodFill(320, 240, colour, colour);
    toFourteen = !toFourteen;
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SCREEN_BYTES));
}
BENCHMARK(BM_FloodFillScreen);

}  // namespace
}  // namespace sixteen
