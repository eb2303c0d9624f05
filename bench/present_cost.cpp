// The cost of one present of the whole picture, as the window host makes
// it, from the start of the conversion to the pixels in the X server's
// framebuffer: the reference the window's latencies are set against
// (tools/measure-window.py). Needs an Xvfb started with -fbdir, whose
// screen file it reads.
//
//   sixteen-present-cost FRAMEBUFFER-FILE [ROUNDS] [SCALE]
#include <SDL.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "hosts/shared/frame/frame.h"
#include "platform/surface_access.h"

namespace {

using Clock = std::chrono::steady_clock;

// The screen of an X server's -fbdir file: an XWD header, then the pixels.
struct Framebuffer {
  // Points into the mapping MapFramebuffer makes, which stays in place until the process ends.
  const uint8_t* pixels = nullptr;
  uint32_t bytesPerLine = 0;
  uint32_t width = 0;
  uint32_t height = 0;

  // The 24 colour bits of a pixel of a 32-bit, least-significant-first screen.
  uint32_t At(int x, int y) const {
    // There is no bounds check, so the caller must keep x and y inside the screen. With 5120 bytes
    // a line, pixel (10, 2) lies at 2 * 5120 + 10 * 4 = 10280. The mask drops the top byte, which
    // holds no colour.
    uint32_t value = 0;
    std::memcpy(&value, pixels + static_cast<std::size_t>(y) * bytesPerLine + static_cast<std::size_t>(x) * 4, 4);
    return value & 0xFFFFFF;
  }
};

// Each byte is widened before its shift, so a high first byte cannot run into the sign bit of an
// int. Bytes 0, 0, 2, 128 give 640.
uint32_t BigEndian32(const uint8_t* at) {
  return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
}

// Fills the framebuffer only on success; on false it is left as it was.
bool MapFramebuffer(const char* path, Framebuffer& framebuffer) {
  const int fd = open(path, O_RDONLY);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0) return false;
  // MAP_SHARED lets later writes by the X server show through, which the wait in main depends on.
  void* map = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_SHARED, fd, 0);
  // The mapping outlives the descriptor, so it can be closed at once.
  close(fd);
  if (map == MAP_FAILED) return false;
  const auto* bytes = static_cast<const uint8_t*>(map);
  // XWD header fields, 32-bit big-endian words.
  const auto field = [&](int index) { return BigEndian32(bytes + index * 4); };
  const uint32_t headerSize = field(0);
  const uint32_t byteOrder = field(7);
  const uint32_t bitsPerPixel = field(11);
  const uint32_t colours = field(19);
  // At reads four bytes a pixel with the lowest first, so other layouts are refused here.
  if (bitsPerPixel != 32 || byteOrder != 0) {
    std::fprintf(stderr, "the framebuffer must have 32 bits a pixel, least significant byte first\n");
    return false;
  }
  framebuffer.width = field(4);
  framebuffer.height = field(5);
  framebuffer.bytesPerLine = field(12);
  // The pixels follow the header and a colour table of 12 bytes an entry: a header of 160 bytes
  // and 256 colours put them at 160 + 3072 = 3232.
  framebuffer.pixels = bytes + headerSize + colours * 12;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace sixteen;
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: %s FRAMEBUFFER-FILE [ROUNDS] [SCALE]\n", argv[0]);
    return 2;
  }
  // atoi gives 0 for text that is no number, which max raises to 1. At least one round is
  // therefore measured, as median and min_element need.
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
  const int scale = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2;
  Framebuffer framebuffer;
  if (!MapFramebuffer(argv[1], framebuffer)) {
    std::fprintf(stderr, "cannot read the framebuffer %s\n", argv[1]);
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  // The window host's window, renderer and texture.
  SDL_Window* window = SDL_CreateWindow("present cost", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, 0);
  // A failed step leaves null and skips the ones after it, so the single check below covers all
  // three and SDL's error is still the first one.
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                                 SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH,
                                                                 SCREEN_HEIGHT)
                                             : nullptr;
  if (texture == nullptr) {
    std::fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);

  const FrameColours colours = FrameColoursOf(StandardPalette());
  std::vector<uint8_t> indices(static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT);
  std::vector<uint32_t> argb(indices.size());
  const FrameRect whole{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  std::vector<double> toFramebuffer;
  std::vector<double> toReturn;
  // Five extra rounds run unmeasured: the default of 60 makes 65 presents.
  for (int round = 0; round < rounds + 5; ++round) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    int x = 0;
    int y = 0;
    // Asked again each round, so the point watched follows the window if it moves.
    SDL_GetWindowPosition(window, &x, &y);
    const int cx = x + SCREEN_WIDTH * scale / 2;
    const int cy = y + SCREEN_HEIGHT * scale / 2;
    // Keeps the reads through At below inside the mapped screen.
    if (cx < 0 || cy < 0 || cx >= static_cast<int>(framebuffer.width) || cy >= static_cast<int>(framebuffer.height)) {
      std::fprintf(stderr, "the window is off the framebuffer\n");
      return 1;
    }
    // Every pixel changes, in colours 1 and 4 by turns.
    const uint8_t colour = round % 2 == 0 ? 1 : 4;
    std::fill(indices.begin(), indices.end(), colour);
    // Masked as At masks its result, so alpha plays no part. The round before left the other
    // colour at the centre, so a match means this present has arrived.
    const uint32_t expected = static_cast<uint32_t>(colours.pairs[colour]) & 0xFFFFFF;

    // The clock starts after the indices are filled, so only conversion, upload and present are
    // timed.
    const Clock::time_point start = Clock::now();
    ConvertRect(indices.data(), colours, whole, argb.data());
    // The pitch is in bytes, four for each pixel of a row.
    SDL_UpdateTexture(texture, nullptr, argb.data(), SCREEN_WIDTH * static_cast<int>(sizeof(uint32_t)));
    const SDL_Rect dest{0, 0, SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale};
    SDL_RenderCopy(renderer, texture, nullptr, &dest);
    SDL_RenderPresent(renderer);
    const Clock::time_point returned = Clock::now();
    const Clock::time_point limit = start + std::chrono::seconds(1);
    // Polls without sleeping, as a sleep would add its own length to the latency; the limit of one
    // second, counted from start, ends a wait for a pixel that never comes.
    while (framebuffer.At(cx, cy) != expected && Clock::now() < limit) {
    }
    const Clock::time_point shown = Clock::now();
    if (shown >= limit) {
      std::fprintf(stderr, "the present never reached the framebuffer\n");
      return 1;
    }
    // The first rounds warm the renderer up.
    if (round >= 5) {
      toFramebuffer.push_back(std::chrono::duration<double, std::milli>(shown - start).count());
      toReturn.push_back(std::chrono::duration<double, std::milli>(returned - start).count());
    }
    // Lies outside the timed span; over 65 rounds it adds about 1.3 seconds to the run.
    SDL_Delay(20);
  }
  // Takes its values by copy, so sorting leaves the caller's order alone. An even count gives the
  // upper middle value: of 60, index 30.
  const auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  std::printf("renderer %s, window %dx%d, %d rounds\n", info.name, SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale,
              rounds);
  std::printf("present returned ms: median %.3f fastest %.3f\n", median(toReturn),
              *std::min_element(toReturn.begin(), toReturn.end()));
  std::printf("present to framebuffer ms: median %.3f fastest %.3f\n", median(toFramebuffer),
              *std::min_element(toFramebuffer.begin(), toFramebuffer.end()));
  // Released in reverse order of creation, since the texture belongs to the renderer and the
  // renderer to the window.
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
