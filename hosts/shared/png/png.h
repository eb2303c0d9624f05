// PNG files: writing the indexed 16-colour screen and reading pictures
// back, either as palette indices or as RGB pixels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hosts/shared/frame/palette.h"
#include "hosts/shared/png/whole_file.h"
#include "platform/surface_access.h"

namespace sixteen {

// One colour with 8-bit components, as PNG palettes and pixels hold them.
struct RgbColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const RgbColour&, const RgbColour&) = default;
};

RgbColour DacTo8Bit(const DacColour& colour);

// Writes width x height colour indices (row by row, one byte each, values
// 0-15) as a PNG of colour type palette, 4 bits per pixel, whose 16 entries
// are the DAC colours widened to 8 bits. The bytes depend only on the
// arguments (no time chunk). The file is written whole (see WholeFile):
// false, with the cause in error when one is given, when it cannot be, and
// whatever had the name before is left as it was.
bool WriteIndexedPng(const std::string& path, int width, int height, const uint8_t* pixels,
                     std::span<const DacColour, COLOUR_COUNT> palette, std::string* error = nullptr,
                     Replacing replacing = Replacing::RegularFile);

// ReadPng refuses a wider or taller image before it makes room for its
// pixels: a file of a few bytes can claim any size.
inline constexpr int PNG_READ_SIDE_LIMIT = 4096;

// A PNG as read back.
struct PngImage {
  int width = 0;
  int height = 0;
  // True for a palette PNG: pixels holds one palette index per pixel and
  // palette its entries. False for every other colour type: pixels holds
  // three bytes (red, green, blue) per pixel; grey is widened to RGB,
  // 16-bit samples are cut to 8 bits and alpha is dropped.
  bool indexed = false;
  std::vector<uint8_t> pixels;   // row by row from the top, no padding
  std::vector<RgbColour> palette;  // indexed images only
};

// Reads any PNG up to the side limit; false with a one-line reason in
// error ("shot.png: " and the reason) when the file cannot be read (see
// ReadOutsideFile; at most PNG_FILE_LIMIT bytes), is too large or is not a
// readable PNG.
bool ReadPng(const std::string& path, PngImage& image, std::string& error);
// The same for the bytes of a PNG; the reason names no file.
bool DecodePng(std::span<const uint8_t> bytes, PngImage& image, std::string& error);

}  // namespace sixteen
