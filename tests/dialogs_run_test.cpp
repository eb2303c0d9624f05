// The dialogs in a program run headless, answered by a script's steps
// alone: keys, typing and a click on a button the box's layout places.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "demo_support.h"
#include "dialogs/dialogs_internal.h"

namespace sixteen::testing {
namespace {

namespace fs = std::filesystem;

// The program's folder: its data files, and "files" holding a folder and
// two files.
fs::path ProgramFolder() {
  const fs::path folder = fs::path(::testing::TempDir()) / ("sixteen-dialogs." + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* file : {"Cursor.Cur", "check.bsv", "Default.MAP"}) {
    fs::copy_file(fs::path(SIXTEEN_DATA_DIR) / file, folder / file);
  }
  fs::create_directories(folder / "files" / "alpha");
  std::ofstream(folder / "files" / "a.txt") << "a\n";
  std::ofstream(folder / "files" / "b.txt") << "b\n";
  return folder;
}

TEST(DialogRun, AScriptAnswersEachDialog) {
  const Rect cancel = LayOutFileBox().buttons[1];
  const std::string clickCancel =
      "click " + std::to_string(cancel.x + cancel.width / 2) + " " + std::to_string(cancel.y + cancel.height / 2) +
      "\n";
  const struct {
    const char* what;
    std::string script;
    std::string answer;
  } cases[] = {
      {"Open by keys", "click-widget 2\nkey Down\nkey Down\nkey Down\nkey Enter\n", "files/b.txt"},
      {"Open into a folder and up again", "click-widget 2\nkey Down\nkey Enter\nkey Enter\nkey Down\nkey Enter\n",
       "files/a.txt"},
      {"Open, cancelled by a click", "click-widget 2\n" + clickCancel, "(nothing)"},
      {"Save the name offered", "click-widget 3\nkey Enter\n", "files/new.txt"},
      {"Save over a file, after the question", "click-widget 3\n" + std::string(
                                                    "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                                                    "key Backspace\nkey Backspace\nkey Backspace\n"
                                                    "type \"a.txt\"\nkey Enter\nkey Tab\nkey Enter\n"),
       "files/a.txt"},
      {"Save over a file, refused",
       "click-widget 3\nkey Shift+Tab\nkey Down\nkey Down\nkey Enter\nkey Enter\nkey Esc\n",
       "(nothing)"},
      {"the input box", "click-widget 4\ntype \" Lovelace\"\nkey Enter\n", "Ada Lovelace"},
      {"the input box cancelled", "click-widget 4\ntype \"x\"\nkey Esc\n", "(nothing)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = ProgramFolder();
    const DemoRun run = RunProgram(SIXTEEN_DIALOG_PROGRAM, c.script + "wait 10\n", "", folder.string());
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(run.Text(1), c.answer);
    fs::remove_all(folder);
  }
}

}  // namespace
}  // namespace sixteen::testing
