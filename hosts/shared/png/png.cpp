// PNG writing and reading over libpng.
#include "hosts/shared/png/png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "hosts/shared/png/whole_file.h"
#include "platform/outside_files.h"
#include "platform/surface_access.h"

namespace sixteen {

namespace {

constexpr std::size_t PNG_SIGNATURE_SIZE = 8;

// libpng reports errors by longjmp; the handler first keeps the message.
// The functions that call setjmp keep only trivially destructible locals,
// so the jump never skips a destructor.
struct PngErrors {
  char message[160] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
  std::snprintf(errors->message, sizeof errors->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// The bytes of a PNG in memory, handed to libpng as it asks for them.
struct PngSource {
  const uint8_t* data;
  std::size_t size;
  std::size_t at;
};

void ReadFromSource(png_structp png, png_bytep into, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (source->size - source->at < length) png_error(png, "the file ends early");
  std::memcpy(into, source->data + source->at, length);
  source->at += length;
}

// Deflate packs at most 258 bytes into 2 bits: a file cannot hold more
// pixel bytes than this many times its own size, whatever its header says.
constexpr std::size_t DEFLATE_MOST_RATIO = 1032;

bool WriteRows(png_structp png, png_infop info, std::FILE* file, int width, int height,
               const uint8_t* packed, std::size_t rowBytes, const png_color* palette) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, COLOUR_COUNT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, packed + static_cast<std::size_t>(y) * rowBytes);
  }
  png_write_end(png, info);
  return true;
}

// Reads the header, chooses the transformations and sizes the image; the
// rows follow in ReadRows.
bool ReadHeader(png_structp png, png_infop info, PngSource& source, PngImage& image) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &source, ReadFromSource);
  png_read_info(png, info);
  if (png_get_image_width(png, info) > PNG_READ_SIDE_LIMIT ||
      png_get_image_height(png, info) > PNG_READ_SIDE_LIMIT) {
    char reason[64];
    std::snprintf(reason, sizeof reason, "larger than %d x %d pixels", PNG_READ_SIDE_LIMIT,
                  PNG_READ_SIDE_LIMIT);
    png_error(png, reason);
  }
  // Rows as stored, each with its filter byte, before any transformation.
  const double storedBytes = (static_cast<double>(png_get_rowbytes(png, info)) + 1) *
                             png_get_image_height(png, info);
  if (storedBytes > static_cast<double>(DEFLATE_MOST_RATIO) * static_cast<double>(source.size)) {
    png_error(png, "too few bytes for the size its header gives");
  }
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  const int colourType = png_get_color_type(png, info);
  image.indexed = colourType == PNG_COLOR_TYPE_PALETTE;
  if (image.indexed) {
    png_colorp entries = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &entries, &count);
    image.palette.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      image.palette[i] = RgbColour{entries[i].red, entries[i].green, entries[i].blue};
    }
    png_set_packing(png);
  } else {
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
      png_set_gray_to_rgb(png);
    }
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  const std::size_t expected = static_cast<std::size_t>(image.width) * (image.indexed ? 1 : 3);
  if (rowBytes != expected) png_error(png, "unexpected row layout");
  image.pixels.assign(rowBytes * static_cast<std::size_t>(image.height), 0);
  return true;
}

bool ReadRows(png_structp png, png_infop info, PngImage& image) {
  if (setjmp(png_jmpbuf(png))) return false;
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < image.height; ++y) {
      png_read_row(png, image.pixels.data() + static_cast<std::size_t>(y) * rowBytes, nullptr);
    }
  }
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

RgbColour DacTo8Bit(const DacColour& colour) {
  return RgbColour{DacTo8Bit(colour.red), DacTo8Bit(colour.green), DacTo8Bit(colour.blue)};
}

bool WriteIndexedPng(const std::string& path, int width, int height, const uint8_t* pixels,
                     std::span<const DacColour, COLOUR_COUNT> palette, std::string* error,
                     Replacing replacing) {
  if (width <= 0 || height <= 0) {
    if (error != nullptr) *error = "an image without pixels";
    return false;
  }
  // Two pixels a byte, the left one in the high nibble.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) + 1) / 2;
  std::vector<uint8_t> packed(rowBytes * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t index = pixels[static_cast<std::size_t>(y) * width + x] & 0x0F;
      packed[y * rowBytes + x / 2] |= static_cast<uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
  }
  png_color entries[COLOUR_COUNT];
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    const RgbColour colour = DacTo8Bit(palette[i]);
    entries[i] = png_color{colour.red, colour.green, colour.blue};
  }

  const auto write = [&](std::FILE* file) {
    PngErrors errors;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, OnPngError, OnPngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool written = info != nullptr &&
                         WriteRows(png, info, file, width, height, packed.data(), rowBytes, entries);
    png_destroy_write_struct(&png, &info);
    return written;
  };
  std::string reason;
  if (WriteWholeFile(path, write, reason, replacing)) return true;
  if (error != nullptr) *error = reason;
  return false;
}

bool DecodePng(std::span<const uint8_t> bytes, PngImage& image, std::string& error) {
  image = PngImage{};
  if (bytes.size() < PNG_SIGNATURE_SIZE ||
      png_sig_cmp(bytes.data(), 0, PNG_SIGNATURE_SIZE) != 0) {
    error = "not a PNG file";
    return false;
  }
  PngSource source{bytes.data(), bytes.size(), PNG_SIGNATURE_SIZE};
  PngErrors errors;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, OnPngError, OnPngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool read = false;
  if (info != nullptr) {
    png_set_sig_bytes(png, PNG_SIGNATURE_SIZE);
    read = ReadHeader(png, info, source, image) && ReadRows(png, info, image);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!read) {
    error = errors.message[0] != '\0' ? errors.message : "cannot read the PNG";
    image = PngImage{};
  }
  return read;
}

bool ReadPng(const std::string& path, PngImage& image, std::string& error) {
  image = PngImage{};
  std::string bytes;
  std::string reason;
  if (const FileReading reading = ReadOutsideFile(path, PNG_FILE_LIMIT, bytes); !reading) {
    reason = reading.reason;
  } else if (DecodePng({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, image,
                       reason)) {
    return true;
  }
  error = path + ": " + reason;
  return false;
}

}  // namespace sixteen
