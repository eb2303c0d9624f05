// The input logic the hosts for people share (the window and the web
// page), apart from SDL and the browser: keys as the PC keyboard gives
// them, typed text in Latin-1, the BIOS keyboard buffer, and mouse events
// held back so that a program sees every button change. A host only hands
// its events over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "sixteen/machine.h"
#include "platform/mouse_driver.h"

namespace sixteen {

// The keys that send no text. F1 to F12 stay in order.
enum class NamedKey : uint8_t {
  Enter, Esc, Backspace, Tab,
  Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// The key's code as ReadKey hands it out.
std::string PcKeyCode(NamedKey key);

// The characters of UTF-8 text that Latin-1 has, one byte each; the rest,
// and anything that is not well-formed UTF-8, is dropped.
std::string Latin1FromUtf8(std::string_view text);
// Latin-1 text as UTF-8, for a clipboard that takes nothing else.
std::string Utf8FromLatin1(std::string_view latin1);

// The clipboard's text as keys for a text box: the characters a text box
// takes (codes 32 to 255 of Latin-1), so that a pasted line break or tab
// neither presses nor moves the focus, and no more than a box can hold.
std::string PastedKeys(std::string_view utf8);

// Where a key stands among the mouse's button changes: how many the host
// had handed over before it, and when it came (HostMouse's clock).
struct InputOrder {
  uint64_t buttonEvents = 0;
  double came = 0.0;
};
class HostMouse;

// The BIOS keyboard buffer: 15 keys, later ones are lost (said once on
// stderr). A paste takes one place however long it is and gives its
// characters one key at a time, each when the program is ready for it.
inline constexpr std::size_t KEY_BUFFER_SIZE = 15;
// Said on stderr the first time a key is lost to a full buffer.
inline constexpr const char* KEYS_LOST_MESSAGE =
    "the keyboard buffer is full (15 keys): keys typed now are lost";
class KeyBuffer {
 public:
  // A key typed into a full buffer is lost, and so is a paste.
  void Type(std::string key);
  void Paste(std::string characters);
  // The oldest key, or empty when none waits. A paste's next character
  // waits until pasteReady, and so do the keys typed behind the paste,
  // which would otherwise come in a burst once it is over; a buffer that
  // is never pasted into need not say.
  std::string Read(bool pasteReady = true);
  // The key Read would give now, left in the buffer.
  std::string_view Next(bool pasteReady = true) const;
  // Whether keys wait to be read.
  bool Waiting() const { return !entries_.empty(); }
  // Keys typed from now on keep their place among the mouse's button
  // changes: a key is handed out only once the program has seen every
  // change the mouse had before it (HostMouse::Passed), so that a key
  // typed right after a click reaches what the click chose.
  void FollowMouse(const HostMouse* mouse) { mouse_ = mouse; }

 private:
  struct Entry {
    std::string keys;    // one key, or the characters of a paste not yet read
    bool paste = false;
    bool paced = false;  // handed out when ready: a paste, or typed behind one
    InputOrder order;    // its place among the mouse's changes
  };
  void Lost();
  InputOrder Order() const;

