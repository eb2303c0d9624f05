// The data files a program starts with and draws (pointer shape, colour
// map, pictures) are looked for in the current folder, then beside the
// program's executable, then in the data folder set, then in the package's
// data folder: the prefix's of a program in PREFIX/bin, the build tree's
// for a program in it, and the installed package's.
#pragma once

#include <string>
#include <string_view>

namespace sixteen {

// The data folder looked in after the program's own folder, before the
// package's; empty for none. A relative folder is taken from the
// executable's folder. Not part of the toolkit's state: resets leave it
// alone.
void SetDataFolder(std::string_view folder);

// The prefix of the installed package the program was built against: its
// data folder and its window module are the last places looked in.
// sixteen/sixteen.h sets it before main for programs built against the
// installed headers. Not part of the toolkit's state either.
void SetInstalledPackage(std::string_view prefix);

// The path of the name in the first folder that holds anything by that
// name (a file, a folder, a link, one that may not be read: the reader
// then says what is wrong with it): the name itself when that is the
// current folder, empty when no folder does. A name with a leading "/" is
// taken as it stands.
std::string FindDataFile(std::string_view name);

}  // namespace sixteen
