// Tests of hosts/shared/png: PNG files written and read, and the screenshot.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "hosts/shared/png/png.h"
#include "hosts/shared/session/host.h"
#include "platform/surface_access.h"
#include "sixteen/directory.h"
#include "sixteen/surface.h"
#include "sixteen/toolkit.h"
#include "support/host_files.h"

namespace sixteen {
namespace {

// --- PNG ----------------------------------------------------------------

std::array<DacColour, COLOUR_COUNT> TestPalette() {
  // Each component stays within the DAC's 0 to 63: entry 0 is {3, 63, 0}, entry 15 is {63, 48,
  // 63}. All entries differ, so a swapped entry or component shows up in a comparison.
  std::array<DacColour, COLOUR_COUNT> palette{};
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    palette[i] = DacColour{static_cast<uint8_t>(i * 4 + 3), static_cast<uint8_t>(63 - i),
                           static_cast<uint8_t>(i % 2 == 0 ? 0 : 63)};
  }
  return palette;
}

// A shift left by two alone would take 63 only to 252. The values expected here are v * 255 / 63:
// 42 gives 170, 21 gives 85. Shifting back by two must return v, so no two DAC levels become one.
TEST(Png, DacComponentsWidenSoThatZeroAndSixtyThreeReachTheEnds) {
  EXPECT_EQ(DacTo8Bit(0), 0);
  EXPECT_EQ(DacTo8Bit(63), 255);
  EXPECT_EQ(DacTo8Bit(42), 170);
  EXPECT_EQ(DacTo8Bit(21), 85);
  for (int v = 0; v < 64; ++v) EXPECT_EQ(DacTo8Bit(static_cast<uint8_t>(v)) >> 2, v);
}

TEST(Png, AnIndexedImageReadsBackWithItsIndicesAndPalette) {
  struct Size {
    int width, height;
  };
  // At four bits a pixel a row of 7 takes three and a half bytes, so the small sizes check rows
  // that end within a byte.
  for (Size size : {Size{640, 480}, Size{7, 3}, Size{1, 1}}) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(size.width * size.height));
    // A fixed seed gives the same pixels on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(random() % 16);
    const auto palette = TestPalette();
    const auto path = TempFile("round.png");
    ASSERT_TRUE(WriteIndexedPng(path.string(), size.width, size.height, pixels.data(), palette));

    PngImage image;
    std::string error;
    ASSERT_TRUE(ReadPng(path.string(), image, error)) << error;
    EXPECT_TRUE(image.indexed);
    EXPECT_EQ(image.width, size.width);
    EXPECT_EQ(image.height, size.height);
    EXPECT_EQ(image.pixels, pixels) << size.width << "x" << size.height;
    ASSERT_EQ(image.palette.size(), 16u);
    for (int i = 0; i < COLOUR_COUNT; ++i) {
      EXPECT_EQ(image.palette[i], DacTo8Bit(palette[i])) << "entry " << i;
    }
  }
}

TEST(Png, TheBytesDependOnlyOnTheImage) {
  std::vector<uint8_t> pixels(640 * 480, 3);
  pixels[1000] = 15;
  const auto palette = TestPalette();
  const auto a = TempFile("a.png");
  const auto b = TempFile("b.png");
  ASSERT_TRUE(WriteIndexedPng(a.string(), 640, 480, pixels.data(), palette));
  ASSERT_TRUE(WriteIndexedPng(b.string(), 640, 480, pixels.data(), palette));
  const std::string bytes = ReadWhole(a);
  EXPECT_EQ(bytes, ReadWhole(b));
  EXPECT_EQ(bytes.find("tIME"), std::string::npos);
  // The offsets follow from the PNG layout: eight bytes of signature, four of length, then the
  // chunk type at 12. The header's data starts at 16 with four bytes each for width and height,
  // which puts the bit depth at 24 and the colour type at 25.
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(bytes[24], 4) << "bit depth";
  EXPECT_EQ(bytes[25], 3) << "colour type palette";
}

TEST(Png, ATruecolourImageReadsAsRgb) {
  // 2x2, 8-bit RGB: red, green / blue, white.
  static const uint8_t file[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd,
      0xd4, 0x9a, 0x73, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
      0xcf, 0xc0, 0xc0, 0x00, 0xc2, 0x0c, 0xff, 0x81, 0x00, 0x00, 0x1f, 0xee, 0x05, 0xfb, 0x0b,
      0xd9, 0x68, 0x8b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  const auto path = TempFile("rgb.png");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // ReadPng opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file), sizeof file);
  PngImage image;
  std::string error;
  ASSERT_TRUE(ReadPng(path.string(), image, error)) << error;
  EXPECT_FALSE(image.indexed);
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 2);
  EXPECT_TRUE(image.palette.empty());
  EXPECT_EQ(image.pixels, (std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}));
}

