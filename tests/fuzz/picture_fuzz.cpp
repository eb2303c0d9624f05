// Picture files and ShowPicture: loading takes exactly the length field's
// bytes when they fit the destination and leaves it alone otherwise, and
// a picture from any file shown at any position of any button draws only
// colours, leaves the pointer shown, and puts back on the surface, where it
// lies wholly on it, the very block that was loaded.
#include <algorithm>
#include <vector>

#include "fuzz_support.h"
#include "sixteen/pointer.h"
#include "platform/outside_files.h"
#include "platform/resource_formats.h"

using namespace sixteen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::StartOnce();
  fuzz::Front front({data, size});
  const int16_t x = front.Int16();
  const int16_t y = front.Int16();
  // Buttons of any size the demonstration could ask for, and some past it.
  const auto w = static_cast<int16_t>(front.Int16() % 1024);
  const auto h = static_cast<int16_t>(front.Int16() % 1024);
  const std::span<const uint8_t> file = front.Rest();

  const size_t words = static_cast<size_t>(PictureBufferWords(w, h));
  std::vector<uint8_t> dest(std::min<size_t>(2 * words, 0x10000), 0xA5);
  const PictureLoad outcome = LoadPicture(file, dest);
  const size_t length =
      file.size() >= 7 ? (file[5] | static_cast<size_t>(file[6]) << 8) : 0;
  if (file.size() < 7) {
    FUZZ_CHECK(outcome == PictureLoad::Truncated);
  } else if (length > dest.size()) {
    FUZZ_CHECK(outcome == PictureLoad::TooLong);
  } else if (file.size() - 7 < length) {
    FUZZ_CHECK(outcome == PictureLoad::Truncated);
  } else {
    FUZZ_CHECK(outcome == PictureLoad::Loaded);
    FUZZ_CHECK(std::equal(file.begin() + 7, file.begin() + 7 + length, dest.begin()));
  }
  if (outcome != PictureLoad::Loaded) {
    FUZZ_CHECK(std::all_of(dest.begin(), dest.end(), [](uint8_t b) { return b == 0xA5; }));
  }

  fuzz::WriteBytes("Fu.bsv", file);
  PointerCall(POINTER_HIDE);
  ShowPicture(x, y, w, h, "F", 1);
  FUZZ_CHECK(fuzz::SurfaceHoldsColours());
  // Past the reader's limit the file is refused, whatever its length says.
  if (outcome != PictureLoad::Loaded || file.size() > PICTURE_FILE_LIMIT) {
    FUZZ_CHECK(!PointerShown());
    return 0;
  }
  FUZZ_CHECK(PointerShown());
  if (length < 4) return 0;
  // The block's own width and height words, as PutBlock reads them.
  const int blockWidth = dest[0] | dest[1] << 8;
  const int blockHeight = dest[2] | dest[3] << 8;
  if (blockWidth < 1 || blockHeight < 1 || x < 0 || y < 0 || x + blockWidth > SCREEN_WIDTH ||
      y + blockHeight > SCREEN_HEIGHT || ImageBlockSize(blockWidth, blockHeight) > length) {
    return 0;
  }
  PointerCall(POINTER_HIDE);
  const ImageBlock back = SaveBlock(x, y, x + blockWidth - 1, y + blockHeight - 1);
  const ImageBlock loaded(dest.begin(), dest.begin() + static_cast<std::ptrdiff_t>(back.size()));
  FUZZ_CHECK(back.size() == ImageBlockSize(blockWidth, blockHeight));
  // Plane bits past the last pixel of a row are no pixels: compare pixels.
  PutBlock(0, 0, loaded);
  const ImageBlock again = SaveBlock(0, 0, blockWidth - 1, blockHeight - 1);
  FUZZ_CHECK(again == back);
  return 0;
}
