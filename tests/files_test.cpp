// Tests of the reader of outside files: what it reads, what it refuses and
// the cause it gives, without ever waiting on a pipe or a device.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/outside_files.h"

namespace sixteen {
namespace {

namespace fs = std::filesystem;

// The uid and gid of "nobody", which a test run as root takes on to meet a
// file it may not read.
constexpr uid_t NOBODY = 65534;

// A folder anyone may enter, so that nobody can reach the files in it.
class OutsideFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name make the folder unique, so tests running at the same time
    // do not share files.
    folder_ = fs::temp_directory_path() /
              ("sixteen-files-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left if it died before
    // TearDown.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Set apart from the creation, whose mode the umask would cut; without it nobody could not
    // reach the files.
    fs::permissions(folder_, fs::perms::all);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  // The temporary stream closes at the end of its statement, so the bytes are in the file before
  // the path is handed back. An existing file is emptied first, which lets the cases below reuse
  // one name.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }

  fs::path folder_;
};

TEST_F(OutsideFileTest, ARegularFileIsReadWholeUpToItsLimit) {
  const struct {
    const char* what;
    std::string bytes;
    std::size_t limit;
    FileFault fault;
    const char* reason;
  } cases[] = {
      {"empty", "", 10, FileFault::None, ""},
      {"below the limit", "abc", 10, FileFault::None, ""},
      {"exactly at the limit", std::string(10, 'x'), 10, FileFault::None, ""},
      {"one past the limit", std::string(11, 'x'), 10, FileFault::TooLarge,
       "too large: more than 10 bytes"},
      {"far past the limit", std::string(100000, '\0'), 264, FileFault::TooLarge,
       "too large: more than 264 bytes"},
      {"every byte value", [] {
         std::string all;
         // The counter is an int because a byte could never reach 256 to end the loop.
         for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
         return all;
       }(), 256, FileFault::None, ""},
  };
  for (const auto& c : cases) {
    const std::string path = Write("file", c.bytes);
    // Filled beforehand to show that the reader replaces the caller's text, for an empty file and
    // a refused one too.
    std::string bytes = "left over";
    const FileReading reading = ReadOutsideFile(path, c.limit, bytes);
    EXPECT_EQ(reading.fault, c.fault) << c.what;
    EXPECT_EQ(reading.reason, c.reason) << c.what;
    // A refused file must leave nothing, not even the part that fits the limit.
    EXPECT_EQ(bytes, c.fault == FileFault::None ? c.bytes : "") << c.what;
  }
}

TEST_F(OutsideFileTest, AFileLongerThanItsSizeSaysIsStillHeldToTheLimit) {
  // The system's own files give their size as 0 and hold more.
  std::string bytes;
  // A check of the stated size alone would let this file through, as 0 is below 10; the limit has
  // to hold for the bytes really read.
  const FileReading reading = ReadOutsideFile("/proc/self/maps", 10, bytes);
  EXPECT_EQ(reading.fault, FileFault::TooLarge);
  EXPECT_TRUE(bytes.empty());
  // The same file passes under a larger limit, so the refusal above came from the limit and not
  // from the file.
  EXPECT_TRUE(ReadOutsideFile("/proc/self/maps", COLOUR_MAP_FILE_LIMIT, bytes));
  EXPECT_GT(bytes.size(), 10u);
}

TEST_F(OutsideFileTest, WhatIsNoRegularFileIsRefusedAtOnceWithItsCause) {
  const std::string plain = Write("plain", "text");
  fs::create_directory(Path("folder"));
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);
  // A link is judged by its target; this one never ends, so reading it to the end would not
  // return.
  fs::create_symlink("/dev/zero", Path("zero"));
  fs::create_symlink(Path("missing"), Path("dangling"));
  // Binding alone makes the socket's file in the folder; nothing has to listen or connect.
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = Path("socket");
  // Strictly less, so that at least one zero byte of the cleared address stays behind the path;
  // copy() writes no terminator.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  // A missing file and a path that runs through a plain file share the fault NotFound, and only
  // the reason tells them apart.
  const struct {
    std::string path;
    FileFault fault;
    const char* reason;
  } cases[] = {
      {Path("missing"), FileFault::NotFound, "No such file or directory"},
      {Path("dangling"), FileFault::NotFound, "No such file or directory"},
      {plain + "/under", FileFault::NotFound, "Not a directory"},
      {Path("folder"), FileFault::IsDirectory, "Is a directory"},
      {Path("pipe"), FileFault::NotRegular, "not a regular file"},
      {Path("zero"), FileFault::NotRegular, "not a regular file"},
      {"/dev/null", FileFault::NotRegular, "not a regular file"},
      {socketPath, FileFault::NotRegular, "not a regular file"},
  };
  for (const auto& c : cases) {
    std::string bytes;
    // A pipe with no writer would hold an ordinary open for ever; the
    // test's own time limit catches that.
    const FileReading reading = ReadOutsideFile(c.path, COLOUR_MAP_FILE_LIMIT, bytes);
    EXPECT_EQ(reading.fault, c.fault) << c.path;
    EXPECT_EQ(reading.reason, c.reason) << c.path;
    EXPECT_TRUE(bytes.empty()) << c.path;
  }
  close(listener);
}

// Runs the reading as a user other than root, in a child, and hands back
// its reason (or "read" when it succeeded).
std::string ReasonAsNobody(const std::string& path) {
  int link[2];
  if (pipe(link) != 0) return "no pipe";
  // Giving up root cannot be undone, so a child does it and the parent keeps the rights it needs
  // to clean up.
  const pid_t child = fork();
  if (child == 0) {
    close(link[0]);
    std::string reason = "cannot become nobody";
    // The groups go first and the user last, since after setuid the process may no longer change
    // its groups. A user other than root skips all three calls and reads as itself.
    if (getuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(NOBODY) == 0 && setuid(NOBODY) == 0)) {
      std::string bytes;
      const FileReading reading = ReadOutsideFile(path, COLOUR_MAP_FILE_LIMIT, bytes);
      reason = reading ? "read" : reading.reason;
    }
    const ssize_t written = write(link[1], reason.data(), reason.size());
    // Leaves without running the exit handlers or flushing the stream buffers copied from the
    // parent, which would print the test's output twice.
    _exit(written == static_cast<ssize_t>(reason.size()) ? 0 : 1);
  }
  // While the parent held this end open, its read below would never see the end of the data.
  close(link[1]);
  std::string reason;
  char buffer[256];
  // The reason may come in several pieces and has no terminator, so each is added by its count
  // until read gives 0.
  for (ssize_t got; (got = read(link[0], buffer, sizeof buffer)) > 0;) reason.append(buffer, got);
  close(link[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return reason;
}

TEST_F(OutsideFileTest, AFileThatMayNotBeReadIsReportedAsSuchNotAsMissing) {
  const std::string locked = Write("locked", "1=1,1,1");
  fs::permissions(locked, fs::perms::none);
  fs::create_directory(Path("closed"));
  const std::string inside = Write("closed/map", "1=1,1,1");
  fs::permissions(inside, fs::perms::all);
  // The file inside is open to all, so the refusal can come only from the folder. The owner keeps
  // its rights and can still remove it.
  fs::permissions(Path("closed"), fs::perms::owner_all);
  // The control case: it shows that the child did change user and can reach the folder, so the two
  // refusals are due to permissions.
  const std::string readable = Write("readable", "1=1,1,1");
  fs::permissions(readable, fs::perms::all);

  EXPECT_EQ(ReasonAsNobody(readable), "read");
  EXPECT_EQ(ReasonAsNobody(locked), "Permission denied");
  EXPECT_EQ(ReasonAsNobody(inside), "Permission denied") << "a folder on the path is closed";
}

TEST_F(OutsideFileTest, TheLimitsFitTheKindsOfFile) {
  // The length field has 16 bits, so the largest file is 7 + 65535 = 65542 bytes.
  EXPECT_EQ(PICTURE_FILE_LIMIT, 7u + 65535u) << "the header and the largest length field";
  EXPECT_EQ(POINTER_FILE_LIMIT, 264u);
  // A 10 MB script (and its typed text) must be readable.
  EXPECT_GE(SCRIPT_FILE_LIMIT, 10'000'000u);
  EXPECT_LE(COLOUR_MAP_FILE_LIMIT, SCRIPT_FILE_LIMIT);
}

TEST_F(OutsideFileTest, TheSearchStopsAtAnythingByTheName) {
  // The current folder belongs to the whole process, so it is put back at the end, before TearDown
  // removes the folder. The checks are EXPECTs, which let a failing test run on to that line.
  const fs::path before = fs::current_path();
  fs::current_path(folder_);
  fs::create_directory("Default.MAP");
  EXPECT_EQ(FindDataFile("Default.MAP"), "Default.MAP") << "a folder is found, to be reported";
  fs::create_symlink("/dev/zero", "zero.MAP");
  EXPECT_EQ(FindDataFile("zero.MAP"), "zero.MAP");
  // A relative target is looked up from the link's own folder, where nothing has this name.
  fs::create_symlink("nowhere", "dangling.MAP");
  EXPECT_EQ(FindDataFile("dangling.MAP"), "") << "a link to nothing holds nothing";
  fs::current_path(before);
}

}  // namespace
}  // namespace sixteen
