// Tests of a program built on the toolkit, in the test's own process: a
// driver runs the program's form function on the headless host and plays
// input to it by widget, one step at a time, between which the test reads
// the widgets, the state dump and the screen. It needs no test framework.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sixteen/directory.h"

namespace sixteen::testing {

// What a step or a check came to: ok, or why not, in a sentence.
struct Result {
  bool ok = true;
  std::string message;  // empty when ok
  explicit operator bool() const { return ok; }
};

// The program as its main runs it once OpenSession has opened the session:
// it sets the mode, starts the toolkit, builds the form and runs the event
// loop, and may end with CloseSession as main does.
using FormFunction = std::function<void()>;

struct DriverOptions {
  std::string screens = "screens";         // ExpectScreen's references, NAME.png
  std::string failures = "screen-failures";  // mismatches: NAME.expected/actual/diff.png
  std::string review = "screen-review";    // rewritten references: the same three
};

// One driver runs a program at a time: the toolkit's state is the
// process's. A new driver may be made once the last one's program has
// ended, even while that driver is still in scope: the new one takes the
// toolkit over; the old one's steps fail as after any ending, its Ended,
// Ending and Status stay its own, and its other reads answer for the new
// program. The driver takes the session's part: it installs the headless
// host (the virtual clock, its pacing) and an ending that ends the form
// function rather than the process, after ResetToolkit, so that every
// driver starts alike. The form function runs on a thread of its own, and
// only while the test waits: each step hands it the step's script lines,
// played with the headless host's pacing, and takes control back once the
// program waits for input again in its event loop (or has ended), so that
// the first step finds the whole form and a read after a step finds what
// its reaction did.
class Driver {
 public:
  explicit Driver(FormFunction form, DriverOptions options = {});
  // A program still running is closed as a window is (see Close).
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Steps. Each fails, saying why, when the program has ended, when the
  // widget does not exist or its centre is off the screen or covered by
  // another widget, or when the program ended in a fault during the step.
  // A press and release on the widget's centre. The id may name a part
  // too: a menu's title (its id in AddMenu), an item of the open menu
  // (its id in AddMenuItem), a button of the message box that is up
  // (MessageButtonId(index)); while a pull-down or a box is open, only
  // its parts (and the bar's titles) are within reach.
  Result Click(WidgetId id);
  // A press and release at a point of the screen, whatever lies there.
  Result ClickAt(int x, int y);
  // A click on the widget, which must be of a kind that takes typing (a
  // text box, a text area) and must take the focus, then each byte of
  // text as one key (one line: Key("Enter") presses Enter). While a
  // dialog is up, the id is its field's (DIALOG_FIELD_ID, sixteen/
  // dialogs.h): the click gives the field the keys.
  Result Type(WidgetId id, std::string_view text);
  // One key by the script language's name ("Tab", "Enter", "F1", "a").
  Result Key(std::string_view name);
  // A press on the widget's centre, a move by (dx, dy), the release.
  Result Drag(WidgetId id, int dx, int dy);
  // Wheel notches over the widget's centre, towards the user when positive.
  Result Wheel(WidgetId id, int notches);
  // Virtual time passing, from when the program waits for input.
  Result Wait(int ms);
  // As when the window closes: the program is asked to end and given
  // CLOSE_GRACE_MS of virtual time to do so, after which it is ended.
  Result Close();

  // Reads, answered as the toolkit's own operations answer them: "" and 0
  // for an id no widget has.
  std::string Text(WidgetId id) const;
  int16_t State(WidgetId id) const;
  WidgetId Focused() const;  // the widget with the focus, of any kind (FocusedWidget), 0 for none
  sixteen::Rect Rect(WidgetId id) const;
  bool Exists(WidgetId id) const;
  // The JSON state dump a --state file holds: "ended" is "running" until
  // the program has ended, then how it ended.
  std::string StateDump() const;

  // Whether the form function has finished, how ("exit", "closed", "file
  // not found" as it named its ending; "returned" when it returned without
  // one; "fault: ..." when it threw or was ended), and its exit status.
  bool Ended() const;
  std::string Ending() const;
  int Status() const;

  // The script of every step played so far: given to a program with
  // --headless --script, it takes the program to the same state.
  std::string PlayedScript() const;

  // The screen, pointer and all, against the indexed PNG NAME.png in the
  // screens folder, index for index. On a mismatch the first differing
  // pixel and the count, and NAME.expected.png, NAME.actual.png and
  // NAME.diff.png (differing pixels bright red) in the failures folder.
  // With SIXTEEN_UPDATE_REFERENCES set in the environment a missing or
  // mismatching reference is rewritten instead, and the three pictures of
  // the change go to the review folder.
  Result ExpectScreen(std::string_view name) const;

  // The running program and what the driver keeps of it (driver.cpp).
  struct Run;

 private:
  std::unique_ptr<Run> run_;
};

// A program asked to end has this much virtual time to do so; as long as a
// window gives it.
inline constexpr int CLOSE_GRACE_MS = 20;
// A program that has not come back to wait for input this much virtual
// time after a step was handed to it (beyond the step's own waits) is
// ended as stuck.
inline constexpr int STEP_LIMIT_MS = 600'000;

}  // namespace sixteen::testing
