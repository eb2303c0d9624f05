// The window host's own logic, kept apart from SDL so that it can be
// tested without a window.
#include "hosts/sdl/window_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/surface.h"

namespace sixteen {

HostAction HostActionFor(const KeyPress& press, bool hostKeys) {
  if (!hostKeys || press.repeat) return HostAction::None;
  if (press.key == NamedKey::F11 || (press.alt && press.key == NamedKey::Enter)) {
    return HostAction::ToggleFullscreen;
  }
  if (press.key == NamedKey::F12) return HostAction::Screenshot;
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

}  // namespace sixteen
