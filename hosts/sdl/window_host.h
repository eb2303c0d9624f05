// The window host: the machine in an SDL2 window, for people.
#pragma once

#include <memory>
#include <string>

#include "platform/machine.h"

namespace sixteen {

inline constexpr const char* DEFAULT_WINDOW_TITLE = "Sixteen";

struct WindowOptions {
  std::string title = DEFAULT_WINDOW_TITLE;
  int scale = 0;            // 0 picks the largest that fits, at most 2
  bool fullscreen = false;  // fill the screen, keeping the picture's shape
  bool mouse = true;        // false: the mouse driver answers "no mouse"
};

// nullptr and the reason when no window can be opened.
std::unique_ptr<Machine> CreateWindowHost(const WindowOptions& options, std::string& error);

}  // namespace sixteen
