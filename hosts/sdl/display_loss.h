// What the window host does when its connection to the X display is lost.
#pragma once

namespace sixteen {

// From now on a lost connection to the X display calls lost, which must
// not return (Xlib ends the process when it does).
void WatchForLostDisplay(void (*lost)());

}  // namespace sixteen
