// Reference screens: tests/golden/NAME.png, indexed PNGs compared index for
// index with the screen a test drew, through the driver's own comparison
// (hosts/shared/testing/screens.h). They are written in the standard VGA
// palette whatever colour map the test used, so that they can be looked at.
//
// On a mismatch the expected and actual screens, and a picture of where
// they differ, go to SIXTEEN_GOLDEN_FAILURES. With
// SIXTEEN_UPDATE_REFERENCES set in the environment (`make golden`), a
// mismatching or missing reference is rewritten instead, and the same
// three pictures of the change go to SIXTEEN_GOLDEN_REVIEW for review.
#pragma once

#include <filesystem>
#include <string>

#include "hosts/shared/testing/screens.h"
#include "support/screen.h"

namespace sixteen::testing {

inline std::filesystem::path ReferencePath(const std::string& name) {
  return std::filesystem::path(SIXTEEN_TEST_DIR) / "golden" / (name + ".png");
}

// Empty when the picture matches the reference NAME; otherwise the first
// differing pixel, how many differ, and where the pictures were written.
inline std::string ReferenceMismatch(const std::string& name, const Picture& actual) {
  return ReferenceMismatch({ReferencePath(name), SIXTEEN_GOLDEN_FAILURES, SIXTEEN_GOLDEN_REVIEW}, actual,
                           StandardPalette());
}

// The same for the screen as it is now, without the pointer.
inline std::string ReferenceMismatch(const std::string& name) { return ReferenceMismatch(name, Screen()); }

}  // namespace sixteen::testing
