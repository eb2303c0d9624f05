// The window host: the surface shown in an SDL2 window, the mouse and the
// keyboard read from it, and the real time of day. The only file that
// knows SDL.
#include "hosts/sdl/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <deque>

#include "hosts/png/png.h"
#include "platform/mouse_driver.h"
#include "platform/surface.h"

namespace sixteen {

namespace {

constexpr int DEFAULT_SCALE = 2;
constexpr int FALLBACK_REFRESH_HZ = 60;
// A poll that finds nothing new after a quiet frame waits this long for an
// event, which keeps an idle program off the processor.
constexpr int IDLE_WAIT_MS = 10;
// The BIOS keyboard buffer holds 15 keys; later ones are lost.
constexpr std::size_t KEY_BUFFER_SIZE = 15;

// The PC code of a key that sends no text; empty for the others.
std::string KeyDownCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return std::string(1, KEY_ENTER);
    case SDLK_ESCAPE:
      return std::string(1, KEY_ESC);
    case SDLK_BACKSPACE:
      return std::string(1, KEY_BACKSPACE);
    case SDLK_TAB:
      return std::string(1, KEY_TAB);
    case SDLK_UP:
      return ExtendedKey(SCAN_UP);
    case SDLK_DOWN:
      return ExtendedKey(SCAN_DOWN);
    case SDLK_LEFT:
      return ExtendedKey(SCAN_LEFT);
    case SDLK_RIGHT:
      return ExtendedKey(SCAN_RIGHT);
    case SDLK_HOME:
      return ExtendedKey(SCAN_HOME);
    case SDLK_END:
      return ExtendedKey(SCAN_END);
    case SDLK_PAGEUP:
      return ExtendedKey(SCAN_PAGE_UP);
    case SDLK_PAGEDOWN:
      return ExtendedKey(SCAN_PAGE_DOWN);
    case SDLK_INSERT:
      return ExtendedKey(SCAN_INSERT);
    case SDLK_DELETE:
      return ExtendedKey(SCAN_DELETE);
    case SDLK_F11:
      return ExtendedKey(SCAN_F11);
    case SDLK_F12:
      return ExtendedKey(SCAN_F12);
    default:
      if (key >= SDLK_F1 && key <= SDLK_F10) return ExtendedKey(static_cast<uint8_t>(SCAN_F1 + key - SDLK_F1));
      return {};
  }
}

// The characters of UTF-8 text that Latin-1 has, one byte each; the rest
// is dropped.
std::string Latin1FromUtf8(const char* text) {
  std::string result;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0;) {
    if (*p < 0x80) {
      result += static_cast<char>(*p++);
    } else if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
      const unsigned code = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
      if (code <= 0xFF) result += static_cast<char>(code);
      p += 2;
    } else {
      // A longer sequence (or a broken one): skip it as a whole.
      ++p;
      while ((*p & 0xC0) == 0x80) ++p;
    }
  }
  return result;
}

