// The data files a program starts with and draws (pointer shape, colour
// map, pictures) are looked for in the current folder, then beside the
// program's executable, then in the installed data folder.
#pragma once

#include <string>
#include <string_view>

namespace sixteen {

// The installed data folder, the last place data files are looked for;
// empty for none. A relative folder is taken from the executable's folder,
// as the installed demonstration's "../share/sixteen". Programs built
// against the installed package have it set before main (sixteen/sixteen.h).
// Not part of the toolkit's state: resets leave it alone.
void SetDataFolder(std::string_view folder);

// The path of the name in the first folder that holds anything by that
// name (a file, a folder, a link, one that may not be read: the reader
// then says what is wrong with it): the name itself when that is the
// current folder, empty when no folder does. A name with a leading "/" is
// taken as it stands.
std::string FindDataFile(std::string_view name);

}  // namespace sixteen
