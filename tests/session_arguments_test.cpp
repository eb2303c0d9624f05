// The command line as a desktop program has it: the program's own
// arguments left to it, output files checked before the run, the messages
// and the help.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/shared/session/host.h"
#include "sixteen/session.h"
#include "platform/messages.h"

namespace sixteen {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed afterwards.
class OutputFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("sixteen-arguments-" + std::to_string(getpid()));
    // A run that was killed may have left a folder under the same process id. Its files would
    // change which paths count as missing, so SetUp starts from an empty folder.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

// The program's arguments, as the strings of argv after the toolkit took its own.
std::vector<std::string> Kept(const std::vector<std::string>& arguments, HostOptions& options,
                              OptionsOutcome& outcome) {
  // The pointers borrow from `arguments`, so they hold only while the caller's strings live. Slot
  // 0 is the program's name, which the parser does not report among the kept indices.
  std::vector<const char*> argv = {"tip"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::vector<int> kept;
  std::string message;
  outcome = ParseHostOptions(static_cast<int>(argv.size()), argv.data(), options, message, kept);
  std::vector<std::string> left;
  // Each kept index counts from the program's name: for --headless bill.txt --scale=3 -v the
  // parser reports 2 and 4, which give bill.txt and -v.
  for (const int index : kept) left.emplace_back(argv[static_cast<std::size_t>(index)]);
  return left;
}

TEST(SessionArguments, TheToolkitTakesItsOptionsAndLeavesTheRestInOrder) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> left;  // for the program
    bool headless;
    // 0 stands for a scale that was not given; the smallest one the option accepts is 1.
    int scale;
  };
  const Case cases[] = {
      {{}, {}, false, 0},
      {{"--name", "Bob"}, {"--name", "Bob"}, false, 0},
      {{"--headless", "bill.txt", "--scale=3", "-v"}, {"bill.txt", "-v"}, true, 3},
      {{"--tip", "15", "--scale", "2", "--headless"}, {"--tip", "15"}, true, 2},
      // Nothing after "--" is the toolkit's, and the "--" stays.
      {{"--headless", "--", "--scale", "4", "--help"}, {"--", "--scale", "4", "--help"}, true, 0},
      {{"--", "--headless"}, {"--", "--headless"}, false, 0},
  };
  for (const Case& c : cases) {
    // Fresh options for each case, so that a scale or --headless from the case before cannot pass
    // for this one's.
    HostOptions options;
    OptionsOutcome outcome{};
    const std::vector<std::string> left = Kept(c.arguments, options, outcome);
    const std::string shown = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(outcome, OptionsOutcome::Run) << shown;
    EXPECT_EQ(left, c.left) << shown;
    EXPECT_EQ(options.headless, c.headless) << shown;
    EXPECT_EQ(options.scale, c.scale) << shown;
  }
}

TEST(SessionArguments, OptionsTheToolkitKnowsAreAsStrictAsEver) {
  // The first case shows that an unknown option ahead of a bad one does not stop the checking, the
  // last that "--" shields only what follows it.
  const std::vector<std::string> wrong[] = {
      {"--name", "Bob", "--scale", "0"}, {"--state"}, {"--script", "run.txt"}, {"--scale=x", "--"}};
  for (const auto& arguments : wrong) {
    HostOptions options;
    OptionsOutcome outcome{};
    Kept(arguments, options, outcome);
    EXPECT_EQ(outcome, OptionsOutcome::Invalid) << ::testing::PrintToString(arguments);
  }
  // The strict form still refuses what it does not know, "--" among it.
  for (const char* stray : {"--name", "Bob", "--"}) {
    // One stray argument at a time, so that each must be refused on its own account and not
    // because of a neighbour.
    const char* argv[] = {"tip", stray};
    HostOptions options;
    std::string message;
    EXPECT_EQ(ParseHostOptions(2, argv, options, message), OptionsOutcome::Invalid) << stray;
  }
}

