// The event queue: a ring of fixed size, filled by the kinds and drained
// by the event loop.
#include "sixteen/events.h"

#include <array>

namespace sixteen {

namespace {

struct EventState {
  std::array<Event, EVENT_CAPACITY> ring{};  // waiting events from first on
  int first = 0;                             // the oldest waiting event
  int count = 0;                             // events waiting
};
EventState state;

Event& At(int index) { return state.ring[static_cast<std::size_t>((state.first + index) % EVENT_CAPACITY)]; }

}  // namespace

void PostEvent(const Event& event) {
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

bool TakeEvent(Event& event) {
  if (state.count == 0) return false;
  event = At(0);
  state.first = (state.first + 1) % EVENT_CAPACITY;
  --state.count;
  return true;
}

void ResetEvents() { state = EventState{}; }

}  // namespace sixteen
