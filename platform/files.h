// Files the toolkit reads: whole files as raw bytes, and the data files a
// program starts with and draws (pointer shape, colour map, pictures),
// looked for in the current folder, then beside the program's executable,
// then in the installed data folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sixteen {

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// The installed data folder, the last place data files are looked for;
// empty for none. Programs built against the installed package have it set
// before main (sixteen/sixteen.h). Not part of the toolkit's state: resets
// leave it alone.
void SetDataFolder(std::string_view folder);

// Where data files are looked for, in order, each folder once: the current
// folder, the folder of the program's executable, the data folder.
struct DataFolder {
  std::string path;   // "" for the current folder
  std::string shown;  // how messages name it
};
std::vector<DataFolder> DataFolders();

// The path of the name in the first folder that holds it as a file: the
// name itself when that is the current folder, empty when no folder does.
// A name with a leading "/" is taken as it stands.
std::string FindDataFile(std::string_view name);

// The reason given for a data file no folder holds, naming the folders.
std::string NotFoundReason(std::string_view name);

}  // namespace sixteen
