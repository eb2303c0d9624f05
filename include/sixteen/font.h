// DrawText, which writes captions with the 8x8 character bitmaps.
#pragma once

#include <cstdint>
#include <string_view>

namespace sixteen {

// Draws text from the pen (x, y); a carriage return ends it. Nothing is
// drawn at or beyond x + w, no glyph row below y + h - 1. bg < 0 leaves the
// surface showing through; vertical != 0 advances down instead of right.
void DrawText(std::string_view text, int x, int y, int w, int h, uint8_t fg, int16_t bg,
              int16_t vertical);

}  // namespace sixteen
