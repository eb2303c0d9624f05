// Files written into a temporary beside the target and renamed over it.
#include "hosts/shared/png/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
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

// The name of a temporary: hidden, beside the target, with the writer's
// process id, so that a later writer can tell one whose writer is gone.
std::string TemporaryName(const std::string& folder, const std::string& name, int attempt) {
  return folder + "." + name + "." + std::to_string(getpid()) + "." + std::to_string(attempt) + ".tmp";
}

// The process id a temporary of the name carries, 0 when the entry is no
// such temporary.
pid_t WriterOf(std::string_view entry, std::string_view name) {
  const std::string prefix = "." + std::string(name) + ".";
  if (!entry.starts_with(prefix) || !entry.ends_with(".tmp")) return 0;
  const std::string_view rest = entry.substr(prefix.size());
  pid_t pid = 0;
  const auto [end, fault] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
  if (fault != std::errc() || end == rest.data() || *end != '.' || pid <= 0) return 0;
  return pid;
}

// A writer killed between naming its temporary and renaming it leaves the
// temporary behind; the next write of the same target removes those whose
// writer no longer runs. A live writer's, or another user's, stay.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
  DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = readdir(listing)) {
    const pid_t writer = WriterOf(entry->d_name, name);
    if (writer == 0 || writer == getpid()) continue;
    if (kill(writer, 0) == 0 || errno != ESRCH) continue;
    const std::string path = folder + entry->d_name;
    struct stat about {};
    if (lstat(path.c_str(), &about) == 0 && S_ISREG(about.st_mode)) unlink(path.c_str());
  }
  closedir(listing);
}

// A file without a name in the target's folder, which no kill can leave
// behind: it gets a name only once it is complete. False where the file
// system or the system cannot make one, or could not name it afterwards
// (naming goes through /proc).
bool OpenUnnamed(const std::string& folder, int& fd) {
#ifdef O_TMPFILE
  if (access("/proc/self/fd", X_OK) != 0) return false;
  fd = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  return fd >= 0;
#else
  (void)folder;
  (void)fd;
  return false;
#endif
}

// Gives an unnamed file a fresh temporary name, a moment before it is
// renamed over the target.
bool NameUnnamed(int fd, const std::string& folder, const std::string& name, std::string& temporary) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
    temporary = TemporaryName(folder, name, attempt);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) break;
  }
  temporary.clear();
  return false;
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

bool WholeFile::Open(const std::string& target, Replacing replacing, std::string& error,
                     KillLeaves leaves) {
  Abandon();
  if (!TargetReplaceable(target, replacing, error)) return false;
  std::string folder;
  std::string name;
  SplitPath(target, folder, name);
  if (leaves == KillLeaves::Nothing) RemoveStaleTemporaries(folder, name);
  if (int fd = -1; leaves == KillLeaves::Nothing && OpenUnnamed(folder, fd)) {
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
      error = SystemError();
      close(fd);
      return false;
    }
    target_ = target;
    replacing_ = replacing;
    unnamed_ = true;
    return true;
  }
  for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
    std::string temporary = TemporaryName(folder, name, attempt);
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

bool WholeFile::Flush() {
  if (file_ == nullptr) return false;
  if (std::fflush(file_) == 0) return true;
  if (failure_.empty()) failure_ = SystemError();
  return false;
}

bool WholeFile::Commit(std::string& error) {
  if (file_ == nullptr) {
    error = "not open";
    return false;
  }
  std::FILE* file = file_;
  file_ = nullptr;
  std::string folder;
  std::string name;
  SplitPath(target_, folder, name);
  bool written = std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0;
  // Named while its descriptor is still open, which is what names it.
  if (written && unnamed_) written = NameUnnamed(fileno(file), folder, name, temporary_);
  if (!written) error = failure_.empty() ? SystemError() : failure_;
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
  SyncFolder(folder);
  temporary_.clear();
  target_.clear();
  unnamed_ = false;
  failure_.clear();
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
  unnamed_ = false;
  failure_.clear();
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
