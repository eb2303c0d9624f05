// The installed machine, the program's end, the event loop's waits for input, the BIOS tick
// byte and the seedable random source.
#include "sixteen/machine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <utility>

#include "platform/messages.h"
#include "platform/surface_access.h"

namespace sixteen {

namespace {

constexpr double NOTHING_ASKED = std::numeric_limits<double>::infinity();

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

// The event loop's waits for input: when they must end.
struct InputWaitState {
  double asked = NOTHING_ASKED;  // the earliest WakeBy since the loop's last pass began
  double until = NOTHING_ASKED;  // what is in force
  bool inForce = false;          // the loop is asking the machine itself
  bool handedOn = true;          // the loop has handed something on since its last pass began
};
InputWaitState waits;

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

void WakeBy(double timeOfDay) {
  waits.asked = std::min(waits.asked, timeOfDay);
  if (waits.inForce) waits.until = std::min(waits.until, timeOfDay);
}

// A pass after one that handed something on (or the first of a loop) has
// not heard from all that may be due: a text box given the focus asks for
// its blink only in the pass after. It waits as the hosts do outside.
void BeginInputWait() {
  waits.until = std::exchange(waits.asked, NOTHING_ASKED);
  waits.inForce = !waits.handedOn;
  waits.handedOn = false;
}

void EndInputWait() {
  waits.inForce = false;
  waits.handedOn = true;
}

bool InputWaitUntil(double& timeOfDay) {
  timeOfDay = waits.until;
  return waits.inForce;
}

void ResetInputWaits() { waits = InputWaitState{}; }

uint8_t TickByteAt(double timeOfDay) {
  // The BIOS count starts again at midnight, so any time is taken within
  // its day first: a time before midnight is the day before's, and a time
  // that is no number (NaN, an infinity) is midnight. Only then is the
  // count small and positive enough to convert.
  double withinDay = std::fmod(timeOfDay, SECONDS_PER_DAY);
  if (std::isnan(withinDay)) withinDay = 0;
  if (withinDay < 0) withinDay += SECONDS_PER_DAY;
  const double ticks = std::floor(withinDay * TICKS_PER_SECOND);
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
