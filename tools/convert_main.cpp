// sixteen-convert: makes picture and pointer shape files from text art or
// PNG images, and PNG images from them.
#include <iostream>
#include <string>
#include <vector>

#include "tools/convert.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return sixteen::RunConverter(arguments, std::cout, std::cerr);
}
