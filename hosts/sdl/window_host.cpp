// The window host: the surface shown in an SDL2 window, the mouse and the
// keyboard read from it, and the real time of day. The file that takes
// SDL's events: it hands them to the input logic (hosts/shared/input, and the
// window's own in window_input) and the surface to the frame. Built as the
// module the program loads when it opens a window (window_loader.cpp).
#include "hosts/sdl/window_host.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "hosts/shared/frame/frame.h"
#include "hosts/shared/input/close_requests.h"
#include "hosts/shared/input/input.h"
#include "hosts/shared/input/real_time.h"
#include "hosts/shared/png/png.h"
#include "hosts/sdl/bare_x_server.h"
#include "hosts/sdl/display_loss.h"
#include "hosts/sdl/window_input.h"
#include "hosts/sdl/window_module.h"
#include "hosts/sdl/window_record.h"
#include "platform/messages.h"
#include "platform/surface_access.h"

namespace sixteen {

namespace {

constexpr int FALLBACK_REFRESH_HZ = 60;
// A closed window ends the program through its event loop, which asks
// whether to quit on every pass. A program that has not asked for this
// long is waiting elsewhere (the start-up message, say): the host ends it
// itself, with its final files, as its own exit would have ended it; and
// so it does with one that has not ended this long after the close. A
// program that hears closes answers them instead (CloseRequests).
constexpr double CLOSE_GRACE_SECONDS = 0.02;
// Keyboard reads without drawing before the next pasted character.
constexpr int PASTE_QUIET_READS = 3;
// A query that finds nothing new after a quiet frame waits this long at
// most for an event, unless something is due sooner. The event loop's own
// queries wait for input until what it says is due, which may be never.
constexpr double IDLE_WAIT_SECONDS = 0.1;
// How long the title names a screenshot just saved.
constexpr double NOTICE_SECONDS = 2.0;

// The key by its name, for the keys that send no text.
std::optional<NamedKey> KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return NamedKey::Enter;
    case SDLK_ESCAPE:
      return NamedKey::Esc;
    case SDLK_BACKSPACE:
      return NamedKey::Backspace;
    case SDLK_TAB:
      return NamedKey::Tab;
    case SDLK_UP:
      return NamedKey::Up;
    case SDLK_DOWN:
      return NamedKey::Down;
    case SDLK_LEFT:
      return NamedKey::Left;
    case SDLK_RIGHT:
      return NamedKey::Right;
    case SDLK_HOME:
      return NamedKey::Home;
    case SDLK_END:
      return NamedKey::End;
    case SDLK_PAGEUP:
      return NamedKey::PageUp;
    case SDLK_PAGEDOWN:
      return NamedKey::PageDown;
    case SDLK_INSERT:
      return NamedKey::Insert;
    case SDLK_DELETE:
      return NamedKey::Delete;
    case SDLK_F11:
      return NamedKey::F11;
    case SDLK_F12:
      return NamedKey::F12;
    default:
      // SDL numbers F1 to F10 in order, as NamedKey does.
      if (key >= SDLK_F1 && key <= SDLK_F10) {
        return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (key - SDLK_F1));
      }
      return std::nullopt;
  }
}

// The key as the host's own keys are told apart.
KeyPress PressOf(const SDL_KeyboardEvent& event) {
  KeyPress press;
  press.key = KeyOf(event.keysym.sym);
  const SDL_Keycode sym = event.keysym.sym;
  if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)) press.letter = static_cast<char>(sym);
  press.alt = (event.keysym.mod & KMOD_ALT) != 0;
  press.ctrl = (event.keysym.mod & KMOD_CTRL) != 0;
  press.shift = (event.keysym.mod & KMOD_SHIFT) != 0;
  press.repeat = event.repeat != 0;
  return press;
}

// A name for an F12 screenshot that nothing in the folder has yet, not
// even a link that points nowhere.
std::string FreeScreenshotName(const std::filesystem::path& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::string name;
  for (int attempt = 1;; ++attempt) {
    name = ScreenshotName(local, attempt);
    std::error_code fault;
    if (!std::filesystem::exists(std::filesystem::symlink_status(folder / name, fault))) return name;
  }
}

