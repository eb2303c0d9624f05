// What a program sees of the window host: its default title and the choice
// of the window module it opens windows through.
#pragma once

#include <string>

namespace sixteen {

inline constexpr const char* DEFAULT_WINDOW_TITLE = "Sixteen";

// The window module to be tried first, as an absolute path; a relative one
// is never loaded. Then the module beside the program, the build tree's
// (for a program in the build tree only) and the install prefix's.
void SetWindowHostModule(std::string path);

}  // namespace sixteen
