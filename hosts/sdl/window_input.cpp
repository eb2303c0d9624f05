// The window host's own logic, kept apart from SDL so that it can be
// tested without a window.
#include "hosts/sdl/window_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "sixteen/machine.h"
#include "sixteen/surface.h"

namespace sixteen {

namespace {

// The PC keyboard's scan codes for the keys the window names apart.
constexpr uint8_t SCAN_SHIFT_TAB = 15;
constexpr uint8_t SCAN_SHIFT_F1 = 84;       // Shift, Ctrl and Alt with F1 to F10: ten each
constexpr uint8_t SCAN_CTRL_F1 = 94;
constexpr uint8_t SCAN_ALT_F1 = 104;
constexpr uint8_t SCAN_ALT_DIGIT_1 = 120;   // Alt+1 to Alt+9, then Alt+0
// The letter keys' scan codes, in the keyboard's rows.
constexpr std::array<std::string_view, 3> LETTER_ROWS = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr std::array<uint8_t, 3> LETTER_ROW_SCANS = {16, 30, 44};

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

uint8_t LetterScan(char letter) {
  for (std::size_t row = 0; row < LETTER_ROWS.size(); ++row) {
    const std::size_t at = LETTER_ROWS[row].find(letter);
    if (at != std::string_view::npos) return static_cast<uint8_t>(LETTER_ROW_SCANS[row] + at);
  }
  return 0;
}

}  // namespace

std::string ProgramKeyOf(const KeyPress& press) {
  if (press.key) {
    const NamedKey key = *press.key;
    if (key == NamedKey::Tab && press.shift && !press.ctrl && !press.alt) return ExtendedKey(SCAN_SHIFT_TAB);
    if (key >= NamedKey::F1 && key <= NamedKey::F10) {
      const int place = static_cast<int>(key) - static_cast<int>(NamedKey::F1);
      if (press.alt && !press.ctrl) return ExtendedKey(static_cast<uint8_t>(SCAN_ALT_F1 + place));
      if (press.ctrl && !press.alt) return ExtendedKey(static_cast<uint8_t>(SCAN_CTRL_F1 + place));
      if (press.shift && !press.ctrl && !press.alt) return ExtendedKey(static_cast<uint8_t>(SCAN_SHIFT_F1 + place));
    }
    return PcKeyCode(key);
  }
  // Ctrl with Alt is AltGr on many keyboards, which types.
  if (press.ctrl == press.alt) return {};
  if (press.ctrl && IsLetter(press.letter)) return std::string(1, static_cast<char>(press.letter - 'a' + 1));
  if (press.alt && IsLetter(press.letter)) return ExtendedKey(LetterScan(press.letter));
  if (press.alt && IsDigit(press.letter)) {
    const int place = press.letter == '0' ? 9 : press.letter - '1';
    return ExtendedKey(static_cast<uint8_t>(SCAN_ALT_DIGIT_1 + place));
  }
  return {};
}

bool TypesNothing(const KeyPress& press) {
  return !press.key && press.alt && !press.ctrl && (IsLetter(press.letter) || IsDigit(press.letter));
}

HostAction HostActionFor(const KeyPress& press, bool hostKeys) {
  if (!hostKeys || press.repeat) return HostAction::None;
  if (press.key == NamedKey::F11 || (press.alt && press.key == NamedKey::Enter)) {
    return HostAction::ToggleFullscreen;
  }
  if (press.key == NamedKey::F12) return HostAction::Screenshot;
  if (press.alt && press.key == NamedKey::F4) return HostAction::Close;
  if (press.ctrl && !press.key && press.letter == 'v') return HostAction::Paste;
  return HostAction::None;
}

WindowFit FitWindow(int requestedScale, int usableWidth, int usableHeight) {
  int scale = requestedScale > 0 ? requestedScale : DEFAULT_WINDOW_SCALE;
  // Stops at 1 whether or not that fits, hence the second test below. Asked for 3 where only twice
  // the picture fits, it gives 2.
  while (scale > 1 && (SCREEN_WIDTH * scale > usableWidth || SCREEN_HEIGHT * scale > usableHeight)) {
    --scale;
  }
  if (SCREEN_WIDTH * scale <= usableWidth && SCREEN_HEIGHT * scale <= usableHeight) {
    return WindowFit{SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale};
  }
  const OutputRect shrunk = PicturePlace(usableWidth, usableHeight);
  return WindowFit{shrunk.width, shrunk.height};
}

WindowFit MinimumWindowSize(int usableWidth, int usableHeight) {
  return FitWindow(1, usableWidth, usableHeight);
}

std::string ScreenshotName(const std::tm& local, int attempt) {
  char name[64];
  std::snprintf(name, sizeof name, "sixteen-%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return std::string(name) + (attempt > 1 ? "-" + std::to_string(attempt) : "") + ".png";
}

OutputRect PicturePlace(int outputWidth, int outputHeight) {
  // Whole division makes this 0 as soon as either side is shorter than the surface.
  const int factor = std::min(outputWidth / SCREEN_WIDTH, outputHeight / SCREEN_HEIGHT);
  int width = SCREEN_WIDTH * factor;
  int height = SCREEN_HEIGHT * factor;
  if (factor < 1) {
    // Each side is capped by what the other allows, so one fills the output. Multiplying first
    // keeps the whole division from rounding the ratio to 0.
    width = std::min(outputWidth, outputHeight * SCREEN_WIDTH / SCREEN_HEIGHT);
    height = std::min(outputHeight, outputWidth * SCREEN_HEIGHT / SCREEN_WIDTH);
  }
  // At least 1 each way, since `SurfacePixelAt` divides by these sizes.
  return OutputRect{(outputWidth - width) / 2, (outputHeight - height) / 2, std::max(width, 1),
                    std::max(height, 1)};
}

bool ScaledRect(const OutputRect& picture, int x, int y, int width, int height, OutputRect& scaled) {
  const int factor = picture.width / SCREEN_WIDTH;
  if (factor < 1 || picture.width != SCREEN_WIDTH * factor || picture.height != SCREEN_HEIGHT * factor) return false;
  scaled = OutputRect{picture.x + x * factor, picture.y + y * factor, width * factor, height * factor};
  return true;
}

PresentPath ChoosePresentPath(const char* setting, std::string_view videoDriver, std::string& warning) {
  warning.clear();
  const std::string_view asked = setting == nullptr ? "" : setting;
  if (asked == "surface") return PresentPath::Surface;
  if (asked == "renderer") return PresentPath::Renderer;
  if (!asked.empty()) {
    warning = "SIXTEEN_WINDOW_PRESENT is 'surface' or 'renderer', not '" + std::string(asked) +
              "': the window keeps its usual way";
  }
  // X sends a surface's rectangles to the display itself, at a fraction of
  // a renderer's start-up, memory and threads, and as fast at these sizes
  // (docs/performance.md); other drivers back a window's surface with a
  // renderer anyway, so theirs is taken directly.
  return videoDriver == "x11" ? PresentPath::Surface : PresentPath::Renderer;
}

Position SurfacePixelAt(const WindowGeometry& geometry, int windowX, int windowY) {
  const OutputRect& picture = geometry.picture;
  const double px = windowX * geometry.ratioX - picture.x;
  const double py = windowY * geometry.ratioY - picture.y;
  const int x = static_cast<int>(std::floor(px * SCREEN_WIDTH / picture.width));
  const int y = static_cast<int>(std::floor(py * SCREEN_HEIGHT / picture.height));
  // A position on the borders gives the nearest edge pixel.
  return Position{std::clamp(x, 0, SCREEN_WIDTH - 1), std::clamp(y, 0, SCREEN_HEIGHT - 1)};
}

bool OverPicture(const WindowGeometry& geometry, int windowX, int windowY) {
  const OutputRect& picture = geometry.picture;
  const double px = windowX * geometry.ratioX;
  const double py = windowY * geometry.ratioY;
  return px >= picture.x && px < picture.x + picture.width && py >= picture.y &&
         py < picture.y + picture.height;
}

Position WindowPositionOf(const WindowGeometry& geometry, int surfaceX, int surfaceY) {
  const OutputRect& picture = geometry.picture;
  // The half aims at the pixel's middle: at factor 2, pixel 3 covers offsets 6 and 7, and this
  // gives 7.
  const double px = picture.x + (surfaceX + 0.5) * picture.width / SCREEN_WIDTH;
  const double py = picture.y + (surfaceY + 0.5) * picture.height / SCREEN_HEIGHT;
  return Position{static_cast<int>(px / geometry.ratioX), static_cast<int>(py / geometry.ratioY)};
}

PreparedPaste PreparePaste(std::string_view utf8) {
  PreparedPaste paste;
  std::size_t breaks = 0;  // line breaks not yet written: spaces, unless the text ends
  const auto continuation = [&](std::size_t i) {
    return i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80;
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead == '\r' || lead == '\n') {
      ++breaks;
      // CR LF counts as one break, but "a\n\nb" has two and gets two spaces.
      i += lead == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n' ? 2 : 1;
      continue;
    }
    // Breaks are written only once a character follows, which is how those at the end vanish.
    paste.utf8.append(breaks, ' ');
    breaks = 0;
    // One character: its lead byte and its continuation bytes.
    std::size_t end = i + 1;
    while (continuation(end)) ++end;
    const std::string_view character = utf8.substr(i, end - i);
    unsigned code = lead;
    if (lead >= 0xC2 && lead <= 0xC3 && character.size() == 2) {
      // Bytes C3 A9 give (3 << 6) | 29 hex = E9 hex, within Latin-1.
      code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(character[1]) & 0x3Fu);
    } else if (lead >= 0x80) {
      code = 0x100;  // beyond Latin-1, or broken
    }
    // What the text box does not take (PastedKeys drops it).
    if (code < 32 || code > 0xFF) ++paste.untypable;
    // Untypable characters are kept in the text too; they are only counted here.
    paste.utf8 += character;
    i = end;
  }
  return paste;
}

}  // namespace sixteen