  std::deque<Entry> entries_;        // typed and not yet read, oldest first
  bool lostSaid_ = false;            // a lost key has been reported
  const HostMouse* mouse_ = nullptr; // the mouse the keys keep their order with
};

// Keys read by a poll that does not hand them on stay for the next poll
// that does. The toolkit reads the keyboard at every pointer poll, but only
// the event loop's own poll hands its key on (to the focused text box); the
// polls inside a redraw, a press or a wait drop theirs. The event loop asks
// whether to quit at the start of every pass, takes its wheel turns, and
// then polls once: that poll, from the question (or the last wheel turn
// asked for and not there) until the first other query of the machine
// after its key read, hands its keys on. Keys read anywhere else are held
// here, up to KEY_BUFFER_SIZE, and given to the next poll that hands on,
// oldest first, before anything the keyboard has. A program that never
// asks whether to quit runs no such loop: every read hands on.
//
// The loop handles a poll's key before its press. A key read by the poll
// that reports a new press (the left button down, every button having been
// up at the loop's poll before) therefore waits for the next pass, so that
// a key typed right after a click reaches the widget clicked, not the one
// that had the keys before.
//
// Without a mouse the arrows, Enter and Esc are the pointer's: whatever
// poll reads them moves the pointer or presses, so they are never held, a
// press's wait ends at the next Enter and the pointer moves during it.
// Typed keys wait for the loop as with a mouse, so the key the poll after
// an Enter reads and drops is one the loop's own poll would have handed on.
class KeyHandOver {
 public:
  // The driver's reset answered: without a mouse the keyboard moves the
  // pointer.
  void PointerByKeyboard(bool byKeyboard) { pointerByKeyboard_ = byKeyboard; }
  // The program asked whether to quit and was told no.
  void QuitAsked() { Arm(); }
  // The program asked for a wheel turn; taken: there was one.
  void WheelAsked(bool taken);
  // Any other query of the machine (the time, the tick, the mouse driver).
  void OtherQuery();
  // A status call of the mouse driver answered these buttons (bit 0 the
  // left); after OtherQuery for the same call.
  void StatusPolled(int16_t buttons);
  // A key read: fromKeyboard is what the keyboard gave (maybe empty); the
  // answer is what the program gets.
  std::string Read(std::string fromKeyboard);
  // Keys held for the loop's poll.
  std::size_t Held() const { return held_.size(); }
  // Whether a key read now would be handed on, rather than held: a host
  // that holds its keys itself reads none until then.
  bool HandsOn() const { return !loopRunning_ || handsOn_; }
  // The same for the key a host would read next: without a mouse the
  // pointer's keys are taken by any poll.
  bool TakesNow(std::string_view next) const;

 private:
  void Arm() {
    loopRunning_ = true;
    handsOn_ = true;
    keyRead_ = false;
    pressPoll_ = false;
  }

  // The loop's own poll takes the oldest key held, else the keyboard's;
  // any other poll gets none, and the keyboard's key is held.
  std::string HandOn(std::string fromKeyboard);

  std::deque<std::string> held_;  // read where nothing takes keys, oldest first
  bool pointerByKeyboard_ = false;  // no mouse: the pointer's keys go to it at once
  bool loopRunning_ = false;      // the program has asked whether to quit
  bool handsOn_ = false;          // the poll now going on is the loop's
  bool keyRead_ = false;          // ... and has read the keyboard
  bool pressPoll_ = false;        // ... and reports a new press
  bool buttonsWereUp_ = true;     // the loop's last poll found every button up, as its latch needs
  bool lostSaid_ = false;         // a lost key has been reported
};

// A position in surface pixels (or, for the window, in its coordinates).
struct Position {
  int x = 0;
  int y = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

// A press that follows a release is held back until the release has been
// reported for this long. Whatever polled the release (the tracking of the
// last press, a reaction that reads the position) is then done, and the
// event loop has seen the buttons up, which its press latch waits for.
inline constexpr double RELEASE_SHOWN_SECONDS = 0.05;

// A press waits this long at most for the poll of a loop that dispatches.
// A loop polls many times a second; only a long drawing, or a program
// that once asked whether to quit and now polls in a loop of its own,
// keeps a press waiting so long, and the latter gets it late, not never.
inline constexpr double PRESS_WAIT_SECONDS = 1.0;

// The mouse as the host reports it, fed to the driver. A press and its
// release can arrive in one batch of events; each button change is
// therefore held back until a status poll has reported the one before,
// with the motion that followed it, and a press after a release until the
// release has been reported for RELEASE_SHOWN_SECONDS.
//
// A press with every button up before it also waits, as keys do
// (KeyHandOver), for the poll of a loop that dispatches: the first status
// poll after the program asked whether to quit, or asked for a wheel turn
// and there was none. It waits too until such a poll has seen every button
// up since the last press, which the loop's press latch needs and which
// the tracking of the last press may have taken. The polls before it (the
// pointer checks of a redraw, which want only the position) see the
// buttons as they were and the pointer where it is now, so that they
// cannot take the press and its release from the loop. Once a press is
// reported, every status poll gets the changes that follow. A program that
// never asks whether to quit has no such loop: every poll takes changes.
// A press that waited PRESS_WAIT_SECONDS goes to the next status poll.
class HostMouse {
 public:
  // clock: seconds, from any start.
  HostMouse(bool installed, std::function<double()> clock)
      : driver_(installed), clock_(std::move(clock)) {}

