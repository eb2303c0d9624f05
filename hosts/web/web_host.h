// The web host: the machine in a web page, on a 2D canvas, with the
// browser's mouse and keyboard and its clock. Built with Emscripten.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sixteen/machine.h"

namespace sixteen {

struct WebOptions {
  std::string title = "Sixteen";  // the page's title
  int scale = 0;       // CSS enlargement; 0 fits the page, fractions included
  bool mouse = true;   // false: the mouse driver answers "no mouse"
};

// The page must hold <canvas id="screen">, the hidden <input id="typing">
// that carries text, and <section id="mirror"> for the mirror of the form.
std::unique_ptr<Machine> CreateWebHost(const WebOptions& options);

// Shows on the page how the program ended, below the canvas, which keeps
// the last screen, dimmed.
void ShowWebEnding(int status, std::string_view ending);

}  // namespace sixteen
