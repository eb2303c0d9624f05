// Reference screens: the surface compared index for index with a stored
// indexed PNG, and pictures of what differs. The driver's ExpectScreen and
// the toolkit's own tests of tests/golden/ both compare through here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/surface_access.h"
#include "sixteen/surface.h"
#include "sixteen/testing.h"

namespace sixteen::testing {

// Whether the references are to be rewritten rather than compared with:
// SIXTEEN_UPDATE_REFERENCES set, and not empty, in the environment. The
// scripted tests' stored files (tests/support/reference_run.sh) follow the
// same variable.
bool UpdatingReferences();

// Where one comparison reads and writes.
struct ReferencePlaces {
  std::filesystem::path reference;  // the stored screen, NAME.png
  std::filesystem::path failures;   // the folder for a mismatch's pictures
  std::filesystem::path review;     // the folder for a rewrite's pictures
};

// Empty when the 640 x 480 colour indices of actual equal the reference's.
// Otherwise the first differing pixel, how many differ, and where
// NAME.expected.png, NAME.actual.png and NAME.diff.png (the expected
// screen dimmed, differing pixels bright red) were written in the failures
// folder. While references are rewritten, a missing or mismatching one is
// replaced instead (written beside itself and renamed over it, so a failed
// write leaves the old one) and the three pictures go to the review
// folder. The screens are written in palette, the difference picture in
// the standard one.
std::string ReferenceMismatch(const ReferencePlaces& places, std::span<const uint8_t> actual,
                              std::span<const DacColour, COLOUR_COUNT> palette);

// True when the screen matches the reference NAME.png in options.screens
// (or, while references are rewritten, once it has been rewritten to),
// the pictures in the program's colours; otherwise false, with the
// mismatch in message.
bool CheckScreen(const DriverOptions& options, const std::string& name, std::string& message);

}  // namespace sixteen::testing
