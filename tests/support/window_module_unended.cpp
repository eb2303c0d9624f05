// A window module that opens no window and fills the whole of its reason,
// leaving it without its terminator, as a damaged module may.
#include <cstring>

#include "hosts/sdl/window_module.h"

extern "C" [[gnu::visibility("default")]] uint32_t SixteenWindowOpen(uint32_t abi, SixteenWindowCall* call) {
  if (abi != WINDOW_MODULE_ABI) return WINDOW_MODULE_ABI;
  call->window = SixteenWindowHost{};
  std::memset(call->error, 'x', sizeof call->error);
  return WINDOW_MODULE_ABI;
}
