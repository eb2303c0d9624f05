// A program's session on its host: reading the options, installing the
// host, and ending with the final screenshot and state dump.
#pragma once

#include <string>
#include <string_view>

#include "hosts/sdl/window_host.h"

namespace sixteen {

// Exit status of a program ended by a signal: this plus the signal's number.
inline constexpr int SIGNAL_STATUS_BASE = 128;

// Reads the options and installs the host they ask for; a window bears the
// title. --help prints the options and --version the program's name with
// the version of Sixteen, both exiting 0; an unknown option prints the
// usage to stderr and exits 2. However the program then ends, the final
// files the options ask for are written, with how it ended: a script that
// cannot be read ends it with status 2 ("script failed"); a start-up or
// picture file that is missing or unusable with "File not found" on the
// screen, the name and the reason on stderr, status 1 ("file not found";
// SetFileFailureHandler replaces this); SIGTERM, SIGINT or SIGHUP at the
// next query of the machine with 128 plus the signal's number
// ("terminated"); a lost connection to the display with status 3
// ("display lost").
void OpenSession(int argc, const char* const* argv, std::string_view title = DEFAULT_WINDOW_TITLE);
// Ends the program normally (status 0), naming how it ended.
[[noreturn]] void CloseSession(std::string_view ending);

// The JSON state dump: every directory row with its kind's fields, the
// pointer, the 16 DAC colours, and how the program ended.
std::string ComposeStateDump(std::string_view ending, int status);

}  // namespace sixteen
