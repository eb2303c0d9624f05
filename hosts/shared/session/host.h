// The front end the hosts share: the program options, the choice of host,
// the final screenshot and state dump, and the way a program ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/kinds.h"
#include "sixteen/directory.h"
#include "sixteen/machine.h"

namespace sixteen {

struct HostOptions {
  bool headless = false;     // --headless
  std::string script;        // --script FILE (headless input)
  std::string screenshot;    // --screenshot FILE, written at the end
  std::string state;         // --state FILE, written at the end
  int scale = 0;             // --scale N; 0 picks the largest that fits, at most 2
  bool fullscreen = false;   // --fullscreen
  bool keyboard = false;     // --keyboard: the mouse driver answers "no mouse"
  bool noHostKeys = false;   // --no-host-keys: F11, Alt+Enter, F12, Ctrl+V reach the program
  std::string record;        // --record FILE: the window session as a script
  bool extended = false;     // --extended: SetInteraction(Interaction::Extended)
};

enum class OptionsOutcome { Run, Help, Version, Invalid };
// Reads the command line; on Invalid, message says what was wrong. The
// first form refuses every argument it does not know; the second leaves
// them, and everything from a "--" on, to the program: kept gets their
// indices in argv, in order.
OptionsOutcome ParseHostOptions(int argc, const char* const* argv, HostOptions& options,
                                std::string& message);
OptionsOutcome ParseHostOptions(int argc, const char* const* argv, HostOptions& options,
                                std::string& message, std::vector<int>& kept);
// Whether the files the options name for output can be written where
// they are to go (their folder is there and writable, the path is not a
// folder); message names the first that cannot and the system's reason.
bool CheckOutputFiles(const HostOptions& options, std::string& message);
// The help: the toolkit's options, the program's own (lines as the
// toolkit's are written), then the notes, the keys of the window, the exit
// statuses and where the documentation is, last.
std::string HostUsage(std::string_view program, std::string_view programOptions = "");
// Its two parts, the options and what follows them.
std::string HostOptionsText(std::string_view program);
std::string HostUsageFooter();

// Makes the host the options ask for; a window gets the title. Failures
// (no display, unreadable or malformed script, an option a web page cannot
// follow) print a message and end the program with status 2. A desktop
// build chooses between the window and the headless host
// (host_choice.cpp); a web build has the page (hosts/web/web_session.cpp).
std::unique_ptr<Machine> CreateHost(const HostOptions& options, std::string_view title);

// Installs the program's ending for the options: on the desktop
// EndWithFinalFiles with the files they ask for (final_files.cpp); in a
// web page the page shows how the program ended.
void InstallSessionEnding(const HostOptions& options);

// For the record's comments: the widget a press at (x, y) falls on, as
// HitTest finds it, by id and kind ("601 (scroll bar)"), or "no widget".
std::string DescribePress(int16_t x, int16_t y);

// Where the widgets are, for the script steps that name one and for the
// driver. The centre of the widget, where a person would press it; false
// and why not: no widget has the id, or the centre is off the screen or
// covered by another widget. The parts a kind names by id (a bar's menu
// titles) are found at their points; while an overlay is open (a
// pull-down, a message box) only its parts, and those of the widget it
// hangs from, are within reach.
bool WidgetCentre(WidgetId id, int& x, int& y, std::string& error);
// The widget a press at (x, y) falls on, disabled or not; 0 for none, and
// while an overlay is open, which takes every press.
WidgetId WidgetUnder(int16_t x, int16_t y);
// Whether the widget takes typing (its kind's takesTyping: a text box);
// false and why not.
bool IsTextBox(WidgetId id, std::string& error);
// The text box typing goes into: the widget with the focus when it is a
// text box; 0 for none.
WidgetId FocusedBox();
// For the record: the widget a click at (x, y) acts on alike wherever on
// it the click falls (its kind's pressedWhole); 0 for none and for the
// kinds whose parts act apart, whose clicks the record gives by place.
WidgetId ClickTarget(int16_t x, int16_t y);

// Writes the surface as an indexed PNG whose palette is the 16 DAC colours;
// false, with the cause in error, when the file cannot be written. Like
// every file the programs write, it is written whole or not at all.
bool WriteScreenshot(const std::string& path, std::string& error);

// The session's composer makes the JSON state dump; tests put their own in.
using StateComposer = std::string (*)(std::string_view ending, int status);
void SetStateComposer(StateComposer composer);
// Writes the dump through the installed composer, whole or not at all;
// false, with the cause in error, on failure.
bool WriteStateDump(const std::string& path, std::string_view ending, int status,
                    std::string& error);

// A Latin-1 byte string as the state dump writes it, quoted: each byte is
// the code point of its number, and every one past plain ASCII and every
// control character is written as \u00XX, so the dump stays ASCII.
std::string DumpString(std::string_view text);
// Parts as the dump and the page's mirror write them: [{"text",
// "enabled", "x", "y", "parts"}, ...], with "id" last for a part a test
// names by id.
std::string PartsJson(const MirrorParts& parts);

// Remembers the options whose files are written when the program ends.
void SetEndingOptions(const HostOptions& options);
// The session's ending of the program (installed with InstallProgramEnding):
// the final screenshot and state dump are written when asked for, the host
// is closed, and the process exits with status.
[[noreturn]] void EndWithFinalFiles(int status, std::string_view ending);

}  // namespace sixteen
