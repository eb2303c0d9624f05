// Start-up services and resource files: InitToolkit, the colour map file,
// picture files with ShowPicture and the check-mark pictures.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/surface.h"

namespace sixteen {

inline constexpr int PALETTE_ENTRIES = 17;  // 0-15 the DAC, 16 the bright reference
inline constexpr int CHECK_IMAGE_SLOT_SIZE = 256;
inline constexpr int PICTURE_HEADER_SIZE = 7;
inline constexpr uint8_t PICTURE_MARKER = 0xFD;

struct PaletteEntry {
  int16_t red = 0;
  int16_t green = 0;
  int16_t blue = 0;
};
using PaletteTable = std::array<PaletteEntry, PALETTE_ENTRIES>;

// Resets the pointer, prints the mode message when printFlag != 0, loads
// the pointer shape, check.bsv and the colour map ("Default.MAP" for an
// empty name, ".MAP" appended to a name without a dot), writes the 16 DAC
// registers and shows the pointer at the centre.
void InitToolkit(std::string_view mapName, int16_t printFlag);

// Applies the lines of a colour map to a table (entry 16 set by the caller).
void ApplyColourMap(std::string_view text, PaletteTable& table);
// Writes entries 0-15 to the DAC through its ports.
void WritePalette(const PaletteTable& table);

// The two marker pictures: slot 0 at byte 0, slot 1 at byte 256.
std::span<const uint8_t> CheckImage(int16_t state);

// Outcome of reading a picture file into a destination.
enum class PictureLoad { Loaded, Missing, TooLong, Truncated };
// Reads the header and exactly `length` data bytes into dest.
PictureLoad LoadPictureFile(const std::string& name, std::span<uint8_t> dest);

// Draws the caption's "u.bsv" (up == 1) or "d.bsv" picture at (x, y).
void ShowPicture(int16_t x, int16_t y, int16_t w, int16_t h, std::string_view caption,
                 int16_t up);
// Words of the load buffer ShowPicture takes for a w x h button.
int PictureBufferWords(int16_t w, int16_t h);

// A start-up or picture file that is missing or unusable goes to the file
// failure handler, with the file's name and the reason. When the handler
// returns, the toolkit carries on without what the file holds: a colour
// map's colours are not written, the markers stay empty, a picture is not
// drawn. With no handler installed the failure is only shown
// (ShowFileNotFound); the session installs one that also ends the program.
using FileFailureHandler = std::function<void(std::string_view name, std::string_view reason)>;
void SetFileFailureHandler(FileFailureHandler handler);
// "File not found" at the text cursor, with the pointer taken off so that
// none of it stays on the text, and the name and the reason on stderr.
void ShowFileNotFound(std::string_view name, std::string_view reason);

// Back to the state at program start (for tests).
void ResetResources();

}  // namespace sixteen
