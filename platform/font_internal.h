// What the toolkit's own areas use of the font beyond DrawText. Not
// installed.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/font.h"

namespace sixteen {

// DrawText across (vertical 0) over cells the caller has just filled with
// the opaque background bg: the same pixels, drawing only the ink.
void DrawTextOverBackground(std::string_view text, int x, int y, int w, int h, uint8_t fg,
                            uint8_t bg);

}  // namespace sixteen
