// Files written whole: the target is replaced only by a complete file, a
// failure leaves it byte for byte, and what is not a regular file is never
// replaced or removed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hosts/shared/png/png.h"
#include "hosts/shared/png/whole_file.h"

namespace sixteen {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class WholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("sixteen-whole-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
  // Every name in the folder, so that a temporary left behind shows.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

const std::string OLD_BYTES = std::string("the old file\0with a zero\n", 25);

TEST_F(WholeFileTest, ANewFileReplacesTheOldOneAndLeavesNoTemporary) {
  const std::string target = Path("out.txt");
  Put(target, OLD_BYTES);
  std::string error;
  ASSERT_TRUE(WriteWholeFile(target, std::string_view("new"), error)) << error;
  EXPECT_EQ(Read(target), "new");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(WholeFileTest, ANewFileHasTheModeOfAnyNewFile) {
  const mode_t mask = umask(022);
  umask(mask);
  std::string error;
  ASSERT_TRUE(WriteWholeFile(Path("mode.txt"), std::string_view("x"), error)) << error;
  struct stat about {};
  ASSERT_EQ(stat(Path("mode.txt").c_str(), &about), 0);
  EXPECT_EQ(about.st_mode & 0777, 0666 & ~mask);
}

// Each way a write can fail after the temporary exists: the contents
// refused by the writer, the disk full under the stream, nothing
// committed.
TEST_F(WholeFileTest, AFailedWriteLeavesTheOldFileByteForByte) {
  struct Case {
    const char* what;
    std::function<bool(std::FILE*)> write;
    const char* cause;  // what the error names, "" for anything
  };
  const std::vector<Case> cases = {
      {"the writer gives up", [](std::FILE* stream) { std::fputs("half", stream); return false; }, ""},
      {"the disk is full",
       [](std::FILE* stream) {
         // The stream's descriptor is swapped for /dev/full, which takes
         // nothing: every write to it fails as on a full disk.
         const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
         if (full < 0 || dup2(full, fileno(stream)) < 0) return false;
         close(full);
         const std::string block(1 << 16, 'x');
         std::fwrite(block.data(), 1, block.size(), stream);
         return true;
       },
       "No space left on device"},
      {"the disk fills at the last flush",
       [](std::FILE* stream) {
         std::fputs("small enough to wait in the buffer", stream);
         const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
         if (full < 0 || dup2(full, fileno(stream)) < 0) return false;
         close(full);
         return true;
       },
       "No space left on device"},
  };
  for (const Case& c : cases) {
    const std::string target = Path("kept.txt");
    Put(target, OLD_BYTES);
    std::string error;
    EXPECT_FALSE(WriteWholeFile(target, c.write, error)) << c.what;
    EXPECT_EQ(Read(target), OLD_BYTES) << c.what;
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.txt"}) << c.what << ": a temporary is left";
    EXPECT_NE(error.find(c.cause), std::string::npos) << c.what << ": " << error;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// A file written as the program runs (the session record) meets a full
// disk at one of its flushes, long before the commit; by then the
// system's last words are of something else (the window's event loop
// leaves "Resource temporarily unavailable"), and the commit names the
// disk's fault all the same.
TEST_F(WholeFileTest, AFlushThatFailsIsTheCauseTheCommitGives) {
  const std::string target = Path("session.txt");
  WholeFile file;
  std::string error;
  ASSERT_TRUE(file.Open(target, Replacing::RegularFile, error)) << error;
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  ASSERT_GE(dup2(full, fileno(file.Stream())), 0);
  close(full);
  std::fputs("move 1 2\n", file.Stream());
  EXPECT_FALSE(file.Flush());
  errno = EAGAIN;
  EXPECT_FALSE(file.Commit(error));
  EXPECT_EQ(error, std::strerror(ENOSPC));
  EXPECT_EQ(Names(), std::vector<std::string>{}) << "nothing left, nothing named";
}

TEST_F(WholeFileTest, AFileNeverCommittedLeavesTheTargetAlone) {
  const std::string target = Path("kept.txt");
  Put(target, OLD_BYTES);
  {
    WholeFile file;
    std::string error;
    ASSERT_TRUE(file.Open(target, Replacing::RegularFile, error)) << error;
    std::fputs("a record cut short", file.Stream());
    EXPECT_EQ(Read(target), OLD_BYTES) << "nothing shows at the name before the commit";
  }
  EXPECT_EQ(Read(target), OLD_BYTES);
  EXPECT_EQ(Names(), std::vector<std::string>{"kept.txt"});
}

// A writer killed in the middle of a write, or between naming its
// temporary and renaming it, leaves nothing that outlives it: its file had
// no name yet, and a named one is removed by the next write of the target.
TEST_F(WholeFileTest, AWriterKilledMidWriteLeavesNoTemporaryBehind) {
  const std::string target = Path("shot.png");
  Put(target, OLD_BYTES);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    WholeFile file;
    std::string error;
    if (!file.Open(target, Replacing::RegularFile, error)) _exit(1);
    std::fputs("half a picture", file.Stream());
    std::fflush(file.Stream());
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was killed, not ended";
  EXPECT_EQ(Read(target), OLD_BYTES);
  // A temporary named the moment before a kill, by a writer that is gone
  // (no process has an id past the system's limit), and one of a writer
  // that still runs.
  const std::string gone = "." + std::string("shot.png") + ".99999999.0.tmp";
  const std::string running = ".shot.png." + std::to_string(getppid()) + ".0.tmp";
  Put(Path(gone), "left by a kill");
  Put(Path(running), "still being written");
  std::string error;
  ASSERT_TRUE(WriteWholeFile(target, std::string_view("new"), error)) << error;
  EXPECT_EQ(Read(target), "new");
  EXPECT_EQ(Names(), (std::vector<std::string>{running, "shot.png"}))
      << "the killed writer's temporary is removed, the running writer's kept";
}

// A record written as the program runs keeps, after a kill, what it had
// written, in its hidden temporary.
TEST_F(WholeFileTest, AFileThatKeepsItsTemporaryLeavesWhatWasWrittenToAKill) {
  const std::string target = Path("session.txt");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    WholeFile file;
    std::string error;
    if (!file.Open(target, Replacing::RegularFile, error, KillLeaves::WhatIsWritten)) _exit(1);
    std::fputs("move 1 2\n", file.Stream());
    std::fflush(file.Stream());
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<std::string> names = Names();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], ".session.txt." + std::to_string(child) + ".0.tmp");
  EXPECT_EQ(Read(Path(names[0])), "move 1 2\n");
}

TEST_F(WholeFileTest, AFolderThatCannotBeWrittenInLeavesTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  const std::string target = Path("kept.txt");
  Put(target, OLD_BYTES);
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  std::string error;
  EXPECT_FALSE(WriteWholeFile(target, std::string_view("new"), error));
  EXPECT_EQ(error, "Permission denied");
  EXPECT_EQ(Read(target), OLD_BYTES);
}

// What is not a regular file is refused with its cause before anything is
// written, and stays what it was: never replaced, never removed. A pipe
// stands for the devices: a fault here run as root must not cost the
// machine its /dev/null.
TEST_F(WholeFileTest, ATargetThatIsNoRegularFileIsRefusedAndKept) {
  const std::string fifo = Path("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string folder = Path("folder");
  fs::create_directory(folder);
  struct Case {
    std::string target;
    const char* cause;
    fs::file_type type;
  };
  const std::vector<Case> cases = {
      {fifo, "not a regular file", fs::file_type::fifo},
      {folder, "is a directory", fs::file_type::directory},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteWholeFile(c.target, std::string_view("new"), error)) << c.target;
    EXPECT_EQ(error, c.cause) << c.target;
    EXPECT_EQ(fs::status(c.target).type(), c.type) << c.target << " was replaced or removed";
    std::array<uint8_t, 4> pixels{};
    std::array<DacColour, COLOUR_COUNT> palette{};
    error.clear();
    EXPECT_FALSE(WriteIndexedPng(c.target, 2, 2, pixels.data(), palette, &error)) << c.target;
    EXPECT_EQ(error, c.cause) << c.target;
    EXPECT_EQ(fs::status(c.target).type(), c.type) << c.target << " was replaced or removed";
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "pipe"}));
}

// A file that must be new (an F12 screenshot) takes its name only while
// nothing has it: a link planted there is neither replaced nor followed.
TEST_F(WholeFileTest, ANewOnlyFileNeitherReplacesNorFollowsWhatHasItsName) {
  const std::string pointedAt = Path("pointed-at.png");
  const std::string dangling = Path("dangling.png");
  fs::create_symlink(pointedAt, dangling);
  const std::string existing = Path("existing.png");
  Put(existing, OLD_BYTES);
  std::array<uint8_t, 4> pixels{};
  std::array<DacColour, COLOUR_COUNT> palette{};
  for (const std::string& target : {dangling, existing}) {
    std::string error;
    EXPECT_FALSE(WriteIndexedPng(target, 2, 2, pixels.data(), palette, &error, Replacing::Nothing))
        << target;
    EXPECT_EQ(error, "File exists") << target;
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(pointedAt))) << "the link was followed";
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(Read(existing), OLD_BYTES);

