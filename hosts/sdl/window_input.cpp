// The window host's input logic, kept apart from SDL so that it can be
// tested without a window.
#include "hosts/sdl/window_input.h"

#include <algorithm>
#include <cmath>

#include "platform/surface.h"

namespace sixteen {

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

void KeyBuffer::Type(std::string key) {
  if (keys_.size() < KEY_BUFFER_SIZE) keys_.push_back(std::move(key));
}

std::string KeyBuffer::Read() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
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
  driver_.SetButtons(0);
}

void WindowMouse::Interrupt(MouseRegisters& registers) {
  const bool status = registers.ax == 3;
  driver_.Interrupt(registers);
  if (!status) return;
  unreported_ = false;
  while (!held_.empty() && !unreported_) {
    Apply(held_.front());
    held_.pop_front();
  }
}

void WindowMouse::Event(Frame frame) {
  if (!driver_.Installed() || (!unreported_ && held_.empty())) {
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
}

int16_t WindowMouse::LatestButtons() const {
  return held_.empty() ? driver_.Buttons() : held_.back().buttons;
}

}  // namespace sixteen
