// The data the page's mirror of the form is built from.
#pragma once

#include <string>

namespace sixteen {

// JSON: {"dump": the state dump but the pointer, "captions": {"row":
// "caption", ...}, the captions of the rows whose records keep none, as
// read from the screen; "lists": {"row": ["item", ...]}, each list box's
// items; "menus": {"row": [{"title", "x", "y", "items": [{"text",
// "enabled", "x", "y"}]}]}, the menu bar's menus and items with the points
// a press takes them at}.
// A caption under the pointer is left out until it can be read.
std::string ComposeMirrorData();

// Whether a surface pixel lies on a text box: a tap there asks for the
// on-screen keyboard.
bool OnTextBox(int x, int y);

}  // namespace sixteen
