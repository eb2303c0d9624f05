// The timers' table and their periods on the machine's clock.
#include "toolkit/timers_internal.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
  std::vector<TimerRecord> timers;  // those running, oldest first
  double lastReading = 0;           // the time of day last read, in seconds
  double elapsed = 0;               // milliseconds counted from the first reading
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

// Where the timer runs in the table, or the table's end.
std::vector<TimerRecord>::iterator Find(int16_t timer) {
  return std::find_if(state.timers.begin(), state.timers.end(),
                      [timer](const TimerRecord& record) { return record.timer == timer; });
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
  const TimerRecord record{timer, milliseconds, Now() + milliseconds};
  if (const auto running = Find(timer); running != state.timers.end()) {
    *running = record;
  } else {
    state.timers.push_back(record);
  }
}

void StopTimer(int16_t timer) {
  if (!Reached("StopTimer", Stage::Toolkit)) return;
  if (const auto running = Find(timer); running != state.timers.end()) state.timers.erase(running);
}

int TakeDueTimers(DueTimers& due) {
  due.clear();
  if (state.timers.empty()) return 0;
  const double now = Now();
  for (TimerRecord& record : state.timers) {
    if (record.due > now) continue;
    due.push_back(record.timer);
    // The beat is kept: the next event is due at the first period's end
    // after now.
    const double periods = std::floor((now - record.due) / record.period) + 1;
    record.due += periods * record.period;
  }
  return static_cast<int>(due.size());
}

bool TimerRunning(int16_t timer) { return Find(timer) != state.timers.end(); }

void ResetTimers() { state = TimerState{}; }

}  // namespace sixteen
