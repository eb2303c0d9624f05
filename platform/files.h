// Files in the current directory, read whole as raw bytes.
#pragma once

#include <string>

namespace sixteen {

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace sixteen
