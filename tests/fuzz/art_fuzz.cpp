// Text art: what is read is pictures of 1 x 1 to 640 x 480 in colours
// 0-15, each of which encodes to a block that decodes to the same pixels,
// or one pointer inside the shape file's limits that encodes to a file
// decoding to the same shape.
#include "fuzz_support.h"
#include "platform/pointer_access.h"
#include "tools/convert.h"

using namespace sixteen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::StartOnce();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ArtSource art;
  std::string error;
  if (!ParseArt(text, "art.txt", art, error)) {
    FUZZ_CHECK(error.rfind("art.txt:", 0) == 0);
    return 0;
  }
  FUZZ_CHECK(art.pictures.empty() != !art.pointer.has_value() || art.pictures.empty());
  for (const Picture& picture : art.pictures) {
    FUZZ_CHECK(picture.width >= 1 && picture.width <= SCREEN_WIDTH);
    FUZZ_CHECK(picture.height >= 1 && picture.height <= SCREEN_HEIGHT);
    FUZZ_CHECK(picture.pixels.size() == static_cast<size_t>(picture.width) * picture.height);
    for (const uint8_t pixel : picture.pixels) FUZZ_CHECK(pixel < COLOUR_COUNT);
    const ImageBlock block = EncodePicture(picture);
    Picture back;
    FUZZ_CHECK(DecodePicture(block, back, error));
    FUZZ_CHECK(back.width == picture.width && back.height == picture.height);
    FUZZ_CHECK(back.pixels == picture.pixels);
  }
  if (art.pointer) {
    const PointerShape& shape = art.pointer->shape;
    std::string fault;
    FUZZ_CHECK(CheckPointerShape(shape, fault));
    PointerShape back;
    FUZZ_CHECK(DecodePointerShape(EncodePointerFile(shape), back, fault));
    FUZZ_CHECK(back.width == shape.width && back.height == shape.height);
    FUZZ_CHECK(back.offsetX == shape.offsetX && back.offsetY == shape.offsetY);
    FUZZ_CHECK(back.codes == shape.codes);
  }
  return 0;
}
