// A copy of the screen for the references: its first pixel lies at the
// same place within a cache line as the surface's, so that a reference
// writes the same bytes at the same alignment as the figure beside it.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/surface_access.h"

namespace sixteen {

inline constexpr std::size_t SCREEN_BYTES = static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT;

struct ScreenCopy {
  std::vector<uint8_t> storage = std::vector<uint8_t>(SCREEN_BYTES + 64);
  uint8_t* pixels;

  ScreenCopy() {
    const auto offset = [](const void* at) { return reinterpret_cast<std::uintptr_t>(at) % 64; };
    pixels = storage.data() + (offset(SurfacePixels()) + 64 - offset(storage.data())) % 64;
    std::memcpy(pixels, SurfacePixels(), SCREEN_BYTES);
  }
  uint8_t* Row(int y) const { return pixels + static_cast<std::size_t>(y) * SCREEN_WIDTH; }
};

}  // namespace sixteen
