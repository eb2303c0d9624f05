// What the toolkit's own areas, the converter and the tests use of the
// resource files: the colour map's table, the check-mark pictures, picture
// file loading and its buffer size, and the reset. Not installed.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "sixteen/resources.h"
#include "sixteen/surface.h"

namespace sixteen {

inline constexpr int PALETTE_ENTRIES = 17;  // 0-15 the DAC, 16 the bright reference
inline constexpr int CHECK_IMAGE_SLOT_SIZE = 256;
inline constexpr int PICTURE_HEADER_SIZE = 7;
inline constexpr uint8_t PICTURE_MARKER = 0xFD;
// Picture files kept after they were first shown: two for each of the 30
// picture buttons a form may hold, and a few more.
inline constexpr std::size_t PICTURE_CACHE_CAPACITY = 64;

struct PaletteEntry {
  int16_t red = 0;
  int16_t green = 0;
  int16_t blue = 0;
};
using PaletteTable = std::array<PaletteEntry, PALETTE_ENTRIES>;

// Applies the lines of a colour map to a table (entry 16 set by the caller).
void ApplyColourMap(std::string_view text, PaletteTable& table);
// Writes entries 0-15 to the DAC through its ports.
void WritePalette(const PaletteTable& table);

// The two marker pictures: slot 0 at byte 0, slot 1 at byte 256.
std::span<const uint8_t> CheckImage(int16_t state);

// Outcome of loading a picture file's bytes into a destination.
enum class PictureLoad { Loaded, TooLong, Truncated };
// Takes the header and exactly `length` data bytes into dest; bytes of
// dest past them, and bytes of the file past them, are left alone. On
// TooLong or Truncated dest is unchanged.
PictureLoad LoadPicture(std::span<const uint8_t> file, std::span<uint8_t> dest);

// Words of the load buffer ShowPicture takes for a w x h button.
int PictureBufferWords(int16_t w, int16_t h);

// Back to the state at program start (for tests).
void ResetResources();

}  // namespace sixteen
