// The event loop. It lives above the areas because it hands keys to the
// text boxes and presses to the core's dispatcher.
#include "sixteen/event_loop.h"

#include <string>

#include "core/interaction_internal.h"
#include "core/widgets.h"
#include "platform/machine.h"
#include "platform/pointer.h"
#include "scrollbar/scrollbar.h"
#include "textbox/textbox.h"

namespace sixteen {

LoopEnd RunEventLoop(const Reaction& react) {
  // What the loop keeps between passes.
  struct LoopState {
    std::string key;         // the key the last status poll read
    int16_t pressLatch = 0;  // 1 from a handed-over press until no button is held
    WidgetId pressedId = 0;  // HitTest's answer for the current press
    int16_t activated = 0;   // DispatchClick's answer for it
  } loop;

  while (!CurrentMachine().QuitRequested()) {
    // Wheel turns come between passes, where no press is being tracked.
    WheelTurn turn;
    while (CurrentMachine().TakeWheelTurn(turn)) {
      const WidgetId bar = WheelScrollBar(turn.x, turn.y, turn.notches);
      if (bar != 0 && react(bar)) return LoopEnd::Exit;
    }
    int16_t op = POINTER_STATUS, buttons = 0, x = 0, y = 0;
    loop.key = PointerCall(op, buttons, x, y);
    if (ExtendedInteraction()) {
      // Every key goes to the focus, which Tab and Shift+Tab move.
      const WidgetId keyed = FocusKey(loop.key);
      if (keyed != 0 && react(keyed)) return LoopEnd::Exit;
      BlinkCaret();
    } else if (loop.key.size() == 1) {
      TextBoxKey(loop.key);
    }
    if (buttons == 0 && loop.pressLatch == 1) loop.pressLatch = 0;
    if (loop.pressLatch == 0 && (buttons & 1) != 0) {
      loop.pressLatch = 1;
      loop.pressedId = HitTest(x, y);
      // Under Extended a press takes the focus with it.
      if (ExtendedInteraction() && loop.pressedId > 0 && (loop.pressedId & DISABLED_ID_BIT) == 0) {
        const int16_t row = FindWidget(loop.pressedId);
        if (TakesFocus(row)) MoveFocus(row);
      }
      loop.activated = DispatchClick(loop.pressedId);
      if (loop.activated != 0 && react(loop.pressedId)) return LoopEnd::Exit;
    }
  }
  return LoopEnd::Closed;
}

}  // namespace sixteen
