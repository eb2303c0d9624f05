// Xlib's handlers for a connection that failed under the host and for
// errors on a window destroyed under it: the default ones exit at once,
// before a program could write what it was asked to. Xlib is reached
// through SDL's own loading of it, so that the host links nothing more
// than SDL.
#include "hosts/sdl/display_loss.h"

#include <SDL_syswm.h>

namespace sixteen {

namespace {

void (*whenLost)() = nullptr;

// Xlib calls it with its Display, which is not looked at.
int OnDisplayLost(void*) {
  if (whenLost != nullptr) whenLost();
  return 0;
}

#ifdef SDL_VIDEO_DRIVER_X11
using ErrorHandler = int (*)(Display*, XErrorEvent*);
ErrorHandler previousHandler = nullptr;  // the one before, for other errors
::Window watched = 0;                    // the host's window
bool gone = false;                       // an error named the window

// Once the window is gone every request on it or on what hangs from it
// (the renderer's drawables) fails, the last ones while the host closes.
int OnError(Display* display, XErrorEvent* error) {
  if (error->resourceid == watched) gone = true;
  if (gone) return 0;
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}
#endif

}  // namespace

void WatchForLostDisplay(void (*lost)()) {
  whenLost = lost;
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (xlib == nullptr) return;
  using Handler = int (*)(void*);
  using SetIOErrorHandler = Handler (*)(Handler);
  const auto set = reinterpret_cast<SetIOErrorHandler>(SDL_LoadFunction(xlib, "XSetIOErrorHandler"));
  if (set != nullptr) set(OnDisplayLost);
}

void SurviveDestroyedWindow(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return;
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (xlib == nullptr) return;
  using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
  const auto set = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(xlib, "XSetErrorHandler"));
  if (set == nullptr) return;
  watched = info.info.x11.window;
  previousHandler = set(OnError);
#else
  (void)window;
#endif
}

bool WindowDestroyed(const SDL_Event& event, SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return false;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  SDL_SysWMinfo info;
  if (x.type != DestroyNotify || !X11Info(window, info) || x.xdestroywindow.window != info.info.x11.window) {
    return false;
  }
  gone = true;
  return true;
#else
  (void)event;
  (void)window;
  return false;
#endif
}

int DisplayConnection([[maybe_unused]] SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  if (X11Info(window, info)) return ConnectionNumber(info.info.x11.display);
#endif
  return -1;
}

}  // namespace sixteen
