// One reset for every area's state.
#include "core/toolkit.h"

#include "core/directory.h"
#include "platform/pointer.h"
#include "platform/resources.h"
#include "platform/surface.h"

namespace sixteen {

void ResetToolkit() {
  ResetDirectory();
  ResetPointer();
  ResetResources();
  ResetSurface();
}

}  // namespace sixteen