  // The pointer moved to a surface pixel.
  void Moved(Position at);
  // A button (its bit) went down or came up at a surface pixel.
  void Button(Position at, int16_t bit, bool down);
  // All buttons up at once, dropping what was held back: a button let go
  // outside the window or page, or the window closed, would otherwise
  // stay down.
  void ReleaseButtons();
  // The program asked whether to quit and was told no.
  void QuitAsked() { loopRunning_ = loopPoll_ = true; }
  // The program asked for a wheel turn; taken: there was one, whose redraw
  // polls come before the loop's own.
  void WheelAsked(bool taken) { loopPoll_ = !taken && loopRunning_; }
  // Software interrupt 33h; a status call lets the held-back events
  // through, up to the next button change.
  void Interrupt(MouseRegisters& registers);
  // After function 4, once per such move, the position the program set.
  bool TakePositionSet(int16_t& x, int16_t& y) { return driver_.TakePositionSet(x, y); }
  bool Installed() const { return driver_.Installed(); }
  // Where the driver holds the pointer now.
  Position DriverPosition() const { return Position{driver_.X(), driver_.Y()}; }
  // Whether events are held back for the status polls to come.
  bool HoldsBack() const { return !held_.empty(); }
  // Whether input waits for status polls to come: held back, or given to
  // the driver and not yet reported. A host does not sleep on it.
  bool Pending() const { return !held_.empty() || unreported_; }
  // Where input that comes now stands among the button changes.
  InputOrder Order() const { return InputOrder{buttonEvents_, clock_()}; }
  // Whether input of that order may reach the program: every button change
  // before it was reported by a status poll before the latest, so that
  // the program has handled it (the key read with a poll's status comes
  // after that status). Input held so for PRESS_WAIT_SECONDS goes on all
  // the same, for a program that reads keys without polling the mouse.
  bool Passed(const InputOrder& order) const {
    return reportedBeforePoll_ >= order.buttonEvents || clock_() - order.came >= PRESS_WAIT_SECONDS;
  }

 private:
  // The device's state after one event.
  struct Frame {
    Position at;
    int16_t buttons = 0;       // bit 0 left, bit 1 right
    bool buttonEvent = false;  // a button changed (rather than the position)
    double came = 0;           // when the host handed the event over, in seconds
    uint64_t number = 0;       // of a button change, its count among them from 1
  };
  void Event(Frame frame);
  void Apply(const Frame& frame);
  // A press with every button up before it, while the release has not yet
  // been reported for long enough.
  bool TooSoon(const Frame& frame) const;
  // A press with every button up before it, while a loop that dispatches
  // runs and has not yet polled for it for too long.
  bool WaitsForLoop(const Frame& frame) const;
  // The buttons as the last event left them.
  int16_t LatestButtons() const;

  MouseDriver driver_;
  std::function<double()> clock_;
  std::deque<Frame> held_;         // events held back, oldest first
  bool unreported_ = false;        // the driver's buttons changed since the last status poll
  // Whether a status poll has reported every button up since one last
  // went down, and when it first did. Before any press they were up
  // "long ago".
  bool releaseReported_ = true;
  double releaseReportedAt_ = -1e300;
  bool loopRunning_ = false;  // the program has asked whether to quit
  bool loopPoll_ = false;     // the next status poll is the loop's
  bool loopSawUp_ = true;     // a loop's poll has reported every button up since the last press
  uint64_t buttonEvents_ = 0;       // button changes handed over
  uint64_t applied_ = 0;            // ... given to the driver
  uint64_t reported_ = 0;           // ... reported by a status poll
  uint64_t reportedBeforePoll_ = 0; // ... reported before the latest status poll
};

}  // namespace sixteen
