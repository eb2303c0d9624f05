// The window host's own logic without SDL: the keys it takes for itself,
// the window's size, where the picture goes in it and how window positions
// map to surface pixels, and the screenshots' names. The input it shares
// with the web page is hosts/shared/input.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "hosts/shared/input/input.h"

namespace sixteen {

// What the window host does itself with a key instead of handing it to the
// program. Without host keys every key goes to the program. Alt+F4 closes
// the window where no window manager takes it first.
enum class HostAction { None, ToggleFullscreen, Screenshot, Paste, Close };
struct KeyPress {
  std::optional<NamedKey> key;   // the key, when it is one the program knows
  char letter = 0;               // else its letter, lower case, or its digit
  bool alt = false;
  bool ctrl = false;
  bool repeat = false;           // the key is held and repeats
  bool shift = false;
};
HostAction HostActionFor(const KeyPress& press, bool hostKeys);
// The key as the PC keyboard gives it to the program: the named keys, F1
// to F10 with Shift, Ctrl or Alt as keys of their own, Shift+Tab as the
// extended key 15, Ctrl with a letter as its control code (1 to 26), and
// Alt with a letter or a digit as code 0 and its key's scan code. Empty
// for a key that gives none: a letter or digit alone comes as the text it
// types, and Alt with it types nothing (TypesNothing).
std::string ProgramKeyOf(const KeyPress& press);
// Whether the text input that follows this key is not the program's: Alt
// with a letter or a digit is a key of its own, whatever the system types
// for it.
bool TypesNothing(const KeyPress& press);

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
// The smallest the window may be made, in pixels of the picture's output:
// the picture at factor 1 where the usable area holds it, and otherwise
// the largest window of its shape that fits, as it opens there.
WindowFit MinimumWindowSize(int usableWidth, int usableHeight);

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

// The rectangle of the output a rectangle of the surface covers, for a
// picture placed at a whole factor; false for a shrunk picture, which is
// only ever drawn whole.
bool ScaledRect(const OutputRect& picture, int x, int y, int width, int height, OutputRect& scaled);

// How the window shows its picture: copied into the window's own surface,
// the changed rectangles scaled by the host and only they sent to the
// display, or through one of SDL's renderers (on a machine without a GPU
// SDL's default is OpenGL on a software rasteriser, the heaviest path by
// far). SIXTEEN_WINDOW_PRESENT (the setting, or null) forces either; an
// unknown setting is said in the warning and the driver's default kept.
enum class PresentPath { Surface, Renderer };
PresentPath ChoosePresentPath(const char* setting, std::string_view videoDriver, std::string& warning);

// How window coordinates (which the mouse reports) relate to output pixels
// (more than one per coordinate on high-density screens).
struct WindowGeometry {
  OutputRect picture;  // where the surface is shown
  double ratioX = 1.0; // output pixels per window coordinate
  double ratioY = 1.0;
};
// The surface pixel under a window position, held to the surface.
Position SurfacePixelAt(const WindowGeometry& geometry, int windowX, int windowY);
// Whether a window position lies on the picture rather than on the black
// borders around it: the system pointer shows over the borders only.
bool OverPicture(const WindowGeometry& geometry, int windowX, int windowY);
// The window position at the centre of a surface pixel, where the system
// pointer goes after the program sets the position.
Position WindowPositionOf(const WindowGeometry& geometry, int surfaceX, int surfaceY);

// Pasted text made ready for a one-line text box: each line break (CR LF,
// CR or LF) between lines becomes a space, those at the end go, and the
// characters that cannot be typed (control characters, those beyond
// Latin-1, and what is not well-formed UTF-8) are counted, for a message.
struct PreparedPaste {
  std::string utf8;    // the text with its lines joined
  int untypable = 0;   // characters the text box will not get
};
PreparedPaste PreparePaste(std::string_view utf8);

}  // namespace sixteen
