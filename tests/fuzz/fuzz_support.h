// What the fuzz targets share: a machine to draw on, a folder of their
// own for the files they write, a failure handler that keeps quiet, and
// numbers taken from the front of an input.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "hosts/headless/headless_host.h"
#include "sixteen/machine.h"
#include "sixteen/resources.h"
#include "sixteen/surface.h"
#include "platform/surface_access.h"

namespace sixteen::fuzz {

// A promise of the reader broken: the input that did it is kept by the
// fuzzer, which reports the abort.
#define FUZZ_CHECK(condition)                                                          \
  do {                                                                                 \
    if (!(condition)) {                                                                \
      std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                    \
    }                                                                                  \
  } while (false)

// Sets up once: the headless machine (no script), the graphics mode, a
// folder of this process's own as the current folder, and a failure
// handler that only counts.
inline void StartOnce() {
  static const bool started = [] {
    static std::unique_ptr<Machine> machine = CreateHeadlessHost(Script{}, false, HeadlessFiles{});
    InstallMachine(machine.get());
    SetGraphicsMode();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sixteen-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    SetFileFailureHandler([](std::string_view, std::string_view) {});
    return true;
  }();
  (void)started;
}

// Numbers taken from the front of the input; zeros once it runs out.
class Front {
 public:
  explicit Front(std::span<const uint8_t> data) : data_(data) {}
  uint8_t Byte() {
    if (data_.empty()) return 0;
    const uint8_t b = data_.front();
    data_ = data_.subspan(1);
    return b;
  }
  int16_t Int16() { return static_cast<int16_t>(Byte() | Byte() << 8); }
  std::span<const uint8_t> Rest() const { return data_; }
  std::string_view RestText() const {
    return {reinterpret_cast<const char*>(data_.data()), data_.size()};
  }

 private:
  std::span<const uint8_t> data_;
};

inline void WriteBytes(const std::string& name, std::span<const uint8_t> bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  FUZZ_CHECK(file != nullptr);
  if (!bytes.empty()) FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
  FUZZ_CHECK(std::fclose(file) == 0);
}

// Every pixel of the surface is a colour index. Looked at on one run in 64
// only: it costs more than the drawing it checks.
inline bool SurfaceHoldsColours() {
  static unsigned runs = 0;
  if (runs++ % 64 != 0) return true;
  const uint8_t* pixels = SurfacePixels();
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    if (pixels[i] >= COLOUR_COUNT) return false;
  }
  return true;
}

}  // namespace sixteen::fuzz
