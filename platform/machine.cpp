// The installed machine, the program's end, the BIOS tick byte and the seedable random source.
#include "sixteen/machine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/messages.h"
#include "platform/surface_access.h"

namespace sixteen {

namespace {

struct MachineState {
  Machine* machine = nullptr;  // installed by the program entry
  ProgramEnding ending = nullptr;  // installed by the session
  std::mt19937_64 random{0};   // the random source, reseeded at start-up
};
MachineState state;

// What answers before a machine is installed: nothing happens on it.
class NoMachine final : public Machine {
 public:
  double TimeOfDay() override { return 0; }
  uint8_t TickByte() override { return 0; }
  std::string ReadKey() override { return {}; }
  void MouseInterrupt(MouseRegisters& registers) override { registers.ax = 0; }
  bool QuitRequested() override { return true; }
};

}  // namespace

void InstallMachine(Machine* machine) { state.machine = machine; }

Machine& CurrentMachine() {
  if (state.machine == nullptr) {
    static NoMachine none;
    PrintMessage("CurrentMachine: called before OpenSession; a machine without input answers");
    return none;
  }
  DrawOwed();
  return *state.machine;
}

bool MachineInstalled() { return state.machine != nullptr; }

void InstallProgramEnding(ProgramEnding ending) { state.ending = ending; }

void EndProgram(int status, std::string_view ending) {
  if (state.ending != nullptr) state.ending(status, ending);
  std::fflush(stdout);
  std::exit(status);
}

uint8_t TickByteAt(double timeOfDay) {
  double ticks = std::floor(timeOfDay * TICKS_PER_SECOND);
  return static_cast<uint8_t>(static_cast<uint64_t>(ticks) & 0xFF);
}

void SeedRandom(double seed) {
  uint64_t bits = 0;
  static_assert(sizeof bits == sizeof seed);
  std::memcpy(&bits, &seed, sizeof bits);
  state.random.seed(bits);
}

double NextRandom() {
  // 53 random bits make every double in [0, 1) on the grid equally likely.
  return static_cast<double>(state.random() >> 11) * 0x1.0p-53;
}

}  // namespace sixteen
