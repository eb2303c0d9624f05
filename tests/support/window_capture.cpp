// Checks what a window really shows: `grab` copies an X window's pixels
// into a PPM file; `await` waits until the window shows a colour in a
// rectangle of the screen; `compare` checks that copy against the program's own
// indexed screenshot, pixel for pixel at the window's scale, through the
// screenshot's palette, leaving out one rectangle (where the pointer was);
// `placed` waits until the window shows a screenshot scaled into a
// rectangle of the window, black around it; `shows` waits until the window
// shows a rectangle of the screen as a screenshot holds it; `pixel` prints
// the colour index of a pixel of an indexed screenshot.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "hosts/shared/png/png.h"

namespace {

// A window's pixels as RGB bytes, row by row.
struct Capture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

bool CaptureWindow(Display* display, Window window, Capture& capture) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) {
    std::fprintf(stderr, "window-capture: no such window\n");
    return false;
  }
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    std::fprintf(stderr, "window-capture: the window's pixels cannot be read\n");
    return false;
  }
  // A true-colour visual: each channel is a bit field of the pixel value.
  auto channel = [](unsigned long pixel, unsigned long mask) {
    unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    int bits = std::popcount(mask);
    return static_cast<unsigned char>(bits >= 8 ? value >> (bits - 8) : value << (8 - bits));
  };
  capture.width = attributes.width;
  capture.height = attributes.height;
  capture.rgb.clear();
  capture.rgb.reserve(static_cast<std::size_t>(capture.width) * capture.height * 3);
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      unsigned long pixel = XGetPixel(image, x, y);
      capture.rgb.push_back(channel(pixel, image->red_mask));
      capture.rgb.push_back(channel(pixel, image->green_mask));
      capture.rgb.push_back(channel(pixel, image->blue_mask));
    }
  }
  XDestroyImage(image);
  return true;
}

Display* OpenDisplay() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) std::fprintf(stderr, "window-capture: cannot open the display\n");
  return display;
}

// Captures the window again and again until `shows` finds what is awaited
// in the capture, or the time is up; whether it found it.
template <typename Shows>
bool CaptureUntil(const char* windowId, int timeoutMs, Shows shows) {
  Display* display = OpenDisplay();
  if (display == nullptr) return false;
  const Window window = std::strtoul(windowId, nullptr, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  Capture capture;
  bool shown = false;
  do {
    if (!CaptureWindow(display, window, capture)) break;
    shown = shows(capture);
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (!shown && std::chrono::steady_clock::now() < deadline);
  XCloseDisplay(display);
  return shown;
}

// An indexed screenshot; false, with a line saying why, when it is none.
bool ReadScreenshot(const char* path, sixteen::PngImage& screen) {
  std::string error;
  if (sixteen::ReadPng(path, screen, error) && screen.indexed) return true;
  std::fprintf(stderr, "window-capture: %s: %s\n", path, error.c_str());
  return false;
}

int Grab(const char* windowId, const char* path) {
  Display* display = OpenDisplay();
  if (display == nullptr) return 1;
  Capture capture;
  const bool captured = CaptureWindow(display, std::strtoul(windowId, nullptr, 0), capture);
  XCloseDisplay(display);
  if (!captured) return 1;
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << capture.width << " " << capture.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(capture.rgb.data()),
            static_cast<std::streamsize>(capture.rgb.size()));
  return out ? 0 : 1;
}

// Captures the window again and again until some screen pixel of the
// rectangle (x1, y1)-(x2, y2), read at its centre at the window's scale,
// shows the colour (RRGGBB in hex): what the program has drawn by then.
int Await(const char* windowId, int scale, int timeoutMs, int x1, int y1, int x2, int y2,
          const char* colour) {
  const unsigned long wanted = std::strtoul(colour, nullptr, 16);
  const unsigned char red = (wanted >> 16) & 0xFF, green = (wanted >> 8) & 0xFF, blue = wanted & 0xFF;
  const bool shown = CaptureUntil(windowId, timeoutMs, [&](const Capture& capture) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        const int wx = x * scale + scale / 2, wy = y * scale + scale / 2;
        if (wx >= capture.width || wy >= capture.height) continue;
        const std::size_t at = (static_cast<std::size_t>(wy) * capture.width + wx) * 3;
        if (capture.rgb[at] == red && capture.rgb[at + 1] == green && capture.rgb[at + 2] == blue) return true;
      }
    }
    return false;
  });
  if (shown) return 0;
  std::fprintf(stderr, "window-capture: no pixel of (%d, %d)-(%d, %d) showed %s within %d ms\n", x1,
               y1, x2, y2, colour, timeoutMs);
  return 1;
}

