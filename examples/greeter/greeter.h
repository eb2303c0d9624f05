// The greeter's form and its run, apart from main so that its tests can
// drive it.
#pragma once

#include <sixteen/sixteen.h>

namespace greeter {

enum : sixteen::WidgetId {
  NAME_BOX = 10,
  SHOUT_BOX = 20,
  MORNING = 31,
  EVENING = 32,
  REPEAT_BAR = 40,
  REPEAT_CAPTION = 41,
  GREET_BUTTON = 50,
  QUIT_BUTTON = 51,
  GREETING = 60,  // the greeting's first line; the lines after it are 61 to 64, made as needed
};

// The repeat bar's most, and so the most lines a greeting takes.
inline constexpr int MOST_REPEATS = 5;

// Everything main does once the session is open: the mode, the toolkit,
// the form and its event loop, and the end of the session.
void RunGreeter();

}  // namespace greeter
