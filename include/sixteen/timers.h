// Timers: the event loop tells the program each time a timer's period has
// passed on the machine's clock.
#pragma once

#include <cstdint>

namespace sixteen {

// Starts the timer with this number, the program's own choice: from now
// on the event loop hands the reaction Event{timer, Timer, 0} each time
// the period has passed, between its passes (never while a press is held;
// periods missed meanwhile are not made up). Headless the clock is the
// virtual one, so a scripted run stays the same run after run. A timer
// that runs already starts again with the new period. Any number of
// timers may run at once. A period under 1 millisecond is reported on
// stderr and starts nothing.
void StartTimer(int16_t timer, int milliseconds);
// Stops the timer; one that does not run stays stopped.
void StopTimer(int16_t timer);

}  // namespace sixteen
