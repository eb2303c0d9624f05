// Whether a window is on an X display that no window manager runs: kept
// apart, as Xlib's names would clash with everyone else's.
#pragma once

struct SDL_Window;

namespace sixteen {

// Nobody acts on a request for a fullscreen window on such a display, so
// the host sizes the window to the display itself.
bool OnBareXServer(SDL_Window* window);

}  // namespace sixteen
