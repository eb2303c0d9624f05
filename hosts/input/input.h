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

#include "platform/machine.h"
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

// The clipboard's text as keys for a text box: the characters a text box
// takes (codes 32 to 255 of Latin-1), so that a pasted line break or tab
// neither presses nor moves the focus, and no more than a box can hold.
std::string PastedKeys(std::string_view utf8);

// The BIOS keyboard buffer: 15 keys, later ones are lost. A paste takes one
// place however long it is and gives its characters one key at a time,
// each when the program is ready for it: a key the program reads while it
// redraws the last one is dropped, as keys read during a press are.
inline constexpr std::size_t KEY_BUFFER_SIZE = 15;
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
  // Whether keys wait to be read.
  bool Waiting() const { return !entries_.empty(); }

 private:
  struct Entry {
    std::string keys;    // one key, or the characters of a paste not yet read
    bool paste = false;
    bool paced = false;  // handed out when ready: a paste, or typed behind one
  };
  std::deque<Entry> entries_;  // typed and not yet read, oldest first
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

// The mouse as the host reports it, fed to the driver. A press and its
// release can arrive in one batch of events; each button change is
// therefore held back until a status poll has reported the one before,
// with the motion that followed it, and a press after a release until the
// release has been reported for RELEASE_SHOWN_SECONDS.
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

 private:
  // The device's state after one event.
  struct Frame {
    Position at;
    int16_t buttons = 0;       // bit 0 left, bit 1 right
    bool buttonEvent = false;  // a button changed (rather than the position)
  };
  void Event(Frame frame);
  void Apply(const Frame& frame);
  // A press with every button up before it, while the release has not yet
  // been reported for long enough.
  bool TooSoon(const Frame& frame) const;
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
};

}  // namespace sixteen
