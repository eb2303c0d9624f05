// The web host: the surface drawn on the page's canvas through the DAC,
// the browser's mouse and keys, and its clock. The toolkit polls as it
// always does; whenever a poll finds nothing new the program is suspended
// (Asyncify) so the browser can run, which also keeps an idle page cool.
#include "hosts/web/web_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "platform/mouse_driver.h"
#include "platform/png.h"
#include "platform/surface.h"

extern "C" {
void sixteen_web_open(int width, int height);
void sixteen_web_layout(int scale);
void sixteen_web_canvas_rect(double* rect);
void sixteen_web_present(const uint32_t* pixels);
void sixteen_web_wait(int ms);
void sixteen_web_wake();
void sixteen_web_ended(int status, const char* ending, int length);
}

namespace sixteen {

namespace {

// The longest a quiet poll sleeps: short enough for the clock waits of the
// program (a tick is 55 ms) to end on time.
constexpr int IDLE_WAIT_MS = 10;
// How long the program is held for a frame to be shown; a hidden page
// gets no frames, and the program goes on without them.
constexpr int FRAME_WAIT_MS = 100;
constexpr double FRAME_SECONDS = 1.0 / 60.0;
// The BIOS keyboard buffer holds 15 keys; later ones are lost.
constexpr std::size_t KEY_BUFFER_SIZE = 15;
const char* const WINDOW_TARGET = EMSCRIPTEN_EVENT_TARGET_WINDOW;

// The PC code of a key the browser names rather than types; empty for
// the others.
std::string NamedKeyCode(std::string_view name) {
  static constexpr struct {
    std::string_view name;
    uint8_t code;      // the character, or 0 for an extended key
    uint8_t scan;      // the scan code of an extended key
  } keys[] = {
      {"Enter", KEY_ENTER, 0},       {"Escape", KEY_ESC, 0},
      {"Backspace", KEY_BACKSPACE, 0}, {"Tab", KEY_TAB, 0},
      {"ArrowUp", 0, SCAN_UP},       {"ArrowDown", 0, SCAN_DOWN},
      {"ArrowLeft", 0, SCAN_LEFT},   {"ArrowRight", 0, SCAN_RIGHT},
      {"Home", 0, SCAN_HOME},        {"End", 0, SCAN_END},
      {"PageUp", 0, SCAN_PAGE_UP},   {"PageDown", 0, SCAN_PAGE_DOWN},
      {"Insert", 0, SCAN_INSERT},    {"Delete", 0, SCAN_DELETE},
      {"F11", 0, SCAN_F11},          {"F12", 0, SCAN_F12},
  };
  for (const auto& key : keys) {
    if (key.name != name) continue;
    return key.code != 0 ? std::string(1, static_cast<char>(key.code)) : ExtendedKey(key.scan);
  }
  // F1 to F10 carry consecutive scan codes.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int number = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return {};
      number = number * 10 + (c - '0');
    }
    if (number >= 1 && number <= 10) return ExtendedKey(static_cast<uint8_t>(SCAN_F1 + number - 1));
  }
  return {};
}

// The one character a key types, when the browser's key value is a single
// character Latin-1 has; -1 otherwise.
int TypedCharacter(std::string_view key) {
  const auto* p = reinterpret_cast<const unsigned char*>(key.data());
  unsigned code = 0;
  if (key.size() == 1 && p[0] < 0x80) {
    code = p[0];
  } else if (key.size() == 2 && (p[0] & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
    code = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
  } else {
    return -1;
  }
  if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0) || code > 0xFF) return -1;
  return static_cast<int>(code);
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

class WebHost final : public Machine {
 public:
  explicit WebHost(const WebOptions& options)
      : options_(options), driver_(options.mouse), pixels_(SCREEN_WIDTH * SCREEN_HEIGHT) {}
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  ~WebHost() override {
    emscripten_html5_remove_all_event_listeners();
    // The page keeps the last screen.
    Present();
  }

