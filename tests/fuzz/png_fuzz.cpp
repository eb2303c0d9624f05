// PNG reading: any bytes give either a refusal with a reason or an image of
// 1 to 4096 pixels a side whose pixel and palette sizes match its header;
// a palette image of 16 colours or fewer written back as the screenshot
// writer writes reads back to the same indices.
#include <algorithm>
#include <array>

#include "fuzz_support.h"
#include "hosts/shared/png/png.h"

using namespace sixteen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::StartOnce();
  PngImage image;
  std::string error;
  if (!DecodePng({data, size}, image, error)) {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(image.pixels.empty() && image.width == 0);
    return 0;
  }
  FUZZ_CHECK(image.width >= 1 && image.width <= PNG_READ_SIDE_LIMIT);
  FUZZ_CHECK(image.height >= 1 && image.height <= PNG_READ_SIDE_LIMIT);
  const size_t pixels = static_cast<size_t>(image.width) * image.height;
  FUZZ_CHECK(image.pixels.size() == pixels * (image.indexed ? 1 : 3));
  FUZZ_CHECK(image.palette.size() <= 256);
  if (!image.indexed) FUZZ_CHECK(image.palette.empty());
  if (!image.indexed || image.palette.size() > static_cast<size_t>(COLOUR_COUNT) ||
      !std::all_of(image.pixels.begin(), image.pixels.end(),
                   [](uint8_t index) { return index < COLOUR_COUNT; })) {
    return 0;
  }
  std::array<DacColour, COLOUR_COUNT> palette{};
  for (size_t i = 0; i < image.palette.size(); ++i) {
    palette[i] = {static_cast<uint8_t>(image.palette[i].red >> 2),
                  static_cast<uint8_t>(image.palette[i].green >> 2),
                  static_cast<uint8_t>(image.palette[i].blue >> 2)};
  }
  FUZZ_CHECK(WriteIndexedPng("fuzz.png", image.width, image.height, image.pixels.data(), palette));
  PngImage back;
  FUZZ_CHECK(ReadPng("fuzz.png", back, error));
  FUZZ_CHECK(back.indexed && back.width == image.width && back.height == image.height);
  FUZZ_CHECK(back.pixels == image.pixels);
  return 0;
}
