// Reading whole files as raw bytes, and finding the data files.
#include "platform/files_internal.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace sixteen {

namespace {

namespace fs = std::filesystem;

struct FilesState {
  std::string dataFolder;  // the installed data folder, "" for none
};
// The data folder may be set while other files' globals are still being
// made (before main), so the state is made on first use.
FilesState& State() {
  static FilesState state;
  return state;
}

// The folder of the running executable; empty where the system does not say.
fs::path ExecutableFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path{} : exe.parent_path();
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

void SetDataFolder(std::string_view folder) { State().dataFolder = std::string(folder); }

std::vector<DataFolder> DataFolders() {
  std::error_code error;
  const fs::path current = fs::current_path(error);
  std::vector<DataFolder> folders = {{"", current.string() + " (the current folder)"}};
  std::vector<fs::path> seen = {current};
  const struct {
    fs::path path;
    const char* role;
  } candidates[] = {{ExecutableFolder(), " (the program's folder)"},
                    {fs::path(State().dataFolder), " (the data folder)"}};
  for (const auto& candidate : candidates) {
    if (candidate.path.empty()) continue;
    bool known = false;
    for (const fs::path& folder : seen) known = known || SameFolder(folder, candidate.path);
    if (known) continue;
    seen.push_back(candidate.path);
    folders.push_back({candidate.path.string(), candidate.path.string() + candidate.role});
  }
  return folders;
}

std::string FindDataFile(std::string_view name) {
  const fs::path file(name);
  std::error_code error;
  if (file.is_absolute()) return fs::is_regular_file(file, error) ? file.string() : "";
  for (const DataFolder& folder : DataFolders()) {
    const fs::path path = folder.path.empty() ? file : fs::path(folder.path) / file;
    if (fs::is_regular_file(path, error)) return path.string();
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
