// The window's frame conversion beside SDL's own: the whole 640x480 picture
// of indices turned into ARGB8888 pixels by ConvertRect, and by
// SDL_BlitSurface from an 8-bit palettised surface with the same 16
// colours; and what a pointer move costs the window host, found and
// converted, beside the same SDL blit.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "hosts/png/png.h"
#include "hosts/frame/frame.h"
#include "platform/surface_internal.h"

namespace sixteen {
namespace {

constexpr std::size_t SCREEN_PIXELS = static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT;

// A picture with every colour in runs of different lengths, as a form has.
std::vector<uint8_t> Picture() {
  std::vector<uint8_t> pixels(SCREEN_PIXELS);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i / 7 + i / 640) % COLOUR_COUNT);
  return pixels;
}

void BM_FrameConvert(benchmark::State& state) {
  const std::vector<uint8_t> pixels = Picture();
  const FrameColours colours = FrameColoursOf(StandardPalette());
  std::vector<uint32_t> argb(SCREEN_PIXELS);
  const FrameRect whole{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  for (auto _ : state) {
    ConvertRect(pixels.data(), colours, whole, argb.data());
    benchmark::DoNotOptimize(argb.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * SCREEN_PIXELS));
}
BENCHMARK(BM_FrameConvert);

void BM_SdlBlitFrame(benchmark::State& state) {
  const std::vector<uint8_t> pixels = Picture();
  SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH, SCREEN_HEIGHT, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH, SCREEN_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
  if (indexed == nullptr || argb == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  std::array<SDL_Color, COLOUR_COUNT> palette{};
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    const DacColour& dac = StandardPalette()[i];
    palette[i] = SDL_Color{DacTo8Bit(dac.red), DacTo8Bit(dac.green), DacTo8Bit(dac.blue), 255};
  }
  SDL_SetPaletteColors(indexed->format->palette, palette.data(), 0, COLOUR_COUNT);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    std::memcpy(static_cast<uint8_t*>(indexed->pixels) + y * indexed->pitch, pixels.data() + y * SCREEN_WIDTH,
                SCREEN_WIDTH);
  }
  for (auto _ : state) {
    SDL_BlitSurface(indexed, nullptr, argb, nullptr);
    benchmark::DoNotOptimize(argb->pixels);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * SCREEN_PIXELS));
  SDL_FreeSurface(argb);
  SDL_FreeSurface(indexed);
}
BENCHMARK(BM_SdlBlitFrame);

// The pointer's 13x19 image moved by one pixel and back, as motion does:
// the changed rectangles found over the whole frame, copied and converted.
void BM_FramePointerMove(benchmark::State& state) {
  std::vector<uint8_t> pixels = Picture();
  auto frame = std::make_unique<ShownFrame>();
  std::array<FrameRect, MAX_FRAME_RECTS> rects;
  TakeChangedRects(*frame, pixels.data(), StandardPalette(), rects);
  std::array<uint8_t, 13 * 19> under{};
  int x = 300;
  for (auto _ : state) {
    for (int row = 0; row < 19; ++row) {
      uint8_t* line = pixels.data() + (200 + row) * SCREEN_WIDTH + x;
      std::memcpy(line, under.data() + row * 13, 13);
    }
    x = x == 300 ? 301 : 300;
    for (int row = 0; row < 19; ++row) {
      uint8_t* line = pixels.data() + (200 + row) * SCREEN_WIDTH + x;
      std::memcpy(under.data() + row * 13, line, 13);
      std::memset(line, 15, 13);
    }
    benchmark::DoNotOptimize(TakeChangedRects(*frame, pixels.data(), StandardPalette(), rects));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FramePointerMove);

}  // namespace
}  // namespace sixteen
