// The window host: the surface shown in an SDL2 window, the mouse and the
// keyboard read from it, and the real time of day. The only file that
// knows SDL; it hands the events to the input logic of window_input.
#include "hosts/sdl/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>

#include "hosts/png/png.h"
#include "hosts/sdl/window_input.h"
#include "platform/surface.h"

namespace sixteen {

namespace {

constexpr int DEFAULT_SCALE = 2;
constexpr int FALLBACK_REFRESH_HZ = 60;
// A poll that finds nothing new after a quiet frame waits this long for an
// event, which keeps an idle program off the processor.
constexpr int IDLE_WAIT_MS = 10;

// The key in the window's terms, for the keys that send no text.
std::optional<WindowKey> KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return WindowKey::Enter;
    case SDLK_ESCAPE:
      return WindowKey::Esc;
    case SDLK_BACKSPACE:
      return WindowKey::Backspace;
    case SDLK_TAB:
      return WindowKey::Tab;
    case SDLK_UP:
      return WindowKey::Up;
    case SDLK_DOWN:
      return WindowKey::Down;
    case SDLK_LEFT:
      return WindowKey::Left;
    case SDLK_RIGHT:
      return WindowKey::Right;
    case SDLK_HOME:
      return WindowKey::Home;
    case SDLK_END:
      return WindowKey::End;
    case SDLK_PAGEUP:
      return WindowKey::PageUp;
    case SDLK_PAGEDOWN:
      return WindowKey::PageDown;
    case SDLK_INSERT:
      return WindowKey::Insert;
    case SDLK_DELETE:
      return WindowKey::Delete;
    case SDLK_F11:
      return WindowKey::F11;
    case SDLK_F12:
      return WindowKey::F12;
    default:
      // SDL numbers F1 to F10 in order, as WindowKey does.
      if (key >= SDLK_F1 && key <= SDLK_F10) {
        return static_cast<WindowKey>(static_cast<int>(WindowKey::F1) + (key - SDLK_F1));
      }
      return std::nullopt;
  }
}

// The button's bit, 0 for buttons the driver does not know.
int16_t ButtonBit(uint8_t button) {
  return button == SDL_BUTTON_LEFT ? 1 : button == SDL_BUTTON_RIGHT ? 2 : 0;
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

class WindowHost final : public Machine {
 public:
  explicit WindowHost(bool mouse) : mouse_(mouse) {}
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
    return keys_.Read();
  }

  void MouseInterrupt(MouseRegisters& registers) override {
    Poll();
    mouse_.Interrupt(registers);
    int16_t x = 0;
    int16_t y = 0;
    if (mouse_.TakePositionSet(x, y)) WarpTo(x, y);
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
            mouse_.ReleaseButtons();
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
        mouse_.Moved(SurfacePixelAt(Geometry(), event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int16_t bit = ButtonBit(event.button.button);
        if (bit == 0) break;
        mouse_.Button(SurfacePixelAt(Geometry(), event.button.x, event.button.y), bit,
                      event.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_TEXTINPUT:
        for (char c : Latin1FromUtf8(event.text.text)) keys_.Type(std::string(1, c));
        break;
      case SDL_KEYDOWN:
        if (const std::optional<WindowKey> key = KeyOf(event.key.keysym.sym)) keys_.Type(PcKeyCode(*key));
        break;
      default:
        break;
    }
  }

  void Close() {
    closed_ = true;
    mouse_.ReleaseButtons();
  }

  // How the window's coordinates map to the picture now.
  WindowGeometry Geometry() const {
    int outputWidth = SCREEN_WIDTH;
    int outputHeight = SCREEN_HEIGHT;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    WindowGeometry geometry;
    geometry.picture = PicturePlace(outputWidth, outputHeight);
    if (windowWidth > 0) geometry.ratioX = static_cast<double>(outputWidth) / windowWidth;
    if (windowHeight > 0) geometry.ratioY = static_cast<double>(outputHeight) / windowHeight;
    return geometry;
  }

  // After the program set the position, the system pointer goes to the
  // centre of that surface pixel, so the next motion starts from there. A
  // pointer outside the window is left alone.
  void WarpTo(int16_t x, int16_t y) {
    if (SDL_GetMouseFocus() != window_) return;
    const Position at = WindowPositionOf(Geometry(), x, y);
    SDL_WarpMouseInWindow(window_, at.x, at.y);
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
    const OutputRect picture = Geometry().picture;
    const SDL_Rect dest{picture.x, picture.y, picture.width, picture.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  WindowMouse mouse_;             // the mouse on its way to the driver
  KeyBuffer keys_;                // typed and not yet read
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
