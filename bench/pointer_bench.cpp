// Pointer benchmarks: the save and restore of the pixels under the image,
// as the pointer does them on every move, and the same box through
// SaveBlock and PutBlock, each beside a memcpy of the box's bytes and
// beside a memcpy of each of its rows out of the screen and back.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>

#include "bench/screen_copy.h"
#include "platform/pointer_access.h"
#include "sixteen/surface.h"
#include "platform/surface_access.h"

namespace sixteen {
namespace {

// The built-in arrow's box: its shape is 12 x 18 and the box reaches one
// pixel further each way.
constexpr int BOX_WIDTH = 13;
constexpr int BOX_HEIGHT = 19;
constexpr int BOX_X = 301;
constexpr int BOX_Y = 203;

// The library's memcpy, called: the size is hidden from the compiler,
// which would otherwise copy a known 247 bytes in a few register moves.
// Both buffers start a cache line, so that the reference does not move
// with where the stack happens to lie.
void BM_MemcpyPointerBox(benchmark::State& state) {
  alignas(64) std::array<uint8_t, BOX_WIDTH * BOX_HEIGHT> from{};
  alignas(64) std::array<uint8_t, BOX_WIDTH * BOX_HEIGHT> to{};
  for (auto _ : state) {
    std::size_t bytes = from.size();
    benchmark::DoNotOptimize(bytes);
    benchmark::DoNotOptimize(from.data());
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyPointerBox);

// What the save and restore cannot do with less: each of the box's rows
// copied out of a screen and back in, its length hidden from the compiler.
void BM_MemcpyPointerRows(benchmark::State& state) {
  SetGraphicsMode();
  const ScreenCopy screen;
  alignas(64) std::array<uint8_t, BOX_WIDTH * BOX_HEIGHT> saved{};
  for (auto _ : state) {
    std::size_t bytes = BOX_WIDTH;
    benchmark::DoNotOptimize(bytes);
    for (int row = 0; row < BOX_HEIGHT; ++row) {
      std::memcpy(saved.data() + row * BOX_WIDTH, screen.Row(BOX_Y + row) + BOX_X, bytes);
    }
    benchmark::ClobberMemory();
    for (int row = 0; row < BOX_HEIGHT; ++row) {
      std::memcpy(screen.Row(BOX_Y + row) + BOX_X, saved.data() + row * BOX_WIDTH, bytes);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyPointerRows);

void BM_PointerSaveRestore(benchmark::State& state) {
  SetGraphicsMode();
  std::array<uint8_t, BOX_WIDTH * BOX_HEIGHT> saved{};
  for (auto _ : state) {
    SavePixels(BOX_X, BOX_Y, BOX_WIDTH, BOX_HEIGHT, saved);
    PutPixels(BOX_X, BOX_Y, BOX_WIDTH, BOX_HEIGHT, saved);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PointerSaveRestore);

void BM_SaveBlockPutBlockPointerBox(benchmark::State& state) {
  SetGraphicsMode();
  std::array<uint8_t, POINTER_SAVE_BUFFER_SIZE> saved{};
  for (auto _ : state) {
    SaveBlock(BOX_X, BOX_Y, BOX_X + BOX_WIDTH - 1, BOX_Y + BOX_HEIGHT - 1, saved);
    PutBlock(BOX_X, BOX_Y, saved);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SaveBlockPutBlockPointerBox);

}  // namespace
}  // namespace sixteen
