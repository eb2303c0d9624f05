// The demonstration's start-up: WaitTicks and the start-up sequence.
#include "app/demo.h"
#include "sixteen/machine.h"
#include "sixteen/sixteen.h"

namespace sixteen {

void WaitTicks(int16_t n) {
  if (n < 1) return;
  Machine& machine = CurrentMachine();
  uint8_t last = machine.TickByte();
  // Only a change counts, so the wrap from 255 to 0 and midnight are ticks.
  for (int16_t i = 0; i < n; ++i) {
    uint8_t now;
    while ((now = machine.TickByte()) == last) {
    }
    last = now;
  }
}

void StartUp() {
  SeedRandom(CurrentMachine().TimeOfDay());
  SetGraphicsMode();
  InitToolkit("", 1);
  PointerCall(POINTER_HIDE);
  WaitTicks(START_UP_MESSAGE_TICKS);
  ClearScreen();
}

}  // namespace sixteen