// Seconds since local midnight now.
double WallClockTimeOfDay() {
  using namespace std::chrono;
  const system_clock::time_point now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double fraction =
      std::clamp(duration<double>(now - system_clock::from_time_t(seconds)).count(), 0.0, 0.999999);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

// The device's state after one mouse event, in surface pixels.
struct MouseFrame {
  int16_t x = 0;
  int16_t y = 0;
  int16_t buttons = 0;       // bit 0 left, bit 1 right
  bool buttonEvent = false;  // a button changed (rather than the position)
};

class WindowHost final : public Machine {
 public:
  explicit WindowHost(bool mouse) : driver_(mouse) {}
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  ~WindowHost() override {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  bool Open(const WindowOptions& options, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Failed(error);
    SDL_Rect usable{0, 0, SCREEN_WIDTH * DEFAULT_SCALE, SCREEN_HEIGHT * DEFAULT_SCALE};
    SDL_GetDisplayUsableBounds(0, &usable);
    int scale = options.scale;
    if (scale == 0) {
      scale = DEFAULT_SCALE;
      while (scale > 1 && (SCREEN_WIDTH * scale > usable.w || SCREEN_HEIGHT * scale > usable.h)) --scale;
    }
    const Uint32 flags = options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, flags);
    if (window_ == nullptr) return Failed(error);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) return Failed(error);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 SCREEN_WIDTH, SCREEN_HEIGHT);
    if (texture_ == nullptr) return Failed(error);
    // The toolkit draws its own pointer.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();

    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : FALLBACK_REFRESH_HZ;
    framePeriod_ = 1.0 / hz;
    startTimeOfDay_ = WallClockTimeOfDay();
    startCounter_ = SDL_GetPerformanceCounter();
    lastNews_ = Seconds();
    exposed_ = true;
    return true;
  }

  double TimeOfDay() override {
    Poll();
    return ClockNow();
  }

  uint8_t TickByte() override {
    Poll();
    return TickByteAt(ClockNow());
  }

  std::string ReadKey() override {
    Poll();
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }

  void MouseInterrupt(MouseRegisters& registers) override {
    Poll();
    const bool status = registers.ax == 3;
    driver_.Interrupt(registers);
    if (status) Reported();
    int16_t x = 0;
    int16_t y = 0;
    if (driver_.TakePositionSet(x, y)) WarpTo(x, y);
  }

  bool QuitRequested() override {
    Poll();
    return closed_;
  }

 private:
  bool Failed(std::string& error) {
    error = SDL_GetError();
    return false;
  }

  // Seconds since the host started, from the high-resolution counter.
  double Seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }

  double ClockNow() const { return std::fmod(startTimeOfDay_ + Seconds(), SECONDS_PER_DAY); }

  // Every query of the machine comes through here: events are taken in, a
  // changed surface is shown at most once a refresh, and a program that has
  // been quiet for a frame is made to wait briefly for the next event. A
  // program that draws again while its last drawing still waits for the
  // refresh is held until the refresh, so a loop that draws on every pass
  // runs at about the display rate.
  void Poll() {
    bool news = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      Handle(event);
      news = true;
    }
    const uint64_t generation = SurfaceGeneration();
    if (generation != seenGeneration_) {
      news = true;
      if (seenGeneration_ != shownGeneration_) WaitForEvents(lastPresent_ + framePeriod_);
      seenGeneration_ = generation;
    }
    if ((seenGeneration_ != shownGeneration_ || exposed_) && Seconds() >= lastPresent_ + framePeriod_) {
      Present();
    }
    const double now = Seconds();
    if (news) {
      lastNews_ = now;
    } else if (now - lastNews_ >= framePeriod_ && SDL_WaitEventTimeout(&event, IDLE_WAIT_MS)) {
      Handle(event);
      lastNews_ = Seconds();
    }
  }

  // Takes in events until the given time.
  void WaitForEvents(double until) {
    for (double now = Seconds(); now < until; now = Seconds()) {
      const int ms = static_cast<int>(std::ceil((until - now) * 1000.0));
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, ms)) Handle(event);
    }
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        Close();
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            Close();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // A button let go elsewhere would otherwise stay down.
            ReleaseButtons();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESTORED:
            exposed_ = true;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEMOTION:
        Mouse(SurfacePoint(event.motion.x, event.motion.y), LatestButtons(), false);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int16_t bit = event.button.button == SDL_BUTTON_LEFT    ? 1
                            : event.button.button == SDL_BUTTON_RIGHT ? 2
                                                                      : 0;
        if (bit == 0) break;
        const int16_t buttons = LatestButtons();
        Mouse(SurfacePoint(event.button.x, event.button.y),
              static_cast<int16_t>(event.type == SDL_MOUSEBUTTONDOWN ? buttons | bit : buttons & ~bit),
              true);
        break;
      }
      case SDL_TEXTINPUT:
        for (char c : Latin1FromUtf8(event.text.text)) Type(std::string(1, c));
        break;
      case SDL_KEYDOWN: {
        std::string code = KeyDownCode(event.key.keysym.sym);
        if (!code.empty()) Type(std::move(code));
        break;
      }
      default:
        break;
    }
  }

  void Close() {
    closed_ = true;
    ReleaseButtons();
  }

  void ReleaseButtons() {
    frames_.clear();
    unreported_ = false;
    driver_.SetButtons(0);
  }

  // The buttons as the last mouse event left them.
  int16_t LatestButtons() const { return frames_.empty() ? driver_.Buttons() : frames_.back().buttons; }

  // A press and its release can arrive in one batch of events; each
  // button change is therefore held back until a status poll has reported
  // the one before, with the motion that followed it.
  void Mouse(MouseFrame frame, int16_t buttons, bool buttonEvent) {
    frame.buttons = buttons;
    frame.buttonEvent = buttonEvent;
    if (!driver_.Installed() || (!unreported_ && frames_.empty())) {
      Apply(frame);
    } else if (!buttonEvent && !frames_.empty() && !frames_.back().buttonEvent) {
      frames_.back() = frame;
    } else {
      frames_.push_back(frame);
    }
  }

  void Apply(const MouseFrame& frame) {
    driver_.DeviceMovedTo(frame.x, frame.y);
    driver_.SetButtons(frame.buttons);
    unreported_ = frame.buttonEvent && driver_.Installed();
  }

  // A status poll has reported the driver's state: the held-back events
  // follow, up to the next button change.
  void Reported() {
    unreported_ = false;
    while (!frames_.empty() && !unreported_) {
      Apply(frames_.front());
      frames_.pop_front();
    }
  }

  void Type(std::string key) {
    if (keys_.size() < KEY_BUFFER_SIZE) keys_.push_back(std::move(key));
  }

  // Where the picture lies in the renderer's output: scaled by the largest
  // whole factor that fits and centred; shrunk keeping its shape when even
  // factor 1 does not fit.
  SDL_Rect Destination() const {
    int w = SCREEN_WIDTH;
    int h = SCREEN_HEIGHT;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const int factor = std::min(w / SCREEN_WIDTH, h / SCREEN_HEIGHT);
    int dw = SCREEN_WIDTH * factor;
    int dh = SCREEN_HEIGHT * factor;
    if (factor < 1) {
      dw = std::min(w, h * SCREEN_WIDTH / SCREEN_HEIGHT);
      dh = std::min(h, w * SCREEN_HEIGHT / SCREEN_WIDTH);
    }
    return SDL_Rect{(w - dw) / 2, (h - dh) / 2, std::max(dw, 1), std::max(dh, 1)};
  }

  // Output pixels per window coordinate (more than 1 on high-density screens).
  void OutputRatio(double& rx, double& ry) const {
    int ow = 1, oh = 1, ww = 1, wh = 1;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    rx = ww > 0 ? static_cast<double>(ow) / ww : 1.0;
    ry = wh > 0 ? static_cast<double>(oh) / wh : 1.0;
  }

  // The surface pixel under a window position, held to the surface.
  MouseFrame SurfacePoint(int windowX, int windowY) const {
    const SDL_Rect dest = Destination();
    double rx = 1, ry = 1;
    OutputRatio(rx, ry);
    const double px = windowX * rx - dest.x;
    const double py = windowY * ry - dest.y;
    const int x = static_cast<int>(std::floor(px * SCREEN_WIDTH / dest.w));
    const int y = static_cast<int>(std::floor(py * SCREEN_HEIGHT / dest.h));
    MouseFrame frame;
    frame.x = static_cast<int16_t>(std::clamp(x, 0, SCREEN_WIDTH - 1));
    frame.y = static_cast<int16_t>(std::clamp(y, 0, SCREEN_HEIGHT - 1));
    return frame;
  }

  // After the program set the position, the system pointer goes to the
  // centre of that surface pixel, so the next motion starts from there. A
  // pointer outside the window is left alone.
  void WarpTo(int16_t x, int16_t y) {
    if (SDL_GetMouseFocus() != window_) return;
    const SDL_Rect dest = Destination();
    double rx = 1, ry = 1;
    OutputRatio(rx, ry);
    const double px = dest.x + (x + 0.5) * dest.w / SCREEN_WIDTH;
    const double py = dest.y + (y + 0.5) * dest.h / SCREEN_HEIGHT;
    SDL_WarpMouseInWindow(window_, static_cast<int>(px / rx), static_cast<int>(py / ry));
  }

  void Present() {
    // Presents are paced from their starts, so a slow present does not
    // lower the rate below the refresh.
    lastPresent_ = Seconds();
    shownGeneration_ = SurfaceGeneration();
    exposed_ = false;
    uint32_t colours[COLOUR_COUNT];
    const auto& dac = DacRegisters();
    for (int i = 0; i < COLOUR_COUNT; ++i) {
      const RgbColour c = DacTo8Bit(dac[i]);
      colours[i] = 0xFF000000u | (uint32_t{c.red} << 16) | (uint32_t{c.green} << 8) | c.blue;
    }
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &target, &pitch) == 0) {
      const uint8_t* pixels = SurfacePixels();
      for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target) + y * pitch);
        const uint8_t* source = pixels + y * SCREEN_WIDTH;
        for (int x = 0; x < SCREEN_WIDTH; ++x) row[x] = colours[source[x] & 0x0F];
      }
      SDL_UnlockTexture(texture_);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dest = Destination();
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  MouseDriver driver_;
  std::deque<MouseFrame> frames_; // mouse events held back, oldest first
  bool unreported_ = false;       // the driver's buttons changed since the last status poll
  std::deque<std::string> keys_;  // typed and not yet read
  bool closed_ = false;           // the window was closed
  bool exposed_ = false;          // the window must be drawn again
  uint64_t seenGeneration_ = 0;   // the surface generation the last query found
  uint64_t shownGeneration_ = 0;  // the surface generation last presented
  double framePeriod_ = 1.0 / FALLBACK_REFRESH_HZ;
  double lastPresent_ = -1.0;     // host seconds of the last present
  double lastNews_ = 0.0;         // host seconds of the last event or change
  double startTimeOfDay_ = 0.0;   // the time of day when the host started
  Uint64 startCounter_ = 0;
};

}  // namespace

std::unique_ptr<Machine> CreateWindowHost(const WindowOptions& options, std::string& error) {
  auto host = std::make_unique<WindowHost>(options.mouse);
  if (!host->Open(options, error)) return nullptr;
  return host;
}

}  // namespace sixteen
