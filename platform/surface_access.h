// What the toolkit's own areas, the hosts and the tests use of the surface
// beyond its public operations: rounding to coordinates, the reset, the
// pixels and DAC registers the hosts show, the pointer's row copies and the
// text's glyph rows. Not installed.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "sixteen/surface.h"

namespace sixteen {

// The nearest 16-bit coordinate, a half going to the even neighbour;
// values past the 16-bit range (or not numbers at all) are held at its ends.
inline int16_t NearestCoordinate(double value) {
  if (!(value > INT16_MIN)) return INT16_MIN;
  if (!(value < INT16_MAX)) return INT16_MAX;
  return static_cast<int16_t>(std::nearbyint(value));
}

// The nearest int, a half going to the even neighbour: drawing sums of
// 16-bit coordinates, which an int holds whole.
inline int NearestInt(double value) { return static_cast<int>(std::nearbyint(value)); }

// Back to the state at program start: every pixel and DAC register 0, the
// text cursor home. The generation still rises.
void ResetSurface();
// True once SetGraphicsMode has run since the last reset.
bool InGraphicsMode();

// What the hosts show and save.
const uint8_t* SurfacePixels();  // SCREEN_WIDTH * SCREEN_HEIGHT indices
// Rises whenever a pixel or a DAC register may have changed.
uint64_t SurfaceGeneration();

// Drawing a kind puts off so that a run of changes is drawn once (a list
// filled item by item): draw() runs before the toolkit next speaks to the
// machine or hides the pointer, so that whatever a host shows or shoots,
// and whatever a box saves beneath it, is up to date. One drawer is owed
// at a time: the list boxes' draws every box that waits.
void OweDrawing(void (*draw)());
// Runs the drawing owed, if any.
void DrawOwed();

// The columns [left, right] of a row, or of a band of rows, that the
// surface's operations may have changed; none when left > right.
struct RowChange {
  int16_t left = SCREEN_WIDTH;
  int16_t right = -1;
};
// What the surface's own operations changed since the host last cleared
// the record, kept by bands of CHANGE_BAND_ROWS rows: each operation widens
// the bands it wrote, at a cost that does not grow with its height, so
// that a host presents what was drawn without comparing the whole screen.
// The record may hold more than changed (a pixel written with its own
// colour, the rows of a band the operation missed), never less.
inline constexpr int CHANGE_BAND_ROWS = 16;
inline constexpr int CHANGE_BANDS = SCREEN_HEIGHT / CHANGE_BAND_ROWS;
static_assert(SCREEN_HEIGHT % CHANGE_BAND_ROWS == 0);
struct SurfaceChanges {
  std::array<RowChange, CHANGE_BANDS> bands{};
  bool everything = false;   // the whole surface may have changed, whatever the bands say
  bool dac = false;          // a DAC register was written
};
const SurfaceChanges& SurfaceChangeRecord();
void ClearSurfaceChanges();

// The DAC: colour i shows register i, three 6-bit components.
struct DacColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const DacColour&, const DacColour&) = default;
};
const std::array<DacColour, COLOUR_COUNT>& DacRegisters();
// The standard 16-colour VGA palette that SetGraphicsMode loads.
const std::array<DacColour, COLOUR_COUNT>& StandardPalette();

// A rectangle of width x height pixels from (x, y), one byte each, row
// after row: what the pointer keeps of the pixels under its image, where
// no file sees the planar ImageBlock layout. Pixels off the surface are
// saved as colour 0 and dropped when put; the buffer holds at least
// width * height bytes, and saving may write over what it holds past them.
void SavePixels(int x, int y, int width, int height, std::span<uint8_t> into);
void PutPixels(int x, int y, int width, int height, std::span<const uint8_t> from);

// One row of a character cell as DrawText draws it, the same as two lines
// over (x, y) to (x + n, y): with bg 0 or more a solid one in bg, then one
// in fg with the pattern bits * 128, so that bit 7 inks x + 1 and a clear
// bit leaves the pixel; n is 0 to 8.
void DrawGlyphRow(int x, int y, int n, uint8_t bits, uint8_t fg, int bg);

// The DAC's ports: the index of a register, then its red, green and blue.
inline constexpr uint16_t DAC_WRITE_INDEX_PORT = 0x3C8;
inline constexpr uint16_t DAC_DATA_PORT = 0x3C9;
// Writes a byte to an I/O port; only the DAC ports are answered.
void OutPort(uint16_t port, uint8_t value);

}  // namespace sixteen
