// What a modal loop draws over the form while it holds control: an open
// pull-down, a message box. The directory does not hold it, so the lookups
// of the script steps and the driver, the state dump and the page's mirror
// learn of it here, with the ids a test presses its parts by. Not
// installed.
#pragma once

#include <span>
#include <string>

#include "core/kinds.h"

namespace sixteen {

struct Overlay {
  std::string role;   // as the page's mirror names it: "menu", "alertdialog"
  WidgetId id = 0;    // what it was opened as (the menu's id); 0 for none
  std::string title;  // the menu's title, the box's title bar
  std::string text;   // what it says besides its parts (a box's lines, one a line)
  WidgetId over = 0;  // the widget it hangs from, whose own parts stay within reach (the bar); 0 for none
  MirrorParts parts;  // what a press takes (items, buttons), each with its id and the point a press takes it at
};

// A modal loop shows its overlay as it draws it and closes it as it puts
// the screen back; overlays stack, the last shown on top.
void ShowOverlay(Overlay overlay);
void CloseOverlay();
// Bottom first; empty while the form alone is on the screen.
std::span<const Overlay> Overlays();
// The one a press reaches, nullptr for none.
const Overlay* TopOverlay();
// None shown: a program ended inside a modal loop leaves its overlay.
void ResetOverlays();

}  // namespace sixteen
