// The headless host: the machine without a window, on a virtual clock,
// with its input played from a script.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hosts/headless/script.h"
#include "sixteen/machine.h"

namespace sixteen {

// The headless host plays its script against a virtual clock that starts at
// HEADLESS_START_TIME and advances HEADLESS_QUERY_MS on every query of the
// machine. A step is played once the program has taken in the one before
// (seen a mouse change in a status poll, read a key, let a wait pass).
// `up` and `wait` are played at once then; `shot` and `state` once the
// screen has not changed for HEADLESS_FRAME_MS, or once HEADLESS_STILL_LIMIT_MS
// have passed whatever was drawn (a program that draws without end, as
// one animating, is taken as it stands then); the others once the
// program waits for input: it has read the keyboard HEADLESS_IDLE_READS
// times over HEADLESS_FRAME_MS without drawing, or HEADLESS_IDLE_READ_LIMIT
// times whatever it drew. A step that names a widget, and the hand-over to
// the next script of a feed, wait besides for the event loop: a question
// whether to quit since the step before (a program still building its form
// asks none), a button held, or HEADLESS_LOOP_READ_LIMIT keyboard reads
// from a program that never asks.
inline constexpr double HEADLESS_START_TIME = 36000.0;  // 10:00 in the morning
inline constexpr int HEADLESS_QUERY_MS = 1;
inline constexpr int HEADLESS_FRAME_MS = 16;
inline constexpr int HEADLESS_STILL_LIMIT_MS = 10'000;
inline constexpr int HEADLESS_IDLE_READS = 3;
inline constexpr int HEADLESS_IDLE_READ_LIMIT = 1000;
inline constexpr int HEADLESS_LOOP_READ_LIMIT = 100'000;

// What the script's `shot` and `state` steps write with: each writes the
// file named and says whether it could, and if not why. The session knows
// how.
using StepFileWriter = bool (*)(const std::string& path, std::string& error);
struct HeadlessFiles {
  StepFileWriter screenshot = nullptr;
  StepFileWriter state = nullptr;
};

// What the steps that name a widget learn of it. The directory is the
// toolkit's, which the host does not see: the session answers.
struct WidgetLookup {
  // The centre of the widget, where a person would press it; false and why
  // not (no widget has the id, the centre is off the screen or covered).
  bool (*centre)(int16_t id, int& x, int& y, std::string& error) = nullptr;
  // The widget a press at (x, y) falls on, disabled or not; 0 for none.
  int16_t (*under)(int16_t x, int16_t y) = nullptr;
  // Whether the widget is a text box; false and why not.
  bool (*textBox)(int16_t id, std::string& error) = nullptr;
  // The text box typing goes into (the key target, when a text box is);
  // 0 for none.
  int16_t (*focused)() = nullptr;
};

// What the host plays once its script has run out and the program waits
// for input: the next script, or false to end as the script's end does. A
// driver in the program's own process hands its steps over this way.
using ScriptFeed = std::function<bool(Script& next)>;

// keyboard: no mouse driver. Without a lookup, a step that names a widget
// fails the script.
std::unique_ptr<Machine> CreateHeadlessHost(Script script, bool keyboard, HeadlessFiles files,
                                            ScriptFeed feed = {}, WidgetLookup widgets = {});

// What the program last copied to the clipboard of the newest headless
// host, for the state dump; none until it copies something.
const std::optional<std::string>& HeadlessCopiedText();

}  // namespace sixteen
