// What the toolkit's own files, the hosts, the converter and the tests use
// of files: the one reader of files from outside the program, and the
// folders data files are looked for in, for messages. Not installed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sixteen/files.h"

namespace sixteen {

// The most a file of each kind may hold. A picture file holds its header
// and at most the block its 16-bit length field can ask for; a pointer
// shape file is exactly 264 bytes.
inline constexpr std::size_t COLOUR_MAP_FILE_LIMIT = std::size_t{1} << 20;
inline constexpr std::size_t SCRIPT_FILE_LIMIT = std::size_t{16} << 20;
inline constexpr std::size_t ART_FILE_LIMIT = std::size_t{4} << 20;
inline constexpr std::size_t PNG_FILE_LIMIT = std::size_t{16} << 20;
inline constexpr std::size_t PICTURE_FILE_LIMIT = 7 + 0xFFFF;
inline constexpr std::size_t POINTER_FILE_LIMIT = 264;

// What reading a file met.
enum class FileFault {
  None,
  NotFound,          // no such file, or a folder on its path is missing
  PermissionDenied,  // the file or a folder on its path may not be read
  IsDirectory,
  NotRegular,        // a pipe, a device, a socket
  TooLarge,          // more bytes than the limit
  ReadError,         // the system failed while reading
};
struct FileReading {
  FileFault fault = FileFault::None;
  std::string reason;  // the fault in words, for messages after the file's name
  explicit operator bool() const { return fault == FileFault::None; }
};

// The whole file as raw bytes, when it is a regular file of at most limit
// bytes. Opening never waits: a pipe or a device is refused, not read.
// On a fault bytes is empty.
FileReading ReadOutsideFile(const std::string& path, std::size_t limit, std::string& bytes);

// An outside file read in pieces, as a script is played: opened with the
// checks ReadOutsideFile makes, and the limit kept over every piece read.
struct OutsideFile {
  int fd = -1;
  std::size_t limit = 0;  // the most bytes the file may hold
  std::size_t read = 0;   // bytes read since it was opened or rewound

  OutsideFile() = default;
  OutsideFile(OutsideFile&& other) noexcept;
  OutsideFile& operator=(OutsideFile&& other) noexcept;
  ~OutsideFile();
};
FileReading OpenOutsideFile(const std::string& path, std::size_t limit, OutsideFile& file);
// Up to into.size() more bytes into into; got 0 at the end of the file.
FileReading ReadOutsidePiece(OutsideFile& file, std::span<char> into, std::size_t& got);
// Back to the file's first byte.
FileReading RewindOutsideFile(OutsideFile& file);

// The places of the package, in the order they are tried: the explicit
// settings (SetDataFolder, SetWindowHostModule), beside the executable,
// the prefix of a program in a prefix's program folder, the build tree for
// a program inside it, its tests aside (they put their files where each
// test wants them), and the installed package sixteen/sixteen.h names.
// Each place has a data folder and a window module; the search for either
// takes them from this one list.
enum class PlaceKind : uint8_t { Chosen, Beside, OwnPrefix, BuildTree, Installed };
struct PackagePlace {
  PlaceKind kind;
  std::string data;    // the data folder; empty for none
  std::string module;  // the window module; empty for none
};

// The layout of the package, under any prefix and in its build tree.
struct PackageLayout {
  std::string bindir;       // the programs' folder under a prefix
  std::string data;         // the data folder under a prefix
  std::string module;       // the window module under a prefix
  std::string buildTree;    // the build tree, absolute
  std::string buildData;    // its data folder
  std::string builtModule;  // its window module
};
// This build's, from platform/build_layout.h, which the build makes.
PackageLayout ThisBuildsLayout();

struct PackageSearch {
  std::string data;       // SetDataFolder's; a relative one lies from the program's folder
  std::string module;     // SetWindowHostModule's; taken as it stands
  std::string program;    // the running program's absolute path; empty when not known
  std::string installed;  // SetInstalledPackage's prefix; empty for none
};
// This program's: the settings, with the module given, and its own path.
PackageSearch ThisProgramsSearch(std::string module);

// Every place the search names, normalised; a place that does not apply
// (the program's own when its path is not known, a prefix of no program
// folder, a build tree it is not in) is left out.
std::vector<PackagePlace> PackagePlaces(const PackageSearch& search, const PackageLayout& layout);

// Where data files are looked for, in order, each folder once: the current
// folder, the folder of the program's executable, then the data folders of
// the other places in their order. Files of one's own beside the program
// so come before any package's, the one set with SetDataFolder too.
struct DataFolder {
  std::string path;   // "" for the current folder
  std::string shown;  // how messages name it
};
std::vector<DataFolder> DataFolders();

// The reason given for a data file no folder holds, naming the folders.
std::string NotFoundReason(std::string_view name);

}  // namespace sixteen