// Whether SDL's video driver shows a window to anyone. Without a display
// SDL falls back to drivers that draw nowhere; a window is asked for to be
// seen, so only a driver named in SDL_VIDEODRIVER (as tests do) is taken.
bool ShowsWindows(std::string_view driver) {
  if (driver != "offscreen" && driver != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked != nullptr && std::string_view(asked).find(driver) != std::string_view::npos;
}

std::string Size(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// The button's bit, 0 for buttons the driver does not know.
int16_t ButtonBit(uint8_t button) {
  return button == SDL_BUTTON_LEFT ? 1 : button == SDL_BUTTON_RIGHT ? 2 : 0;
}

// Set once the connection to the display is gone.
bool displayLost = false;

// The display went away under the program: it ends as it would for a
// closed window, but saying so.
void OnDisplayLost() {
  displayLost = true;
  EndProgram(DISPLAY_LOST_STATUS, "display lost");
}

class WindowHost final : public RealTimeHost {
 public:
  explicit WindowHost(const WindowOptions& options)
      : mouse_(options.mouse, [this] { return Seconds(); }), hostKeys_(options.hostKeys) {
    keys_.FollowMouse(&mouse_);
    handOver_.PointerByKeyboard(!options.mouse);
  }
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  ~WindowHost() override {
    // A connection already gone cannot be closed; a try would only report
    // its loss again. A window another client destroyed cannot be
    // destroyed again: the request's error would come once SDL has put
    // back Xlib's handler, which ends the process.
    if (displayLost || destroyed_) return;
    if (shown_ != nullptr) SDL_FreeSurface(shown_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  bool Open(const WindowOptions& options, std::string& error) {
    if (!options.record.empty() &&
        !record_.Open(options.record, !options.mouse, options.describePress, error)) {
      return false;
    }
    record_.FindWidgets(options.clickTarget, options.widgetUnder, options.focusedBox);
    std::error_code fault;
    startFolder_ = std::filesystem::current_path(fault);
    title_ = options.title;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Failed(error);
    if (!ShowsWindows(SDL_GetCurrentVideoDriver())) {
      error = std::string("cannot open a window: there is no display (SDL fell back to its '") +
              SDL_GetCurrentVideoDriver() + "' video driver, which shows nothing)";
      return false;
    }
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") WatchForLostDisplay(OnDisplayLost);
    std::string warning;
    path_ = ChoosePresentPath(SDL_getenv("SIXTEEN_WINDOW_PRESENT"), SDL_GetCurrentVideoDriver(), warning);
    if (!warning.empty()) PrintMessage(warning);
    SDL_Rect usable{0, 0, SCREEN_WIDTH * DEFAULT_WINDOW_SCALE, SCREEN_HEIGHT * DEFAULT_WINDOW_SCALE};
    SDL_GetDisplayUsableBounds(0, &usable);
    const WindowFit fit = FitWindow(options.scale, usable.w, usable.h);
    if (options.scale > 0 && fit.width != SCREEN_WIDTH * options.scale) {
      PrintMessage("--scale " + std::to_string(options.scale) + " (a " + Size(SCREEN_WIDTH * options.scale, SCREEN_HEIGHT * options.scale) +
                   " window) does not fit the usable screen (" + Size(usable.w, usable.h) +
                   "): the window opens at " + Size(fit.width, fit.height));
    }
    // Placed in the usable area, so that a window manager's title bar is
    // not pushed off the screen. It is shown once the host can take its
    // events, so that a close as soon as it appears is seen at once.
    window_ = SDL_CreateWindow(options.title.c_str(), usable.x + (usable.w - fit.width) / 2,
                               usable.y + (usable.h - fit.height) / 2, fit.width, fit.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) return Failed(error);
    if (!StartPresenting(error)) return false;
    // Below the picture at factor 1 it would lose rows and columns; the
    // hint is in window coordinates, of which a dense screen has fewer.
    const WindowFit least = MinimumWindowSize(usable.w, usable.h);
    const WindowGeometry geometry = Geometry();
    SDL_SetWindowMinimumSize(window_, static_cast<int>(std::ceil(least.width / geometry.ratioX)),
                             static_cast<int>(std::ceil(least.height / geometry.ratioY)));
    // The toolkit draws its own pointer.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    if (options.fullscreen) SetFullscreen(true);
    SurviveDestroyedWindow(window_);
    connection_ = DisplayConnection(window_);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_ShowWindow(window_);

    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : FALLBACK_REFRESH_HZ;
    framePeriod_ = 1.0 / hz;
    startCounter_ = SDL_GetPerformanceCounter();
    StartClock();
    lastNews_ = Seconds();
    exposed_ = true;
    return true;
  }

  double TimeOfDay() override {
    handOver_.OtherQuery();
    return RealTimeHost::TimeOfDay();
  }
  uint8_t TickByte() override {
    handOver_.OtherQuery();
    return RealTimeHost::TickByte();
  }

  // A key stays in the buffer until the event loop's own poll, which hands
  // it on (the session's KeyHandOver keeps the same rule), so that the
  // record holds exactly the keys the program used, when it used them,
  // and a full buffer loses what comes after, said once and unrecorded.
  std::string ReadKey() override {
    Query(NOTHING_DUE);
    // A pasted character is handed out once the program has read the
    // keyboard a few times without drawing: it waits for input then.
    const uint64_t generation = SurfaceGeneration();
    quietReads_ = generation == readGeneration_ ? quietReads_ + 1 : 0;
    readGeneration_ = generation;
    const bool pasteReady = quietReads_ >= PASTE_QUIET_READS;
    if (!handOver_.TakesNow(keys_.Next(pasteReady))) return {};
    std::string key = handOver_.Read(keys_.Read(pasteReady));
    if (key.empty()) return key;
    quietReads_ = 0;
    record_.KeyRead(key, Seconds());
    return key;
  }

  void MouseInterrupt(MouseRegisters& registers) override {
    handOver_.OtherQuery();
    Query(NOTHING_DUE);
    const bool status = registers.ax == 3;
    mouse_.Interrupt(registers);
    if (mouse_.Installed()) {
      if (status) {
        record_.Reported(registers.bx, registers.cx, registers.dx, Seconds());
      } else {
        const Position at = mouse_.DriverPosition();
        record_.PositionSet(static_cast<int16_t>(at.x), static_cast<int16_t>(at.y));
      }
    }
    int16_t x = 0;
    int16_t y = 0;
    if (mouse_.TakePositionSet(x, y)) WarpTo(x, y);
  }

  bool QuitRequested() override {
    Poll();
    if (!closed_) {
      lastQuitQuestion_ = Seconds();
      waitedAtQuestion_ = waited_;
      mouse_.QuitAsked();
      handOver_.QuitAsked();
    }
    return closed_;
  }

  void SetClosesHeard(bool heard) override { closes_.SetHeard(heard); }
  // Asked right after QuitRequested, which has taken in the events.
  bool TakeClose() override {
    if (!closes_.Take()) return false;
    record_.CloseTaken(Seconds());
    return true;
  }
  void AnswerClose(bool ends) override {
    closes_.Answered(ends);
    if (ends) Quit();
  }

  // Another program pastes it from the desktop's clipboard, which SDL
  // keeps as UTF-8.
  void CopyText(std::string_view latin1) override {
    if (SDL_SetClipboardText(Utf8FromLatin1(latin1).c_str()) != 0) {
      PrintMessage(std::string("the clipboard did not take the copy: ") + SDL_GetError());
    }
  }

  bool TakeWheelTurn(WheelTurn& turn) override {
    mouse_.WheelAsked(!wheel_.empty());
    handOver_.WheelAsked(!wheel_.empty());
    if (wheel_.empty()) return false;
    turn = wheel_.front();
    wheel_.pop_front();
    record_.WheelTaken(turn, Seconds());
    return true;
  }

 private:
  bool Failed(std::string& error) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }

  // Seconds since the host started, from the high-resolution counter.
  double Seconds() const override {
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }

  // Every query of the machine: counted for the record, events taken in,
  // and a program that ignores the closed window ended. Time the host
  // spent waiting for events does not count against the program's
  // polling: an idle loop asks to quit seldom, but on every pass.
  void Query(double due) override {
    record_.Queried();
    Poll(due);
    const double now = Seconds();
    const bool polling =
        (closedAt_ - lastQuitQuestion_) - (waitedAtClose_ - waitedAtQuestion_) < CLOSE_GRACE_SECONDS;
    if (closed_ && !ending_ && !closes_.Accepted() && (!polling || now - closedAt_ >= CLOSE_GRACE_SECONDS)) {
      ending_ = true;
      EndProgram(0, "closed");
    }
  }

  // Every query of the machine comes through here: events are taken in,
  // and a surface whose pixels differ from the picture shown is shown as
  // soon as a refresh has passed since the last present. Only the rows the
  // surface says it drew are compared with the picture shown. A drawing that
  // leaves the picture as it was (the pointer hidden and shown again) is
  // not shown, so it cannot hold back the next real change. A program that
  // draws again while a change still waits for the refresh is held until
  // the refresh, so a loop that draws on every pass runs at about the
  // display rate. A program that has been quiet for a frame waits for the
  // next event, until the next present, the end of a closed window's grace
  // or what the query says is due (host seconds), and at most
  // IDLE_WAIT_SECONDS outside the event loop's own queries (InputWaitEnd).
  void Poll(double due = NOTHING_DUE) {
    bool news = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      Handle(event);
      news = true;
    }
    const uint64_t generation = SurfaceGeneration();
    if (generation != seenGeneration_) {
      news = true;
      if (changed_) WaitForEvents(NextPresent());
      seenGeneration_ = generation;
      changed_ = GatherChanges(*frame_, SurfaceChangeRecord(), SurfacePixels(), DacRegisters());
      ClearSurfaceChanges();
    }
    // A window another client destroyed is not drawn on again: the
    // renderer's requests on its drawable would fail, and what answers
    // them may not be there any more.
    if (destroyed_) return;
    if ((changed_ || exposed_) && Seconds() >= NextPresent()) Present();
    EndNotice();
    const double now = Seconds();
    if (news) {
      lastNews_ = now;
      return;
    }
    if (now - lastNews_ < framePeriod_) return;
    // Input the host holds back (a press after a release in one batch, a
    // paste's keys) or the driver has not yet reported comes at the
    // program's pace, not with an event.
    const bool coming = mouse_.Pending() || keys_.Waiting() || !wheel_.empty();
    double until = coming ? std::min(due, now + IDLE_WAIT_SECONDS) : InputWaitEnd(due, IDLE_WAIT_SECONDS);
    if (changed_ || exposed_) until = std::min(until, NextPresent());
    if (closed_) until = std::min(until, closedAt_ + CLOSE_GRACE_SECONDS);
    if (noticeUntil_ >= 0.0) until = std::min(until, noticeUntil_);
    if (WaitForEvent(until, event)) {
      Handle(event);
      lastNews_ = Seconds();
    }
  }

  double NextPresent() const { return lastPresent_ + framePeriod_; }

  // Waits for one event until the given time (for ever at NOTHING_DUE);
  // false when none came.
  bool WaitForEvent(double until, SDL_Event& event) {
    const double now = Seconds();
    if (now >= until) return false;
    const int milliseconds = until == NOTHING_DUE ? -1 : static_cast<int>(std::ceil((until - now) * 1000.0));
    bool came = false;
    if (connection_ >= 0) {
      // Xlib reads events into its queue in any call that waits for a
      // reply (a present's sync): those are taken first, which also sends
      // what is still buffered, so that the connection is quiet when the
      // wait begins.
      came = SDL_PollEvent(&event) != 0;
      if (!came) {
        pollfd display{connection_, POLLIN, 0};
        poll(&display, 1, milliseconds);
        came = SDL_PollEvent(&event) != 0;
      }
    } else {
      // SDL's wait goes on through a signal, which waits for the next
      // query: the wait stays short.
      const int idle = static_cast<int>(IDLE_WAIT_SECONDS * 1000.0);
      came = SDL_WaitEventTimeout(&event, milliseconds < 0 ? idle : milliseconds) != 0;
    }
    waited_ += Seconds() - now;
    return came;
  }

  // Takes in events until the given time.
  void WaitForEvents(double until) {
    SDL_Event event;
    for (double now = Seconds(); now < until; now = Seconds()) {
      if (WaitForEvent(until, event)) Handle(event);
    }
  }

  void Handle(const SDL_Event& event) {
    // Nothing of a destroyed window is asked about or changed again.
    if (destroyed_) return;
    switch (event.type) {
      case SDL_QUIT:
        Close();
        break;
      case SDL_SYSWMEVENT:
        // A window destroyed by another client is closed, for good: no
        // program can answer that.
        if (WindowDestroyed(event, window_)) {
          destroyed_ = true;
          Quit();
        }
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
      case SDL_MOUSEMOTION: {
        const WindowGeometry geometry = Geometry();
        // The toolkit draws its own pointer on the picture; over the black
        // borders the system's shows where the mouse is.
        ShowSystemPointer(!OverPicture(geometry, event.motion.x, event.motion.y));
        mouse_.Moved(SurfacePixelAt(geometry, event.motion.x, event.motion.y));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // The middle button pastes X's primary selection, the text last
        // selected anywhere.
        if (event.button.button == SDL_BUTTON_MIDDLE && event.type == SDL_MOUSEBUTTONDOWN) {
          PasteText(SDL_GetPrimarySelectionText());
        }
        const int16_t bit = ButtonBit(event.button.button);
        if (bit == 0) break;
        mouse_.Button(SurfacePixelAt(Geometry(), event.button.x, event.button.y), bit,
                      event.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEWHEEL:
        Wheel(event.wheel);
        break;
      case SDL_TEXTINPUT:
        if (std::exchange(textOfAltKey_, false)) break;
        for (char c : Latin1FromUtf8(event.text.text)) keys_.Type(std::string(1, c));
        break;
      case SDL_KEYDOWN:
        textOfAltKey_ = TypesNothing(PressOf(event.key));
        switch (HostActionFor(PressOf(event.key), hostKeys_)) {
          case HostAction::ToggleFullscreen:
            SetFullscreen(!fullscreen_);
            break;
          case HostAction::Screenshot:
            SaveScreenshot();
            break;
          case HostAction::Paste:
            PasteText(SDL_GetClipboardText());
            break;
          case HostAction::Close:
            Close();
            break;
          case HostAction::None:
            if (std::string key = ProgramKeyOf(PressOf(event.key)); !key.empty()) keys_.Type(std::move(key));
            break;
        }
        break;
      default:
        break;
    }
  }

  // The user asked to close: the program ends at it, or answers it.
  void Close() {
    if (QuitsAt(closes_.Asked(Seconds()))) Quit();
  }

  // QuitRequested is true from now on.
  void Quit() {
    if (!closed_) {
      closedAt_ = Seconds();
      waitedAtClose_ = waited_;
    }
    closed_ = true;
    mouse_.ReleaseButtons();
  }

  void ShowSystemPointer(bool show) {
    if (show == systemPointer_) return;
    systemPointer_ = show;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  }

  // Takes SDL's copy of the text. A text box holds one line, so the lines
  // of the paste are joined; what cannot be typed is said once.
  void PasteText(char* utf8) {
    if (utf8 == nullptr) return;
    const PreparedPaste paste = PreparePaste(utf8);
    SDL_free(utf8);
    if (paste.untypable > 0) {
      PrintMessage("the paste left out " + std::to_string(paste.untypable) +
                   (paste.untypable == 1 ? " character" : " characters") + " that cannot be typed");
    }
    keys_.Paste(PastedKeys(paste.utf8));
  }

  // Turns over one place add up until the program takes them. The wheel
  // belongs to the mouse: without a driver it does nothing.
  void Wheel(const SDL_MouseWheelEvent& wheel) {
    if (!mouse_.Installed()) return;
    const int away = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    if (away == 0) return;
    const Position at = SurfacePixelAt(Geometry(), wheel.mouseX, wheel.mouseY);
    const auto x = static_cast<int16_t>(at.x);
    const auto y = static_cast<int16_t>(at.y);
    if (!wheel_.empty() && wheel_.back().x == x && wheel_.back().y == y) {
      wheel_.back().notches = static_cast<int16_t>(std::clamp(wheel_.back().notches - away, -INT16_MAX, INT16_MAX));
    } else {
      wheel_.push_back(WheelTurn{x, y, static_cast<int16_t>(std::clamp(-away, -INT16_MAX, INT16_MAX))});
    }
  }

  // Fullscreen is the desktop's resolution; the picture keeps a whole
  // scale, centred. A window manager is asked for it; on a bare X server
  // the window is moved and sized to the display instead.
  // Leaving fullscreen, the window goes back to being maximised if it was.
  void SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    fullscreen_ = on;
    exposed_ = true;
    if (!OnBareXServer(window_)) {
      if (on) maximised_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
      SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      if (!on && maximised_) SDL_MaximizeWindow(window_);
      return;
    }
    if (on) {
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      SDL_Rect display{0, 0, windowed_.w, windowed_.h};
      SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display);
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    } else {
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
  }

  // The screen as the program has drawn it, pointer and all, saved in the
  // folder the program was started from, which is where a user looks for
  // it whatever folder the program works in since. The file is new: it
  // takes its name only while nothing has it, not even a link, so a name
  // planted in the folder can neither be overwritten nor followed.
  void SaveScreenshot() {
    const std::string name = FreeScreenshotName(startFolder_);
    const std::string path = (startFolder_ / name).string();
    std::string error;
    if (WriteIndexedPng(path, SCREEN_WIDTH, SCREEN_HEIGHT, SurfacePixels(), DacRegisters(), &error,
                        Replacing::Nothing)) {
      PrintMessage("screenshot written to " + path);
      ShowNotice("Saved " + name);
    } else {
      PrintMessage("cannot write the screenshot '" + path + "': " + error);
    }
  }

  // The title says what the host did for a while, then is the program's
  // again.
  void ShowNotice(const std::string& notice) {
    SDL_SetWindowTitle(window_, notice.c_str());
    noticeUntil_ = Seconds() + NOTICE_SECONDS;
  }
  void EndNotice() {
    if (noticeUntil_ < 0.0 || Seconds() < noticeUntil_) return;
    SDL_SetWindowTitle(window_, title_.c_str());
    noticeUntil_ = -1.0;
  }

  // How the window's coordinates map to the picture now.
  WindowGeometry Geometry() const {
    int outputWidth = SCREEN_WIDTH;
    int outputHeight = SCREEN_HEIGHT;
    OutputSize(outputWidth, outputHeight);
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
    if (destroyed_ || SDL_GetMouseFocus() != window_) return;
    const Position at = WindowPositionOf(Geometry(), x, y);
    SDL_WarpMouseInWindow(window_, at.x, at.y);
  }

  // The window's surface needs SDL's own framebuffer, not one it would
  // build on a renderer (its default on X); SDL_FRAMEBUFFER_ACCELERATION
  // set in the environment still decides.
  bool StartPresenting(std::string& error) {
    if (path_ == PresentPath::Surface) {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      if (SDL_GetWindowSurface(window_) != nullptr) return true;
      PrintMessage(std::string("the window's surface cannot be drawn on (") + SDL_GetError() +
                   "): the window shows its picture through a renderer");
      path_ = PresentPath::Renderer;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) return Failed(error);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 SCREEN_WIDTH, SCREEN_HEIGHT);
    if (texture_ == nullptr) return Failed(error);
    return true;
  }

  // The size of what the picture is drawn on, in its pixels.
  void OutputSize(int& width, int& height) const {
    if (path_ == PresentPath::Surface) {
      SDL_GetWindowSizeInPixels(window_, &width, &height);
    } else {
      SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
  }

  // The black bars around the picture in an output of the given size.
  static std::array<SDL_Rect, 4> Bars(int outputWidth, int outputHeight, const OutputRect& picture) {
    return {{
        {0, 0, outputWidth, picture.y},
        {0, picture.y + picture.height, outputWidth, outputHeight - picture.y - picture.height},
        {0, picture.y, picture.x, picture.height},
        {picture.x + picture.width, picture.y, outputWidth - picture.x - picture.width, picture.height},
    }};
  }

  // Only the rectangles that changed are converted and shown; the window
  // is drawn whole only when it was exposed.
  void Present() {
    // Presents are paced from their starts, so a slow present does not
    // lower the rate below the refresh.
    lastPresent_ = Seconds();
    changed_ = false;
    const bool whole = std::exchange(exposed_, false);
    FrameRect rects[MAX_FRAME_RECTS];
    const int count = TakeChangedRects(*frame_, SurfacePixels(), DacRegisters(), rects);
    if (path_ == PresentPath::Surface) {
      PresentOnSurface(rects, count, whole);
    } else {
      PresentThroughRenderer(rects, count);
    }
  }

  // The changed rectangles are scaled into the window's surface and only
  // they are sent to the display. A surface made again (after a resize)
  // holds nothing, and a shrunk picture has no whole factor: those are
  // drawn whole, with the bars.
  void PresentOnSurface(const FrameRect* rects, int count, bool whole) {
    SDL_Surface* output = SDL_GetWindowSurface(window_);
    if (output == nullptr) {
      exposed_ = true;
      return;
    }
    if (output != output_) whole = true;
    output_ = output;
    if (!WrapShownPixels(output->format->format)) return;
    const OutputRect picture = PicturePlace(output->w, output->h);
    OutputRect scaled;
    if (whole || !ScaledRect(picture, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, scaled)) {
      for (const SDL_Rect& bar : Bars(output->w, output->h, picture)) {
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(output, &bar, SDL_MapRGB(output->format, 0, 0, 0));
      }
      SDL_Rect dest{picture.x, picture.y, picture.width, picture.height};
      SDL_BlitScaled(shown_, nullptr, output, &dest);
      SDL_UpdateWindowSurface(window_);
      return;
    }
    SDL_Rect updated[MAX_FRAME_RECTS];
    for (int i = 0; i < count; ++i) {
      const FrameRect& rect = rects[i];
      ScaledRect(picture, rect.x, rect.y, rect.width, rect.height, scaled);
      SDL_Rect source{rect.x, rect.y, rect.width, rect.height};
      updated[i] = SDL_Rect{scaled.x, scaled.y, scaled.width, scaled.height};
      SDL_Rect dest = updated[i];
      SDL_BlitScaled(shown_, &source, output, &dest);
    }
    if (count > 0) SDL_UpdateWindowSurfaceRects(window_, updated, count);
  }

  // The frame's pixels as an SDL surface. In the window's own format where
  // that is the frame's, alpha aside, so that a scaled copy is a plain
  // stretch; otherwise SDL converts as it copies.
  bool WrapShownPixels(Uint32 outputFormat) {
    const Uint32 format =
        outputFormat == SDL_PIXELFORMAT_RGB888 ? outputFormat : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    if (shown_ != nullptr && shown_->format->format == format) return true;
    if (shown_ != nullptr) SDL_FreeSurface(shown_);
    shown_ = SDL_CreateRGBSurfaceWithFormatFrom(frame_->argb.data(), SCREEN_WIDTH, SCREEN_HEIGHT, 32,
                                                SCREEN_WIDTH * static_cast<int>(sizeof(uint32_t)), format);
    if (shown_ == nullptr) return false;
    SDL_SetSurfaceBlendMode(shown_, SDL_BLENDMODE_NONE);
    return true;
  }

  // The changed rectangles are uploaded; the window is drawn with the bars
  // around the picture filled and the picture copied over its own place,
  // which is not cleared first.
  void PresentThroughRenderer(const FrameRect* rects, int count) {
    for (int i = 0; i < count; ++i) {
      const FrameRect& rect = rects[i];
      const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
      SDL_UpdateTexture(texture_, &area, frame_->argb.data() + rect.y * SCREEN_WIDTH + rect.x,
                        SCREEN_WIDTH * static_cast<int>(sizeof(uint32_t)));
    }
    int outputWidth = SCREEN_WIDTH;
    int outputHeight = SCREEN_HEIGHT;
    OutputSize(outputWidth, outputHeight);
    const OutputRect picture = PicturePlace(outputWidth, outputHeight);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (const SDL_Rect& bar : Bars(outputWidth, outputHeight, picture)) {
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    }
    const SDL_Rect dest{picture.x, picture.y, picture.width, picture.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int connection_ = -1;           // the X display's connection, waited on directly
  PresentPath path_ = PresentPath::Surface;
  SDL_Surface* output_ = nullptr; // the window's surface last drawn on
  SDL_Surface* shown_ = nullptr;  // the frame's pixels, for copies onto the window's surface
  HostMouse mouse_;               // the mouse on its way to the driver
  KeyBuffer keys_;                // typed and not yet read
  KeyHandOver handOver_;          // which reads hand keys on: the event loop's own poll
  bool textOfAltKey_ = false;     // the text input next is what Alt and a letter typed, not the program's
  std::deque<WheelTurn> wheel_;   // turned and not yet taken
  SessionRecord record_;          // the session as a script, with --record
  CloseRequests closes_;          // the closes asked for, and the program's answers
  bool hostKeys_ = true;          // F11, Alt+Enter, F12 and Ctrl+V act on the window
  bool fullscreen_ = false;
  bool maximised_ = false;        // the window was maximised when fullscreen began
  bool systemPointer_ = false;    // the system's pointer shows (over the borders)
  SDL_Rect windowed_{};           // the window's place before a bare server's fullscreen
  bool closed_ = false;           // the window was closed: QuitRequested
  bool destroyed_ = false;        // another client destroyed it
  double closedAt_ = 0.0;         // host seconds when it was
  double lastQuitQuestion_ = -1.0; // host seconds when the program last asked to quit, before that
  double waited_ = 0.0;           // host seconds spent waiting for events, all told
  double waitedAtQuestion_ = 0.0; // waited_ when the program last asked to quit
  double waitedAtClose_ = 0.0;    // waited_ when the window was closed
  bool ending_ = false;           // the host is ending the program
  int quietReads_ = 0;            // keyboard reads since the screen changed or a key was read
  uint64_t readGeneration_ = 0;   // the surface generation at the last read
  bool exposed_ = false;          // the window must be drawn again
  std::unique_ptr<ShownFrame> frame_ = std::make_unique<ShownFrame>();
  bool changed_ = false;          // the surface differs from the frame shown
  uint64_t seenGeneration_ = 0;   // the surface generation the last query found
  double framePeriod_ = 1.0 / FALLBACK_REFRESH_HZ;
  double lastPresent_ = -1.0;     // host seconds of the last present
  double lastNews_ = 0.0;         // host seconds of the last event or change
  Uint64 startCounter_ = 0;       // the counter when the host started
  std::string title_;             // the program's title for the window
  double noticeUntil_ = -1.0;     // host seconds when the title's notice ends; -1 for none
  std::filesystem::path startFolder_; // the current folder when the program started
};

}  // namespace

}  // namespace sixteen

namespace sixteen {

namespace {

// The record's comments name the widget under a press through the program.
std::string DescribeThroughProgram(int16_t x, int16_t y) {
  char text[128];
  const size_t length = WindowServices().describePress(x, y, text, sizeof text);
  return std::string(text, std::min(length, sizeof text - 1));
}

Machine& HostOf(void* host) { return *static_cast<Machine*>(host); }

// The window's operations for the program, on the host as its Machine.
SixteenWindowHost Operations(Machine* host) {
  SixteenWindowHost window{};
  window.host = host;
  window.timeOfDay = [](void* h) { return HostOf(h).TimeOfDay(); };
  window.tickByte = [](void* h) { return HostOf(h).TickByte(); };
  window.readKey = [](void* h, char key[2]) {
    const std::string read = HostOf(h).ReadKey();
    const size_t length = std::min<size_t>(read.size(), 2);
    read.copy(key, length);
    return length;
  };
  window.mouseInterrupt = [](void* h, MouseRegisters* registers) { HostOf(h).MouseInterrupt(*registers); };
  window.quitRequested = [](void* h) { return HostOf(h).QuitRequested() ? 1 : 0; };
  window.takeWheelTurn = [](void* h, WheelTurn* turn) { return HostOf(h).TakeWheelTurn(*turn) ? 1 : 0; };
  window.setClosesHeard = [](void* h, int heard) { HostOf(h).SetClosesHeard(heard != 0); };
  window.takeClose = [](void* h) { return HostOf(h).TakeClose() ? 1 : 0; };
  window.answerClose = [](void* h, int ends) { HostOf(h).AnswerClose(ends != 0); };
  window.copyText = [](void* h, const char* latin1, size_t length) {
    HostOf(h).CopyText(std::string_view(latin1, length));
  };
  window.close = [](void* h) { delete &HostOf(h); };
  return window;
}

}  // namespace

}  // namespace sixteen

// The module's entry, found by name (WINDOW_MODULE_ENTRY) when it is
// loaded; the only symbol the module exports.
extern "C" [[gnu::visibility("default")]] uint32_t SixteenWindowOpen(uint32_t abi, SixteenWindowCall* call) {
  using namespace sixteen;
  static_assert(std::is_same_v<decltype(&SixteenWindowOpen), SixteenWindowEntry>);
  if (abi != WINDOW_MODULE_ABI) return WINDOW_MODULE_ABI;
  UseWindowServices(call->services);
  const SixteenWindowOptions& given = *call->options;
  WindowOptions options;
  options.title = given.title;
  options.scale = given.scale;
  options.fullscreen = given.fullscreen != 0;
  options.mouse = given.mouse != 0;
  options.hostKeys = given.hostKeys != 0;
  options.record = given.record;
  if (call->services->describePress != nullptr) options.describePress = DescribeThroughProgram;
  if (call->services->clickTarget != nullptr && call->services->widgetUnder != nullptr &&
      call->services->focusedBox != nullptr) {
    options.clickTarget = [](int16_t x, int16_t y) { return WindowServices().clickTarget(x, y); };
    options.widgetUnder = [](int16_t x, int16_t y) { return WindowServices().widgetUnder(x, y); };
    options.focusedBox = [] { return WindowServices().focusedBox(); };
  }
  call->window = SixteenWindowHost{};
  call->error[0] = '\0';
  auto host = std::make_unique<WindowHost>(options);
  std::string error;
  if (!host->Open(options, error)) {
    std::snprintf(call->error, sizeof call->error, "%s", error.c_str());
    return WINDOW_MODULE_ABI;
  }
  call->window = Operations(host.release());
  return WINDOW_MODULE_ABI;
}