  const std::string fresh = Path("fresh.png");
  std::string error;
  EXPECT_TRUE(WriteIndexedPng(fresh, 2, 2, pixels.data(), palette, &error, Replacing::Nothing))
      << error;
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(fresh)));
  EXPECT_EQ(Names(), (std::vector<std::string>{"dangling.png", "existing.png", "fresh.png"}));
}

// A name that turns into something else while the file is written (a
// long session record) is not replaced at the end either.
TEST_F(WholeFileTest, ATargetThatBecomesAFolderMeanwhileIsNotReplaced) {
  const std::string target = Path("record.txt");
  WholeFile file;
  std::string error;
  ASSERT_TRUE(file.Open(target, Replacing::RegularFile, error)) << error;
  std::fputs("move 1 1\n", file.Stream());
  fs::create_directory(target);
  EXPECT_FALSE(file.Commit(error));
  EXPECT_EQ(error, "is a directory");
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(Names(), std::vector<std::string>{"record.txt"});
}

// A new-only file whose name is taken while it is written (another F12, a
// link planted meanwhile) leaves what took the name alone.
TEST_F(WholeFileTest, ANewOnlyFileDoesNotTakeANameTakenMeanwhile) {
  const std::string target = Path("shot.png");
  WholeFile file;
  std::string error;
  ASSERT_TRUE(file.Open(target, Replacing::Nothing, error)) << error;
  std::fputs("the new screen", file.Stream());
  Put(target, OLD_BYTES);
  EXPECT_FALSE(file.Commit(error));
  EXPECT_EQ(error, "File exists");
  EXPECT_EQ(Read(target), OLD_BYTES);
  EXPECT_EQ(Names(), std::vector<std::string>{"shot.png"});
}

// Two writes of one target at once in one process (a screenshot while the
// record is written, say) each take a temporary of their own: both commit,
// the later one's bytes stay, and no temporary is left.
TEST_F(WholeFileTest, TwoWritesOfOneTargetAtOnceEachTakeATemporaryOfTheirOwn) {
  const std::string target = Path("out.txt");
  WholeFile first;
  std::string error;
  ASSERT_TRUE(first.Open(target, Replacing::RegularFile, error)) << error;
  std::fputs("the first", first.Stream());
  ASSERT_TRUE(WriteWholeFile(target, std::string_view("the second"), error)) << error;
  EXPECT_EQ(Read(target), "the second");
  ASSERT_TRUE(first.Commit(error)) << error;
  EXPECT_EQ(Read(target), "the first");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

}  // namespace
}  // namespace sixteen
