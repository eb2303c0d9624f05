// What the event loop and the tests use of the timers. Not installed.
#pragma once

#include <cstdint>
#include <vector>

#include "sixteen/timers.h"

namespace sixteen {

using DueTimers = std::vector<int16_t>;
// The timers whose period has passed (due emptied first), in the order they were started,
// each once however many periods passed, and their next periods set. The
// clock is read only when a timer runs, so that a program without timers
// asks the machine nothing more.
int TakeDueTimers(DueTimers& due);
bool TimerRunning(int16_t timer);
void ResetTimers();

}  // namespace sixteen
