// The demonstration program: start-up, the form and the reactions to
// activated widgets; the event loop is the toolkit's.
#pragma once

#include <cstdint>

#include "sixteen/sixteen.h"

namespace sixteen {

// The exit button; its reaction ends the loop.
inline constexpr WidgetId EXIT_BUTTON_ID = 101;
// Clock ticks the start-up message stays on the screen.
inline constexpr int16_t START_UP_MESSAGE_TICKS = 36;

// Returns after the BIOS tick byte has changed n times; at once for n < 1.
void WaitTicks(int16_t n);

// Seeds the random source, sets the mode, starts the toolkit with the
// message, and clears the screen after the message's wait.
void StartUp();

// The demonstration's form, and its reaction to an activated widget: true
// when the program should end.
void BuildForm();
bool React(WidgetId id);

}  // namespace sixteen