int Compare(const char* capturePath, const char* screenshotPath, int scale, int skipX, int skipY,
            int skipWidth, int skipHeight) {
  std::ifstream in(capturePath, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  std::vector<unsigned char> capture(static_cast<std::size_t>(width) * height * 3);
  in.read(reinterpret_cast<char*>(capture.data()), static_cast<std::streamsize>(capture.size()));
  if (magic != "P6" || !in) {
    std::fprintf(stderr, "window-capture: %s is not a capture\n", capturePath);
    return 1;
  }
  sixteen::PngImage screenshot;
  if (!ReadScreenshot(screenshotPath, screenshot)) return 1;
  if (width < screenshot.width * scale || height < screenshot.height * scale) {
    std::fprintf(stderr, "window-capture: the window is %dx%d, smaller than %dx%d at scale %d\n",
                 width, height, screenshot.width, screenshot.height, scale);
    return 1;
  }
  for (int y = 0; y < screenshot.height; ++y) {
    for (int x = 0; x < screenshot.width; ++x) {
      if (x >= skipX && x < skipX + skipWidth && y >= skipY && y < skipY + skipHeight) continue;
      const sixteen::RgbColour expected =
          screenshot.palette.at(screenshot.pixels[static_cast<std::size_t>(y) * screenshot.width + x]);
      const std::size_t at = (static_cast<std::size_t>(y * scale + scale / 2) * width + x * scale + scale / 2) * 3;
      const sixteen::RgbColour shown{capture[at], capture[at + 1], capture[at + 2]};
      if (!(shown == expected)) {
        std::fprintf(stderr,
                     "window-capture: pixel (%d, %d) shows %d,%d,%d in the window, the screen holds %d,%d,%d\n",
                     x, y, shown.red, shown.green, shown.blue, expected.red, expected.green, expected.blue);
        return 1;
      }
    }
  }
  return 0;
}

// Whether the capture shows the screenshot in the rectangle (x, y, width,
// height) of the window, scaled to it, and black everywhere else; the first
// fault goes into `fault`. A window pixel may show any screen pixel next
// to the one it lies over, as scaling by a fraction rounds either way.
bool ShowsPlaced(const Capture& capture, const sixteen::PngImage& screen, int x0, int y0, int width,
                 int height, std::string& fault) {
  char text[160];
  if (capture.width < x0 + width || capture.height < y0 + height) {
    std::snprintf(text, sizeof text, "the window is %dx%d", capture.width, capture.height);
    fault = text;
    return false;
  }
  for (int wy = 0; wy < capture.height; ++wy) {
    for (int wx = 0; wx < capture.width; ++wx) {
      const std::size_t at = (static_cast<std::size_t>(wy) * capture.width + wx) * 3;
      const sixteen::RgbColour shown{capture.rgb[at], capture.rgb[at + 1], capture.rgb[at + 2]};
      const bool inside = wx >= x0 && wx < x0 + width && wy >= y0 && wy < y0 + height;
      bool matches = !inside && shown == sixteen::RgbColour{0, 0, 0};
      if (inside) {
        const int sx = (wx - x0) * screen.width / width;
        const int sy = (wy - y0) * screen.height / height;
        for (int dy = -1; dy <= 1 && !matches; ++dy) {
          for (int dx = -1; dx <= 1 && !matches; ++dx) {
            const int px = sx + dx, py = sy + dy;
            if (px < 0 || py < 0 || px >= screen.width || py >= screen.height) continue;
            matches = screen.palette.at(screen.pixels[static_cast<std::size_t>(py) * screen.width + px]) == shown;
          }
        }
      }
      if (!matches) {
        std::snprintf(text, sizeof text, "window pixel (%d, %d) shows %d,%d,%d, %s", wx, wy, shown.red,
                      shown.green, shown.blue, inside ? "not the screen there" : "not black");
        fault = text;
        return false;
      }
    }
  }
  return true;
}

// Captures the window until it shows the screenshot placed in the
// rectangle with black around it, or the time is up.
int Placed(const char* windowId, const char* screenshotPath, int x0, int y0, int width, int height,
           int timeoutMs) {
  sixteen::PngImage screen;
  if (!ReadScreenshot(screenshotPath, screen)) return 1;
  std::string fault = "the window cannot be read";
  if (CaptureUntil(windowId, timeoutMs, [&](const Capture& capture) {
        return ShowsPlaced(capture, screen, x0, y0, width, height, fault);
      })) {
    return 0;
  }
  std::fprintf(stderr, "window-capture: the screen is not shown at %dx%d+%d+%d within %d ms: %s\n",
               width, height, x0, y0, timeoutMs, fault.c_str());
  return 1;
}

// Captures the window until the screen rectangle (x0, y0, width, height),
// each pixel read at its centre at the window's scale, shows what the
// screenshot holds there, or the time is up.
int Shows(const char* windowId, int scale, int timeoutMs, const char* screenshotPath, int x0, int y0, int width,
          int height) {
  sixteen::PngImage screen;
  if (!ReadScreenshot(screenshotPath, screen)) return 1;
  char fault[160] = "the window cannot be read";
  const bool shown = CaptureUntil(windowId, timeoutMs, [&](const Capture& capture) {
    for (int y = y0; y < y0 + height; ++y) {
      for (int x = x0; x < x0 + width; ++x) {
        const int wx = x * scale + scale / 2, wy = y * scale + scale / 2;
        if (wx >= capture.width || wy >= capture.height || x >= screen.width || y >= screen.height) {
          std::snprintf(fault, sizeof fault, "pixel (%d, %d) lies outside the window or the screenshot", x, y);
          return false;
        }
        const std::size_t at = (static_cast<std::size_t>(wy) * capture.width + wx) * 3;
        const sixteen::RgbColour shown{capture.rgb[at], capture.rgb[at + 1], capture.rgb[at + 2]};
        const sixteen::RgbColour expected =
            screen.palette.at(screen.pixels[static_cast<std::size_t>(y) * screen.width + x]);
        if (!(shown == expected)) {
          std::snprintf(fault, sizeof fault, "pixel (%d, %d) shows %d,%d,%d, the screenshot holds %d,%d,%d", x, y,
                        shown.red, shown.green, shown.blue, expected.red, expected.green, expected.blue);
          return false;
        }
      }
    }
    return true;
  });
  if (shown) return 0;
  std::fprintf(stderr, "window-capture: (%d, %d) %dx%d is not shown as %s holds it within %d ms: %s\n", x0, y0, width,
               height, screenshotPath, timeoutMs, fault);
  return 1;
}

// The colour index at (x, y) of an indexed screenshot, on stdout.
int Pixel(const char* path, int x, int y) {
  sixteen::PngImage image;
  std::string error;
  if (!sixteen::ReadPng(path, image, error) || !image.indexed || x < 0 || y < 0 || x >= image.width ||
      y >= image.height) {
    std::fprintf(stderr, "window-capture: no indexed pixel %d,%d in %s %s\n", x, y, path, error.c_str());
    return 1;
  }
  std::printf("%d\n", image.pixels[static_cast<std::size_t>(y) * image.width + x]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "grab" && argc == 4) return Grab(argv[2], argv[3]);
  if (command == "await" && argc == 10) {
    return Await(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                 std::atoi(argv[6]), std::atoi(argv[7]), std::atoi(argv[8]), argv[9]);
  }
  if (command == "placed" && argc == 9) {
    return Placed(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]),
                  std::atoi(argv[7]), std::atoi(argv[8]));
  }
  if (command == "shows" && argc == 10) {
    return Shows(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5], std::atoi(argv[6]), std::atoi(argv[7]),
                 std::atoi(argv[8]), std::atoi(argv[9]));
  }
  if (command == "pixel" && argc == 5) return Pixel(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  if (command == "compare" && argc == 9) {
    return Compare(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]),
                   std::atoi(argv[7]), std::atoi(argv[8]));
  }
  std::fprintf(stderr,
               "usage: window-capture grab WINDOW-ID CAPTURE.ppm\n"
               "       window-capture await WINDOW-ID SCALE TIMEOUT-MS X1 Y1 X2 Y2 RRGGBB\n"
               "       window-capture compare CAPTURE.ppm SCREENSHOT.png SCALE SKIP-X SKIP-Y SKIP-W SKIP-H\n"
               "       window-capture placed WINDOW-ID SCREENSHOT.png X Y WIDTH HEIGHT TIMEOUT-MS\n"
               "       window-capture shows WINDOW-ID SCALE TIMEOUT-MS SCREENSHOT.png X Y WIDTH HEIGHT\n"
               "       window-capture pixel SCREENSHOT.png X Y\n");
  return 2;
}
