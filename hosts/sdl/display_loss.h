// What the window host does when its connection to the X display is lost,
// or its window is destroyed by another client.
#pragma once

#include <SDL.h>

namespace sixteen {

// From now on a lost connection to the X display calls lost, which must
// not return (Xlib ends the process when it does).
void WatchForLostDisplay(void (*lost)());

// From now on the X errors of requests on the window, which another
// client may destroy under the host, are not fatal: Xlib's default
// handler would end the process at once, without its files. The host
// learns of the destruction from the window's DestroyNotify
// (WindowDestroyed).
void SurviveDestroyedWindow(SDL_Window* window);

// The file descriptor of the window's connection to the X display, -1 on
// another video driver. The host waits on it itself: SDL's own wait goes
// on through a signal, which must end the wait to end the program.
int DisplayConnection(SDL_Window* window);

// True when the event is X's notice that the window was destroyed; the
// host asks for the system's window events (SDL_SYSWMEVENT) to see it.
bool WindowDestroyed(const SDL_Event& event, SDL_Window* window);

}  // namespace sixteen
