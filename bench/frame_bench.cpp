// The hosts' frame conversion: the whole 640x480 picture of indices turned
// into ARGB8888 pixels by ConvertRect, beside the references that bound it
// from below (a store-only write of its output, a plain loop of one lookup
// a pixel) and SDL_BlitSurface from an 8-bit palettised surface with the
// same 16 colours; and what a pointer move costs a host, drawn through the
// surface, found from its record and converted, beside a memcmp of the
// screen, which finding it by comparing would cost at least.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "hosts/shared/png/png.h"
#include "hosts/shared/frame/frame.h"
#include "sixteen/surface.h"
#include "platform/surface_access.h"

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

// Only the stores of the conversion: its whole output written by memset,
// the fastest store the library has.
void BM_FrameStoreOnly(benchmark::State& state) {
  std::vector<uint32_t> argb(SCREEN_PIXELS);
  for (auto _ : state) {
    std::memset(argb.data(), 0xFF, argb.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(argb.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * SCREEN_PIXELS));
}
BENCHMARK(BM_FrameStoreOnly);

// The plain conversion: one lookup a pixel in a table of 16 colours.
void BM_FrameOneLookup(benchmark::State& state) {
  const std::vector<uint8_t> pixels = Picture();
  std::array<uint32_t, COLOUR_COUNT> colours{};
  for (int i = 0; i < COLOUR_COUNT; ++i) colours[i] = static_cast<uint32_t>(FrameColoursOf(StandardPalette()).pairs[i]);
  std::vector<uint32_t> argb(SCREEN_PIXELS);
  for (auto _ : state) {
    benchmark::DoNotOptimize(colours.data());
    for (std::size_t i = 0; i < SCREEN_PIXELS; ++i) argb[i] = colours[pixels[i] & 0x0F];
    benchmark::DoNotOptimize(argb.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * SCREEN_PIXELS));
}
BENCHMARK(BM_FrameOneLookup);

// Comparing the whole screen with the picture shown, as finding a change
// without the surface's record costs at least.
void BM_MemcmpScreen(benchmark::State& state) {
  const std::vector<uint8_t> shown = Picture();
  const std::vector<uint8_t> now = Picture();
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::memcmp(shown.data(), now.data(), SCREEN_PIXELS));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcmpScreen);

// The pointer's 13x19 image moved by one pixel and back, as motion does,
// through the surface: the pixels under the old place put back, those
// under the new one saved and the image put. The host then gathers the
// surface's record, clears it and converts the rectangles found.
void BM_FramePointerMove(benchmark::State& state) {
  SetGraphicsMode();
  const std::vector<uint8_t> picture = Picture();
  PutPixels(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, picture);
  auto frame = std::make_unique<ShownFrame>();
  std::array<FrameRect, MAX_FRAME_RECTS> rects;
  GatherChanges(*frame, SurfaceChangeRecord(), SurfacePixels(), DacRegisters());
  ClearSurfaceChanges();
  TakeChangedRects(*frame, SurfacePixels(), DacRegisters(), rects);
  std::array<uint8_t, 16 * 19> under{};
  std::array<uint8_t, 16 * 19> image{};
  image.fill(15);
  int x = 300;
  SavePixels(x, 200, 13, 19, under);
  for (auto _ : state) {
    PutPixels(x, 200, 13, 19, under);
    x = x == 300 ? 301 : 300;
    SavePixels(x, 200, 13, 19, under);
    PutPixels(x, 200, 13, 19, image);
    GatherChanges(*frame, SurfaceChangeRecord(), SurfacePixels(), DacRegisters());
    ClearSurfaceChanges();
    benchmark::DoNotOptimize(TakeChangedRects(*frame, SurfacePixels(), DacRegisters(), rects));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FramePointerMove);

}  // namespace
}  // namespace sixteen
