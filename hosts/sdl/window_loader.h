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

// Why the open file cannot be loaded as a whole module, empty when it can:
// it is no ELF file of this machine's class, or its headers or the
// segments they name reach past its end. A module cut short would be
// mapped past its end, and the first read there would end the process
// with SIGBUS.
std::string ModuleFileFault(int fd);

}  // namespace sixteen
