// The program's spine: the start-up sequence, WaitTicks and the event loop
// that turns presses into dispatches and activations into reactions.
#include <string>

#include "app/demo.h"
#include "core/widgets.h"
#include "hosts/session/session.h"
#include "platform/machine.h"
#include "platform/pointer.h"
#include "platform/resources.h"
#include "platform/surface.h"
#include "textbox/textbox.h"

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

LoopEnd RunEventLoop(Reaction react) {
  // What the loop keeps between passes.
  struct LoopState {
    std::string key;         // the key the last status poll read
    int16_t pressLatch = 0;  // 1 from a handed-over press until no button is held
    WidgetId pressedId = 0;  // HitTest's answer for the current press
    int16_t activated = 0;   // DispatchClick's answer for it
  } loop;

  while (!SessionQuitRequested()) {
    int16_t op = POINTER_STATUS, buttons = 0, x = 0, y = 0;
    loop.key = PointerCall(op, buttons, x, y);
    if (loop.key.size() == 1) TextBoxKey(loop.key);
    if (buttons == 0 && loop.pressLatch == 1) loop.pressLatch = 0;
    if (loop.pressLatch == 0 && (buttons & 1) != 0) {
      loop.pressLatch = 1;
      loop.pressedId = HitTest(x, y);
      loop.activated = DispatchClick(loop.pressedId);
      if (loop.activated != 0 && react(loop.pressedId)) return LoopEnd::Exit;
    }
  }
  return LoopEnd::Closed;
}

}  // namespace sixteen
