// Files written whole or not at all. Every file the programs write (final
// screenshots and state dumps, the script's shots and states, F12
// screenshots, session records, the converter's outputs) is written into a
// temporary file beside its target and takes the target's name only once
// it is complete and on disk. A failure, or a kill at any moment, leaves
// the target as it was. Where the file system allows, the temporary has
// no name until it is complete, so that a kill leaves nothing of it; else
// it is a hidden name with the writer's process id, and the next write of
// the same target removes those whose writer is gone. A file written as a
// program runs (the session record) may keep its temporary instead, so
// that a kill leaves what was written up to it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace sixteen {

// What may stand at the target's name before the new file takes it.
enum class Replacing {
  RegularFile,  // nothing, or a regular file, which is replaced
  Nothing,      // nothing at all: not even a symbolic link, dangling or not
};

// What a kill while the file is written leaves beside the target.
enum class KillLeaves {
  Nothing,        // no temporary, named or not, outlives the writer for long
  WhatIsWritten,  // the temporary, named, with everything written up to the kill
};

// One file being written. Open creates the temporary; Commit flushes it to
// disk and gives it the target's name; anything else (Abandon, the
// destructor) removes it and leaves the target alone.
class WholeFile {
 public:
  WholeFile() = default;
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;
  ~WholeFile() { Abandon(); }

  // False, with the cause in error ("is a directory", "not a regular
  // file", the system's words), when the target may not be replaced or
  // the temporary cannot be made. The temporary is created exclusively,
  // with the mode a new file gets.
  bool Open(const std::string& target, Replacing replacing, std::string& error,
            KillLeaves leaves = KillLeaves::Nothing);
  bool IsOpen() const { return file_ != nullptr; }
  // Where the contents go; null unless open.
  std::FILE* Stream() const { return file_; }
  // Sends what the stream holds to the file now, for a file written as
  // the program runs. False when it could not; the first such failure's
  // cause is what Commit reports, since the system's later words (errno)
  // may be of something else by then.
  bool Flush();
  // Flushes and syncs the temporary and renames it over the target. False,
  // with the cause, when any of that fails; the temporary is then removed
  // and the target is as it was.
  bool Commit(std::string& error);
  void Abandon();

 private:
  std::FILE* file_ = nullptr;
  std::string target_;
  std::string temporary_;  // the temporary's name; empty while it has none
  Replacing replacing_ = Replacing::RegularFile;
  bool unnamed_ = false;   // the temporary was made without a name
  std::string failure_;    // the cause of the first failed Flush, if any
};

// Writes a file whole: write puts the contents into the stream and says
// whether it could. False with the cause in error otherwise.
bool WriteWholeFile(const std::string& target, const std::function<bool(std::FILE*)>& write,
                    std::string& error, Replacing replacing = Replacing::RegularFile);
// The same for bytes already made.
bool WriteWholeFile(const std::string& target, std::string_view bytes, std::string& error,
                    Replacing replacing = Replacing::RegularFile);

}  // namespace sixteen
