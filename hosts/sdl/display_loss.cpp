// Xlib's handler for a connection that failed under it: the default one
// exits at once, before a program could write what it was asked to. Xlib
// is reached through SDL's own loading of it, so that the host links
// nothing more than SDL.
#include "hosts/sdl/display_loss.h"

#include <SDL.h>

namespace sixteen {

namespace {

void (*whenLost)() = nullptr;

// Xlib calls it with its Display, which is not looked at.
int OnDisplayLost(void*) {
  if (whenLost != nullptr) whenLost();
  return 0;
}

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

}  // namespace sixteen
