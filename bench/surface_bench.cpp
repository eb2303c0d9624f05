// Surface benchmarks: filling the whole screen with FillBox and with
// FloodFill, each beside a memset of the same 307,200 bytes in the run, and
// filling arrow glyphs beside a memset of exactly the spans they fill.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "controls/controls_kind.h"
#include "bench/screen_copy.h"
#include "platform/surface_access.h"

namespace sixteen {
namespace {

void BM_MemsetScreen(benchmark::State& state) {
  ScreenCopy screen;
  int colour = 0;
  for (auto _ : state) {
    std::memset(screen.pixels, ++colour & 0x0F, SCREEN_BYTES);
    benchmark::DoNotOptimize(screen.pixels);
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

void BM_FloodFillScreenOtherColour(benchmark::State& state) {
  SetGraphicsMode();
  uint8_t colour = 0;
  for (auto _ : state) {
    // The border colour appears nowhere: every pixel is repainted.
    colour = static_cast<uint8_t>(colour == 13 ? 12 : 13);
    FloodFill(320, 240, colour, 14);
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SCREEN_BYTES));
}
BENCHMARK(BM_FloodFillScreenOtherColour);

// The up arrow of the demonstration's 30 x 30 arrow buttons, drawn at many
// places on a button-face screen and filled as the toolkit fills them.
struct ArrowGlyphs {
  static constexpr int16_t SIZE = 30;
  struct Span {
    int y, left, right;  // relative to the glyph's corner
  };
  std::vector<std::pair<int16_t, int16_t>> corners;
  std::vector<Span> spans;  // what the fill paints in each glyph

  ArrowGlyphs() {
    SetGraphicsMode();
    FillBox(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, COLOUR_FACE);
    for (int16_t y = 0; y + SIZE < SCREEN_HEIGHT; y += SIZE) {
      for (int16_t x = 0; x + SIZE < SCREEN_WIDTH; x += SIZE) corners.emplace_back(x, y);
    }
    // A seed already of the border colour keeps ArrowGlyph's own fill from
    // running, which leaves the outline alone.
    for (auto [x, y] : corners) {
      SetPixel(Centre(x), Centre(y), COLOUR_OUTLINE);
      ArrowGlyph(x, y, SIZE, SIZE, ArrowDirection::Up);
      SetPixel(Centre(x), Centre(y), COLOUR_FACE);
    }
    const std::vector<uint8_t> outline(SurfacePixels(), SurfacePixels() + SCREEN_BYTES);
    FloodFill(Centre(0), Centre(0), COLOUR_OUTLINE, COLOUR_OUTLINE);
    for (int y = 0; y <= SIZE; ++y) {
      for (int x = 0; x <= SIZE; ++x) {
        const std::size_t at = static_cast<std::size_t>(y * SCREEN_WIDTH + x);
        if (SurfacePixels()[at] == outline[at]) continue;
        if (!spans.empty() && spans.back().y == y && spans.back().right == x - 1) {
          spans.back().right = x;
        } else {
          spans.push_back({y, x, x});
        }
      }
    }
    Open();
  }

  static int16_t Centre(int16_t from) { return static_cast<int16_t>(from + SIZE / 2); }

  // Back to the outlines, every glyph open again.
  void Open() const {
    for (auto [x, y] : corners) {
      for (const Span& span : spans) {
        FillBox(static_cast<int16_t>(x + span.left), static_cast<int16_t>(y + span.y),
                static_cast<int16_t>(x + span.right), static_cast<int16_t>(y + span.y), COLOUR_FACE);
      }
    }
  }

  int Pixels() const {
    int count = 0;
    for (const Span& span : spans) count += span.right - span.left + 1;
    return count;
  }
};

// Times only the filling: each iteration first opens the glyphs again.
// An iteration fills every glyph on the screen, once each.
void BM_FloodFillArrowGlyph(benchmark::State& state) {
  const ArrowGlyphs glyphs;
  for (auto _ : state) {
    glyphs.Open();
    const auto start = std::chrono::steady_clock::now();
    for (auto [x, y] : glyphs.corners) {
      FloodFill(ArrowGlyphs::Centre(x), ArrowGlyphs::Centre(y), COLOUR_OUTLINE, COLOUR_OUTLINE);
    }
    benchmark::ClobberMemory();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
  }
  state.counters["glyphs"] = static_cast<double>(glyphs.corners.size());
  state.counters["pixels"] = glyphs.Pixels();
  state.counters["spans"] = static_cast<double>(glyphs.spans.size());
}
BENCHMARK(BM_FloodFillArrowGlyph)->UseManualTime();

void BM_MemsetArrowGlyphSpans(benchmark::State& state) {
  const ArrowGlyphs glyphs;
  ScreenCopy screen;
  uint8_t colour = 0;
  for (auto _ : state) {
    colour = static_cast<uint8_t>(colour ^ 1);
    const auto start = std::chrono::steady_clock::now();
    for (auto [x, y] : glyphs.corners) {
      for (const ArrowGlyphs::Span& span : glyphs.spans) {
        std::memset(screen.pixels + (y + span.y) * SCREEN_WIDTH + x + span.left, colour,
                    static_cast<std::size_t>(span.right - span.left + 1));
      }
    }
    benchmark::DoNotOptimize(screen.pixels);
    benchmark::ClobberMemory();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
  }
  state.counters["glyphs"] = static_cast<double>(glyphs.corners.size());
}
BENCHMARK(BM_MemsetArrowGlyphSpans)->UseManualTime();

}  // namespace
}  // namespace sixteen