// In a child, so that the session's host and signals stay there.
TEST(SessionArgumentsDeathTest, OpenSessionClosesUpArgvBehindTheProgramsName) {
  const auto child = [] {
    // Writable arrays, since this form of OpenSession takes char** and moves the entries, which
    // string literals would not allow.
    char name[] = "/opt/tip/bin/tip", headless[] = "--headless", tip[] = "--tip", value[] = "15",
         end[] = "--", last[] = "--keyboard";
    char* argv[] = {name, headless, tip, value, end, last, nullptr};
    // The count leaves out the closing null. Taking out --headless brings it from 6 to 5, and the
    // null must move down with the rest, from argv[6] to argv[5].
    int argc = 6;
    const bool opened = OpenSession(argc, argv, "Tip", SessionArguments::KeepUnknown);
    // argv[0] keeps its whole path, while ProgramName() is only the last part of it. A failed
    // opening ends the chain before argv is looked at.
    const bool right = opened && argc == 5 && std::string(argv[0]) == name &&
                       std::string(argv[1]) == "--tip" && std::string(argv[2]) == "15" &&
                       std::string(argv[3]) == "--" && std::string(argv[4]) == "--keyboard" &&
                       argv[5] == nullptr && ProgramName() == "tip";
    // The test matches all of the child's stderr from start to end, so any other message printed
    // there fails it too.
    std::fprintf(stderr, "%s", right ? "closed up" : "not closed up");
    std::_Exit(right ? 0 : 1);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "^closed up$");
}

TEST(SessionArgumentsDeathTest, HelpComesBackToTheProgramWithTheToolkitsOptions) {
  const auto child = [] {
    char name[] = "tip", own[] = "--tip", help[] = "-h";
    char* argv[] = {name, own, help, nullptr};
    int argc = 3;
    const bool opened = OpenSession(argc, argv, "Tip", SessionArguments::KeepUnknown);
    // The program adds its own options to the toolkit's.
    std::fprintf(stdout, "  --tip N   the tip in percent\n");
    std::fflush(stdout);
    std::_Exit(!opened && argc == 2 && std::string(argv[1]) == "--tip" ? 0 : 1);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

  // The rest of the toolkit's help follows the program's lines as the
  // program ends.
  const auto ending = [] {
    char name[] = "tip", help[] = "--help";
    char* argv[] = {name, help, nullptr};
    int argc = 2;
    std::fflush(stdout);
    dup2(2, 1);
    if (!OpenSession(argc, argv, "Tip", SessionArguments::KeepUnknown)) std::puts("  --tip N   the tip in percent");
    std::exit(0);
  };
  EXPECT_EXIT(ending(), ::testing::ExitedWithCode(0),
              "  --version [^\n]*\n  --tip N   the tip in percent\nThe folders of FILE[^$]*"
              "sixteen-convert\\(1\\)\\.\n$");

  // The strict form ends the program with the help itself.
  const auto strict = [] {
    const char* argv[] = {"tip", "--help"};
    OpenSession(2, argv, "Tip");
    std::_Exit(1);
  };
  EXPECT_EXIT(strict(), ::testing::ExitedWithCode(0), "");
}

// The two steps: the program's arguments are left to it before any host
// is opened, and the host only after the options were taken, once.
TEST(SessionArgumentsDeathTest, TheHostOpensOnlyAfterTheOptionsWereTakenAndOnce) {
  const auto child = [] {
    char name[] = "tip", headless[] = "--headless", tip[] = "--tip", value[] = "15";
    char* argv[] = {name, headless, tip, value, nullptr};
    int argc = 4;
    OpenSessionHost("Tip");  // too early: a line under the toolkit's name, and nothing opened
    const bool taken = TakeSessionOptions(argc, argv, "  --tip N   the tip in percent\n");
    const bool left = taken && argc == 3 && std::string(argv[1]) == "--tip" && argv[3] == nullptr;
    std::fprintf(stderr, "%s\n", left ? "left to the program" : "not left");
    OpenSessionHost("Tip");
    OpenSessionHost("Tip");  // once open, a line again
    std::_Exit(left ? 0 : 1);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0),
              "^sixteen: OpenSessionHost: called before TakeSessionOptions; nothing is done\n"
              "left to the program\n"
              "tip: OpenSessionHost: the session is open already; nothing is done\n$");
}

TEST(SessionArgumentsDeathTest, TheHelpPutsTheProgramsOptionsBetweenTheToolkitsAndItsNotes) {
  const auto child = [] {
    char name[] = "tip", help[] = "--help";
    char* argv[] = {name, help, nullptr};
    int argc = 2;
    // The help on stdout goes to stderr, where the death test reads it.
    std::fflush(stdout);
    dup2(2, 1);
    const bool opened = TakeSessionOptions(argc, argv, "  --tip N   the tip in percent\n");
    std::_Exit(opened ? 1 : 0);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0),
              "  --version [^\n]*\n  --tip N   the tip in percent\nThe folders of FILE[^$]*"
              "sixteen-convert\\(1\\)\\.\n$");
}

