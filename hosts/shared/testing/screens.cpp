// Reference screens, for the driver and the toolkit's own tests.
#include "hosts/shared/testing/screens.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "hosts/shared/png/png.h"

namespace sixteen::testing {

namespace {

using Picture = std::vector<uint8_t>;
namespace fs = std::filesystem;

constexpr uint8_t DIFF_COLOUR = 12;   // bright red in the standard palette
constexpr uint8_t DIMMED_COLOUR = 8;  // dark grey: a lit pixel where nothing differs

bool WritePicture(const fs::path& path, std::span<const uint8_t> picture,
                  std::span<const DacColour, COLOUR_COUNT> palette) {
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  return WriteIndexedPng(path.string(), SCREEN_WIDTH, SCREEN_HEIGHT, picture.data(), palette);
}

// A reference is written beside itself and renamed over the old one, so a
// failed write leaves the old one as it was.
bool ReplacePicture(const fs::path& path, std::span<const uint8_t> picture,
                    std::span<const DacColour, COLOUR_COUNT> palette) {
  const fs::path fresh = path.string() + ".new";
  if (!WritePicture(fresh, picture, palette)) return false;
  std::error_code error;
  fs::rename(fresh, path, error);
  if (error) fs::remove(fresh, error);
  return !error;
}

// The expected and actual screens, and the expected one dimmed with every
// differing pixel bright red.
bool WritePictures(const fs::path& folder, const std::string& name, const Picture& expected,
                   std::span<const uint8_t> actual, std::span<const DacColour, COLOUR_COUNT> palette) {
  Picture diff(expected.size());
  for (std::size_t i = 0; i < diff.size(); ++i) {
    diff[i] = expected[i] != actual[i] ? DIFF_COLOUR : expected[i] != 0 ? DIMMED_COLOUR : 0;
  }
  const bool written = WritePicture(folder / (name + ".expected.png"), expected, palette);
  return WritePicture(folder / (name + ".actual.png"), actual, palette) &&
         WritePicture(folder / (name + ".diff.png"), diff, StandardPalette()) && written;
}

}  // namespace

bool UpdatingReferences() {
  const char* update = std::getenv("SIXTEEN_UPDATE_REFERENCES");
  return update != nullptr && *update != '\0';
}

std::string ReferenceMismatch(const ReferencePlaces& places, std::span<const uint8_t> actual,
                              std::span<const DacColour, COLOUR_COUNT> palette) {
  const fs::path& path = places.reference;
  const std::string name = path.stem().string();
  const bool update = UpdatingReferences();

  Picture expected;
  PngImage image;
  std::string error;
  if (ReadPng(path.string(), image, error) && image.indexed && image.width == SCREEN_WIDTH &&
      image.height == SCREEN_HEIGHT) {
    expected = std::move(image.pixels);
  } else if (!update) {
    return "no reference screen " + path.string() + " (" +
           (error.empty() ? "not a 640 x 480 indexed PNG" : error) +
           "); SIXTEEN_UPDATE_REFERENCES=1 in the environment writes it";
  }

  std::size_t count = 0, first = 0;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (!expected.empty() && expected[i] == actual[i]) continue;
    if (count++ == 0) first = i;
  }
  if (count == 0) return {};

  if (update) {
    if (!ReplacePicture(path, actual, palette)) return "cannot write " + path.string();
    if (!expected.empty()) WritePictures(places.review, name, expected, actual, palette);
    std::printf("reference screen %s rewritten: %zu pixels changed\n", path.string().c_str(), count);
    return {};
  }
  const std::string stem = (places.failures / name).string();
  const bool written = WritePictures(places.failures, name, expected, actual, palette);
  return "screen differs from " + path.string() + " at (" + std::to_string(first % SCREEN_WIDTH) + ", " +
         std::to_string(first / SCREEN_WIDTH) + "): expected colour " + std::to_string(expected[first]) +
         ", got " + std::to_string(actual[first]) + "; " + std::to_string(count) + " pixels differ; " +
         (written ? "see " + stem + ".expected.png, " + stem + ".actual.png and " + stem + ".diff.png"
                  : "the pictures could not be written to " + places.failures.string());
}

bool CheckScreen(const DriverOptions& options, const std::string& name, std::string& message) {
  const uint8_t* pixels = SurfacePixels();
  message = ReferenceMismatch({fs::path(options.screens) / (name + ".png"), options.failures, options.review},
                              std::span<const uint8_t>(pixels, SCREEN_WIDTH * SCREEN_HEIGHT), DacRegisters());
  return message.empty();
}

}  // namespace sixteen::testing
