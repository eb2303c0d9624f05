// In the window module: the toolkit's functions its sources call, each
// answered through the program's service table (window_module.h). The
// module is built from the sources of the window host and of the input
// logic it shares with the page; these are all they need of the program,
// so the module leaves no toolkit symbol to be found in the program.
#include <cstdlib>
#include <string>

#include "hosts/headless/script.h"
#include "hosts/shared/png/png.h"
#include "hosts/sdl/window_module.h"
#include "sixteen/machine.h"
#include "platform/messages.h"
#include "platform/surface_access.h"

namespace sixteen {

namespace {

const SixteenWindowServices* services = nullptr;  // the program's, from the entry

}  // namespace

void UseWindowServices(const SixteenWindowServices* table) { services = table; }

const SixteenWindowServices& WindowServices() { return *services; }

const uint8_t* SurfacePixels() { return services->pixels(); }

uint64_t SurfaceGeneration() { return services->generation(); }

const SurfaceChanges& SurfaceChangeRecord() { return *services->changes(); }

void ClearSurfaceChanges() { services->clearChanges(); }

const std::array<DacColour, COLOUR_COUNT>& DacRegisters() {
  // A copy: the table hands over plain registers, not the program's array.
  static std::array<DacColour, COLOUR_COUNT> registers;
  const DacColour* now = services->dac();
  std::copy(now, now + COLOUR_COUNT, registers.begin());
  return registers;
}

uint8_t TickByteAt(double timeOfDay) { return services->tickByteAt(timeOfDay); }
bool InputWaitUntil(double& timeOfDay) { return services->inputWaitUntil(&timeOfDay) != 0; }

bool WriteIndexedPng(const std::string& path, int width, int height, const uint8_t* pixels,
                     std::span<const DacColour, COLOUR_COUNT> palette, std::string* error,
                     Replacing replacing) {
  char cause[256] = "";
  const int newOnly = replacing == Replacing::Nothing ? 1 : 0;
  if (services->writePng(path.c_str(), width, height, pixels, palette.data(), newOnly, cause,
                         sizeof cause) != 0) {
    return true;
  }
  if (error != nullptr) *error = cause;
  return false;
}

std::string KeyName(std::string_view code) {
  char name[64];
  const size_t length = services->keyName(code.data(), code.size(), name, sizeof name);
  return std::string(name, std::min(length, sizeof name - 1));
}

void PrintMessage(std::string_view text) { services->printMessage(text.data(), text.size()); }

void EndProgram(int status, std::string_view ending) {
  services->end(status, ending.data(), ending.size());
  // The program's ending exits; a table whose ending came back breaks the
  // module's contract.
  std::abort();
}

}  // namespace sixteen
