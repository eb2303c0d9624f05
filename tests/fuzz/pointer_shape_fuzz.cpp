// The pointer shape file: a shape is taken only inside the limits, with its
// box on the surface wherever the pointer goes, it encodes back to the very
// bytes it came from, and loading it from its file draws it safely at any
// position.
#include "fuzz_support.h"
#include "sixteen/pointer.h"
#include "platform/pointer_access.h"
#include "tools/convert.h"

using namespace sixteen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::StartOnce();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  PointerShape shape;
  std::string fault;
  if (!DecodePointerShape(bytes, shape, fault)) {
    FUZZ_CHECK(!fault.empty());
    return 0;
  }
  FUZZ_CHECK(size >= static_cast<size_t>(SHAPE_FILE_SIZE));
  FUZZ_CHECK(shape.width >= 1 && shape.width <= SHAPE_MATRIX_SIZE + 1);
  FUZZ_CHECK(shape.height >= 1 && shape.height <= SHAPE_MATRIX_SIZE);
  FUZZ_CHECK(ImageBlockSize(shape.width + 1, shape.height + 1) <=
             static_cast<size_t>(POINTER_SAVE_BUFFER_SIZE));
  FUZZ_CHECK(shape.offsetX >= 0 && shape.offsetY >= 0);
  // The ranges LoadPointerShape sets keep the box on the surface.
  FUZZ_CHECK(shape.offsetX <= SCREEN_WIDTH - 1 - shape.width - shape.offsetX);
  FUZZ_CHECK(shape.offsetY <= SCREEN_HEIGHT - 1 - shape.height - shape.offsetY);
  FUZZ_CHECK(EncodePointerFile(shape) == bytes.substr(0, SHAPE_FILE_SIZE));

  if (size != static_cast<size_t>(SHAPE_FILE_SIZE)) return 0;
  fuzz::WriteBytes("Fuzz.Cur", {data, size});
  LoadPointerShape("Fuzz.Cur");
  FUZZ_CHECK(CurrentPointerShape().width == shape.width);
  const int16_t corners[][2] = {{0, 0}, {639, 479}, {-32768, 32767}, {320, 240}, {639, 0}};
  for (const auto& corner : corners) {
    PointerCall(POINTER_MOVE, corner[0], corner[1]);
    int16_t op = POINTER_STATUS, buttons = 0, x = 0, y = 0;
    PointerCall(op, buttons, x, y);
    FUZZ_CHECK(x >= 0 && x + shape.width + shape.offsetX <= SCREEN_WIDTH - 1);
    FUZZ_CHECK(y >= 0 && y + shape.height + shape.offsetY <= SCREEN_HEIGHT - 1);
  }
  FUZZ_CHECK(fuzz::SurfaceHoldsColours());
  return 0;
}