TEST(Png, FilesThatAreNoPngsAreRefusedWithAReason) {
  PngImage image;
  std::string error;
  EXPECT_FALSE(ReadPng("/nonexistent.png", image, error));
  EXPECT_EQ(error, "/nonexistent.png: No such file or directory");

  const auto text = TempFile("not.png");
  std::ofstream(text) << "plain text, long enough";
  EXPECT_FALSE(ReadPng(text.string(), image, error));
  EXPECT_EQ(error, text.string() + ": not a PNG file");

  const auto cut = TempFile("cut.png");
  std::vector<uint8_t> pixels(64 * 64, 5);
  ASSERT_TRUE(WriteIndexedPng(cut.string(), 64, 64, pixels.data(), TestPalette()));
  // Signature and header chunk take 8 + 25 = 33 bytes, so the cut at 40 leaves them whole and
  // falls inside the start of the next chunk. The file passes as a PNG at first and fails later.
  std::filesystem::resize_file(cut, 40);
  EXPECT_FALSE(ReadPng(cut.string(), image, error));
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // message begins with the path and leaves the rest open.
  EXPECT_EQ(error.rfind(cut.string() + ": ", 0), 0u) << error;
  EXPECT_TRUE(image.pixels.empty());

  EXPECT_FALSE(WriteIndexedPng("/nonexistent/x.png", 1, 1, pixels.data(), TestPalette()));
}

// A PNG chunk: length, type, data and the CRC-32 of type and data.
std::string PngChunk(std::string_view type, std::string_view data) {
  auto bigEndian = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  // The checksum starts with all bits set and is inverted at the end. It covers type and data but
  // not the length.
  uint32_t crc = 0xFFFFFFFFu;
  for (char c : std::string(type) + std::string(data)) {
    crc ^= static_cast<unsigned char>(c);
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the constant is
    // mixed in only for a set bit.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return bigEndian(static_cast<uint32_t>(data.size())) + std::string(type) + std::string(data) +
         bigEndian(~crc);
}

TEST(Png, AnImageClaimingMoreThanTheSideLimitIsRefusedBeforeItsPixelsAreMade) {
  // A few bytes can claim any size: the header of an 8-bit RGB image and
  // an empty compressed stream.
  struct Size {
    uint32_t width, height;
  };
  // One pixel too many in either direction, then a size whose 40,000,000,000 pixels do not fit in
  // 32 bits.
  for (Size size : {Size{PNG_READ_SIDE_LIMIT + 1, 1}, Size{1, PNG_READ_SIDE_LIMIT + 1},
                    Size{200000, 200000}}) {
    std::string header(13, '\0');
    for (int i = 0; i < 4; ++i) {
      header[i] = static_cast<char>(size.width >> (24 - 8 * i));
      header[4 + i] = static_cast<char>(size.height >> (24 - 8 * i));
    }
    header[8] = 8;  // bit depth
    header[9] = 2;  // RGB
    // The length is given because the data contains zero bytes, at which the string would
    // otherwise end.
    const std::string empty("\x78\x01\x01\x00\x00\xFF\xFF\x00\x00\x00\x01", 11);
    const auto path = TempFile("huge.png");
    std::ofstream(path, std::ios::binary) << "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", header) +
                                                 PngChunk("IDAT", empty) + PngChunk("IEND", "");
    PngImage image;
    std::string error;
    EXPECT_FALSE(ReadPng(path.string(), image, error)) << size.width << " x " << size.height;
    // The limit is written out in this text, so a change of PNG_READ_SIDE_LIMIT needs a change
    // here too.
    EXPECT_EQ(error, path.string() + ": larger than 4096 x 4096 pixels")
        << size.width << " x " << size.height;
  }
}

TEST(Png, TheScreenshotIsTheSurfaceWithTheDacAsPalette) {
  SetGraphicsMode();
  SetPixel(639, 479, 9);
  // One index write, then red, green and blue in turn through the data port. Entry 9 becomes {63,
  // 0, 21}, which the file must hold widened to {255, 0, 85}, while entry 0 keeps its standard
  // colour.
  OutPort(DAC_WRITE_INDEX_PORT, 9);
  for (uint8_t v : {63, 0, 21}) OutPort(DAC_DATA_PORT, v);
  const auto path = TempFile("screen.png");
  std::string error;
  ASSERT_TRUE(WriteScreenshot(path.string(), error)) << error;
  PngImage image;
  ASSERT_TRUE(ReadPng(path.string(), image, error)) << error;
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 480);
  EXPECT_EQ(image.pixels.back(), 9);
  EXPECT_EQ(image.pixels.front(), 0);
  EXPECT_EQ(image.palette[9], (RgbColour{255, 0, 85}));
  EXPECT_EQ(image.palette[0], DacTo8Bit(StandardPalette()[0]));
}

// An image exactly at the side limit, either way, is read; the test above
// refuses one pixel more.
TEST(Png, AnImageExactlyAtTheSideLimitIsRead) {
  std::array<DacColour, COLOUR_COUNT> palette{};
  for (const Size size : {Size{PNG_READ_SIDE_LIMIT, 1}, Size{1, PNG_READ_SIDE_LIMIT}}) {
    // Only the size matters here, so one index fills the image. The width is cast before the
    // multiplication, which is then done in std::size_t.
    const std::vector<uint8_t> pixels(static_cast<std::size_t>(size.width) * size.height, 7);
    const auto path = TempFile("side-limit.png");
    std::string error;
    ASSERT_TRUE(WriteIndexedPng(path.string(), size.width, size.height, pixels.data(), palette,
                                &error))
        << error;
    PngImage image;
    EXPECT_TRUE(ReadPng(path.string(), image, error)) << size.width << " x " << size.height << ": " << error;
    EXPECT_EQ(image.width, size.width);
    EXPECT_EQ(image.height, size.height);
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace sixteen
