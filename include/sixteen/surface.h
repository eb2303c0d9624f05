// The graphics surface: an indexed 640x480 picture in 16 colours, its
// drawing operations, the ImageBlock layout, text printed in the 80x30
// text grid, and the ports 3C8h/3C9h of the 16 DAC colour registers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace sixteen {

inline constexpr int16_t SCREEN_WIDTH = 640;
inline constexpr int16_t SCREEN_HEIGHT = 480;
inline constexpr int COLOUR_COUNT = 16;

// The colour roles the toolkit draws with; the colour map gives their shades.
inline constexpr uint8_t COLOUR_SCREEN = 0;   // the cleared screen
inline constexpr uint8_t COLOUR_DARK = 1;     // dark bevel edges, text backgrounds
inline constexpr uint8_t COLOUR_FACE = 3;     // button faces, tracks, thumbs
inline constexpr uint8_t COLOUR_LIGHT = 5;    // light bevel edges, label and text-box text
inline constexpr uint8_t COLOUR_OUTLINE = 14; // outlines, captions, arrow glyphs

// 16-bit dash pattern of a line: bit 15 governs the first pixel.
using LinePattern = int16_t;
inline constexpr LinePattern SOLID = -1;

// A saved rectangle of pixels, in the byte layout picture files store:
// width word, height word (little-endian), then per row four plane rows of
// ceil(width / 8) bytes, plane 0 first, leftmost pixel in bit 7.
using ImageBlock = std::vector<uint8_t>;

// Bytes an ImageBlock of width x height pixels takes.
std::size_t ImageBlockSize(int width, int height);

void SetGraphicsMode();
void ClearScreen();
// Coordinates are ints, so that sums of 16-bit coordinates reach the
// surface whole: every operation draws exactly the part of its figure that
// lies on the surface, wherever the rest of it lies.
void DrawLine(int x1, int y1, int x2, int y2, uint8_t colour, LinePattern pattern = SOLID);
void DrawBox(int x1, int y1, int x2, int y2, uint8_t colour, LinePattern pattern = SOLID);
void FillBox(int x1, int y1, int x2, int y2, uint8_t colour, LinePattern pattern = SOLID);
void SetPixel(int x, int y, uint8_t colour);
// Colour of a pixel; 0 off the surface.
uint8_t ReadPixel(int x, int y);
// Fills the 4-connected region around (x, y) bounded by the border colour.
void FloodFill(int x, int y, uint8_t fill, uint8_t border);

// Saves the rectangle with both corners included. Pixels off the surface
// are saved as colour 0; a rectangle wider or taller than 65535 pixels
// gives an empty block.
ImageBlock SaveBlock(int x1, int y1, int x2, int y2);
// The same into a caller's buffer; returns the bytes written, or 0 (and
// writes nothing) when the buffer is too small for the block.
std::size_t SaveBlock(int x1, int y1, int x2, int y2, std::span<uint8_t> into);
// Puts a block with its top-left corner at (x, y), replacing the pixels
// underneath; pixels off the surface are dropped, and a block whose header
// promises more rows than it holds is put only as far as it goes.
void PutBlock(int x, int y, std::span<const uint8_t> block);

// Text in the 80x30 grid of 8x16 cells, colour 15. Rows and columns count
// from 1; a line feed moves to column 1 of the next row.
void SetTextCursor(int16_t row, int16_t column);
void PrintText(std::string_view text);

}  // namespace sixteen
