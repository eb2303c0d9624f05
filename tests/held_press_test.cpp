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
  int x, y;             // where the press falls
  const char* then;     // what the mouse does while it is held, if anything
};

// The press: with a mouse, the button down at the point; with the keyboard
// pointer, the pointer taken there by arrows and Enter pressed.
std::string Press(const HeldCase& c, bool keyboard) {
  if (keyboard) return testing::MoveKeyboardPointer("", c.x, c.y) + "wait 1500\nkey Enter\n";
  return "move " + std::to_string(c.x) + " " + std::to_string(c.y) + "\ndown\n" + c.then;
}

// A press held for a while, a screenshot and a dump taken during it, then
// the release.
std::string HeldScript(const HeldCase& c, bool keyboard, const std::filesystem::path& folder) {
  return Press(c, keyboard) + "wait 200\nshot " + (folder / "held.png").string() + "\nstate " +
         (folder / "held.json").string() + "\nup\nwait 50\n";
}

TEST(HeldPress, ShotAndStateStepsDuringAnyHeldPressReturn) {
  const HeldCase cases[] = {
      {"the end arrow of a bar", SIXTEEN_DEMO, 286, 414, ""},
      {"the start arrow of a bar", SIXTEEN_DEMO, 110, 414, ""},
      {"an arrow of a bar already at its limit", SIXTEEN_DEMO, 286, 414, "wait 2000\n"},
      {"the arrow of a standing bar", SIXTEEN_DEMO, 60, 390, ""},
      {"a thumb dragged", SIXTEEN_DEMO, 500, 115, "move 530 115\n"},
      {"a check box", SIXTEEN_DEMO, 560, 60, ""},
      {"a push button", SIXTEEN_DEMO, 100, 260, ""},
      {"an option button", SIXTEEN_DEMO, 70, 160, ""},
      {"a picture button", SIXTEEN_DEMO, 530, 320, ""},
      {"a text box", SIXTEEN_DEMO, 250, 210, ""},
      {"a list box's row", SIXTEEN_GALLERY, 100, 100, ""},
      {"a list box's arrow", SIXTEEN_GALLERY, 212, 208, ""},
      {"a menu title", SIXTEEN_GALLERY, 24, 6, ""},
      {"a menu item", SIXTEEN_GALLERY, 24, 6, "move 40 30\n"},
  };
  const struct {
    const char* name;
    const char* options;
    bool keyboard;
  } modes[] = {
      {"Classic", "", false},
      {"Extended", "--extended", false},
      {"Classic, keyboard pointer", "--keyboard", true},
      {"Extended, keyboard pointer", "--keyboard --extended", true},
  };
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("sixteen-held-" + std::to_string(getpid()));
  for (const auto& mode : modes) {
    for (const HeldCase& c : cases) {
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      const DemoRun run = RunProgram(c.program, HeldScript(c, mode.keyboard, folder), mode.options);
      const std::string where = std::string(c.what) + ", " + mode.name;
      EXPECT_EQ(run.status, 0) << where << ": " << run.stderrText;
      EXPECT_TRUE(std::filesystem::exists(folder / "held.png")) << where;
      EXPECT_TRUE(std::filesystem::exists(folder / "held.json")) << where;
    }
  }
  std::filesystem::remove_all(folder);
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
