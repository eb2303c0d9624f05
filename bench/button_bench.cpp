// Button benchmarks: a picture button's redraw (ShowPicture of its up
// picture, as every press ends) beside a push button's drawing (its face,
// bevel and caption, what creation draws) of the same rectangle.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "controls/controls_kind.h"
#include "sixteen/font.h"
#include "sixteen/pointer.h"
#include "platform/resource_formats.h"
#include "platform/surface_access.h"
#include "tests/support/test_machine.h"

namespace sixteen {
namespace {

// The demonstration's "About" button.
constexpr int16_t X = 500, Y = 300, WIDTH = 75, HEIGHT = 50;

// A folder of its own, the current one while it lasts, holding a picture
// of the button's size, as the demonstration runs in its data folder.
class PictureFolder {
 public:
  PictureFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sixteen-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    std::filesystem::current_path(path_);
    SetGraphicsMode();
    FillBox(X, Y, X + WIDTH, Y + HEIGHT, COLOUR_FACE);
    const ImageBlock block = SaveBlock(X, Y, X + WIDTH, Y + HEIGHT);
    const auto length = static_cast<uint16_t>(block.size());
    const char header[PICTURE_HEADER_SIZE] = {static_cast<char>(PICTURE_MARKER), 0, 0, 0, 0,
                                              static_cast<char>(length & 0xFF),
                                              static_cast<char>(length >> 8)};
    std::ofstream out("Aboutu.bsv", std::ios::binary);
    out.write(header, sizeof header);
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
  }
  ~PictureFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  PictureFolder(const PictureFolder&) = delete;
  PictureFolder& operator=(const PictureFolder&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

void BM_PictureButtonDraw(benchmark::State& state) {
  const PictureFolder folder;
  testing::ToolkitFixture toolkit;
  for (auto _ : state) {
    ShowPicture(X, Y, WIDTH, HEIGHT, "About", 1);
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PictureButtonDraw);

// CreatePushButton's drawing, without the registration a bench cannot
// repeat: the pointer taken off, the face, the caption, the pointer back.
void BM_PushButtonDraw(benchmark::State& state) {
  testing::ToolkitFixture toolkit;
  for (auto _ : state) {
    HideCursorIfOver(X, Y, WIDTH, HEIGHT);
    ButtonFace(X, Y, WIDTH, HEIGHT);
    DrawText("About", X + WIDTH / 2 - 4 * 5, Y + HEIGHT / 2 - 3, WIDTH, HEIGHT, COLOUR_OUTLINE, -1, 0);
    PointerCall(POINTER_SHOW);
    benchmark::DoNotOptimize(SurfacePixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PushButtonDraw);

}  // namespace
}  // namespace sixteen
