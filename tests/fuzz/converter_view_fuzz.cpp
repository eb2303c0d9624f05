// The converter's views: a picture file decodes to pictures that fit the
// screen, encode back to a file decoding to the same pictures, and lie
// side by side in a view of colours only; a pointer shape file's view
// holds only its four codes and no more than its drawn box.
#include "fuzz_support.h"
#include "platform/pointer_access.h"
#include "tools/convert.h"

using namespace sixteen;

namespace {

void CheckView(const Picture& view, int colours) {
  FUZZ_CHECK(view.width >= 1 && view.height >= 1);
  FUZZ_CHECK(view.pixels.size() == static_cast<size_t>(view.width) * view.height);
  for (const uint8_t pixel : view.pixels) FUZZ_CHECK(pixel < colours);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::StartOnce();
  if (size == 0) return 0;
  const std::span<const uint8_t> file(data + 1, size - 1);
  std::string error;
  if (data[0] % 2 == 0) {
    std::vector<Picture> pictures;
    if (!DecodePictureFile(file, pictures, error)) {
      FUZZ_CHECK(!error.empty());
      return 0;
    }
    FUZZ_CHECK(!pictures.empty());
    for (const Picture& picture : pictures) {
      FUZZ_CHECK(picture.width <= SCREEN_WIDTH && picture.height <= SCREEN_HEIGHT);
      CheckView(picture, COLOUR_COUNT);
    }
    CheckView(PicturesSideBySide(pictures), COLOUR_COUNT);
    std::vector<uint8_t> encoded;
    if (!EncodePictureFile(pictures, encoded, error)) return 0;
    std::vector<Picture> back;
    FUZZ_CHECK(DecodePictureFile(encoded, back, error));
    FUZZ_CHECK(back.size() == pictures.size());
    for (size_t i = 0; i < back.size(); ++i) {
      FUZZ_CHECK(back[i].width == pictures[i].width && back[i].height == pictures[i].height);
      FUZZ_CHECK(back[i].pixels == pictures[i].pixels);
    }
    return 0;
  }
  PointerShape shape;
  std::string fault;
  const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
  if (!DecodePointerShape(bytes, shape, fault) || shape.width < 2) return 0;
  const Picture view = PointerCodes(shape);
  CheckView(view, 4);
  FUZZ_CHECK(view.width <= shape.width && view.height <= shape.height);
  return 0;
}
