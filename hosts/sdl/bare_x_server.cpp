// The window manager check. Xlib is reached through SDL's own loading of
// it, so that the host links nothing more than SDL.
#include "hosts/sdl/bare_x_server.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace sixteen {

bool OnBareXServer(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (xlib == nullptr) return false;
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using GetWindowProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                    unsigned long*, unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  const auto intern = reinterpret_cast<InternAtom>(SDL_LoadFunction(xlib, "XInternAtom"));
  const auto property =
      reinterpret_cast<GetWindowProperty>(SDL_LoadFunction(xlib, "XGetWindowProperty"));
  const auto release = reinterpret_cast<Free>(SDL_LoadFunction(xlib, "XFree"));
  bool managed = true;
  if (intern != nullptr && property != nullptr && release != nullptr) {
    Display* display = info.info.x11.display;
    // A window manager names a window of its own on the root window.
    const Atom check = intern(display, "_NET_SUPPORTING_WM_CHECK", True);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    managed = check != None &&
              property(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                       &type, &format, &count, &after, &data) == Success &&
              count == 1;
    if (data != nullptr) release(data);
  }
  SDL_UnloadObject(xlib);
  return !managed;
#else
  (void)window;
  return false;
#endif
}

}  // namespace sixteen
