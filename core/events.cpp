// The event queue, filled by the kinds and drained by the event loop; it
// grows as a press posts, so that no event is lost.
#include "sixteen/events.h"

#include <deque>
#include <utility>

#include "sixteen/keys.h"

namespace sixteen {

namespace {

struct EventState {
  std::deque<Event> waiting;  // oldest first
  EventListener listener;     // hears events as they come, when set
  bool hearing = false;       // the listener is running
};
EventState state;

void Queue(const Event& event) {
  if (!state.waiting.empty()) {
    Event& newest = state.waiting.back();
    if (event.kind == EventKind::Changed && newest.kind == EventKind::Changed && newest.id == event.id) {
      newest.value = event.value;
      return;
    }
  }
  state.waiting.push_back(event);
}

}  // namespace

void PostEvent(const Event& event) {
  Queue(event);
  if (!state.listener || state.hearing) return;
  // Cleared however the listener leaves, also by a program's end carried
  // up the stack as an exception (a driven program's), which would
  // otherwise leave every later removal deferred for good.
  struct Hearing {
    Hearing() { state.hearing = true; }
    ~Hearing() { state.hearing = false; }
    Hearing(const Hearing&) = delete;
    Hearing& operator=(const Hearing&) = delete;
  } hearing;
  // A copy, so that a listener that puts another in its place runs to its end.
  const EventListener listener = state.listener;
  Event next;
  while (TakeEvent(next)) listener(next);
}

bool TakeEvent(Event& event) {
  if (state.waiting.empty()) return false;
  event = state.waiting.front();
  state.waiting.pop_front();
  return true;
}

void ResetEvents() { state.waiting.clear(); }

EventListener ListenToEvents(EventListener listener) {
  return std::exchange(state.listener, std::move(listener));
}

bool HearingEvents() { return state.hearing; }

std::string KeyEventName(const Event& event) {
  return event.kind == EventKind::Key ? KeyName(KeyOfNumber(event.value)) : std::string();
}

}  // namespace sixteen
