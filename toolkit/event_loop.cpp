// The event loop. It hands keys, wheel turns and presses to the core,
// which reaches the kinds through their records, and what comes of them to
// the program's reaction; it names no kind.
#include "sixteen/event_loop.h"

#include <string>

#include "controls/removal.h"
#include "core/interaction.h"
#include "platform/stages.h"
#include "sixteen/keys.h"
#include "sixteen/machine.h"
#include "sixteen/pointer.h"
#include "toolkit/loop_settings_internal.h"
#include "toolkit/timers_internal.h"
#include "sixteen/widgets.h"

namespace sixteen {

namespace {

// What the program has asked of every event loop it runs.
struct LoopSettings {
  bool hearCloses = false;  // a close is a Close event for the reaction, not the loop's end
  bool machineHears = false;  // what the running loops last told the machine of it
};
LoopSettings settings;

// While a loop of a program that hears closes runs, the machine lets it
// answer them; what the loop found is put back when it returns, so that a
// loop run from a reaction leaves the outer one hearing.
class ClosesHeard {
 public:
  ClosesHeard() { Tell(settings.hearCloses); }
  ~ClosesHeard() { Tell(outer_); }
  ClosesHeard(const ClosesHeard&) = delete;
  ClosesHeard& operator=(const ClosesHeard&) = delete;

 private:
  static void Tell(bool heard) {
    settings.machineHears = heard;
    CurrentMachine().SetClosesHeard(heard);
  }
  bool outer_ = settings.machineHears;
};

// The loop's own questions to the machine may wait for input until what
// is due; whatever comes after the loop may not.
class InputWaits {
 public:
  InputWaits() = default;
  ~InputWaits() { EndInputWait(); }
  InputWaits(const InputWaits&) = delete;
  InputWaits& operator=(const InputWaits&) = delete;
};

// The program's reaction, heard by the kinds' posts as they come and by
// the loop for activations and timers, until it asks to end.
class Hearing {
 public:
  explicit Hearing(const EventReaction& react)
      : react_(react), outer_(ListenToEvents([this](const Event& event) { Live(event); })) {}
  ~Hearing() { ListenToEvents(outer_); }
  Hearing(const Hearing&) = delete;
  Hearing& operator=(const Hearing&) = delete;

  // Every event reaches the reaction here, until it asks to end.
  void Hear(const Event& event) {
    EndInputWait();
    if (!ended_) ended_ = react_(event);
  }
  // What a hand-over to the widgets leaves: what waits (a loop run from a
  // reaction that hears an event during a press finds its events waiting,
  // not heard as they come), the removals asked for during it, then the
  // activation, when there was one.
  void HandedOver(WidgetId activated) {
    Event waiting;
    while (TakeEvent(waiting)) Hear(waiting);
    RemoveDeferredWidgets();
    if (activated != 0) Hear(Event{activated, EventKind::Activated, 0});
  }
  bool Ended() const { return ended_; }

 private:
  // Posted while a widget handles a press, a key or a wheel turn. The
  // pointer may be hidden for the widget's drawing; what the reaction draws
  // leaves it so.
  void Live(const Event& event) {
    const bool shown = PointerShown();
    Hear(event);
    if (!shown && PointerShown()) PointerCall(POINTER_HIDE);
  }

  const EventReaction& react_;
  bool ended_ = false;   // the reaction asked to end: later events go unheard
  EventListener outer_;  // the listener of a loop this one runs inside
};

}  // namespace

void HearCloses(bool hear) { settings.hearCloses = hear; }

void ResetLoopSettings() { settings = LoopSettings{}; }

LoopEnd RunEventLoop(const Reaction& react) {
  return RunEventLoop(EventReaction([&react](const Event& event) {
    // A program that hears only activations ends at a close it hears.
    return event.kind == EventKind::Close || (event.kind == EventKind::Activated && react(event.id));
  }));
}

LoopEnd RunEventLoop(const EventReaction& react) {
  if (!Reached("RunEventLoop", Stage::Toolkit)) return LoopEnd::Closed;
  // What the loop keeps between passes.
  struct LoopState {
    std::string key;         // the key the last status poll read
    int16_t pressLatch = 0;  // 1 from a handed-over press until no button is held
    WidgetId pressedId = 0;  // HitTest's answer for the current press
    int16_t activated = 0;   // DispatchClick's answer for it
  } loop;

  ResetEvents();
  Hearing hearing(react);
  const ClosesHeard closes;
  const InputWaits waits;
  for (BeginInputWait(); !CurrentMachine().QuitRequested(); BeginInputWait()) {
    // A close the program hears is its to answer: true ends the loop.
    if (CurrentMachine().TakeClose()) {
      hearing.Hear(Event{0, EventKind::Close, 0});
      CurrentMachine().AnswerClose(hearing.Ended());
      if (hearing.Ended()) return LoopEnd::Closed;
    }
    DueTimers due;
    const int dueCount = TakeDueTimers(due);
    for (int i = 0; i < dueCount && !hearing.Ended(); ++i) {
      // A timer stopped by the reaction to one due with it stays quiet.
      const int16_t timer = due[static_cast<std::size_t>(i)];
      if (TimerRunning(timer)) hearing.Hear(Event{timer, EventKind::Timer, 0});
    }
    if (hearing.Ended()) return LoopEnd::Exit;
    // Wheel turns come between passes, where no press is being tracked.
    WheelTurn turn;
    while (CurrentMachine().TakeWheelTurn(turn)) {
      EndInputWait();
      hearing.HandedOver(RouteWheel(turn.x, turn.y, turn.notches));
      if (hearing.Ended()) return LoopEnd::Exit;
    }
    int16_t op = POINTER_STATUS, buttons = 0, x = 0, y = 0;
    loop.key = PointerCall(op, buttons, x, y);
    // The key before the press of the same poll: a host hands out no key
    // typed after a press before the poll that reports the press.
    // Each pass's work (the caret's blink) only draws: it keeps the wait.
    if (!loop.key.empty()) EndInputWait();
    const RoutedKey routed = RouteKey(loop.key);
    RunEachPass();
    hearing.HandedOver(routed.activated);
    if (routed.unheard) hearing.Hear(Event{0, EventKind::Key, KeyNumber(loop.key)});
    if (hearing.Ended()) return LoopEnd::Exit;
    if (buttons == 0 && loop.pressLatch == 1) loop.pressLatch = 0;
    if (loop.pressLatch == 0 && (buttons & 1) != 0) {
      EndInputWait();
      loop.pressLatch = 1;
      loop.pressedId = HitTest(x, y);
      PressBegins(loop.pressedId);
      loop.activated = DispatchClick(loop.pressedId);
      hearing.HandedOver(loop.activated != 0 ? loop.pressedId : 0);
      if (hearing.Ended()) return LoopEnd::Exit;
    }
  }
  return LoopEnd::Closed;
}

}  // namespace sixteen
