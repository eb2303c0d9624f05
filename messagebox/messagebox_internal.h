// The message box's layout, for its own file and the tests. Not installed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "messagebox/box_parts.h"
#include "sixteen/directory.h"

namespace sixteen {

struct MessageLayout {
  Rect box;                          // the frame, centred
  std::string title;                 // on the bar at the top, cut to the box
  std::vector<std::string> lines;    // the text, wrapped
  std::vector<std::string> captions; // the buttons, left to right
  std::vector<Rect> buttons;         // their faces
  int textTop = 0;                   // the first line's top row
};

// Where everything goes for these arguments, held to the screen; misuse
// (too many buttons or lines, captions or a title too long) is reported
// and cut.
MessageLayout LayOutMessage(std::string_view title, std::string_view text, std::string_view buttons);

}  // namespace sixteen
