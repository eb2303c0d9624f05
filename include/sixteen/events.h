// Events: what the kinds tell the program while they handle a press or a
// key, queued until the event loop hands them to the program's reaction.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sixteen/directory.h"

namespace sixteen {

enum class EventKind : uint8_t {
  Activated,  // as DispatchClick's 1, or an item a widget stands for
  Changed,    // the widget's state changed; value is the new state
  Entered,    // the widget's choice was confirmed (Enter, a second click)
  Timer,      // a timer's period passed; id is the timer
  Key,        // a key no widget took; id 0, value its KeyNumber (sixteen/keys.h)
  Close,      // the user asked to close the window; id 0 (see RunEventLoop)
};

struct Event {
  WidgetId id = 0;                        // the widget, or the timer
  EventKind kind = EventKind::Activated;  // what happened
  int16_t value = 0;                      // the state that came with it

  bool operator==(const Event&) const = default;
};

// The name of the key a Key event carries, as scripts name keys ("F5",
// "Ctrl+S", "Alt+F", "a"); empty for any other event.
std::string KeyEventName(const Event& event);

// Queues an event. A Changed that follows a Changed of the same widget
// replaces it while the event waits. With a listener, the event (and
// whatever waits) goes to it at once instead, so that a reaction hears
// every step of a held press as it happens.
void PostEvent(const Event& event);
// The oldest waiting event; false when none waits.
bool TakeEvent(Event& event);
// Drops every waiting event.
void ResetEvents();

// What hears events as they are posted; empty to let them wait for
// TakeEvent. The event loop sets its reaction here while it runs and
// puts back the listener it found.
using EventListener = std::function<void(const Event& event)>;
EventListener ListenToEvents(EventListener listener);
// True while a listener runs: a widget's own code may still be at work
// under it (a press tracked, a key or a wheel turn handled), so what the
// listener does must leave that widget's record where it is. Events
// posted meanwhile wait, and reach the listener once it returns.
bool HearingEvents();

}  // namespace sixteen
