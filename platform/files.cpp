// Reading whole files as raw bytes.
#include "platform/files.h"

#include <fstream>
#include <iterator>

namespace sixteen {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace sixteen