  void Open() {
    sixteen_web_open(SCREEN_WIDTH, SCREEN_HEIGHT);
    sixteen_web_layout(options_.scale);
    emscripten_set_mousedown_callback(WINDOW_TARGET, this, true, OnMouse);
    emscripten_set_mouseup_callback(WINDOW_TARGET, this, true, OnMouse);
    emscripten_set_mousemove_callback(WINDOW_TARGET, this, true, OnMouse);
    emscripten_set_keydown_callback(WINDOW_TARGET, this, true, OnKey);
    emscripten_set_blur_callback(WINDOW_TARGET, this, true, OnBlur);
    emscripten_set_resize_callback(WINDOW_TARGET, this, true, OnResize);
    startTimeOfDay_ = WallClockTimeOfDay();
    startMs_ = emscripten_get_now();
    lastNews_ = Seconds();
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
    // A page cannot move the system pointer; the next motion brings the
    // driver back to it.
    int16_t x = 0, y = 0;
    driver_.TakePositionSet(x, y);
  }

  // A page has no window to close; the program ends by its own exit.
  bool QuitRequested() override {
    Poll();
    return false;
  }

 private:
  double Seconds() const { return (emscripten_get_now() - startMs_) / 1000.0; }

  double ClockNow() const { return std::fmod(startTimeOfDay_ + Seconds(), SECONDS_PER_DAY); }

  // Every query of the machine comes through here. Events arrive only while
  // the program is suspended; a changed surface is shown at the next
  // animation frame; a program that draws again before that frame is held
  // until it, so a loop that draws on every pass runs at the frame rate; and
  // a program quiet for a frame sleeps until the next event.
  void Poll() {
    bool news = news_;
    news_ = false;
    const uint64_t generation = SurfaceGeneration();
    if (generation != seenGeneration_) {
      news = true;
      if (seenGeneration_ != shownGeneration_) WaitForFrame();
      seenGeneration_ = generation;
      RequestFrame();
    }
    const double now = Seconds();
    if (news) {
      lastNews_ = now;
    } else if (now - lastNews_ >= FRAME_SECONDS) {
      sixteen_web_wait(IDLE_WAIT_MS);
      if (news_) lastNews_ = Seconds();
    }
  }

  void RequestFrame() {
    if (frameRequested_) return;
    frameRequested_ = true;
    emscripten_request_animation_frame(OnFrame, this);
  }

  void WaitForFrame() {
    const double until = Seconds() + FRAME_WAIT_MS / 1000.0;
    for (double now = Seconds(); frameRequested_ && now < until; now = Seconds()) {
      sixteen_web_wait(static_cast<int>(std::ceil((until - now) * 1000.0)));
    }
  }

  void Present() {
    shownGeneration_ = SurfaceGeneration();
    std::array<uint32_t, COLOUR_COUNT> colours{};
    const auto& dac = DacRegisters();
    for (int i = 0; i < COLOUR_COUNT; ++i) {
      // ImageData holds bytes red, green, blue, alpha: little-endian words.
      colours[i] = 0xFF000000u | (uint32_t{DacTo8Bit(dac[i].blue)} << 16) |
                   (uint32_t{DacTo8Bit(dac[i].green)} << 8) | DacTo8Bit(dac[i].red);
    }
    const uint8_t* source = SurfacePixels();
    for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = colours[source[i] & 0x0F];
    sixteen_web_present(pixels_.data());
  }

