// The timers' table and their periods on the machine's clock.
#include "toolkit/timers_internal.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/directory_rows.h"
#include "sixteen/machine.h"
#include "platform/stages.h"

namespace sixteen {

namespace {

struct TimerRecord {
  int16_t timer = 0;  // the program's number for it
  int period = 0;     // milliseconds between its events
  double due = 0;     // when the next event is due, in milliseconds of the clock below
};

struct TimerState {
  std::array<TimerRecord, TIMER_CAPACITY> timers{};  // 0 .. count - 1 run, oldest first
  int count = 0;                                     // timers running
  double lastReading = 0;                            // the time of day last read, in seconds
  double elapsed = 0;                                // milliseconds counted from the first reading
};
TimerState state;

// Milliseconds that only grow: the time of day starts again at midnight.
double Now() {
  const double reading = CurrentMachine().TimeOfDay();
  double passed = reading - state.lastReading;
  if (passed < 0) passed += SECONDS_PER_DAY;
  state.lastReading = reading;
  state.elapsed += passed * 1000.0;
  return state.elapsed;
}

// The time of day of a moment of the clock above.
double TimeOfDayAt(double milliseconds) {
  return state.lastReading + (milliseconds - state.elapsed) / 1000.0;
}

double EarliestDue() {
  double earliest = state.timers[0].due;
  for (int i = 1; i < state.count; ++i) earliest = std::min(earliest, state.timers[static_cast<std::size_t>(i)].due);
  return earliest;
}

int IndexOf(int16_t timer) {
  for (int i = 0; i < state.count; ++i) {
    if (state.timers[static_cast<std::size_t>(i)].timer == timer) return i;
  }
  return -1;
}

}  // namespace

void StartTimer(int16_t timer, int milliseconds) {
  if (!Reached("StartTimer", Stage::Toolkit)) return;
  if (milliseconds < 1) {
    ReportMisuse("StartTimer", timer,
                 "a period of " + std::to_string(milliseconds) +
                     " milliseconds: a timer needs at least 1; not started");
    return;
  }
  int index = IndexOf(timer);
  if (index < 0) {
    if (state.count == TIMER_CAPACITY) {
      ReportMisuse("StartTimer", timer,
                   std::to_string(TIMER_CAPACITY) + " timers run already; not started");
      return;
    }
    index = state.count++;
  }
  TimerRecord& record = state.timers[static_cast<std::size_t>(index)];
  record = {timer, milliseconds, Now() + milliseconds};
  WakeBy(TimeOfDayAt(record.due));
}

void StopTimer(int16_t timer) {
  if (!Reached("StopTimer", Stage::Toolkit)) return;
  const int index = IndexOf(timer);
  if (index < 0) return;
  for (int i = index; i + 1 < state.count; ++i) {
    state.timers[static_cast<std::size_t>(i)] = state.timers[static_cast<std::size_t>(i + 1)];
  }
  --state.count;
}

int TakeDueTimers(DueTimers& due) {
  if (state.count == 0) return 0;
  const double now = Now();
  int taken = 0;
  for (int i = 0; i < state.count; ++i) {
    TimerRecord& record = state.timers[static_cast<std::size_t>(i)];
    if (record.due > now) continue;
    due[static_cast<std::size_t>(taken++)] = record.timer;
    // The beat is kept: the next event is due at the first period's end
    // after now.
    const double periods = std::floor((now - record.due) / record.period) + 1;
    record.due += periods * record.period;
  }
  WakeBy(TimeOfDayAt(EarliestDue()));
  return taken;
}

bool TimerRunning(int16_t timer) { return IndexOf(timer) >= 0; }

void ResetTimers() { state = TimerState{}; }

}  // namespace sixteen
