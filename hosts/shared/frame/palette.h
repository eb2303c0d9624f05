// The DAC's 6-bit components as the 8 bits every picture outside the
// machine holds them in: the window's, the page's and the PNG files'.
#pragma once

#include <cstdint>

namespace sixteen {

// A 6-bit DAC component widened to 8 bits: 0 stays 0 and 63 becomes 255.
// Dropping the two low bits (value >> 2) gives the DAC component back.
constexpr uint8_t DacTo8Bit(uint8_t sixBit) {
  return static_cast<uint8_t>((sixBit << 2) | (sixBit >> 4));
}

}  // namespace sixteen
