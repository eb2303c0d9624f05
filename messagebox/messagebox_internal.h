// The message box's layout, for its own file and the tests. Not installed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
// The text as it wraps at blanks and line feeds into lines of at most
// MESSAGE_LINE_CHARACTERS, runs of blanks kept but for those at a break
// and after the last word; a longer word is cut into pieces.
std::vector<std::string> WrapMessageText(std::string_view text);

}  // namespace sixteen
