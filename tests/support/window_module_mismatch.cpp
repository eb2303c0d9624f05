// A window module of another ABI: its entry answers every call with a
// version the program does not have, as a module of another release would.
#include "hosts/sdl/window_module.h"

extern "C" [[gnu::visibility("default")]] uint32_t SixteenWindowOpen(uint32_t, SixteenWindowCall*) {
  return WINDOW_MODULE_ABI + 1;
}
