// Reference screens of a driven program: the surface compared index for
// index with a stored indexed PNG, and pictures of what differs.
#pragma once

#include <string>

#include "sixteen/testing.h"

namespace sixteen::testing {

// True when the screen matches the reference NAME.png in options.screens
// (or, with SIXTEEN_UPDATE_GOLDEN set, once it has been rewritten to);
// otherwise false, with where and how much it differs and where the
// pictures were written, in message.
bool CheckScreen(const DriverOptions& options, const std::string& name, std::string& message);

}  // namespace sixteen::testing
