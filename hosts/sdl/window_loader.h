// Where the window module is looked for: every place an absolute path,
// fixed when the toolkit was built or found from the running program.
// Apart from the loading, so that the order can be tested. Not installed.
#pragma once

#include <string>
#include <vector>

namespace sixteen {

inline constexpr const char* WINDOW_MODULE_NAME = "sixteen-window.so";

struct WindowModuleSearch {
  std::string chosen;     // SetWindowHostModule's path; empty for none
  std::string program;    // the running program's absolute path
  std::string buildTree;  // the build tree the toolkit was built in
  std::string built;      // the module in that build tree
  std::string bindir;     // the install layout's program folder (CMAKE_INSTALL_BINDIR)
  std::string libdir;     // and its library folder (CMAKE_INSTALL_LIBDIR)
  std::string installed;  // the module in the install prefix the toolkit was built for
};

// The places to try, in order, without repeats: the chosen module, the
// module beside the program, the build tree's for a program inside the
// build tree, the prefix's for a program in a prefix's program folder,
// and the configured prefix's. A relative path is never among them.
std::vector<std::string> WindowModulePlaces(const WindowModuleSearch& search);

}  // namespace sixteen
