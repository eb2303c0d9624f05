// The converter behind sixteen-convert: readable text art and PNG images
// into picture files and pointer shape files, and those back into PNG.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/shared/png/png.h"
#include "platform/pointer_access.h"
#include "sixteen/surface.h"

namespace sixteen {

// A file of several pictures holds each in a slot of this many bytes, as
// check.bsv holds its two markers.
inline constexpr int PICTURE_SLOT_SIZE = 256;
// Segment written into picture headers: the screen's, as if saved from it.
inline constexpr uint16_t PICTURE_SEGMENT = 0xA000;
// The length field of a picture header is 16 bits.
inline constexpr int PICTURE_DATA_LIMIT = 0xFFFF;
// Art and PNG sources larger than this cannot be pointers.
inline constexpr int POINTER_ART_LIMIT = SHAPE_MATRIX_SIZE;

using Palette = std::array<DacColour, COLOUR_COUNT>;

// A picture as colour indices.
struct Picture {
  std::string origin;           // where it came from, "file:line" or "file", for messages
  std::string name;             // its name in the source; may be empty
  int width = 0;                // pixels, 1 to SCREEN_WIDTH
  int height = 0;               // rows, 1 to SCREEN_HEIGHT
  std::vector<uint8_t> pixels;  // colour indices 0-15, row by row from the top
};

// A pointer shape with where it came from.
struct PointerArt {
  std::string origin;  // "file:line" of its "pointer" line
  PointerShape shape;  // checked against the limits of the shape file
};

// What a text-art source holds: pictures, or one pointer.
struct ArtSource {
  std::vector<Picture> pictures;
  std::optional<PointerArt> pointer;
};

// Reads text art. On failure, error is "file:line: what is wrong".
bool ParseArt(std::string_view text, std::string_view fileName, ArtSource& art, std::string& error);

// Draws the picture at the surface's top-left corner and saves it as an
// ImageBlock; the surface keeps the drawing.
ImageBlock EncodePicture(const Picture& picture);
// Puts a block at the surface's top-left corner and reads its pixels back.
bool DecodePicture(std::span<const uint8_t> block, Picture& picture, std::string& error);

// A picture file: the 7-byte header, then one block, or with several
// pictures one block per 256-byte slot.
bool EncodePictureFile(std::span<const Picture> pictures, std::vector<uint8_t>& file,
                       std::string& error);
bool DecodePictureFile(std::span<const uint8_t> file, std::vector<Picture>& pictures,
                       std::string& error);

// The 264 bytes of a pointer shape file.
std::string EncodePointerFile(const PointerShape& shape);
// Checks a shape against the limits of the file by decoding its bytes.
bool CheckPointerShape(const PointerShape& shape, std::string& fault);

// A PNG as a picture: a palette image gives its indices, any other image
// its colours matched against the palette. paletteName names the palette
// in messages.
bool PictureFromPng(const PngImage& image, const Palette& palette, std::string_view paletteName,
                    Picture& picture, std::string& error);
// A PNG as a pointer: a palette image gives its indices as the codes, any
// other image its colours matched against PointerViewPalette.
bool PointerFromPng(const PngImage& image, const Palette& palette, int16_t offsetX, int16_t offsetY,
                    PointerShape& shape, std::string& error);

// For viewing: pictures laid side by side on colour 0, 4 pixels apart.
Picture PicturesSideBySide(std::span<const Picture> pictures);
// For viewing: the drawn part of a shape, one code per pixel.
Picture PointerCodes(const PointerShape& shape);
// Shades of the codes in a pointer PNG: 0 as colour 14, 1 as colour 15,
// 2 (transparent) as colour 0 shows under it, 3 (inverting) as mid grey.
Palette PointerViewPalette(const Palette& palette);

// The 16 colours a colour map file sets, from the start InitToolkit gives
// it; components are held within 0-63.
Palette ColourMapPalette(std::string_view text);

// The command line: returns the exit status (0 done, 1 bad input, 2 bad
// usage); messages go to err, the help to out.
int RunConverter(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);
std::string ConverterUsage();

}  // namespace sixteen
