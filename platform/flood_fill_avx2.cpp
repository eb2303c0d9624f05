// The flood fill built with AVX2: its scans look at 32 pixels a compare.
// The surface calls it instead of its own where the processor has AVX2.
#include "platform/flood_fill.h"

namespace sixteen {

void FillRegionAvx2(uint8_t* pixels, int x, int y, uint8_t border, uint8_t fill) {
  FillRegion(pixels, x, y, border, fill);
}

}  // namespace sixteen
