// What the toolkit's own files, the converter and the tests use of files:
// whole files read as raw bytes, and the folders data files are looked for
// in, for messages. Not installed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace sixteen {

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Where data files are looked for, in order, each folder once: the current
// folder, the folder of the program's executable, the data folder.
struct DataFolder {
  std::string path;   // "" for the current folder
  std::string shown;  // how messages name it
};
std::vector<DataFolder> DataFolders();

// The reason given for a data file no folder holds, naming the folders.
std::string NotFoundReason(std::string_view name);

}  // namespace sixteen
