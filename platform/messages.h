// Messages on stderr. Every line a program on the toolkit writes there
// begins with the program's name, as command-line programs' messages do,
// so that a line in a log says which program it came from.
#pragma once

#include <string_view>

namespace sixteen {

// The name messages begin with: the last part of the path the program was
// started by (its argv[0]); "sixteen" until the session names it.
void SetProgramName(std::string_view path);
std::string_view ProgramName();

// Writes "NAME: text" and a line break to stderr.
void PrintMessage(std::string_view text);

}  // namespace sixteen
