// The web host: the machine in a web page, on a 2D canvas, with the
// browser's mouse and keyboard and its clock. Built with Emscripten.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace sixteen {

struct WebOptions {
  std::string title = "Sixteen";  // the page's title
  int scale = 0;       // CSS enlargement; 0 picks the largest whole factor that fits the page
  bool mouse = true;   // false: the mouse driver answers "no mouse"
};

// The page must hold <canvas id="screen">.
std::unique_ptr<Machine> CreateWebHost(const WebOptions& options);

// Shows on the page how the program ended, below the canvas, which keeps
// the last screen.
void ShowWebEnding(int status, std::string_view ending);

}  // namespace sixteen
