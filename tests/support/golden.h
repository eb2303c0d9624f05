// Reference screens: tests/golden/NAME.png, indexed PNGs compared index for
// index with the screen a test drew. They are written in the standard VGA
// palette whatever colour map the test used, so that they can be looked at.
//
// On a mismatch the expected and actual screens, and a picture of where
// they differ (differing pixels bright red over the expected screen
// dimmed), go to SIXTEEN_GOLDEN_FAILURES. With SIXTEEN_UPDATE_GOLDEN set
// in the environment (`make golden`), a mismatching or missing reference
// is rewritten instead, and the same three pictures of the change go to
// SIXTEEN_GOLDEN_REVIEW for review.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hosts/shared/png/png.h"
#include "support/screen.h"

namespace sixteen::testing {

inline constexpr uint8_t DIFF_COLOUR = 12;   // bright red
inline constexpr uint8_t DIMMED_COLOUR = 8;  // dark grey: a lit pixel where nothing differs

inline std::filesystem::path ReferencePath(const std::string& name) {
  return std::filesystem::path(SIXTEEN_TEST_DIR) / "golden" / (name + ".png");
}

inline bool WriteScreenPicture(const std::filesystem::path& path, const Picture& picture) {
  std::filesystem::create_directories(path.parent_path());
  return WriteIndexedPng(path.string(), SCREEN_WIDTH, SCREEN_HEIGHT, picture.data(),
                         StandardPalette());
}

// The expected screen with every differing pixel bright red.
inline Picture DifferencePicture(const Picture& expected, const Picture& actual) {
  Picture diff(expected.size());
  for (std::size_t i = 0; i < diff.size(); ++i) {
    diff[i] = expected[i] != actual[i] ? DIFF_COLOUR : expected[i] != 0 ? DIMMED_COLOUR : 0;
  }
  return diff;
}

// Writes NAME.expected.png, NAME.actual.png and NAME.diff.png into folder.
inline void WritePictures(const std::filesystem::path& folder, const std::string& name,
                          const Picture& expected, const Picture& actual) {
  WriteScreenPicture(folder / (name + ".expected.png"), expected);
  WriteScreenPicture(folder / (name + ".actual.png"), actual);
  WriteScreenPicture(folder / (name + ".diff.png"), DifferencePicture(expected, actual));
}

// Empty when the picture matches the reference NAME; otherwise the first
// differing pixel, how many differ, and where the pictures were written.
inline std::string ReferenceMismatch(const std::string& name, const Picture& actual) {
  const std::filesystem::path path = ReferencePath(name);
  const bool update = std::getenv("SIXTEEN_UPDATE_GOLDEN") != nullptr;
  Picture expected;
  PngImage image;
  std::string error;
  if (ReadPng(path.string(), image, error) && image.indexed && image.width == SCREEN_WIDTH &&
      image.height == SCREEN_HEIGHT) {
    expected = std::move(image.pixels);
  } else if (!update) {
    return "no reference screen " + path.string() + " (" +
           (error.empty() ? "not a 640 x 480 indexed PNG" : error) +
           "); `make golden` writes it";
  }

  std::size_t count = 0, first = 0;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (!expected.empty() && expected[i] == actual[i]) continue;
    if (count++ == 0) first = i;
  }
  if (count == 0) return {};

  if (update) {
    if (!WriteScreenPicture(path, actual)) return "cannot write " + path.string();
    if (!expected.empty()) WritePictures(SIXTEEN_GOLDEN_REVIEW, name, expected, actual);
    std::printf("reference screen %s rewritten: %zu pixels changed\n", name.c_str(), count);
    return {};
  }
  WritePictures(SIXTEEN_GOLDEN_FAILURES, name, expected, actual);
  const std::string stem = (std::filesystem::path(SIXTEEN_GOLDEN_FAILURES) / name).string();
  return "screen differs from " + path.string() + " at (" + std::to_string(first % SCREEN_WIDTH) +
         ", " + std::to_string(first / SCREEN_WIDTH) + "): expected colour " +
         std::to_string(expected[first]) + ", got " + std::to_string(actual[first]) + "; " +
         std::to_string(count) + " pixels differ; see " + stem + ".expected.png, " + stem +
         ".actual.png and " + stem + ".diff.png";
}

// The same for the screen as it is now, without the pointer.
inline std::string ReferenceMismatch(const std::string& name) {
  return ReferenceMismatch(name, Screen());
}

}  // namespace sixteen::testing
