// The event queue: a ring of fixed size, filled by the kinds and drained
// by the event loop.
#include "sixteen/events.h"

#include <array>
#include <utility>

#include "sixteen/keys.h"

namespace sixteen {

namespace {

struct EventState {
  std::array<Event, EVENT_CAPACITY> ring{};  // waiting events from first on
  int first = 0;                             // the oldest waiting event
  int count = 0;                             // events waiting
  EventListener listener;                    // hears events as they come, when set
  bool hearing = false;                      // the listener is running
};
EventState state;

Event& At(int index) { return state.ring[static_cast<std::size_t>((state.first + index) % EVENT_CAPACITY)]; }

void Queue(const Event& event) {
  if (state.count > 0) {
    Event& newest = At(state.count - 1);
    if (event.kind == EventKind::Changed && newest.kind == EventKind::Changed && newest.id == event.id) {
      newest.value = event.value;
      return;
    }
  }
  if (state.count == EVENT_CAPACITY) return;
  At(state.count) = event;
  ++state.count;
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
  if (state.count == 0) return false;
  event = At(0);
  state.first = (state.first + 1) % EVENT_CAPACITY;
  --state.count;
  return true;
}

void ResetEvents() {
  state.first = 0;
  state.count = 0;
}

EventListener ListenToEvents(EventListener listener) {
  return std::exchange(state.listener, std::move(listener));
}

bool HearingEvents() { return state.hearing; }

std::string KeyEventName(const Event& event) {
  return event.kind == EventKind::Key ? KeyName(KeyOfNumber(event.value)) : std::string();
}

}  // namespace sixteen
