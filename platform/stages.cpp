// The stages of starting the toolkit, checked by the public operations so
// that a program calling one too early hears of it instead of crashing.
#include "platform/stages_internal.h"

#include <cstdio>

#include "platform/machine.h"
#include "platform/pointer_internal.h"
#include "platform/surface_internal.h"

namespace sixteen {

bool Reached(std::string_view operation, Stage needed) {
  const char* missing = nullptr;
  if (!MachineInstalled()) {
    missing = "OpenSession";
  } else if (needed >= Stage::Graphics && !InGraphicsMode()) {
    missing = "SetGraphicsMode";
  } else if (needed >= Stage::Toolkit && !PointerModeFixed()) {
    missing = "InitToolkit";
  }
  if (missing == nullptr) return true;
  std::fprintf(stderr, "sixteen: %.*s: called before %s; nothing is done\n",
               static_cast<int>(operation.size()), operation.data(), missing);
  return false;
}

}  // namespace sixteen
