// The web host: the surface drawn on the page's canvas through the DAC,
// the browser's mouse and keys, and its clock. The toolkit polls as it
// always does; whenever a poll finds nothing new the program is suspended
// (Asyncify) so the browser can run, which also keeps an idle page cool.
#include "hosts/web/web_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "hosts/frame/frame.h"
#include "hosts/input/input.h"
#include "hosts/input/real_time.h"
#include "platform/surface_internal.h"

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
const char* const WINDOW_TARGET = EMSCRIPTEN_EVENT_TARGET_WINDOW;

// The keys the browser names that send no text, by their key values.
std::optional<NamedKey> KeyNamed(std::string_view name) {
  static constexpr struct {
    std::string_view name;
    NamedKey key;
  } keys[] = {
      {"Enter", NamedKey::Enter},       {"Escape", NamedKey::Esc},
      {"Backspace", NamedKey::Backspace}, {"Tab", NamedKey::Tab},
      {"ArrowUp", NamedKey::Up},        {"ArrowDown", NamedKey::Down},
      {"ArrowLeft", NamedKey::Left},    {"ArrowRight", NamedKey::Right},
      {"Home", NamedKey::Home},         {"End", NamedKey::End},
      {"PageUp", NamedKey::PageUp},     {"PageDown", NamedKey::PageDown},
      {"Insert", NamedKey::Insert},     {"Delete", NamedKey::Delete},
      {"F1", NamedKey::F1},   {"F2", NamedKey::F2},   {"F3", NamedKey::F3},
      {"F4", NamedKey::F4},   {"F5", NamedKey::F5},   {"F6", NamedKey::F6},
      {"F7", NamedKey::F7},   {"F8", NamedKey::F8},   {"F9", NamedKey::F9},
      {"F10", NamedKey::F10}, {"F11", NamedKey::F11}, {"F12", NamedKey::F12},
  };
  for (const auto& key : keys) {
    if (key.name == name) return key.key;
  }
  return std::nullopt;
}

// The character a key types: its key value when that is one character
// Latin-1 has; empty otherwise (names such as "Shift" or "Dead").
std::string TypedCharacter(std::string_view value) {
  std::string typed = Latin1FromUtf8(value);
  const bool oneCharacter = value.size() == 1 || (value.size() == 2 && typed.size() == 1);
  if (!oneCharacter || typed.size() != 1) return {};
  const auto code = static_cast<unsigned char>(typed[0]);
  if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) return {};
  return typed;
}

class WebHost final : public RealTimeHost {
 public:
  explicit WebHost(const WebOptions& options)
      : options_(options),
        mouse_(options.mouse, [this] { return Seconds(); }),
        pixels_(SCREEN_WIDTH * SCREEN_HEIGHT) {}
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  ~WebHost() override {
    emscripten_html5_remove_all_event_listeners();
    // The page keeps the last screen.
    Present();
  }

  void Open() {
    emscripten_set_window_title(options_.title.c_str());
    sixteen_web_open(SCREEN_WIDTH, SCREEN_HEIGHT);
    sixteen_web_layout(options_.scale);
    emscripten_set_mousedown_callback(WINDOW_TARGET, this, true, OnMouse);
    emscripten_set_mouseup_callback(WINDOW_TARGET, this, true, OnMouse);
    emscripten_set_mousemove_callback(WINDOW_TARGET, this, true, OnMouse);
    emscripten_set_keydown_callback(WINDOW_TARGET, this, true, OnKey);
    emscripten_set_blur_callback(WINDOW_TARGET, this, true, OnBlur);
    emscripten_set_resize_callback(WINDOW_TARGET, this, true, OnResize);
    startMs_ = emscripten_get_now();
    StartClock();
    lastNews_ = Seconds();
  }

  std::string ReadKey() override {
    Poll();
    return keys_.Read();
  }

  void MouseInterrupt(MouseRegisters& registers) override {
    Poll();
    mouse_.Interrupt(registers);
    // A page cannot move the system pointer; the next motion brings the
    // driver back to it.
    int16_t x = 0, y = 0;
    mouse_.TakePositionSet(x, y);
  }

  // A page has no window to close; the program ends by its own exit.
  bool QuitRequested() override {
    Poll();
    return false;
  }

 private:
  double Seconds() const override { return (emscripten_get_now() - startMs_) / 1000.0; }

  // A quiet poll sleeps IDLE_WAIT_MS at most, less than a tick of the
  // clock, so it ends before anything due.
  void Query(double) override { Poll(); }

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
    // ImageData holds bytes red, green, blue, alpha: little-endian words.
    const FrameColours colours = FrameColoursOf(DacRegisters(), PixelOrder::Abgr);
    ConvertRect(SurfacePixels(), colours, FrameRect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}, pixels_.data());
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
    host->mouse_.ReleaseButtons();
    host->pressed_ = 0;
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
    const Position at = SurfacePoint(event.clientX, event.clientY, inside);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      mouse_.Moved(at);
      Woken();
      return EM_FALSE;
    }
    const int16_t bit = event.button == 0 ? 1 : event.button == 2 ? 2 : 0;
    if (bit == 0) return EM_FALSE;
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    // Presses start on the canvas; their releases count wherever they come.
    if (down ? !inside : (pressed_ & bit) == 0) return EM_FALSE;
    pressed_ = static_cast<int16_t>(down ? pressed_ | bit : pressed_ & ~bit);
    mouse_.Button(at, bit, down);
    Woken();
    // Keeps the browser from selecting text or starting a drag.
    return inside ? EM_TRUE : EM_FALSE;
  }

  bool Key(const EmscriptenKeyboardEvent& event) {
    const std::string_view value = event.key;
    std::string code;
    if (const std::optional<NamedKey> key = KeyNamed(value)) {
      code = PcKeyCode(*key);
    } else if (!event.metaKey && !(event.ctrlKey && !event.altKey)) {
      // Shortcuts with Ctrl or the system key stay the browser's; Ctrl
      // with Alt is AltGr, which types.
      code = TypedCharacter(value);
    }
    if (code.empty()) return EM_FALSE;
    keys_.Type(std::move(code));
    Woken();
    return EM_TRUE;
  }

  // The surface pixel under a page position, held to the surface; inside
  // tells whether the position is on the canvas at all.
  Position SurfacePoint(long clientX, long clientY, bool& inside) const {
    double rect[4] = {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    sixteen_web_canvas_rect(rect);
    const double width = std::max(rect[2], 1.0);
    const double height = std::max(rect[3], 1.0);
    const int x = static_cast<int>(std::floor((clientX - rect[0]) * SCREEN_WIDTH / width));
    const int y = static_cast<int>(std::floor((clientY - rect[1]) * SCREEN_HEIGHT / height));
    inside = x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
    return Position{std::clamp(x, 0, SCREEN_WIDTH - 1), std::clamp(y, 0, SCREEN_HEIGHT - 1)};
  }

  WebOptions options_;
  HostMouse mouse_;               // the mouse on its way to the driver
  int16_t pressed_ = 0;           // the buttons pressed on the canvas and not yet released
  KeyBuffer keys_;                // typed and not yet read
  std::vector<uint32_t> pixels_;  // the frame in the canvas's RGBA layout
  bool news_ = false;             // an event came since the last poll
  bool frameRequested_ = false;   // an animation frame will show the surface
  uint64_t seenGeneration_ = 0;   // the surface generation the last query found
  uint64_t shownGeneration_ = 0;  // the surface generation last shown
  double lastNews_ = 0.0;         // host seconds of the last event or change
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
