// The 8x8 character bitmaps and DrawText, which writes captions with them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace sixteen {

inline constexpr int GLYPH_ROWS = 8;
inline constexpr int GLYPH_COUNT = 256;

// 8 bytes per character code, top row first, bit 7 the leftmost pixel.
const std::array<uint8_t, GLYPH_COUNT * GLYPH_ROWS>& RomFont();

// Draws text from the pen (x, y); a carriage return ends it. Nothing is
// drawn at or beyond x + w, no glyph row below y + h - 1. bg < 0 leaves the
// surface showing through; vertical != 0 advances down instead of right.
void DrawText(std::string_view text, int x, int y, int w, int h, uint8_t fg, int16_t bg,
              int16_t vertical);

}  // namespace sixteen
