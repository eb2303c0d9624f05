// The screenshot: the surface as an indexed PNG with the DAC as palette.
#include "hosts/shared/png/png.h"
#include "hosts/shared/session/host.h"
#include "sixteen/surface.h"

namespace sixteen {

bool WriteScreenshot(const std::string& path, std::string& error) {
  return WriteIndexedPng(path, SCREEN_WIDTH, SCREEN_HEIGHT, SurfacePixels(), DacRegisters(), &error);
}

}  // namespace sixteen
