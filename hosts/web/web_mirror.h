// The data the page's mirror of the form is built from.
#pragma once

#include <string>

namespace sixteen {

// JSON: {"dump": the state dump but the pointer, "captions": {"row":
// "caption", ...}}, the captions of the rows whose records keep none, as
// read from the screen.
// A caption under the pointer is left out until it can be read.
std::string ComposeMirrorData();

// Whether a surface pixel lies on a text box: a tap there asks for the
// on-screen keyboard.
bool OnTextBox(int x, int y);

}  // namespace sixteen
