// Shot and state steps taken while a press is held, for every kind that
// holds one, in both interactions and both pointer modes: each run ends
// with its files. A run that hangs is ended by its time bound and fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "demo_support.h"

namespace sixteen {
namespace {

using testing::DemoRun;
using testing::RunProgram;

struct HeldCase {
  const char* what;
  const char* program;  // the demonstration or the gallery
  const char* press;    // the lines that start the press, before its wait
};

// A press held for a while, a screenshot and a dump taken during it, then
// the release.
std::string HeldScript(const HeldCase& c, const std::filesystem::path& folder) {
  return std::string(c.press) + "wait 200\nshot " + (folder / "held.png").string() + "\nstate " +
         (folder / "held.json").string() + "\nup\nwait 50\n";
}

TEST(HeldPress, ShotAndStateStepsDuringAnyHeldPressReturn) {
  const HeldCase cases[] = {
      {"the end arrow of a bar", SIXTEEN_DEMO, "move 286 414\ndown\n"},
      {"the start arrow of a bar", SIXTEEN_DEMO, "move 110 414\ndown\n"},
      {"an arrow of a bar already at its limit", SIXTEEN_DEMO, "move 286 414\ndown\nwait 2000\n"},
      {"the arrow of a standing bar", SIXTEEN_DEMO, "move 60 390\ndown\n"},
      {"a thumb dragged", SIXTEEN_DEMO, "move 500 115\ndown\nmove 530 115\n"},
      {"a check box", SIXTEEN_DEMO, "move 560 60\ndown\n"},
      {"a push button", SIXTEEN_DEMO, "move 100 260\ndown\n"},
      {"an option button", SIXTEEN_DEMO, "move 70 160\ndown\n"},
      {"a picture button", SIXTEEN_DEMO, "move 530 320\ndown\n"},
      {"a text box", SIXTEEN_DEMO, "move 250 210\ndown\n"},
      {"a list box's row", SIXTEEN_GALLERY, "move 100 100\ndown\n"},
      {"a list box's arrow", SIXTEEN_GALLERY, "move 212 208\ndown\n"},
      {"a menu title", SIXTEEN_GALLERY, "move 24 6\ndown\n"},
      {"a menu item", SIXTEEN_GALLERY, "move 24 6\ndown\nmove 40 30\n"},
      {"the keyboard pointer's Enter", SIXTEEN_DEMO, "key Enter\n"},
  };
  const struct {
    const char* name;
    const char* options;
  } modes[] = {
      {"Classic", ""},
      {"Extended", "--extended"},
      {"Classic, keyboard pointer", "--keyboard"},
      {"Extended, keyboard pointer", "--keyboard --extended"},
  };
  for (const auto& mode : modes) {
    for (const HeldCase& c : cases) {
      const std::filesystem::path folder =
          std::filesystem::path(::testing::TempDir()) / ("sixteen-held-" + std::to_string(getpid()));
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      const DemoRun run = RunProgram(c.program, HeldScript(c, folder), mode.options);
      const std::string where = std::string(c.what) + ", " + mode.name;
      EXPECT_EQ(run.status, 0) << where << ": " << run.stderrText;
      EXPECT_TRUE(std::filesystem::exists(folder / "held.png")) << where;
      EXPECT_TRUE(std::filesystem::exists(folder / "held.json")) << where;
      std::filesystem::remove_all(folder);
    }
  }
}

// A wheel turn while a loop that takes none runs (a message box's) is left
// for later after a while, in both pointer modes, and the script goes on.
TEST(HeldPress, AWheelTurnDuringAMessageBoxLetsTheScriptGoOn) {
  const struct {
    const char* what;
    const char* script;
    const char* options;
  } cases[] = {
      {"the keyboard pointer", "key Insert\nkey Enter\nwheel 227 35 4\nkey Enter\n", "--keyboard"},
      {"the mouse", "click-widget 41\nwheel 227 35 4\nkey Enter\n", ""},
  };
  for (const auto& c : cases) {
    const DemoRun run = RunProgram(SIXTEEN_GALLERY, c.script, c.options);
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.stderrText;
    EXPECT_FALSE(run.state.is_null()) << c.what << ": no final dump";
  }
}

}  // namespace
}  // namespace sixteen
