// The colour map: any text sets every entry to components within 0-63, the
// DAC gets exactly the table, and the converter's reading of the same map
// agrees with the toolkit's.
#include "fuzz_support.h"
#include "platform/resource_formats.h"
#include "tools/convert.h"

using namespace sixteen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::StartOnce();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  PaletteTable table{};
  table[PALETTE_ENTRIES - 1] = {63, 63, 63};
  ApplyColourMap(text, table);
  for (const PaletteEntry& entry : table) {
    for (const int16_t component : {entry.red, entry.green, entry.blue}) {
      FUZZ_CHECK(component >= 0 && component <= 63);
    }
  }
  WritePalette(table);
  const Palette converted = ColourMapPalette(text);
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    const DacColour dac = DacRegisters()[i];
    FUZZ_CHECK(dac.red == table[i].red && dac.green == table[i].green && dac.blue == table[i].blue);
    FUZZ_CHECK(converted[i].red == dac.red && converted[i].green == dac.green &&
               converted[i].blue == dac.blue);
  }
  return 0;
}
