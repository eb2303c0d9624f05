// The reader of outside files, and finding the data files.
#include "platform/outside_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/build_layout.h"

namespace sixteen {

namespace {

namespace fs = std::filesystem;

struct FilesState {
  std::string dataFolder;  // SetDataFolder's, "" for none
  std::string installed;   // the installed package's prefix, "" for none
};
// Both may be set while other files' globals are still being made (before
// main), so the state is made on first use.
FilesState& State() {
  static FilesState state;
  return state;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  if (a.lexically_normal() == b.lexically_normal()) return true;
  std::error_code error;
  return fs::equivalent(a, b, error);
}

// The place below the program's folder when the program lies in the build
// tree, empty otherwise.
fs::path InsideBuildTree(const fs::path& folder, const std::string& tree) {
  if (tree.empty()) return {};
  const fs::path inside = folder.lexically_normal().lexically_relative(fs::path(tree).lexically_normal());
  if (inside.empty() || *inside.begin() == "..") return {};
  return inside;
}

FileReading Fault(FileFault fault, std::string reason) { return {fault, std::move(reason)}; }

// The reason is the system's own, as every program on the system words it.
FileReading OpenFault(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return Fault(FileFault::NotFound, std::strerror(error));
    case EACCES:
    case EPERM:
      return Fault(FileFault::PermissionDenied, std::strerror(error));
    case EISDIR:
      return Fault(FileFault::IsDirectory, std::strerror(error));
    case ENXIO:
      return Fault(FileFault::NotRegular, "not a regular file");
    default:
      return Fault(FileFault::ReadError, std::strerror(error));
  }
}

FileReading TooLarge(std::size_t limit) {
  return Fault(FileFault::TooLarge, "too large: more than " + std::to_string(limit) + " bytes");
}

// Closes the descriptor however the reading ends.
struct OpenFile {
  int fd;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

FileReading ReadOpenFile(int fd, std::size_t limit, std::string& bytes) {
  struct stat about {};
  if (::fstat(fd, &about) != 0) {
    return Fault(FileFault::ReadError, std::string("read error: ") + std::strerror(errno));
  }
  if (S_ISDIR(about.st_mode)) return Fault(FileFault::IsDirectory, std::strerror(EISDIR));
  if (!S_ISREG(about.st_mode)) return Fault(FileFault::NotRegular, "not a regular file");
  if (about.st_size < 0 || static_cast<uintmax_t>(about.st_size) > limit) return TooLarge(limit);
  // The size may change while the file is read, so the limit is kept
  // however many bytes come.
  bytes.resize(static_cast<std::size_t>(about.st_size));
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() > limit) return TooLarge(limit);
      bytes.resize(std::min(limit + 1, std::max<std::size_t>(bytes.size() * 2, 4096)));
    }
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fault(FileFault::ReadError, std::string("read error: ") + std::strerror(errno));
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > limit) return TooLarge(limit);
  bytes.resize(filled);
  return {};
}

}  // namespace

FileReading ReadOutsideFile(const std::string& path, std::size_t limit, std::string& bytes) {
  bytes.clear();
  // O_NONBLOCK: opening a pipe with no writer, or a device, must not wait.
  const OpenFile file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) return OpenFault(errno);
  FileReading reading = ReadOpenFile(file.fd, limit, bytes);
  if (!reading) {
    bytes.clear();
    bytes.shrink_to_fit();
  }
  return reading;
}

OutsideFile::OutsideFile(OutsideFile&& other) noexcept
    : fd(std::exchange(other.fd, -1)), limit(other.limit), read(other.read) {}

OutsideFile& OutsideFile::operator=(OutsideFile&& other) noexcept {
  if (this != &other) {
    if (fd >= 0) ::close(fd);
    fd = std::exchange(other.fd, -1);
    limit = other.limit;
    read = other.read;
  }
  return *this;
}

OutsideFile::~OutsideFile() {
  if (fd >= 0) ::close(fd);
}

FileReading OpenOutsideFile(const std::string& path, std::size_t limit, OutsideFile& file) {
  file = OutsideFile{};
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return OpenFault(errno);
  file.fd = fd;
  file.limit = limit;
  struct stat about {};
  FileReading fault;
  if (::fstat(fd, &about) != 0) {
    fault = Fault(FileFault::ReadError, std::string("read error: ") + std::strerror(errno));
  } else if (S_ISDIR(about.st_mode)) {
    fault = Fault(FileFault::IsDirectory, std::strerror(EISDIR));
  } else if (!S_ISREG(about.st_mode)) {
    fault = Fault(FileFault::NotRegular, "not a regular file");
  } else if (about.st_size < 0 || static_cast<uintmax_t>(about.st_size) > limit) {
    fault = TooLarge(limit);
  }
  if (!fault) file = OutsideFile{};
  return fault;
}

