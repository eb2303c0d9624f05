// The event loop. It lives above the areas because it hands keys to the
// text boxes and presses to the core's dispatcher.
#include "sixteen/event_loop.h"

#include <string>

#include "sixteen/widgets.h"
#include "sixteen/listbox.h"
#include "sixteen/machine.h"
#include "sixteen/pointer.h"
#include "sixteen/scrollbar.h"
#include "sixteen/textbox.h"

namespace sixteen {

namespace {

// Hands the program what the kinds posted, then the activation of id when
// there was one; true when the program asked to end.
bool Deliver(const EventReaction& react, WidgetId activated) {
  Event event;
  while (TakeEvent(event)) {
    if (react(event)) {
      ResetEvents();
      return true;
    }
  }
  return activated != 0 && react(Event{activated, EventKind::Activated, 0});
}

}  // namespace

LoopEnd RunEventLoop(const Reaction& react) {
  return RunEventLoop(EventReaction([&react](const Event& event) {
    return event.kind == EventKind::Activated && react(event.id);
  }));
}

LoopEnd RunEventLoop(const EventReaction& react) {
  // What the loop keeps between passes.
  struct LoopState {
    std::string key;         // the key the last status poll read
    int16_t pressLatch = 0;  // 1 from a handed-over press until no button is held
    WidgetId pressedId = 0;  // HitTest's answer for the current press
    int16_t activated = 0;   // DispatchClick's answer for it
  } loop;

  ResetEvents();
  while (!CurrentMachine().QuitRequested()) {
    // Wheel turns come between passes, where no press is being tracked.
    WheelTurn turn;
    while (CurrentMachine().TakeWheelTurn(turn)) {
      // Scrolling a list box changes no state: no activation.
      if (WheelListBox(turn.x, turn.y, turn.notches) != 0) continue;
      const WidgetId bar = WheelScrollBar(turn.x, turn.y, turn.notches);
      if (Deliver(react, bar)) return LoopEnd::Exit;
    }
    int16_t op = POINTER_STATUS, buttons = 0, x = 0, y = 0;
    loop.key = PointerCall(op, buttons, x, y);
    if (loop.key.size() == 1) TextBoxKey(loop.key);
    if (!loop.key.empty()) ListBoxKey(loop.key);
    if (Deliver(react, 0)) return LoopEnd::Exit;
    if (buttons == 0 && loop.pressLatch == 1) loop.pressLatch = 0;
    if (loop.pressLatch == 0 && (buttons & 1) != 0) {
      loop.pressLatch = 1;
      loop.pressedId = HitTest(x, y);
      loop.activated = DispatchClick(loop.pressedId);
      ListBoxKeysAfterPress(loop.pressedId);
      if (Deliver(react, loop.activated != 0 ? loop.pressedId : 0)) return LoopEnd::Exit;
    }
  }
  return LoopEnd::Closed;
}

}  // namespace sixteen
