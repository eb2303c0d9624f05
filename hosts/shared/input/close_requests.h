// The rule every host keeps for the closes its user asks for (the window's
// button, Alt+F4, the window manager's delete, a script's `close`), apart
// from any window so that it can be tested alone.
#pragma once

namespace sixteen {

// A close the program hears and has not answered this long makes a
// second close end the program at once, as a close of a program that does
// not hear them would: the program is busy (a long reaction, a message box
// it does not answer) and the user insists. A second close sooner (a
// double click on the button) is the same close.
inline constexpr double CLOSE_ANSWER_SECONDS = 1.0;

// What a host does with a close.
enum class CloseOutcome {
  Quit,  // the program does not hear closes: QuitRequested is true from now on
  Wait,  // the close waits for the program's event loop to take and answer it
  End,   // the program ends now, with its final files, as "closed"
};

// What every host does with an outcome: true when QuitRequested is to be
// true from now on; End ends the program here, with its final files.
bool QuitsAt(CloseOutcome outcome);

class CloseRequests {
 public:
  // Whether the program's event loop hears closes now. A close waiting
  // when a hearing loop ends is a quit, as it would have been unheard.
  void SetHeard(bool heard);
  // The user asked to close at seconds (any clock that only goes on).
  CloseOutcome Asked(double seconds);
  // The waiting close, once: the event loop hands it to the program.
  bool Take();
  // The program's answer to the close it took. Refused, the program goes
  // on as before; accepted, QuitRequested is true, and the program may
  // still draw and write its files until it ends (Accepted).
  void Answered(bool ends);
  // QuitRequested's answer.
  bool Quit() const { return quit_; }
  // The program ends at a close it heard: it is left to end by itself.
  bool Accepted() const { return accepted_; }
  // A close waits for the program to take it, since seconds.
  bool Waiting() const { return waiting_; }
  double AskedAt() const { return askedAt_; }

 private:
  bool heard_ = false;     // the program's event loop hears closes
  bool asked_ = false;     // a close is waiting or taken and not answered
  bool waiting_ = false;   // ... and not yet taken
  double askedAt_ = 0.0;   // when that close came
  bool quit_ = false;      // the program is to end: QuitRequested
  bool accepted_ = false;  // ... because it answered a close so
};

}  // namespace sixteen
