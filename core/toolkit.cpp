// One reset for every area's state.
#include "core/toolkit.h"

#include "core/directory_internal.h"
#include "platform/pointer_internal.h"
#include "platform/resources_internal.h"
#include "platform/surface_internal.h"

namespace sixteen {

void ResetToolkit() {
  ResetDirectory();
  ResetPointer();
  ResetResources();
  ResetSurface();
}

}  // namespace sixteen
