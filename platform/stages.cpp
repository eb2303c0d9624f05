// The stages of starting the toolkit, checked by the public operations so
// that a program calling one too early hears of it instead of crashing.
#include "platform/stages.h"

#include <string>

#include "sixteen/machine.h"
#include "platform/messages.h"
#include "platform/pointer_access.h"
#include "platform/surface_access.h"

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
  PrintMessage(std::string(operation) + ": called before " + missing + "; nothing is done");
  return false;
}

}  // namespace sixteen
