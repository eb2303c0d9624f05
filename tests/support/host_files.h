// Files the hosts' tests write and read back.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/outside_files.h"

namespace sixteen {

// The process id keeps runs of other checkouts on the same machine apart.
inline std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::path(::testing::TempDir()) /
         ("sixteen-host-" + std::to_string(getpid()) + "-" + name);
}

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::string bytes;
  ReadOutsideFile(path.string(), SCRIPT_FILE_LIMIT, bytes);
  return bytes;
}

}  // namespace sixteen
