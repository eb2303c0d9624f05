// The hosts that implement the machine: a window (SDL2) for people and a
// headless twin with a virtual clock and scripted input. Also the program
// options they share and the way a program ends.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "platform/script.h"

namespace sixteen {

struct HostOptions {
  bool headless = false;     // --headless
  std::string script;        // --script FILE (headless input)
  std::string screenshot;    // --screenshot FILE, written at the end
  std::string state;         // --state FILE, written at the end
  int scale = 0;             // --scale N; 0 picks the largest that fits, at most 2
  bool fullscreen = false;   // --fullscreen
  bool keyboard = false;     // --keyboard: the mouse driver answers "no mouse"
};

enum class OptionsOutcome { Run, Help, Invalid };
// Reads the command line; on Invalid, message says what was wrong.
OptionsOutcome ParseHostOptions(int argc, const char* const* argv, HostOptions& options,
                                std::string& message);
std::string HostUsage(std::string_view program);

// Makes the host the options ask for. Failures (no display, unreadable or
// malformed script) print a message and end the program with status 2.
std::unique_ptr<Machine> CreateHost(const HostOptions& options);

// The window host; nullptr and the reason when no window can be opened.
std::unique_ptr<Machine> CreateWindowHost(const HostOptions& options, std::string& error);

// The headless host plays its script against a virtual clock that starts at
// HEADLESS_START_TIME and advances HEADLESS_QUERY_MS on every query of the
// machine. A step is played once the program has taken in the one before
// (seen a mouse change in a status poll, read a key, let a wait pass).
// `up` and `wait` are played at once then; `shot` and `state` once the
// screen has not changed for HEADLESS_FRAME_MS; the others once the
// program waits for input: it has read the keyboard HEADLESS_IDLE_READS
// times over HEADLESS_FRAME_MS without drawing, or HEADLESS_IDLE_READ_LIMIT
// times whatever it drew.
// keyboard: no mouse driver.
inline constexpr double HEADLESS_START_TIME = 36000.0;  // 10:00 in the morning
inline constexpr int HEADLESS_QUERY_MS = 1;
inline constexpr int HEADLESS_FRAME_MS = 16;
inline constexpr int HEADLESS_IDLE_READS = 3;
inline constexpr int HEADLESS_IDLE_READ_LIMIT = 1000;
std::unique_ptr<Machine> CreateHeadlessHost(Script script, bool keyboard);

// Writes the surface as an indexed PNG whose palette is the 16 DAC colours;
// false when the file cannot be written.
bool WriteScreenshot(const std::string& path);

// The JSON state dump is composed above the platform, which knows no
// widgets; the session installs the composer here.
using StateComposer = std::string (*)(std::string_view ending, int status);
void SetStateComposer(StateComposer composer);
// Writes the dump through the installed composer; false on failure.
bool WriteStateDump(const std::string& path, std::string_view ending, int status);

// Remembers the options whose files are written when the program ends.
void SetEndingOptions(const HostOptions& options);
// Ends the program: the final screenshot and state dump are written when
// asked for, the host is closed, and the process exits with status.
[[noreturn]] void EndProgram(int status, std::string_view ending);

}  // namespace sixteen
