// How far the program has come in starting the toolkit, and the guard that
// every public operation passes first. Not installed.
#pragma once

#include <cstdint>
#include <string_view>

namespace sixteen {

// Each stage needs the ones before it.
enum class Stage : uint8_t {
  Session,   // OpenSession has installed the machine
  Graphics,  // SetGraphicsMode has set up the surface
  Toolkit,   // InitToolkit has fixed the pointer mode and loaded the markers
};

// True when the program has come as far as the operation needs. Otherwise
// one line on stderr names the operation and the first step missing, and
// the operation is to do nothing else.
bool Reached(std::string_view operation, Stage needed);


}  // namespace sixteen