FileReading ReadOutsidePiece(OutsideFile& file, std::span<char> into, std::size_t& got) {
  got = 0;
  for (;;) {
    const ssize_t n = ::read(file.fd, into.data(), into.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fault(FileFault::ReadError, std::string("read error: ") + std::strerror(errno));
    got = static_cast<std::size_t>(n);
    break;
  }
  // The file may have grown since it was opened.
  file.read += got;
  if (file.read > file.limit) return TooLarge(file.limit);
  return {};
}

FileReading RewindOutsideFile(OutsideFile& file) {
  if (::lseek(file.fd, 0, SEEK_SET) != 0) {
    return Fault(FileFault::ReadError, std::string("read error: ") + std::strerror(errno));
  }
  file.read = 0;
  return {};
}

void SetDataFolder(std::string_view folder) { State().dataFolder = std::string(folder); }

void SetInstalledPackage(std::string_view prefix) { State().installed = std::string(prefix); }

PackageLayout ThisBuildsLayout() {
  // Made once: every search for a data file or the module asks for it.
  static const PackageLayout layout = [] {
    PackageLayout made{SIXTEEN_BIN_FROM_PREFIX, SIXTEEN_DATA_FOLDER_FROM_PREFIX, SIXTEEN_WINDOW_MODULE_FROM_PREFIX,
                       SIXTEEN_BUILD_TREE, SIXTEEN_BUILD_DATA_FOLDER, SIXTEEN_BUILT_WINDOW_MODULE};
    // The running program's path has its links resolved; so must the
    // tree's have, for the one to be found in the other.
    std::error_code error;
    const fs::path tree = fs::weakly_canonical(made.buildTree, error);
    if (!error) made.buildTree = tree.string();
    return made;
  }();
  return layout;
}

PackageSearch ThisProgramsSearch(std::string module) {
  PackageSearch search{State().dataFolder, std::move(module), "", State().installed};
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) search.program = program.string();
  return search;
}

std::vector<PackagePlace> PackagePlaces(const PackageSearch& search, const PackageLayout& layout) {
  std::vector<PackagePlace> places;
  const auto add = [&places](PlaceKind kind, const fs::path& data, const fs::path& module) {
    places.push_back({kind, data.empty() ? "" : data.lexically_normal().string(),
                      module.empty() ? "" : module.lexically_normal().string()});
  };
  const fs::path program(search.program);
  const fs::path folder = program.is_absolute() ? program.parent_path() : fs::path{};
  // A relative data folder lies that way from the executable, so that a
  // program finds data put beside it wherever the whole was put; with no
  // executable's folder known, there is none.
  fs::path data(search.data);
  if (data.is_relative()) data = folder.empty() || data.empty() ? fs::path{} : folder / data;
  if (!data.empty() || !search.module.empty()) add(PlaceKind::Chosen, data, search.module);
  if (!folder.empty()) {
    add(PlaceKind::Beside, folder, folder / fs::path(layout.module).filename());
    // A program in PREFIX/bin takes its own prefix's files, wherever the
    // prefix was moved or unpacked.
    const fs::path bindir = fs::path(layout.bindir).lexically_normal();
    if (!layout.bindir.empty() && bindir.is_relative()) {
      fs::path prefix = folder;
      for (auto part = bindir.begin(); part != bindir.end(); ++part) prefix = prefix.parent_path();
      if ((prefix / bindir).lexically_normal() == folder.lexically_normal()) {
        add(PlaceKind::OwnPrefix, prefix / layout.data, prefix / layout.module);
      }
    }
    const fs::path inside = InsideBuildTree(folder, layout.buildTree);
    if (!inside.empty() && *inside.begin() != "tests") {
      add(PlaceKind::BuildTree, layout.buildData, layout.builtModule);
    }
  }
  const fs::path installed(search.installed);
  if (installed.is_absolute()) add(PlaceKind::Installed, installed / layout.data, installed / layout.module);
  return places;
}

std::vector<DataFolder> DataFolders() {
  std::error_code error;
  const fs::path current = fs::current_path(error);
  std::vector<DataFolder> folders = {{"", current.string() + " (the current folder)"}};
  std::vector<fs::path> seen = {current};
  // Files of one's own beside the program come before any data folder's,
  // the one set too; the rest keep the places' order.
  std::vector<PackagePlace> places = PackagePlaces(ThisProgramsSearch(""), ThisBuildsLayout());
  std::stable_partition(places.begin(), places.end(),
                        [](const PackagePlace& place) { return place.kind == PlaceKind::Beside; });
  for (const PackagePlace& place : places) {
    if (place.data.empty()) continue;
    bool known = false;
    for (const fs::path& folder : seen) known = known || SameFolder(folder, place.data);
    if (known) continue;
    seen.emplace_back(place.data);
    const char* role = place.kind == PlaceKind::Beside ? " (the program's folder)" : " (the data folder)";
    folders.push_back({place.data, place.data + role});
  }
  return folders;
}

std::string FindDataFile(std::string_view name) {
  const fs::path file(name);
  // Anything by the name stops the search, so that a folder or a file that
  // may not be read is reported as what it is rather than passed over.
  const auto present = [](const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) {
      return error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory;
    }
    return status.type() != fs::file_type::not_found;
  };
  if (file.is_absolute()) return present(file) ? file.string() : "";
  for (const DataFolder& folder : DataFolders()) {
    const fs::path path = folder.path.empty() ? file : fs::path(folder.path) / file;
    if (present(path)) return path.string();
  }
  return {};
}

std::string NotFoundReason(std::string_view name) {
  if (fs::path(name).is_absolute()) return "not found";
  std::string reason = "not found in ";
  const std::vector<DataFolder> folders = DataFolders();
  for (std::size_t i = 0; i < folders.size(); ++i) {
    if (i > 0) reason += ", ";
    reason += folders[i].shown;
  }
  return reason;
}

}  // namespace sixteen
