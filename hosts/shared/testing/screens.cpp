// Reference screens of a driven program.
#include "hosts/shared/testing/screens.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "hosts/shared/png/png.h"
#include "sixteen/surface.h"
#include "platform/surface_access.h"

namespace sixteen::testing {

namespace {

using Picture = std::vector<uint8_t>;
namespace fs = std::filesystem;

constexpr uint8_t DIFF_COLOUR = 12;   // bright red in the standard palette
constexpr uint8_t DIMMED_COLOUR = 8;  // dark grey: a lit pixel where nothing differs

bool WritePicture(const fs::path& path, const Picture& picture,
                  std::span<const DacColour, COLOUR_COUNT> palette) {
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  return WriteIndexedPng(path.string(), SCREEN_WIDTH, SCREEN_HEIGHT, picture.data(), palette);
}

// A reference is written beside itself and renamed over the old one, so a
// failed write leaves the old one as it was.
bool ReplacePicture(const fs::path& path, const Picture& picture) {
  const fs::path fresh = path.string() + ".new";
  if (!WritePicture(fresh, picture, DacRegisters())) return false;
  std::error_code error;
  fs::rename(fresh, path, error);
  if (error) fs::remove(fresh, error);
  return !error;
}

// The expected and actual screens in the program's colours, and the
// expected one dimmed with every differing pixel bright red.
bool WritePictures(const fs::path& folder, const std::string& name, const Picture& expected,
                   const Picture& actual) {
  Picture diff(expected.size());
  for (std::size_t i = 0; i < diff.size(); ++i) {
    diff[i] = expected[i] != actual[i] ? DIFF_COLOUR : expected[i] != 0 ? DIMMED_COLOUR : 0;
  }
  const bool written = WritePicture(folder / (name + ".expected.png"), expected, DacRegisters());
  return WritePicture(folder / (name + ".actual.png"), actual, DacRegisters()) &&
         WritePicture(folder / (name + ".diff.png"), diff, StandardPalette()) && written;
}

}  // namespace

bool CheckScreen(const DriverOptions& options, const std::string& name, std::string& message) {
  const fs::path path = fs::path(options.screens) / (name + ".png");
  const bool update = std::getenv("SIXTEEN_UPDATE_GOLDEN") != nullptr;
  const uint8_t* pixels = SurfacePixels();
  const Picture actual(pixels, pixels + SCREEN_WIDTH * SCREEN_HEIGHT);

  Picture expected;
  PngImage image;
  std::string error;
  if (ReadPng(path.string(), image, error) && image.indexed && image.width == SCREEN_WIDTH &&
      image.height == SCREEN_HEIGHT) {
    expected = std::move(image.pixels);
  } else if (!update) {
    message = "no reference screen " + path.string() + " (" +
              (error.empty() ? "not a 640 x 480 indexed PNG" : error) +
              "); SIXTEEN_UPDATE_GOLDEN=1 in the environment writes it";
    return false;
  }

  std::size_t count = 0, first = 0;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (!expected.empty() && expected[i] == actual[i]) continue;
    if (count++ == 0) first = i;
  }
  if (count == 0) return true;

  if (update) {
    if (!ReplacePicture(path, actual)) {
      message = "cannot write " + path.string();
      return false;
    }
    if (!expected.empty()) WritePictures(options.review, name, expected, actual);
    std::printf("reference screen %s rewritten: %zu pixels changed\n", path.string().c_str(), count);
    return true;
  }
  const std::string stem = (fs::path(options.failures) / name).string();
  const bool written = WritePictures(options.failures, name, expected, actual);
  message = "screen differs from " + path.string() + " at (" + std::to_string(first % SCREEN_WIDTH) +
            ", " + std::to_string(first / SCREEN_WIDTH) + "): expected colour " +
            std::to_string(expected[first]) + ", got " + std::to_string(actual[first]) + "; " +
            std::to_string(count) + " pixels differ; " +
            (written ? "see " + stem + ".expected.png, " + stem + ".actual.png and " + stem +
                           ".diff.png"
                     : "the pictures could not be written to " + options.failures);
  return false;
}

}  // namespace sixteen::testing
