// Where the window module is looked for: the modules of the package's
// places (platform/outside_files.h), every one an absolute path. Apart
// from the loading, so that the order can be tested. Not installed.
#pragma once

#include <string>
#include <vector>

#include "platform/outside_files.h"

namespace sixteen {

// The modules of the places, in their order, without repeats: the chosen
// module, the module beside the program, the prefix's for a program in a
// prefix's program folder, the build tree's for a program inside the
// build tree, and the installed package's. A relative path is never among
// them.
std::vector<std::string> WindowModulePlaces(const std::vector<PackagePlace>& places);

}  // namespace sixteen
