// The window host's input logic, kept apart from SDL so that it can be
// tested without a window.
#include "hosts/sdl/window_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/directory.h"
#include "platform/surface.h"

namespace sixteen {

namespace {

// The first code a text box takes; below it are the control characters.
constexpr unsigned FIRST_TEXT_BOX_CODE = 32;

}  // namespace

std::string PcKeyCode(WindowKey key) {
  switch (key) {
    case WindowKey::Enter:
      return std::string(1, static_cast<char>(KEY_ENTER));
    case WindowKey::Esc:
      return std::string(1, static_cast<char>(KEY_ESC));
    case WindowKey::Backspace:
      return std::string(1, static_cast<char>(KEY_BACKSPACE));
    case WindowKey::Tab:
      return std::string(1, static_cast<char>(KEY_TAB));
    case WindowKey::Up:
      return ExtendedKey(SCAN_UP);
    case WindowKey::Down:
      return ExtendedKey(SCAN_DOWN);
    case WindowKey::Left:
      return ExtendedKey(SCAN_LEFT);
    case WindowKey::Right:
      return ExtendedKey(SCAN_RIGHT);
    case WindowKey::Home:
      return ExtendedKey(SCAN_HOME);
    case WindowKey::End:
      return ExtendedKey(SCAN_END);
    case WindowKey::PageUp:
      return ExtendedKey(SCAN_PAGE_UP);
    case WindowKey::PageDown:
      return ExtendedKey(SCAN_PAGE_DOWN);
    case WindowKey::Insert:
      return ExtendedKey(SCAN_INSERT);
    case WindowKey::Delete:
      return ExtendedKey(SCAN_DELETE);
    case WindowKey::F11:
      return ExtendedKey(SCAN_F11);
    case WindowKey::F12:
      return ExtendedKey(SCAN_F12);
    default:
      // F1 to F10 have consecutive scan codes.
      return ExtendedKey(
          static_cast<uint8_t>(SCAN_F1 + static_cast<int>(key) - static_cast<int>(WindowKey::F1)));
  }
}

std::string Latin1FromUtf8(std::string_view text) {
  std::string result;
  const auto continuation = [&](std::size_t i) {
    return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      result += static_cast<char>(lead);
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0 && continuation(i + 1)) {
      const unsigned code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      // C0 and C1 lead only overlong forms of ASCII, which could smuggle in
      // a code 0 that ReadKey would take for the start of an extended key.
      if (code >= 0x80 && code <= 0xFF) result += static_cast<char>(code);
      i += 2;
      continue;
    }
    // A longer sequence (or a broken one): skip it as a whole.
    ++i;
    while (continuation(i)) ++i;
  }
  return result;
}

std::string PastedKeys(std::string_view utf8) {
  std::string keys;
  for (char c : Latin1FromUtf8(utf8)) {
    if (static_cast<unsigned char>(c) < FIRST_TEXT_BOX_CODE) continue;
    if (keys.size() == static_cast<std::size_t>(TEXT_BOX_TEXT_SIZE - 1)) break;
    keys += c;
  }
  return keys;
}

void KeyBuffer::Type(std::string key) {
  if (entries_.size() >= KEY_BUFFER_SIZE) return;
  const bool behindPaste = !entries_.empty() && entries_.back().paced;
  entries_.push_back(Entry{std::move(key), false, behindPaste});
}

void KeyBuffer::Paste(std::string characters) {
  if (!characters.empty() && entries_.size() < KEY_BUFFER_SIZE) {
    entries_.push_back(Entry{std::move(characters), true, true});
  }
}

std::string KeyBuffer::Read(bool pasteReady) {
  if (entries_.empty()) return {};
  Entry& front = entries_.front();
  if (front.paced && !pasteReady) return {};
  if (front.paste && front.keys.size() > 1) {
    std::string key(1, front.keys.front());
    front.keys.erase(0, 1);
    return key;
  }
  std::string key = std::move(front.keys);
  entries_.pop_front();
  return key;
}

HostAction HostActionFor(const KeyPress& press, bool hostKeys) {
  if (!hostKeys || press.repeat) return HostAction::None;
  if (press.key == WindowKey::F11 || (press.alt && press.key == WindowKey::Enter)) {
    return HostAction::ToggleFullscreen;
  }
  if (press.key == WindowKey::F12) return HostAction::Screenshot;
  if (press.ctrl && !press.key && press.letter == 'v') return HostAction::Paste;
  return HostAction::None;
}

