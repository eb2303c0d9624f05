// The web host: the surface drawn on the page's canvas through the DAC,
// the browser's pointer, keys, text and wheel, and its clock. The toolkit
// polls as it always does; whenever a poll finds nothing new the program is
// suspended (Asyncify) so the browser can run, which also keeps an idle page
// cool. The page's events are taken in by web_host.js, which calls the
// functions exported at the end of this file.
#include "hosts/web/web_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "hosts/shared/frame/frame.h"
#include "hosts/shared/input/input.h"
#include "hosts/shared/input/real_time.h"
#include "platform/surface_access.h"
#include "sixteen/keys.h"

extern "C" {
void sixteen_web_open(int width, int height, int scale);
void sixteen_web_close();
void sixteen_web_canvas_rect(double* rect);
void sixteen_web_present(const uint32_t* pixels, int firstRow, int rows);
void sixteen_web_wait(int ms);
void sixteen_web_wake();
void sixteen_web_ended(int status, const char* ending, int length);
void sixteen_web_settled();
}

namespace sixteen {

namespace {

// The longest a quiet poll sleeps while input is on its way to the
// program (the mouse's held-back changes, keys and the paste's pace, wheel
// turns): they move on at this pace.
constexpr int IDLE_WAIT_MS = 10;
// Otherwise the program waits for input, and a quiet poll sleeps until the
// next event or for QUIET_WAIT_MS: few wake-ups keep an idle page's main
// thread free. A wait on the tick still ends on its tick; one on the time
// of day (the keyboard pointer's press) ends this much late at most. The
// event loop's own polls sleep until what it says is due, which may be
// never: an idle page is woken by input alone.
constexpr int QUIET_WAIT_MS = 250;
// Polls in a row that find nothing new before the program sleeps.
constexpr int QUIET_POLLS = 3;
// A pause that only input ends.
constexpr int UNTIL_INPUT = -1;
// How long the program is held for a frame to be shown; a hidden page
// gets no frames, and the program goes on without them.
constexpr int FRAME_WAIT_MS = 100;
constexpr double FRAME_SECONDS = 1.0 / 60.0;
// Keyboard reads without drawing before a pasted character is handed out.
constexpr int PASTE_QUIET_READS = 3;
// The page hands text over in this buffer: a key's value, typed text, a
// paste. Longer text is cut; a text box holds far less.
constexpr std::size_t TEXT_BUFFER_SIZE = 4096;
char textBuffer[TEXT_BUFFER_SIZE];
// What the page hears back from a key (sixteen_web_key).
enum class KeyUse { None = 0, Named = 1, Typed = 2, Dropped = 3 };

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

// Whether a key value is one character rather than a name ("Shift",
// "Dead"): one UTF-8 sequence.
bool OneCharacter(std::string_view value) {
  if (value.empty()) return false;
  const auto lead = static_cast<unsigned char>(value[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return value.size() == length;
}

// The character a key of one character types when Latin-1 has it; empty
// for control characters and for characters outside Latin-1.
std::string TypedCharacter(std::string_view value) {
  std::string typed = Latin1FromUtf8(value);
  if (typed.size() != 1) return {};
  const auto code = static_cast<unsigned char>(typed[0]);
  if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) return {};
  return typed;
}

class WebHost;
WebHost* openHost = nullptr;  // the host the page's events go to

class WebHost final : public RealTimeHost {
 public:
  explicit WebHost(const WebOptions& options)
      : options_(options),
        mouse_(options.mouse, [this] { return Seconds(); }) {
    // ImageData holds bytes red, green, blue, alpha: little-endian words.
    frame_->order = PixelOrder::Abgr;
  }
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  ~WebHost() override {
    openHost = nullptr;
    // The page keeps the last screen.
    Present();
    sixteen_web_close();
  }

  void Open() {
    emscripten_set_window_title(options_.title.c_str());
    sixteen_web_open(SCREEN_WIDTH, SCREEN_HEIGHT, options_.scale);
    openHost = this;
    startMs_ = emscripten_get_now();
    StartClock();
  }

  std::string ReadKey() override {
    Poll(NOTHING_DUE, false);
    // Text that came as several characters at once (a paste, a committed
    // composition) is handed out a character at a time once the program
    // has read the keyboard a few times without drawing: it waits for
    // input then, rather than redrawing the last one, which drops keys.
    const uint64_t generation = SurfaceGeneration();
    quietReads_ = generation == readGeneration_ ? quietReads_ + 1 : 0;
    readGeneration_ = generation;
    std::string key = keys_.Read(quietReads_ >= PASTE_QUIET_READS);
    if (!key.empty()) quietReads_ = 0;
    return key;
  }

  void MouseInterrupt(MouseRegisters& registers) override {
    Poll(NOTHING_DUE, registers.ax == 3);
    mouse_.Interrupt(registers);
    // A page cannot move the system pointer; the next motion brings the
    // driver back to it.
    int16_t x = 0, y = 0;
    mouse_.TakePositionSet(x, y);
  }

  // A page has no window to close; the program ends by its own exit.
  bool QuitRequested() override {
    Poll(NOTHING_DUE, false);
    mouse_.QuitAsked();
    return false;
  }

  bool TakeWheelTurn(WheelTurn& turn) override {
    mouse_.WheelAsked(!wheel_.empty());
    if (wheel_.empty()) return false;
    turn = wheel_.front();
    wheel_.pop_front();
    return true;
  }

  // A key by its value, from a key press the page did not keep for the
  // browser.
  KeyUse Key(std::string_view value) {
    std::string code;
    KeyUse use = KeyUse::Named;
    if (const std::optional<NamedKey> key = KeyNamed(value)) {
      code = PcKeyCode(*key);
    } else if (OneCharacter(value)) {
      code = TypedCharacter(value);
      use = code.empty() ? KeyUse::Dropped : KeyUse::Typed;
    } else if (!KeyCode(value, code)) {
      // Shift+Tab, Alt and Ctrl with a letter, and Alt with a digit come
      // named as scripts name them; any other name is no key of the PC's.
      code.clear();
    }
    if (code.empty()) return use == KeyUse::Dropped ? use : KeyUse::None;
    keys_.Type(std::move(code));
    Woken();
    return use;
  }

  // Text typed without a key of its own (an input method, an on-screen
  // keyboard): its characters as keys, as the window's text input gives
  // them.
  void Typed(std::string_view utf8) {
    std::string typed = Latin1FromUtf8(utf8);
    if (typed.empty()) return;
    if (typed.size() == 1) {
      keys_.Type(std::move(typed));
    } else {
      keys_.Paste(std::move(typed));
    }
    Woken();
  }

  // A paste, with backspaces first: the page's mirror of a text box hands
  // over what it replaces that way.
  void Pasted(int backspaces, std::string_view utf8) {
    std::string keys(static_cast<std::size_t>(std::max(backspaces, 0)), PcKeyCode(NamedKey::Backspace)[0]);
    keys += PastedKeys(utf8);
    if (keys.empty()) return;
    keys_.Paste(std::move(keys));
    Woken();
  }

  // The pointer moved, or a button went down or up, at a page position;
  // answers whether the position is on the canvas.
  bool Pointer(int type, double clientX, double clientY, int16_t bit) {
    bool inside = false;
    const Position at = SurfacePoint(clientX, clientY, inside);
    if (type == POINTER_MOVED) {
      mouse_.Moved(at);
      Woken();
      return inside;
    }
    const bool down = type == POINTER_DOWN;
    // Presses start on the canvas; their releases count wherever they come.
    if (down ? !inside : (pressed_ & bit) == 0) return inside;
    pressed_ = static_cast<int16_t>(down ? pressed_ | bit : pressed_ & ~bit);
    mouse_.Button(at, bit, down);
    Woken();
    return inside;
  }

  // A click of the left button on a surface pixel, as the mirror of the
  // form asks for one.
  void Click(int x, int y) {
    const Position at{std::clamp(x, 0, SCREEN_WIDTH - 1), std::clamp(y, 0, SCREEN_HEIGHT - 1)};
    mouse_.Moved(at);
    mouse_.Button(at, 1, true);
    mouse_.Button(at, 1, false);
    Woken();
  }

  // Turns over one place add up until the program takes them. The wheel
  // belongs to the mouse: without a driver it does nothing.
  void Wheel(double clientX, double clientY, int notches) {
    if (!mouse_.Installed() || notches == 0) return;
    bool inside = false;
    const Position at = SurfacePoint(clientX, clientY, inside);
    if (!inside) return;
    const auto x = static_cast<int16_t>(at.x);
    const auto y = static_cast<int16_t>(at.y);
    if (!wheel_.empty() && wheel_.back().x == x && wheel_.back().y == y) {
      wheel_.back().notches = static_cast<int16_t>(std::clamp(wheel_.back().notches + notches, -INT16_MAX, INT16_MAX));
    } else {
      wheel_.push_back(WheelTurn{x, y, static_cast<int16_t>(std::clamp(notches, -INT16_MAX, INT16_MAX))});
    }
    Woken();
  }

  // A button let go elsewhere would otherwise stay down.
  void Blurred() {
    mouse_.ReleaseButtons();
    pressed_ = 0;
    Woken();
  }

  static constexpr int POINTER_MOVED = 0;
  static constexpr int POINTER_DOWN = 1;

 private:
  double Seconds() const override { return (emscripten_get_now() - startMs_) / 1000.0; }

  void Query(double due) override { Poll(due, false); }

  // Every query of the machine comes through here. Events arrive only while
  // the program is suspended; a changed surface is shown at the next
  // animation frame. A program that draws between two status polls in a row
  // (a held arrow, a drag, an animation) while a change still waits to be
  // shown is held until the frame shows it, so such a loop runs at the frame
  // rate; the drawing one input causes (a key's redraw, with the pointer
  // hidden and shown) goes on to its end first. A drawing that leaves the
  // picture as it was shown (a list box redrawn for each item added to it
  // out of view) is no change: it asks for no frame and so holds nothing,
  // or such a run would crawl at one drawing a frame, its status polls
  // taking the clicks that came meanwhile. A program that runs on for
  // longer than a frame without a pause gives the browser its turn, so the
  // page is never starved. A poll that finds nothing new (no event, no
  // drawing) after others that found nothing means the program waits, for
  // input or for the clock: it sleeps until the next event, but not past
  // due.
  void Poll(double due, bool status) {
    bool news = news_;
    news_ = false;
    const uint64_t generation = SurfaceGeneration();
    const double now = Seconds();
    if (generation != seenGeneration_) {
      news = true;
      const bool again = status && drewBeforeStatus_;
      const bool starving = now - lastPause_ >= FRAME_SECONDS;
      if (changed_ && (again || starving)) {
        WaitForFrame();
      } else if (starving) {
        Pause(0);
      }
      seenGeneration_ = generation;
      changed_ = GatherChanges(*frame_, SurfaceChangeRecord(), SurfacePixels(), DacRegisters());
      ClearSurfaceChanges();
      if (changed_) RequestFrame();
      if (status) drewBeforeStatus_ = true;
    } else if (status) {
      drewBeforeStatus_ = false;
    }
    if (news) {
      mirrorStale_ = true;
      quietPolls_ = 0;
      return;
    }
    // The polls of a redraw (the pointer hidden and shown around it) come
    // one or two between its drawing; only a run of quiet polls is the
    // program waiting. A key that came while a redraw slept would be read
    // by one of its polls, and dropped.
    if (++quietPolls_ < QUIET_POLLS) return;
    const bool coming = mouse_.Pending() || keys_.Waiting() || !wheel_.empty();
    // The program has taken in what came: the page's mirror of the form
    // catches up, once.
    if (!coming && mirrorStale_) {
      mirrorStale_ = false;
      sixteen_web_settled();
    }
    const double end = coming ? std::min(due, now + IDLE_WAIT_MS / 1000.0) : InputWaitEnd(due, QUIET_WAIT_MS / 1000.0);
    Pause(end == NOTHING_DUE ? UNTIL_INPUT : static_cast<int>(std::ceil(std::max(end - now, 0.0) * 1000.0)));
  }

  void Pause(int ms) {
    sixteen_web_wait(ms);
    lastPause_ = Seconds();
  }

  void RequestFrame() {
    if (frameRequested_) return;
    frameRequested_ = true;
    emscripten_request_animation_frame(OnFrame, this);
  }

  void WaitForFrame() {
    const double until = Seconds() + FRAME_WAIT_MS / 1000.0;
    for (double now = Seconds(); frameRequested_ && now < until; now = Seconds()) {
      Pause(static_cast<int>(std::ceil((until - now) * 1000.0)));
    }
  }

  // Only the rows of the rectangles that differ from the frame last shown
  // are converted and handed to the canvas; a new palette changes them all.
  // What was drawn since the last poll is taken in first, so that a frame
  // shows the surface as it is.
  void Present() {
    shownGeneration_ = SurfaceGeneration();
    GatherChanges(*frame_, SurfaceChangeRecord(), SurfacePixels(), DacRegisters());
    ClearSurfaceChanges();
    changed_ = false;
    FrameRect rects[MAX_FRAME_RECTS];
    const int count = TakeChangedRects(*frame_, SurfacePixels(), DacRegisters(), rects);
    for (int i = 0; i < count; ++i) sixteen_web_present(frame_->argb.data(), rects[i].y, rects[i].height);
  }

  static EM_BOOL OnFrame(double, void* user) {
    auto* host = static_cast<WebHost*>(user);
    host->frameRequested_ = false;
    if (host->shownGeneration_ != SurfaceGeneration()) host->Present();
    sixteen_web_wake();
    return EM_FALSE;
  }

  void Woken() {
    news_ = true;
    sixteen_web_wake();
  }

  // The surface pixel under a page position, held to the surface; inside
  // tells whether the position is on the canvas at all.
  Position SurfacePoint(double clientX, double clientY, bool& inside) const {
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
  std::deque<WheelTurn> wheel_;   // turned and not yet taken
  std::unique_ptr<ShownFrame> frame_ = std::make_unique<ShownFrame>();  // the picture last shown
  int quietReads_ = 0;            // keyboard reads since the screen changed or a key was read
  uint64_t readGeneration_ = 0;   // the surface generation at the last keyboard read
  bool news_ = false;             // an event came since the last poll
  bool drewBeforeStatus_ = false; // the surface changed before the last status poll
  bool mirrorStale_ = true;       // events or drawing since the page's mirror last caught up
  int quietPolls_ = 0;            // polls in a row that found nothing new
  double lastPause_ = 0.0;        // host seconds when the program last gave the browser its turn
  bool frameRequested_ = false;   // an animation frame will show the surface
  uint64_t seenGeneration_ = 0;   // the surface generation the last query found
  uint64_t shownGeneration_ = 0;  // the surface generation last shown
  bool changed_ = false;          // the surface differs from the frame last shown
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

// What web_host.js calls from the page's events, which come only while the
// program sleeps. Once the program has ended they do nothing.
using sixteen::openHost;

extern "C" {

EMSCRIPTEN_KEEPALIVE char* sixteen_web_text_buffer() { return sixteen::textBuffer; }

// The key whose value is in the text buffer: 0 not one the program takes,
// 1 a named key, 2 a typed character, 3 a character Latin-1 lacks, dropped.
EMSCRIPTEN_KEEPALIVE int sixteen_web_key() {
  if (openHost == nullptr) return 0;
  return static_cast<int>(openHost->Key(sixteen::textBuffer));
}

// The text in the buffer, typed.
EMSCRIPTEN_KEEPALIVE void sixteen_web_type() {
  if (openHost != nullptr) openHost->Typed(sixteen::textBuffer);
}

// The text in the buffer, pasted after as many backspaces.
EMSCRIPTEN_KEEPALIVE void sixteen_web_paste(int backspaces) {
  if (openHost != nullptr) openHost->Pasted(backspaces, sixteen::textBuffer);
}

// type: 0 moved, 1 a button down, 2 up; bit: 1 left, 2 right.
EMSCRIPTEN_KEEPALIVE int sixteen_web_pointer(int type, double clientX, double clientY, int bit) {
  if (openHost == nullptr) return 0;
  return openHost->Pointer(type, clientX, clientY, static_cast<int16_t>(bit)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void sixteen_web_click(int x, int y) {
  if (openHost != nullptr) openHost->Click(x, y);
}

// Notches towards the user when positive.
EMSCRIPTEN_KEEPALIVE void sixteen_web_wheel(double clientX, double clientY, int notches) {
  if (openHost != nullptr) openHost->Wheel(clientX, clientY, notches);
}

EMSCRIPTEN_KEEPALIVE void sixteen_web_blur() {
  if (openHost != nullptr) openHost->Blurred();
}

}  // extern "C"
