// The window host's input without SDL: keys as the PC keyboard gives them,
// typed text in Latin-1, window positions in surface pixels, and mouse
// events held back so that a program sees every button change. The SDL
// file only hands events over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "platform/mouse_driver.h"

namespace sixteen {

// The keys the window reports that send no text. F1 to F12 stay in order.
enum class WindowKey : uint8_t {
  Enter, Esc, Backspace, Tab,
  Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// The key's code as ReadKey hands it out.
std::string PcKeyCode(WindowKey key);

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

 private:
  struct Entry {
    std::string keys;    // one key, or the characters of a paste not yet read
    bool paste = false;
    bool paced = false;  // handed out when ready: a paste, or typed behind one
  };
  std::deque<Entry> entries_;  // typed and not yet read, oldest first
};

// What the window host does itself with a key instead of handing it to the
// program. Without host keys every key goes to the program.
enum class HostAction { None, ToggleFullscreen, Screenshot, Paste };
struct KeyPress {
  std::optional<WindowKey> key;  // the key, when it is one the program knows
  char letter = 0;               // else its letter, lower case
  bool alt = false;
  bool ctrl = false;
  bool repeat = false;           // the key is held and repeats
};
HostAction HostActionFor(const KeyPress& press, bool hostKeys);

// The window's size when it opens on a usable area of the given size: the
// requested scale (0 for the default of 2) reduced until the window fits;
// on an area smaller than the picture, the largest window of its shape.
inline constexpr int DEFAULT_WINDOW_SCALE = 2;
struct WindowFit {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowFit&, const WindowFit&) = default;
};
WindowFit FitWindow(int requestedScale, int usableWidth, int usableHeight);

// The name of an F12 screenshot taken at this local time; attempts after
// the first, for a name already taken, count on from 2.
std::string ScreenshotName(const std::tm& local, int attempt);

// A rectangle of the renderer's output, in its pixels.
struct OutputRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const OutputRect&, const OutputRect&) = default;
};
// Where the surface is shown in an output of the given size: scaled by the
// largest whole factor that fits and centred; shrunk keeping its shape when
// even factor 1 does not fit.
OutputRect PicturePlace(int outputWidth, int outputHeight);

// How window coordinates (which the mouse reports) relate to output pixels
// (more than one per coordinate on high-density screens).
struct WindowGeometry {
  OutputRect picture;  // where the surface is shown
  double ratioX = 1.0; // output pixels per window coordinate
  double ratioY = 1.0;
};
// A position in window coordinates or surface pixels.
struct Position {
  int x = 0;
  int y = 0;
  friend bool operator==(const Position&, const Position&) = default;
};
// The surface pixel under a window position, held to the surface.
Position SurfacePixelAt(const WindowGeometry& geometry, int windowX, int windowY);
// The window position at the centre of a surface pixel, where the system
// pointer goes after the program sets the position.
Position WindowPositionOf(const WindowGeometry& geometry, int surfaceX, int surfaceY);

// A press that follows a release is held back until the release has been
// reported for this long. Whatever polled the release (the tracking of the
// last press, a reaction that reads the position) is then done, and the
// event loop has seen the buttons up, which its press latch waits for.
inline constexpr double RELEASE_SHOWN_SECONDS = 0.05;

// The mouse as the window reports it, fed to the driver. A press and its
// release can arrive in one batch of events; each button change is
// therefore held back until a status poll has reported the one before,
// with the motion that followed it, and a press after a release until the
// release has been reported for RELEASE_SHOWN_SECONDS.
class WindowMouse {
 public:
  // clock: seconds, from any start.
  WindowMouse(bool installed, std::function<double()> clock)
      : driver_(installed), clock_(std::move(clock)) {}

  // The pointer moved to a surface pixel.
  void Moved(Position at);
  // A button (its bit) went down or came up at a surface pixel.
  void Button(Position at, int16_t bit, bool down);
  // All buttons up at once, dropping what was held back: a button let go
  // outside the window, or the window closed, would otherwise stay down.
  void ReleaseButtons();
  // Software interrupt 33h; a status call lets the held-back events
  // through, up to the next button change.
  void Interrupt(MouseRegisters& registers);
  // After function 4, once per such move, the position the program set.
  bool TakePositionSet(int16_t& x, int16_t& y) { return driver_.TakePositionSet(x, y); }
  bool Installed() const { return driver_.Installed(); }
  // Where the driver holds the pointer now.
  Position DriverPosition() const { return Position{driver_.X(), driver_.Y()}; }
  // Where the device was last reported to be, for a wheel turned there.
  Position DevicePosition() const { return held_.empty() ? DriverPosition() : held_.back().at; }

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
