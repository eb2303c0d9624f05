// What the toolkit's own areas and the tests use of the surface beyond its
// public operations: the pointer's row copies and the text's glyph rows.
// Not installed.
#pragma once

#include <cstdint>
#include <span>

#include "platform/surface.h"

namespace sixteen {

// A rectangle of width x height pixels from (x, y), one byte each, row
// after row: what the pointer keeps of the pixels under its image, where
// no file sees the planar ImageBlock layout. Pixels off the surface are
// saved as colour 0 and dropped when put; the buffer holds at least
// width * height bytes.
void SavePixels(int x, int y, int width, int height, std::span<uint8_t> into);
void PutPixels(int x, int y, int width, int height, std::span<const uint8_t> from);

// One row of a character cell as DrawText draws it, the same as two lines
// over (x, y) to (x + n, y): with bg 0 or more a solid one in bg, then one
// in fg with the pattern bits * 128, so that bit 7 inks x + 1 and a clear
// bit leaves the pixel; n is 0 to 8.
void DrawGlyphRow(int x, int y, int n, uint8_t bits, uint8_t fg, int bg);

}  // namespace sixteen