  static EM_BOOL OnFrame(double, void* user) {
    auto* host = static_cast<WebHost*>(user);
    host->frameRequested_ = false;
    if (host->shownGeneration_ != SurfaceGeneration()) host->Present();
    sixteen_web_wake();
    return EM_FALSE;
  }

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    return static_cast<WebHost*>(user)->Mouse(type, *event);
  }

  static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* user) {
    return static_cast<WebHost*>(user)->Key(*event);
  }

  static EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    auto* host = static_cast<WebHost*>(user);
    // A button let go elsewhere would otherwise stay down.
    host->ReleaseButtons();
    host->Woken();
    return EM_FALSE;
  }

  static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
    sixteen_web_layout(static_cast<WebHost*>(user)->options_.scale);
    return EM_FALSE;
  }

  void Woken() {
    news_ = true;
    sixteen_web_wake();
  }

  bool Mouse(int type, const EmscriptenMouseEvent& event) {
    bool inside = false;
    const MouseFrame at = SurfacePoint(event.clientX, event.clientY, inside);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      Queue(at, LatestButtons(), false);
      Woken();
      return EM_FALSE;
    }
    const int16_t bit = event.button == 0 ? 1 : event.button == 2 ? 2 : 0;
    if (bit == 0) return EM_FALSE;
    const int16_t buttons = LatestButtons();
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
      // Presses start on the canvas; a release counts wherever it comes.
      if (!inside) return EM_FALSE;
      Queue(at, static_cast<int16_t>(buttons | bit), true);
    } else {
      if ((buttons & bit) == 0) return EM_FALSE;
      Queue(at, static_cast<int16_t>(buttons & ~bit), true);
    }
    Woken();
    // Keeps the browser from selecting text or starting a drag.
    return inside ? EM_TRUE : EM_FALSE;
  }

  bool Key(const EmscriptenKeyboardEvent& event) {
    const std::string_view key = event.key;
    std::string code = NamedKeyCode(key);
    if (code.empty()) {
      // Shortcuts with Ctrl or the system key stay the browser's; Ctrl
      // with Alt is AltGr, which types.
      if (event.metaKey || (event.ctrlKey && !event.altKey)) return EM_FALSE;
      const int typed = TypedCharacter(key);
      if (typed < 0) return EM_FALSE;
      code = std::string(1, static_cast<char>(typed));
    }
    if (keys_.size() < KEY_BUFFER_SIZE) keys_.push_back(std::move(code));
    Woken();
    return EM_TRUE;
  }

  void ReleaseButtons() {
    frames_.clear();
    unreported_ = false;
    driver_.SetButtons(0);
  }

  // The buttons as the last mouse event left them.
  int16_t LatestButtons() const { return frames_.empty() ? driver_.Buttons() : frames_.back().buttons; }

  // A press and its release can arrive between two polls; each button
  // change is therefore held back until a status poll has reported the one
  // before, with the motion that followed it.
  void Queue(MouseFrame frame, int16_t buttons, bool buttonEvent) {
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

  // The surface pixel under a page position, held to the surface; inside
  // tells whether the position is on the canvas at all.
  MouseFrame SurfacePoint(long clientX, long clientY, bool& inside) const {
    double rect[4] = {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    sixteen_web_canvas_rect(rect);
    const double width = std::max(rect[2], 1.0);
    const double height = std::max(rect[3], 1.0);
    const int x = static_cast<int>(std::floor((clientX - rect[0]) * SCREEN_WIDTH / width));
    const int y = static_cast<int>(std::floor((clientY - rect[1]) * SCREEN_HEIGHT / height));
    inside = x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
    MouseFrame frame;
    frame.x = static_cast<int16_t>(std::clamp(x, 0, SCREEN_WIDTH - 1));
    frame.y = static_cast<int16_t>(std::clamp(y, 0, SCREEN_HEIGHT - 1));
    return frame;
  }

  WebOptions options_;
  MouseDriver driver_;
  std::vector<uint32_t> pixels_;  // the frame in the canvas's RGBA layout
  std::deque<MouseFrame> frames_; // mouse events held back, oldest first
  bool unreported_ = false;       // the driver's buttons changed since the last status poll
  std::deque<std::string> keys_;  // typed and not yet read
  bool news_ = false;             // an event came since the last poll
  bool frameRequested_ = false;   // an animation frame will show the surface
  uint64_t seenGeneration_ = 0;   // the surface generation the last query found
  uint64_t shownGeneration_ = 0;  // the surface generation last shown
  double lastNews_ = 0.0;         // host seconds of the last event or change
  double startTimeOfDay_ = 0.0;   // the time of day when the host started
  double startMs_ = 0.0;          // the page's clock then, in milliseconds
};

}  // namespace

std::unique_ptr<Machine> CreateWebHost(const WebOptions& options) {
  auto host = std::make_unique<WebHost>(options);
  host->Open();
  return host;
}

void ShowWebEnding(int status, std::string_view ending) {
  sixteen_web_ended(status, ending.data(), static_cast<int>(ending.size()));
}

}  // namespace sixteen
