// Files written into a temporary beside the target and renamed over it.
#include "hosts/shared/png/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sixteen {

namespace {

// Names tried for the temporary before giving up; another writer would
// have to hold all of them at once.
constexpr int TEMPORARY_ATTEMPTS = 100;

std::string SystemError() { return std::strerror(errno); }

// The folder part of a path, "" for a bare name, and the name itself.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.rfind('/');
  folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether the target may be replaced as it stands now.
bool TargetReplaceable(const std::string& target, Replacing replacing, std::string& error) {
  struct stat about {};
  if (replacing == Replacing::Nothing) {
    // lstat: a symbolic link counts as something, wherever it points.
    if (lstat(target.c_str(), &about) == 0) {
      error = std::strerror(EEXIST);
      return false;
    }
  } else if (stat(target.c_str(), &about) == 0) {
    if (S_ISDIR(about.st_mode)) {
      error = "is a directory";
      return false;
    }
    if (!S_ISREG(about.st_mode)) {
      error = "not a regular file";
      return false;
    }
    return true;
  }
  if (errno == ENOENT) return true;
  error = SystemError();
  return false;
}

// The folder's entry for the new name is on disk too once this returns;
// a folder that cannot be synced (some file systems refuse) changes nothing.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Gives the temporary the target's name only while nothing has it. Where
// the file system cannot rename without replacing, a hard link does the
// same, and like the rename it never follows a link at the target.
bool RenameIfFree(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (link(from.c_str(), to.c_str()) != 0) return false;
  unlink(from.c_str());
  return true;
}

}  // namespace

bool WholeFile::Open(const std::string& target, Replacing replacing, std::string& error) {
  Abandon();
  if (!TargetReplaceable(target, replacing, error)) return false;
  std::string folder;
  std::string name;
  SplitPath(target, folder, name);
  for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
    std::string temporary = folder + "." + name + "." + std::to_string(getpid()) + "." +
                            std::to_string(attempt) + ".tmp";
    // O_EXCL: never a file someone else has, nor what a link there names.
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      error = SystemError();
      return false;
    }
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
      error = SystemError();
      close(fd);
      unlink(temporary.c_str());
      return false;
    }
    target_ = target;
    temporary_ = std::move(temporary);
    replacing_ = replacing;
    return true;
  }
  error = std::strerror(EEXIST);
  return false;
}

bool WholeFile::Commit(std::string& error) {
  if (file_ == nullptr) {
    error = "not open";
    return false;
  }
  std::FILE* file = file_;
  file_ = nullptr;
  bool written = std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0;
  if (!written) error = SystemError();
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = SystemError();
  }
  // The target may have changed while the file was written.
  if (written && !TargetReplaceable(target_, replacing_, error)) written = false;
  if (written) {
    const bool renamed = replacing_ == Replacing::Nothing
                             ? RenameIfFree(temporary_, target_)
                             : std::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!renamed) {
      written = false;
      error = SystemError();
    }
  }
  if (!written) {
    Abandon();
    return false;
  }
  std::string folder;
  std::string name;
  SplitPath(target_, folder, name);
  SyncFolder(folder);
  temporary_.clear();
  target_.clear();
  return true;
}

void WholeFile::Abandon() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
  target_.clear();
}

bool WriteWholeFile(const std::string& target, const std::function<bool(std::FILE*)>& write,
                    std::string& error, Replacing replacing) {
  WholeFile file;
  if (!file.Open(target, replacing, error)) return false;
  errno = 0;
  if (!write(file.Stream()) || std::ferror(file.Stream())) {
    error = errno != 0 ? SystemError() : "cannot be written";
    return false;
  }
  return file.Commit(error);
}

bool WriteWholeFile(const std::string& target, std::string_view bytes, std::string& error,
                    Replacing replacing) {
  return WriteWholeFile(
      target,
      [bytes](std::FILE* stream) {
        return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
      },
      error, replacing);
}

}  // namespace sixteen
