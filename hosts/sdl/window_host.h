// The window host: the machine in an SDL2 window, for people. It lives in
// a module of its own (sixteen-window.so), loaded when a window is first
// asked for, so that a program run headless never loads SDL; the program
// hands it the services of window_module.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sixteen/machine.h"
#include "sixteen/window.h"

namespace sixteen {

// Exit status of a program whose connection to the display was lost.
inline constexpr int DISPLAY_LOST_STATUS = 3;

// Names the widget a press at (x, y) falls on, for the comments of a
// session record.
using PressDescriber = std::string (*)(int16_t x, int16_t y);
// A widget at (x, y), by id, for the record to give a step by the widget;
// 0 for none.
using WidgetFinder = int16_t (*)(int16_t x, int16_t y);
// The text box with the focus, for the record to give typing into it by
// the box's id; 0 for none.
using FocusFinder = int16_t (*)();

struct WindowOptions {
  std::string title = DEFAULT_WINDOW_TITLE;
  int scale = 0;            // 0 picks the largest that fits, at most 2
  bool fullscreen = false;  // fill the screen, keeping the picture's shape
  bool mouse = true;        // false: the mouse driver answers "no mouse"
  bool hostKeys = true;     // F11, Alt+Enter, F12 and Ctrl+V act on the window
  std::string record;       // the file the session is recorded into, if any
  PressDescriber describePress = nullptr;  // names the widget under a press
  // The widget a click at a place acts on alike wherever on it the click
  // falls (0 too for a widget whose parts act apart, a scroll bar's arrows
  // and track), and the widget under a place, whatever its kind.
  WidgetFinder clickTarget = nullptr;
  WidgetFinder widgetUnder = nullptr;
  FocusFinder focusedBox = nullptr;         // the text box typing goes into
};

// nullptr and the reason when no window can be opened (or the record not
// be written), or the module cannot be loaded.
std::unique_ptr<Machine> CreateWindowHost(const WindowOptions& options, std::string& error);

}  // namespace sixteen