TEST(SessionArgumentsDeathTest, AWrongOptionIsOneLineAndTheWayToTheHelp) {
  const struct {
    std::vector<const char*> argv;
    const char* message;
  } cases[] = {
      {{"/usr/bin/sixteen-demo", "--bogus"},
       "^sixteen-demo: unknown option '--bogus'\nTry 'sixteen-demo --help'\\.\n$"},
      {{"./tip", "--scale", "99"},
       "^tip: option '--scale' needs a whole number from 1 to 16\nTry 'tip --help'\\.\n$"},
      {{"tip", "--screenshot"}, "^tip: option '--screenshot' needs a file name\nTry 'tip --help'\\.\n$"},
  };
  for (const auto& c : cases) {
    // OpenSession has to end the child itself, with status 2. If it returned, EXPECT_EXIT would
    // report a failure.
    EXPECT_EXIT(OpenSession(static_cast<int>(c.argv.size()), c.argv.data()),
                ::testing::ExitedWithCode(2), c.message);
  }
}

TEST_F(OutputFiles, OutputFilesAreCheckedBeforeTheRunWithTheSystemsReason) {
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // checks. It also serves as the parent that is not a directory in plain/state.json.
  std::ofstream(Path("plain")) << "text";
  fs::create_directory(Path("folder"));
  const struct {
    // An empty path means that this output was not asked for, so most cases try one option alone.
    std::string screenshot, state, record;
    std::string message;  // empty when the files can be written
  } cases[] = {
      {Path("shot.png"), Path("state.json"), Path("session.txt"), ""},
      {Path("plain"), "", "", ""},  // an existing file is replaced
      {"shot.png", "", "", ""},     // the current folder
      {"/shot.png", "", "", ""},
      {Path("none/shot.png"), "", "",
       Path("none/shot.png") + ": cannot be written (--screenshot): No such file or directory"},
      {"", Path("plain/state.json"), "",
       Path("plain/state.json") + ": cannot be written (--state): Not a directory"},
      {"", Path("folder"), "", Path("folder") + ": cannot be written (--state): Is a directory"},
      {"", "", Path("folder") + "/", Path("folder") + "/: cannot be written (--record): Is a directory"},
      {Path("shot.png"), "", Path("none/session.txt"),
       Path("none/session.txt") + ": cannot be written (--record): No such file or directory"},
  };
  const bool root = geteuid() == 0;
  for (const auto& c : cases) {
    HostOptions options;
    options.screenshot = c.screenshot;
    options.state = c.state;
    options.record = c.record;
    std::string message;
    if (c.screenshot == "/shot.png" && !root) continue;  // only root may write there
    EXPECT_EQ(CheckOutputFiles(options, message), c.message.empty()) << c.screenshot << c.state << c.record;
    // Compared for the good cases as well: success must leave the message empty.
    EXPECT_EQ(message, c.message);
  }
}

TEST(SessionArguments, TheHelpListsWhatADesktopUserLooksFor) {
  const std::string usage = HostUsage("tip");
  for (const char* wanted : {"Usage: tip [options]", "-h, --help", "F11, Alt+Enter", "F12", "Ctrl+V",
                             "middle button", "Exit status:", "128+N", "share/doc/sixteen",
                             "sixteen-demo(1)"}) {
    // The texts may stand anywhere and in any order, so the help can be reworded around them.
    EXPECT_NE(usage.find(wanted), std::string::npos) << wanted << " missing from:\n" << usage;
  }
}

TEST(Messages, EveryLineBeginsWithTheProgramsName) {
  // The last two paths have nothing after their final slash, or nothing at all, and so fall back
  // to the name "sixteen".
  const struct {
    const char* path;
    const char* name;
  } cases[] = {{"/usr/bin/sixteen-demo", "sixteen-demo"}, {"./tip", "tip"}, {"tip", "tip"},
               {"", "sixteen"}, {"/odd/", "sixteen"}};
  for (const auto& c : cases) {
    SetProgramName(c.path);
    ::testing::internal::CaptureStderr();
    PrintMessage("x.png: No such file or directory");
    // Reading the captured text also ends the capture, so every round needs its own start. The
    // newline comes from PrintMessage, not from the text handed to it.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              std::string(c.name) + ": x.png: No such file or directory\n")
        << c.path;
  }
  // The name is shared by the whole process. The empty path puts it back to "sixteen", so that
  // tests run later do not see the last case's name.
  SetProgramName("");
}

}  // namespace
}  // namespace sixteen
