// The data the page's mirror of the form is built from.
#pragma once

#include <string>

namespace sixteen {

// JSON: {"dump": the state dump but the pointer, "rows": {"row": {"role",
// "labelledAbove", "name", "parts"}, ...}}: for each row what its kind's
// record tells the mirror (core/kinds.h); "name" and "parts" only for
// kinds that have them, a part being {"text", "enabled", "x", "y",
// "parts"} with the point a press takes it at.
std::string ComposeMirrorData();

// Whether a surface pixel lies on a widget that takes typing: a tap there
// asks for the on-screen keyboard.
bool OnTextBox(int x, int y);

}  // namespace sixteen