WindowFit FitWindow(int requestedScale, int usableWidth, int usableHeight) {
  int scale = requestedScale > 0 ? requestedScale : DEFAULT_WINDOW_SCALE;
  while (scale > 1 && (SCREEN_WIDTH * scale > usableWidth || SCREEN_HEIGHT * scale > usableHeight)) {
    --scale;
  }
  if (SCREEN_WIDTH * scale <= usableWidth && SCREEN_HEIGHT * scale <= usableHeight) {
    return WindowFit{SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale};
  }
  const OutputRect shrunk = PicturePlace(usableWidth, usableHeight);
  return WindowFit{shrunk.width, shrunk.height};
}

std::string ScreenshotName(const std::tm& local, int attempt) {
  char name[64];
  std::snprintf(name, sizeof name, "sixteen-%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return std::string(name) + (attempt > 1 ? "-" + std::to_string(attempt) : "") + ".png";
}

OutputRect PicturePlace(int outputWidth, int outputHeight) {
  const int factor = std::min(outputWidth / SCREEN_WIDTH, outputHeight / SCREEN_HEIGHT);
  int width = SCREEN_WIDTH * factor;
  int height = SCREEN_HEIGHT * factor;
  if (factor < 1) {
    width = std::min(outputWidth, outputHeight * SCREEN_WIDTH / SCREEN_HEIGHT);
    height = std::min(outputHeight, outputWidth * SCREEN_HEIGHT / SCREEN_WIDTH);
  }
  return OutputRect{(outputWidth - width) / 2, (outputHeight - height) / 2, std::max(width, 1),
                    std::max(height, 1)};
}

Position SurfacePixelAt(const WindowGeometry& geometry, int windowX, int windowY) {
  const OutputRect& picture = geometry.picture;
  const double px = windowX * geometry.ratioX - picture.x;
  const double py = windowY * geometry.ratioY - picture.y;
  const int x = static_cast<int>(std::floor(px * SCREEN_WIDTH / picture.width));
  const int y = static_cast<int>(std::floor(py * SCREEN_HEIGHT / picture.height));
  return Position{std::clamp(x, 0, SCREEN_WIDTH - 1), std::clamp(y, 0, SCREEN_HEIGHT - 1)};
}

Position WindowPositionOf(const WindowGeometry& geometry, int surfaceX, int surfaceY) {
  const OutputRect& picture = geometry.picture;
  const double px = picture.x + (surfaceX + 0.5) * picture.width / SCREEN_WIDTH;
  const double py = picture.y + (surfaceY + 0.5) * picture.height / SCREEN_HEIGHT;
  return Position{static_cast<int>(px / geometry.ratioX), static_cast<int>(py / geometry.ratioY)};
}

void WindowMouse::Moved(Position at) { Event(Frame{at, LatestButtons(), false}); }

void WindowMouse::Button(Position at, int16_t bit, bool down) {
  const int16_t buttons = LatestButtons();
  Event(Frame{at, static_cast<int16_t>(down ? buttons | bit : buttons & ~bit), true});
}

void WindowMouse::ReleaseButtons() {
  held_.clear();
  unreported_ = false;
  releaseReported_ = false;
  driver_.SetButtons(0);
}

void WindowMouse::Interrupt(MouseRegisters& registers) {
  const bool status = registers.ax == 3;
  driver_.Interrupt(registers);
  if (!status) return;
  unreported_ = false;
  if (registers.bx == 0 && !releaseReported_) {
    releaseReported_ = true;
    releaseReportedAt_ = clock_();
  }
  while (!held_.empty() && !unreported_ && !TooSoon(held_.front())) {
    Apply(held_.front());
    held_.pop_front();
  }
}

void WindowMouse::Event(Frame frame) {
  if (!driver_.Installed() || (!unreported_ && held_.empty() && !TooSoon(frame))) {
    Apply(frame);
  } else if (!frame.buttonEvent && !held_.empty() && !held_.back().buttonEvent) {
    // Only the last of several motions matters.
    held_.back() = frame;
  } else {
    held_.push_back(frame);
  }
}

void WindowMouse::Apply(const Frame& frame) {
  driver_.DeviceMovedTo(frame.at.x, frame.at.y);
  driver_.SetButtons(frame.buttons);
  unreported_ = frame.buttonEvent && driver_.Installed();
  if (frame.buttons != 0) releaseReported_ = false;
}

bool WindowMouse::TooSoon(const Frame& frame) const {
  if (!frame.buttonEvent || frame.buttons == 0 || driver_.Buttons() != 0) return false;
  return !releaseReported_ || clock_() - releaseReportedAt_ < RELEASE_SHOWN_SECONDS;
}

int16_t WindowMouse::LatestButtons() const {
  return held_.empty() ? driver_.Buttons() : held_.back().buttons;
}

}  // namespace sixteen
