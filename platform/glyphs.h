// What the toolkit's own areas, the converter and the tests use of the
// font beyond DrawText: the character bitmaps and drawing over a fresh
// background. Not installed.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "sixteen/font.h"

namespace sixteen {

inline constexpr int GLYPH_ROWS = 8;
inline constexpr int GLYPH_COUNT = 256;

// 8 bytes per character code, top row first, bit 7 the leftmost pixel.
const std::array<uint8_t, GLYPH_COUNT * GLYPH_ROWS>& RomFont();

// DrawText across (vertical 0) over cells the caller has just filled with
// the opaque background bg: the same pixels, drawing only the ink.
void DrawTextOverBackground(std::string_view text, int x, int y, int w, int h, uint8_t fg,
                            uint8_t bg);

}  // namespace sixteen
