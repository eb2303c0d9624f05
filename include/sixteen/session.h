// A program's session on its host: reading the options, installing the
// host, and ending with the final screenshot and state dump.
#pragma once

#include <string>
#include <string_view>

#include "sixteen/window.h"

namespace sixteen {

// Exit status of a program ended by a signal: this plus the signal's number.
inline constexpr int SIGNAL_STATUS_BASE = 128;

// Reads the options and installs the host they ask for; a window bears the
// title. --help (or -h) prints the options and --version the program's
// name with the version of Sixteen, both exiting 0; an unknown option or a
// wrong value prints one line naming it and "Try 'PROGRAM --help'." to
// stderr and exits 2, and so does an output file (--screenshot, --state,
// --record) whose folder is missing or not writable, or that is a folder.
// Every message on stderr begins with the program's name. However the
// program then ends, the final files the options ask for are written,
// with how it ended: a script that cannot be read ends it with status 2
// ("script failed"); a start-up or picture file that is missing or
// unusable with "File not found" on the screen, the name and the reason
// on stderr, status 1 ("file not found"; SetFileFailureHandler replaces
// this); SIGTERM, SIGINT or SIGHUP at the next query of the machine with
// 128 plus the signal's number ("terminated"); a lost connection to the
// display with status 3 ("display lost").
void OpenSession(int argc, const char* const* argv, std::string_view title = DEFAULT_WINDOW_TITLE);

// For a program with arguments of its own.
enum class SessionArguments { KeepUnknown };
// As above, but the arguments the toolkit does not know, and everything
// from a "--" on (the "--" too, so that the program's own reading stops
// there), stay in argv for the program: argc and argv are closed up behind
// the program's name, in their order, with argv[argc] null. An option the
// toolkit knows is still checked as strictly. With --help or -h the
// toolkit's options are printed on stdout and false comes back, with no
// host installed: the program then prints its own options and ends
// (status 0), and the rest of the toolkit's help (the window's keys, the
// exit statuses, the documentation) follows them as it ends. True
// otherwise, with the session open.
bool OpenSession(int& argc, char** argv, std::string_view title, SessionArguments arguments);

// The same in two steps, for a program that checks its own arguments
// before any host is opened, so that a wrong one is reported even where no
// window could open. TakeSessionOptions reads and takes out the toolkit's
// options as the form above does, and checks them and the output files'
// folders; with --help or -h it prints the whole help, programOptions
// (lines such as "  --tip PERCENT       the tip it starts with\n") after
// the toolkit's options, and returns false. OpenSessionHost then opens the
// host those options ask for; called before it, or with the session open,
// it writes one line and does nothing.
bool TakeSessionOptions(int& argc, char** argv, std::string_view programOptions = "");
void OpenSessionHost(std::string_view title = DEFAULT_WINDOW_TITLE);
// Ends the program normally (status 0), naming how it ended.
[[noreturn]] void CloseSession(std::string_view ending);

// The JSON state dump: every directory row with its kind's fields, the
// pointer, the 16 DAC colours, and how the program ended.
std::string ComposeStateDump(std::string_view ending, int status);

}  // namespace sixteen
