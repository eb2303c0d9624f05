// What a program sees of the window host: its default title and the choice
// of the window module it opens windows through.
#pragma once

#include <string>

namespace sixteen {

inline constexpr const char* DEFAULT_WINDOW_TITLE = "Sixteen";

// The window module to be tried first, as an absolute path; a relative one
// is never loaded. Then the module beside the program, its own prefix's
// (for a program in PREFIX/bin), the build tree's (for a program in the
// build tree, its tests aside) and the installed package's: the places the
// data files are looked for too (sixteen/files.h).
void SetWindowHostModule(std::string path);

}  // namespace sixteen
