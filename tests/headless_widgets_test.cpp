// The headless host's steps that name a widget, against a lookup of its
// own: where each puts the pointer, what it leaves out, and how a widget
// that is not there ends the run at the step's line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "hosts/shared/session/host.h"

namespace sixteen {
namespace {

// Widget 7, a button at x 100..119, y 200..219; 8 and 9, text boxes;
// the focus is where the test puts it.
int16_t focused = 0;

// The three known ids have fixed centres. Any other id fails with the text the death test expects
// after the script's name and line, and leaves x and y as they were.
bool Centre(int16_t id, int& x, int& y, std::string& error) {
  switch (id) {
    case 7: x = 110, y = 210; return true;
    case 8: x = 300, y = 50; return true;
    case 9: x = 300, y = 100; return true;
    default: error = "no widget has the id " + std::to_string(id); return false;
  }
}
// The box is half open: 119 is inside and 120 is not. A pointer at 101,201 is therefore already on
// widget 7, so click-widget 7 presses there without first moving to 110,210.
int16_t Under(int16_t x, int16_t y) { return x >= 100 && x < 120 && y >= 200 && y < 220 ? 7 : 0; }
bool TextBox(int16_t id, std::string& error) {
  if (id == 8 || id == 9) return true;
  error = "widget " + std::to_string(id) + " is no text box";
  return false;
}
// No click changes this value, so type-into 9 with the focus at 0 goes through its click and then
// fails its focus check.
int16_t Focused() { return focused; }

// With lookup false the host gets an empty WidgetLookup, and a widget step must then end the run.
// No file writers are passed, so the scripts here use no shot or state step.
std::unique_ptr<Machine> Headless(const std::string& text, bool lookup = true) {
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(text, "run.txt", script, error)) << error;
  return CreateHeadlessHost(std::move(script), false, HeadlessFiles{}, {},
                            lookup ? WidgetLookup{Centre, Under, TextBox, Focused} : WidgetLookup{});
}

// What a polling program sees, change by change: the mouse, keys and
// wheel turns.
std::string Watch(Machine& machine) {
  std::string seen;
  std::string last;
  // The pass limit turns a stalled script into a failed comparison instead of a hang.
  for (int pass = 0; pass < 100000 && !machine.QuitRequested(); ++pass) {
    MouseRegisters registers;
    registers.ax = 3;
    machine.MouseInterrupt(registers);
    const std::string mouse = std::to_string(registers.cx) + "," + std::to_string(registers.dx) +
                              " buttons " + std::to_string(registers.bx);
    // The first pass is recorded because last starts empty, which is why each expected text begins
    // with 320,240.
    if (mouse != last) seen += mouse + "\n";
    last = mouse;
    if (const std::string key = machine.ReadKey(); !key.empty()) seen += "key " + key + "\n";
    WheelTurn turn;
    if (machine.TakeWheelTurn(turn)) {
      seen += "wheel " + std::to_string(turn.x) + "," + std::to_string(turn.y) + " " +
              std::to_string(turn.notches) + "\n";
    }
  }
  return seen;
}

TEST(HeadlessWidgetSteps, EachStepPlaysAtTheWidgetWhereItIsNow) {
  struct Case {
    const char* script;
    int16_t focus;
    std::string seen;
  };
  // A drag starts from the centre even when the pointer is already on the widget: 101,201 goes to
  // 110,210, the press follows, and -20,5 leads to 90,215. Typing into 8 shows no click because 8
  // already has the focus.
  const Case cases[] = {
      {"click-widget 7\n", 0, "320,240 buttons 0\n110,210 buttons 0\n110,210 buttons 1\n110,210 buttons 0\n"},
      {"move 101 201\nclick-widget 7\n", 0,
       "320,240 buttons 0\n101,201 buttons 0\n101,201 buttons 1\n101,201 buttons 0\n"},
      {"move 101 201\ndrag-widget 7 -20 5\n", 0,
       "320,240 buttons 0\n101,201 buttons 0\n110,210 buttons 0\n110,210 buttons 1\n90,215 buttons 1\n"
       "90,215 buttons 0\n"},
      {"type-into 8 \"ab\"\n", 8, "320,240 buttons 0\nkey a\nkey b\n"},
      {"wheel-widget 7 -3\n", 0, "320,240 buttons 0\nwheel 110,210 -3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    focused = c.focus;
    auto machine = Headless(c.script);
    EXPECT_EQ(Watch(*machine), c.seen);
  }
}

TEST(HeadlessWidgetStepsDeathTest, AWidgetThatIsNotThereEndsTheRunAtItsLine) {
  struct Case {
    const char* script;
    bool lookup;
    const char* message;
  };
  const Case cases[] = {
      {"wait 1\nclick-widget 5\n", true, "^run.txt:2: no widget has the id 5\n$"},
      {"# a comment\n\ndrag-widget 5 1 1\n", true, "^run.txt:3: no widget has the id 5\n$"},
      {"wheel-widget 5 1\n", true, "^run.txt:1: no widget has the id 5\n$"},
      {"type-into 7 \"x\"\n", true, "^run.txt:1: widget 7 is no text box\n$"},
      {"type-into 9 \"x\"\n", true, "^run.txt:1: text box 9 did not take the focus\n$"},
      {"click-widget 7\n", false, "^run.txt:1: this run cannot find widgets\n$"},
  };
  SetEndingOptions(HostOptions{});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    focused = 0;
    auto machine = Headless(c.script, c.lookup);
    // The exit happens in a child process, so the loop goes on to the next case.
    EXPECT_EXIT(Watch(*machine), ::testing::ExitedWithCode(2), c.message);
  }
}

}  // namespace
}  // namespace sixteen
