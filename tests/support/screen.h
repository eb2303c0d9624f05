// Screens in tests: the surface as a picture, and a comparison that names
// the first differing pixel and keeps both pictures as PNG files to look at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/shared/png/png.h"
#include "sixteen/pointer.h"
#include "sixteen/surface.h"

namespace sixteen::testing {

using Picture = std::vector<uint8_t>;

// The screen without the pointer, which stays hidden afterwards.
inline Picture Screen() {
  PointerCall(POINTER_HIDE);
  const uint8_t* pixels = SurfacePixels();
  return {pixels, pixels + SCREEN_WIDTH * SCREEN_HEIGHT};
}

// Empty when the two screens agree. Otherwise the first differing pixel
// and how many differ, with the expected and the actual screen written
// beside each other as <test>_expected.png and <test>_err.png in the
// test's temporary folder, in the standard palette: the tests' own colour
// map is all black.
inline std::string FirstDifference(const Picture& expected, const Picture& actual) {
  std::size_t count = 0, first = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] != actual[i] && count++ == 0) first = i;
  }
  if (count == 0) return {};
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string stem = (std::filesystem::path(::testing::TempDir()) /
                            (std::string(test->test_suite_name()) + "." + test->name()))
                               .string();
  WriteIndexedPng(stem + "_expected.png", SCREEN_WIDTH, SCREEN_HEIGHT, expected.data(),
                  StandardPalette());
  WriteIndexedPng(stem + "_err.png", SCREEN_WIDTH, SCREEN_HEIGHT, actual.data(), StandardPalette());
  std::ostringstream text;
  text << "first difference at (" << first % SCREEN_WIDTH << ", " << first / SCREEN_WIDTH
       << "): expected colour " << int{expected[first]} << ", got " << int{actual[first]} << "; "
       << count << " pixels differ (screens in " << stem << "_expected.png and _err.png)";
  return text.str();
}

}  // namespace sixteen::testing
