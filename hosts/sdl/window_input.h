// The window host's input without SDL: keys as the PC keyboard gives them,
// typed text in Latin-1, window positions in surface pixels, and mouse
// events held back so that a program sees every button change. The SDL
// file only hands events over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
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

// The BIOS keyboard buffer: 15 keys, later ones are lost.
inline constexpr std::size_t KEY_BUFFER_SIZE = 15;
class KeyBuffer {
 public:
  void Type(std::string key);
  // The oldest key, or empty when none waits.
  std::string Read();

 private:
  std::deque<std::string> keys_;  // typed and not yet read, oldest first
};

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

// The mouse as the window reports it, fed to the driver. A press and its
// release can arrive in one batch of events; each button change is
// therefore held back until a status poll has reported the one before,
// with the motion that followed it.
class WindowMouse {
 public:
  explicit WindowMouse(bool installed) : driver_(installed) {}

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

 private:
  // The device's state after one event.
  struct Frame {
    Position at;
    int16_t buttons = 0;       // bit 0 left, bit 1 right
    bool buttonEvent = false;  // a button changed (rather than the position)
  };
  void Event(Frame frame);
  void Apply(const Frame& frame);
  // The buttons as the last event left them.
  int16_t LatestButtons() const;

  MouseDriver driver_;
  std::deque<Frame> held_;  // events held back, oldest first
  bool unreported_ = false; // the driver's buttons changed since the last status poll
};

}  // namespace sixteen
