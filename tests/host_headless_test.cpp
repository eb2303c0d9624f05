// Tests of hosts/headless: the script parser and key names, and the
// headless machine's clock and pacing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "hosts/headless/script.h"
#include "sixteen/keys.h"
#include "hosts/shared/png/png.h"
#include "hosts/shared/session/host.h"
#include "platform/outside_files.h"
#include "platform/pointer_access.h"
#include "sixteen/session.h"
#include "sixteen/surface.h"
#include "sixteen/toolkit.h"
#include "support/host_files.h"

namespace sixteen {
namespace {

// --- scripts -------------------------------------------------------------

TEST(Script, CommandsBecomeStepsThatRememberTheirLines) {
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript("# a comment\n"
                          "move 10 20\n"
                          "\n"
                          "   click 700 -5  \r\n"
                          "down right\n"
                          "up\n"
                          "key PageUp\n"
                          "type \"a\\\"b\\\\\xE9\"\n"
                          "wait 250\n"
                          "wheel 601 -3 -2\n"
                          "shot out/first screen.png\n"
                          "state end.json\n"
                          "click-widget 102\n"
                          "type-into 500 \"A\\\"d\"\n"
                          "wheel-widget 601 -4\n"
                          "drag-widget 602 -30 7\n"
                          "close\n"
                          "quit",
                          "run.txt", script, error))
      << error;
  struct Expected {
    ScriptOp op;
    int line;
    std::string detail;
  };
  const Expected expected[] = {
      {ScriptOp::Move, 2, "10,20"},  {ScriptOp::Move, 4, "700,-5"},     {ScriptOp::Down, 4, "1"},
      {ScriptOp::Up, 4, "1"},        {ScriptOp::Down, 5, "2"},          {ScriptOp::Up, 6, "1"},
      {ScriptOp::Key, 7, ExtendedKey(73)}, {ScriptOp::Type, 8, "a\"b\\\xE9"},
      {ScriptOp::Wait, 9, "250"},    {ScriptOp::Wheel, 10, "601,-3,-2"},
      {ScriptOp::Shot, 11, "out/first screen.png"}, {ScriptOp::State, 12, "end.json"},
      {ScriptOp::ToWidget, 13, "102"}, {ScriptOp::Down, 13, "1"}, {ScriptOp::Up, 13, "1"},
      {ScriptOp::FocusWidget, 14, "500"}, {ScriptOp::Down, 14, "1"}, {ScriptOp::Up, 14, "1"},
      {ScriptOp::CheckFocus, 14, "500"}, {ScriptOp::Type, 14, "A\"d"},
      {ScriptOp::WheelWidget, 15, "601,-4"},
      {ScriptOp::ToCentre, 16, "602"}, {ScriptOp::Down, 16, "1"}, {ScriptOp::MoveBy, 16, "-30,7"},
      {ScriptOp::Up, 16, "1"},
      {ScriptOp::Close, 17, ""},
      {ScriptOp::Quit, 18, ""},
  };
  std::size_t i = 0;
  for (const ScriptStep* played; (played = CurrentStep(script)) != nullptr; StepPlayed(script), ++i) {
    ASSERT_LT(i, std::size(expected)) << "more steps than lines";
    const ScriptStep& step = *played;
    std::string detail;
    switch (step.op) {
      case ScriptOp::Move: detail = std::to_string(step.x) + "," + std::to_string(step.y); break;
      case ScriptOp::Down:
      case ScriptOp::Up: detail = std::to_string(step.button); break;
      case ScriptOp::Key: KeyCode(StepWords(script, step), detail); break;
      case ScriptOp::Type: detail = TypedText(StepWords(script, step)); break;
      case ScriptOp::Wait: detail = std::to_string(step.ms); break;
      case ScriptOp::Wheel:
        detail = std::to_string(step.x) + "," + std::to_string(step.y) + "," + std::to_string(step.notches);
        break;
      case ScriptOp::Shot:
      case ScriptOp::State: detail = StepWords(script, step); break;
      case ScriptOp::Quit:
      case ScriptOp::Close: break;
      case ScriptOp::ToWidget:
      case ScriptOp::ToCentre:
      case ScriptOp::FocusWidget:
      case ScriptOp::CheckFocus: detail = std::to_string(step.id); break;
      case ScriptOp::MoveBy: detail = std::to_string(step.x) + "," + std::to_string(step.y); break;
      case ScriptOp::WheelWidget: detail = std::to_string(step.id) + "," + std::to_string(step.notches); break;
    }
    EXPECT_EQ(step.op, expected[i].op) << "step " << i;
    EXPECT_EQ(StepLine(script, step), expected[i].line) << "step " << i;
    EXPECT_EQ(detail, expected[i].detail) << "step " << i;
  }
  EXPECT_EQ(i, std::size(expected));
  EXPECT_EQ(script.fault, "");
}

TEST(Script, AMalformedLineIsReportedWithItsNumber) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"# fine\n\nfoo 1 2\n", "run.txt:3: unknown command 'foo'"},
      {"move 1\n", "run.txt:1: move needs X and Y"},
      {"move\n", "run.txt:1: move needs X and Y"},
      {"click 10\n", "run.txt:1: click needs X and Y"},
      {"move 1 2 3\n", "run.txt:1: move needs only X and Y: unexpected '3' at the end of the line"},
      {"click 1 2 3 4\n", "run.txt:1: click needs only X and Y: unexpected '3 4' at the end of the line"},
      {"click x\n", "run.txt:1: click needs X and Y"},
      {"click x 2\n", "run.txt:1: x must be a whole number, not 'x'"},
      {"move 40000 2\n", "run.txt:1: x must be a whole number, not '40000'"},
      {"down middle\n", "run.txt:1: the button is 'left' or 'right', not 'middle'"},
      {"down left right\n", "run.txt:1: down takes at most one button: unexpected 'right' at the end of the line"},
      {"up right 1\n", "run.txt:1: up takes at most one button: unexpected '1' at the end of the line"},
      {"wait\nkey Foo\n", "run.txt:1: wait needs a number of milliseconds"},
      {"wait 1 2\n", "run.txt:1: wait needs only a number of milliseconds: unexpected '2' at the end of the line"},
      {"wait -1\n", "run.txt:1: the wait is a whole number of milliseconds from 0 to 86400000, not '-1'"},
      {"key\n", "run.txt:1: key needs a key name"},
      {"key F13\n", "run.txt:1: unknown key 'F13'"},
      {"key a b\n", "run.txt:1: key needs only a key name: unexpected 'b' at the end of the line"},
      {"key Space Space\n", "run.txt:1: key needs only a key name: unexpected 'Space' at the end of the line"},
      {"type abc\n", "run.txt:1: type needs a text in double quotes"},
      {"type\n", "run.txt:1: type needs a text in double quotes"},
      {"type \"abc\n", "run.txt:1: the text has no closing '\"'"},
      {"type \"a\\n\"\n", "run.txt:1: only \\\" and \\\\ may follow a backslash"},
      {"type \"a\" b\n", "run.txt:1: type needs only a text in double quotes: unexpected 'b' at the end of the line"},
      {"shot\n", "run.txt:1: shot needs a file name"},
      {"state   \n", "run.txt:1: state needs a file name"},
      {"quit now\n", "run.txt:1: quit takes no arguments: unexpected 'now' at the end of the line"},
      {"close it\n", "run.txt:1: close takes no arguments: unexpected 'it' at the end of the line"},
      {"Move 1 2\n", "run.txt:1: unknown command 'Move'"},
      {"wheel 1 2\n", "run.txt:1: wheel needs X, Y and N"},
      {"wheel 1\n", "run.txt:1: wheel needs X, Y and N"},
      {"wheel\n", "run.txt:1: wheel needs X, Y and N"},
      {"wheel 1 2 -32768\n",
       "run.txt:1: the notches are a whole number from -32767 to 32767, not '-32768'"},
      {"wheel 1 2 3 4\n", "run.txt:1: wheel needs only X, Y and N: unexpected '4' at the end of the line"},
      {"wheel a 2 3\n", "run.txt:1: x must be a whole number, not 'a'"},
      {"click-widget\n", "run.txt:1: click-widget needs an ID"},
      {"click-widget 0\n", "run.txt:1: the id is a whole number from 1 to 32767, not '0'"},
      {"click-widget 32768\n", "run.txt:1: the id is a whole number from 1 to 32767, not '32768'"},
      {"click-widget x\n", "run.txt:1: the id is a whole number from 1 to 32767, not 'x'"},
      {"click-widget 5 6\n", "run.txt:1: click-widget needs only an ID: unexpected '6' at the end of the line"},
      {"type-into\n", "run.txt:1: type-into needs an ID and a text in double quotes"},
      {"type-into 500\n", "run.txt:1: type-into needs an ID and a text in double quotes"},
      {"type-into 500 Ada\n", "run.txt:1: type-into needs an ID and a text in double quotes"},
      {"type-into \"Ada\"\n", "run.txt:1: the id is a whole number from 1 to 32767, not '\"Ada\"'"},
      {"type-into 500 \"Ada\n", "run.txt:1: the text has no closing '\"'"},
      {"type-into 500 \"A\" b\n",
       "run.txt:1: type-into needs only an ID and a text in double quotes: unexpected 'b' at the end of the line"},
      {"wheel-widget 601\n", "run.txt:1: wheel-widget needs an ID and N"},
      {"wheel-widget 601 x\n", "run.txt:1: the notches are a whole number from -32767 to 32767, not 'x'"},
      {"wheel-widget 601 1 2\n", "run.txt:1: wheel-widget needs only an ID and N: unexpected '2' at the end of the line"},
      {"drag-widget 601 5\n", "run.txt:1: drag-widget needs an ID, DX and DY"},
      {"drag-widget 601\n", "run.txt:1: drag-widget needs an ID, DX and DY"},
      {"drag-widget 601 a 5\n", "run.txt:1: dx must be a whole number, not 'a'"},
      {"drag-widget 601 5 b\n", "run.txt:1: dy must be a whole number, not 'b'"},
      {"drag-widget 601 1 2 3\n", "run.txt:1: drag-widget needs only an ID, DX and DY: unexpected '3' at the end of the line"},
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "run.txt", script, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(CurrentStep(script), nullptr) << c.text << ": no step is left to play";
  }
}

// A script file is read a piece at a time as it is played: what it holds
// stays the same however many lines the file has, and only one line,
// however long, is held whole.
TEST(Script, AFileIsHeldAPieceAndALineAtATime) {
  // The line counts make the files far larger than the memory allowed. The clicks take 14 bytes a
  // line, 4,200,000 in all, and must give 900,001 steps with the closing state step counted.
  const struct {
    const char* what;
    std::string line;
    std::size_t lines;
    std::size_t stepsPerLine;
  } cases[] = {
      {"clicks", "click 320 240\n", 300'000, 3},
      {"releases", "up\n", 1'000'000, 1},
      {"comments and blank lines", "# nothing\n\n", 200'000, 0},
      {"one long typed text", "type \"" + std::string(1 << 20, 'a') + "\"\n", 1, 1},
  };
  for (const auto& c : cases) {
    const std::filesystem::path path = TempFile("long.txt");
    {
      // The stream lives in its own block so that it is closed, and its text is in the file,
      // before LoadScript opens it.
      std::ofstream out(path, std::ios::binary);
      for (std::size_t n = 0; n < c.lines; ++n) out << c.line;
      // This closing line gives one known last step, so even the file of comments has something to
      // play, and its name proves that the end was reached.
      out << "state end.json\n";
    }
    Script script;
    std::string error;
    ASSERT_TRUE(LoadScript(path.string(), script, error)) << error;
    std::size_t steps = 0;
    std::size_t held = 0;
    std::string last;
    for (const ScriptStep* step; (step = CurrentStep(script)) != nullptr; StepPlayed(script)) {
      ++steps;
      // Capacity is measured rather than size, because a buffer that has shrunk in use still holds
      // its memory. The maximum is taken over all steps, so a brief peak counts too.
      held = std::max(held, script.pieces.capacity() + script.line.capacity());
      last = std::string(StepWords(script, *step));
    }
    EXPECT_EQ(script.fault, "") << c.what;
    EXPECT_EQ(steps, c.lines * c.stepsPerLine + 1) << c.what;
    EXPECT_EQ(last, "end.json") << c.what;
    // The allowance grows with the longest line and not with the file. For the clicks it is 3 * 14
    // + 262,144 = 262,186 bytes; the single typed line of about a megabyte may take three times
    // its length on top of the fixed part.
    EXPECT_LE(held, 3 * c.line.size() + 256 * 1024)
        << c.what << ", a file of " << c.lines * c.line.size() << " bytes";
    std::filesystem::remove(path);
  }
}

// The whole file is checked before the first step is played, however far
// down a malformed line lies; a file changed after the check is read as it
// is now, and a malformed line found then ends the script with its message.
TEST(Script, AMalformedLineDeepInAFileIsFoundBeforePlay) {
  const std::filesystem::path path = TempFile("deep.txt");
  std::string text;
  for (int n = 0; n < 50'000; ++n) text += "move 1 2\n";
  // The unnamed stream closes at the end of the statement, so the whole text is written before the
  // file is loaded. The bad line follows 50,000 good ones and so has the number 50001.
  std::ofstream(path, std::ios::binary) << text << "click 10\n";
  Script script;
  std::string error;
  EXPECT_FALSE(LoadScript(path.string(), script, error));
  EXPECT_EQ(error, path.string() + ":50001: click needs X and Y");
  EXPECT_EQ(CurrentStep(script), nullptr);

  // Opening without append replaces the earlier contents, so the bad click is gone and this load
  // must succeed.
  std::ofstream(path, std::ios::binary) << text;
  ASSERT_TRUE(LoadScript(path.string(), script, error)) << error;
  // The line is added after the check has passed and before any step is played, so it can be found
  // only while the file is read again during play.
  std::ofstream(path, std::ios::binary | std::ios::app) << "jump 1 2\n";
  std::size_t steps = 0;
  // The loop ends in the same way at the end of a script and at a fault. The 50,000 good steps
  // must all be played first, and the message is then found in fault.
  while (CurrentStep(script) != nullptr) {
    StepPlayed(script);
    ++steps;
  }
  EXPECT_EQ(steps, 50'000u);
  EXPECT_EQ(script.fault, path.string() + ":50001: unknown command 'jump'");
  std::filesystem::remove(path);
}

TEST(Script, AFileLargerThanTheLimitIsRefused) {
  const std::filesystem::path path = TempFile("large.txt");
  std::ofstream(path).close();
  // Growing the empty file sets its size without writing the contents from here. One byte over the
  // limit is enough, and the message has no line number because the size is what is refused.
  std::filesystem::resize_file(path, SCRIPT_FILE_LIMIT + 1);
  Script script;
  std::string error;
  EXPECT_FALSE(LoadScript(path.string(), script, error));
  EXPECT_EQ(error, path.string() + ": too large: more than " + std::to_string(SCRIPT_FILE_LIMIT) + " bytes");
  std::filesystem::remove(path);
}

TEST(Script, AMissingFileIsNamed) {
  Script script;
  std::string error;
  EXPECT_FALSE(LoadScript("/nonexistent/run.txt", script, error));
  // The message is the system's own text after the path, with no line number since no line was
  // read.
  EXPECT_EQ(error, "/nonexistent/run.txt: No such file or directory");
}

TEST(Script, KeyNamesGiveThePcCodes) {
  struct Case {
    const char* name;
    std::string code;
  };
  const Case cases[] = {
      {"Enter", "\r"},         {"esc", "\x1b"},           {"TAB", "\t"},
      {"Backspace", "\b"},     {"Up", ExtendedKey(72)},      {"Down", ExtendedKey(80)},
      {"Left", ExtendedKey(75)},  {"Right", ExtendedKey(77)},   {"Home", ExtendedKey(71)},
      {"End", ExtendedKey(79)},   {"PageUp", ExtendedKey(73)},  {"PageDown", ExtendedKey(81)},
      {"Insert", ExtendedKey(82)}, {"Delete", ExtendedKey(83)}, {"F1", ExtendedKey(59)},
      {"F10", ExtendedKey(68)},   {"F11", ExtendedKey(133)},    {"F12", ExtendedKey(134)},
      {"x", "x"},              {"#", "#"},                {"\xE9", "\xE9"},
      {"Space", " "},          {"space", " "},
      // Modified keys as the PC gives them: Shift+Tab is an extended key,
      // Ctrl with a letter the letter's control code.
      {"Shift+Tab", ExtendedKey(15)}, {"shift+TAB", ExtendedKey(15)},
      {"Ctrl+A", "\x01"},     {"ctrl+z", "\x1a"},       {"Ctrl+q", "\x11"},
      // Alt with a letter or a digit is its key's scan code; the F keys
      // with Shift, Ctrl and Alt and Ctrl with the moving keys have their own.
      {"Alt+Q", ExtendedKey(16)}, {"alt+f", ExtendedKey(33)},   {"Alt+M", ExtendedKey(50)},
      {"Alt+1", ExtendedKey(120)}, {"Alt+0", ExtendedKey(129)}, {"Shift+F1", ExtendedKey(84)},
      {"Ctrl+F5", ExtendedKey(98)}, {"Alt+F4", ExtendedKey(107)}, {"Alt+F10", ExtendedKey(113)},
      {"Ctrl+Home", ExtendedKey(119)}, {"Ctrl+End", ExtendedKey(117)}, {"Ctrl+Down", ExtendedKey(145)},
  };
  for (const Case& c : cases) {
    std::string code;
    EXPECT_TRUE(KeyCode(c.name, code)) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(KeyOfNumber(KeyNumber(code)), code) << c.name << " as an event's number";
    // A record names each key so that reading the name gives the code back.
    std::string again;
    EXPECT_TRUE(KeyCode(KeyName(c.code), again)) << c.name << " named " << KeyName(c.code);
    EXPECT_EQ(again, c.code) << c.name << " named " << KeyName(c.code);
  }
  EXPECT_EQ(KeyName(ExtendedKey(72)), "Up");
  EXPECT_EQ(KeyName("\r"), "Enter");
  EXPECT_EQ(KeyName(" "), "Space") << "a blank cannot stand for itself in a script";
  EXPECT_EQ(KeyName(ExtendedKey(1)), "") << "no name gives this scan code";
  EXPECT_EQ(KeyName(ExtendedKey(33)), "Alt+F") << "named with the letter in capitals";
  EXPECT_EQ(KeyOfNumber(0), "");
  EXPECT_EQ(KeyOfNumber(-1), "");
  EXPECT_EQ(KeyOfNumber(512), "");
  std::string code;
  EXPECT_FALSE(KeyCode("", code));
  EXPECT_FALSE(KeyCode("Spacebar", code));
  EXPECT_FALSE(KeyCode("F0", code));
  EXPECT_EQ(KeyName("\x01"), "Ctrl+A");
  EXPECT_EQ(KeyName(ExtendedKey(15)), "Shift+Tab");
  EXPECT_EQ(KeyName("\t"), "Tab") << "Ctrl+I gives the Tab key's code, named as Tab";
  for (const char* name : {"Ctrl+", "Ctrl+1", "Ctrl+AB", "Ctrl+\xE9", "Shift+A", "Alt+",
                           "Alt+Enter", "Alt+F11", "Ctrl+F0"}) {
    EXPECT_FALSE(KeyCode(name, code)) << name;
  }
}

// --- the headless machine ---------------------------------------------------

std::unique_ptr<Machine> Headless(const std::string& text, bool keyboard = false) {
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(text, "run.txt", script, error)) << error;
  // The session's writers for `shot` and `state` steps.
  const HeadlessFiles files{WriteScreenshot, [](const std::string& path, std::string& error) {
                              // The ending "running" and the status 0 are handed on to the state
                              // composer, which is where the "running 0" of the shot and state
                              // test comes from.
                              return WriteStateDump(path, "running", 0, error);
                            }};
  return CreateHeadlessHost(std::move(script), keyboard, files);
}

// What a polling program sees: each change of the driver's state or a key,
// with the virtual time at which it was seen.
struct Sighting {
  double time;
  std::string what;
  // The times are compared exactly, with no tolerance, so two equal runs must agree to the last
  // bit.
  bool operator==(const Sighting&) const = default;
};

// Polls as the event loop does (status, then a key, then the clock) until
// the machine asks to quit, and lists what changed.
std::vector<Sighting> Watch(Machine& machine, int maxPasses = 100000) {
  std::vector<Sighting> seen;
  std::string last;
  // The loop stops as soon as the machine asks to quit, so what changes at that moment, such as
  // the release of held buttons, is not in the list.
  for (int pass = 0; pass < maxPasses && !machine.QuitRequested(); ++pass) {
    MouseRegisters registers;
    registers.ax = 3;
    machine.MouseInterrupt(registers);
    const std::string key = machine.ReadKey();
    // The clock is read last, so a pass makes three queries and takes 3 ms of virtual time. A
    // mouse change and a key seen in the same pass get the same time.
    const double now = machine.TimeOfDay();
    const std::string mouse = std::to_string(registers.cx) + "," + std::to_string(registers.dx) +
                              " buttons " + std::to_string(registers.bx);
    if (mouse != last) seen.push_back({now, mouse});
    last = mouse;
    // The last byte is enough to tell the keys apart here: 'a' shows as 97, and the extended key
    // Up shows as its scan code 72.
    if (!key.empty()) seen.push_back({now, "key " + std::to_string(static_cast<uint8_t>(key.back()))});
  }
  return seen;
}

std::string Describe(const std::vector<Sighting>& seen) {
  std::string text;
  for (const Sighting& s : seen) text += s.what + "\n";
  return text;
}

TEST(HeadlessHost, TheClockStartsAtTenAndAdvancesOneMillisecondPerQuery) {
  auto machine = Headless("");
  EXPECT_DOUBLE_EQ(machine->TimeOfDay(), HEADLESS_START_TIME + 0.001);
  EXPECT_DOUBLE_EQ(machine->TimeOfDay(), HEADLESS_START_TIME + 0.002);
  machine->ReadKey();
  MouseRegisters registers;
  machine->MouseInterrupt(registers);
  // Every query moves the clock, not just TimeOfDay. Two clock reads, a key read and a mouse call
  // make four, so the tick byte is taken at 5 ms and the next clock read gives 6 ms.
  EXPECT_EQ(machine->TickByte(), TickByteAt(HEADLESS_START_TIME + 0.005));
  EXPECT_DOUBLE_EQ(machine->TimeOfDay(), HEADLESS_START_TIME + 0.006);
}

TEST(HeadlessHost, EveryInputStateIsSeenInScriptOrder) {
  auto machine = Headless("click 100 200\ntype \"ab\"\nkey Up\ndown right\nmove 5 6\nup right\n");
  const std::vector<Sighting> seen = Watch(*machine);
  // The click appears as three states, since a program that polls could miss a press and release
  // that came together. The right button stays down while the pointer moves from 100,200 to 5,6.
  EXPECT_EQ(Describe(seen),
            "320,240 buttons 0\n"
            "100,200 buttons 0\n"
            "100,200 buttons 1\n"
            "100,200 buttons 0\n"
            "key 97\n"
            "key 98\n"
            "key 72\n"
            "100,200 buttons 2\n"
            "5,6 buttons 2\n"
            "5,6 buttons 0\n");
  // Sightings are stamped one query after the poll that took the step in.
  for (std::size_t i = 2; i < seen.size(); ++i) {
    const double gap = seen[i].time - seen[i - 1].time;
    if (seen[i - 1].what == "100,200 buttons 1" || seen[i - 1].what == "5,6 buttons 2") {
      // A release does not wait for a quiet frame. It comes one pass later, and a pass is three
      // queries, so the gap is 0.003 seconds.
      EXPECT_NEAR(gap, 0.003, 1e-9) << "the release comes with the pass after '" << seen[i - 1].what << "'";
    } else {
      // One query is taken off the frame because a sighting is stamped after the poll that
      // delivered it. The 1e-9 allows for rounding in the sums of milliseconds.
      EXPECT_GE(gap, (HEADLESS_FRAME_MS - HEADLESS_QUERY_MS) / 1000.0 - 1e-9)
          << "a quiet frame before '" << seen[i].what << "'";
    }
  }
  EXPECT_TRUE(machine->QuitRequested());
}

TEST(HeadlessHost, TheSameScriptGivesTheSameRunEveryTime) {
  const std::string text = "move 30 40\nwait 500\nclick 600 400\nkey Enter\ntype \"xyz\"\nmove 0 0\n";
  auto first = Headless(text);
  auto second = Headless(text);
  // The first machine is run to its end before the second starts, so anything one run left behind
  // for the next would show as a difference.
  const std::vector<Sighting> a = Watch(*first);
  const std::vector<Sighting> b = Watch(*second);
  EXPECT_EQ(a, b);
  // Each side makes one more query, so equal results mean that both runs used the same number of
  // queries in all.
  EXPECT_EQ(first->TimeOfDay(), second->TimeOfDay());
}

TEST(HeadlessHost, AWaitDelaysTheNextStepByItsVirtualTime) {
  auto machine = Headless("move 1 1\nwait 400\nmove 2 2\n");
  const std::vector<Sighting> seen = Watch(*machine);
  ASSERT_EQ(seen.size(), 3u) << Describe(seen);
  const double gap = seen[2].time - seen[1].time;
  // The wait may not end early, and the upper bound leaves 5 ms, less than two passes of 3 ms, for
  // the program to notice the move.
  EXPECT_GE(gap, 0.400 - 1e-9);
  EXPECT_LT(gap, 0.405);
}

// One pass of a program: an optional drawing, a status poll and a key read.
MouseRegisters Pass(Machine& machine, bool draw, std::string* key = nullptr) {
  // Flipping the lowest bit makes the pixel differ from the pass before, so a drawing pass really
  // changes the surface and does not repeat the same colour.
  if (draw) SetPixel(0, 0, static_cast<uint8_t>(ReadPixel(0, 0) ^ 1));
  MouseRegisters registers;
  registers.ax = 3;
  machine.MouseInterrupt(registers);
  // The key is read even when the caller does not want it, because the read is part of what the
  // machine counts. A pass is thus two queries, as it does not read the clock.
  const std::string read = machine.ReadKey();
  if (key != nullptr) *key = read;
  return registers;
}

TEST(HeadlessHost, InputWaitsUntilTheProgramPollsAFrameWithoutDrawing) {
  SetGraphicsMode();
  auto machine = Headless("move 7 7\n");
  // The pointer must stay at its starting x of 320 through all the drawing passes, which shows
  // that passing time alone does not let the move in.
  for (int pass = 0; pass < 200; ++pass) {
    ASSERT_EQ(Pass(*machine, true).cx, 320) << "pass " << pass << " drew, so no input yet";
  }
  // The count starts at 1 because the pass that sees the move ends the loop without adding to it.
  // The limit of 100 keeps a failure finite.
  int passes = 1;
  while (Pass(*machine, false).cx != 7 && passes < 100) ++passes;
  EXPECT_EQ(passes, HEADLESS_FRAME_MS / 2) << "a frame of two-query passes after the last drawing";
}

TEST(HeadlessHost, AProgramThatDrawsOnEveryPassGetsInputAfterTheReadLimit) {
  SetGraphicsMode();
  auto machine = Headless("move 7 7\n");
  int passes = 1;
  while (Pass(*machine, true).cx != 7 && passes < 5000) ++passes;
  // The limit's worth of passes bring nothing and the next one brings the move, hence the one
  // added. Without this limit a program that redraws all the time would get no input.
  EXPECT_EQ(passes, HEADLESS_IDLE_READ_LIMIT + 1);
}

// A shot or a state dump waits for a still screen, but not for ever: a
// program that draws on every pass (a press that redraws while held, an
// animation) is taken as it stands once the limit has passed, and the
// script goes on.
TEST(HeadlessHost, AShotOfAScreenThatNeverStillsIsTakenAfterTheLimit) {
  SetGraphicsMode();
  // The pass in which each file was written; a pass is two queries.
  static std::vector<int> writtenAt;
  static int passes = 0;
  writtenAt.clear();
  passes = 0;
  const StepFileWriter note = [](const std::string&, std::string&) {
    writtenAt.push_back(passes);
    return true;
  };
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript("wait 5\nshot a.png\nstate a.json\nmove 7 7\n", "run.txt", script, error));
  auto machine = CreateHeadlessHost(std::move(script), false, HeadlessFiles{note, note});
  while (Pass(*machine, true).cx != 7 && passes < 100'000) ++passes;
  ASSERT_EQ(writtenAt.size(), 2u) << "both files written, and the move played";
  constexpr int LIMIT_PASSES = HEADLESS_STILL_LIMIT_MS / (2 * HEADLESS_QUERY_MS);
  EXPECT_GE(writtenAt[0], LIMIT_PASSES);
  EXPECT_LE(writtenAt[0], LIMIT_PASSES + 10) << "the wait's 5 ms come first";
  EXPECT_GE(writtenAt[1] - writtenAt[0], LIMIT_PASSES - 1)
      << "the second file waits its own time, not the first's";
}

TEST(HeadlessHost, KeysTypedDuringAStartUpWaitComeOnceTheProgramPolls) {
  auto machine = Headless("key a\n");
  // These calls move the clock on by 5000 queries but read no key, so the key must still be
  // waiting afterwards.
  for (int i = 0; i < 5000; ++i) machine->TickByte();
  std::vector<std::string> keys;
  for (int i = 0; i < HEADLESS_IDLE_READS + 2; ++i) keys.push_back(machine->ReadKey());
  // The long wait does not count as polling: three reads come back empty, the fourth gives the
  // key, and the fifth shows that it is given once.
  EXPECT_EQ(keys, (std::vector<std::string>{"", "", "", "a", ""}));
}

TEST(HeadlessHost, TheEndOfTheScriptReleasesTheButtonsAndAsksToQuit) {
  auto machine = Headless("down\ndown right\n");
  const std::vector<Sighting> seen = Watch(*machine);
  // The buttons add up as bits, 1 for left and 2 for right, so both held give 3. The script has no
  // "up", so the release has to come from its end.
  EXPECT_EQ(Describe(seen), "320,240 buttons 0\n320,240 buttons 1\n320,240 buttons 3\n");
  ASSERT_TRUE(machine->QuitRequested());
  MouseRegisters registers;
  registers.ax = 3;
  // Watch stopped when the quit was asked for, so one more poll is needed to see that the buttons
  // are up.
  machine->MouseInterrupt(registers);
  EXPECT_EQ(registers.bx, 0);
}

TEST(HeadlessHost, QuitEndsTheScriptWhereItStands) {
  auto machine = Headless("move 9 9\nquit\nmove 1 1\n");
  const std::vector<Sighting> seen = Watch(*machine);
  // The move to 1,1 after the quit must not show, even though the script was valid to its last
  // line.
  EXPECT_EQ(Describe(seen), "320,240 buttons 0\n9,9 buttons 0\n");
}

TEST(HeadlessHost, KeyboardModeHasNoMouseDriverButPlaysKeys) {
  auto keyboard = Headless("move 1 1\nkey Right\n", true);
  MouseRegisters reset;
  keyboard->MouseInterrupt(reset);
  EXPECT_EQ(reset.ax, 0) << "no driver answers the reset";
  std::string key;
  // The move comes first in the script, so the arrival of the key also shows that a pointer step
  // does not block the script when there is no driver.
  for (int i = 0; i < 1000 && key.empty(); ++i) key = keyboard->ReadKey();
  EXPECT_EQ(key, ExtendedKey(77));

  auto mouse = Headless("");
  MouseRegisters found;
  mouse->MouseInterrupt(found);
  EXPECT_EQ(found.ax, -1) << "the driver answers FFFFh";
  // In the answer to a reset, bx is the number of buttons.
  EXPECT_EQ(found.bx, 2);
}

TEST(HeadlessHost, AWheelTurnIsHeldUntilTheProgramTakesIt) {
  auto machine = Headless("wheel 10 -20 -3\nkey a\n");
  WheelTurn turn;
  int reads = 0;
  // The number of reads is tested first, so at the limit no further attempt is made to take a
  // turn. The turn is asked for before each key read, which gives the key no chance to come ahead
  // of it.
  while (reads < 1000 && !machine->TakeWheelTurn(turn)) {
    EXPECT_EQ(machine->ReadKey(), "") << "the key came before the turn was taken";
    ++reads;
  }
  ASSERT_LT(reads, 1000) << "the turn never came";
  EXPECT_EQ(turn.x, 10);
  // The position is passed on as the script gave it, even though -20 lies above the surface.
  EXPECT_EQ(turn.y, -20);
  EXPECT_EQ(turn.notches, -3);
  EXPECT_FALSE(machine->TakeWheelTurn(turn)) << "one turn is taken once";
  std::string key;
  for (int i = 0; i < 1000 && key.empty(); ++i) key = machine->ReadKey();
  EXPECT_EQ(key, "a");

}

// A tracked press polls the mouse and takes no turns: the script must not
// stall there, and the turn waits for the program to take it.
// Also without a mouse, where the keyboard pointer's polls read only the
// keyboard and never reach the driver: a message box's loop, which takes no
// turns, once held such a script for ever.
TEST(HeadlessHost, AWheelTurnNotTakenHoldsTheScriptOnlyForAWhile) {
  for (const bool keyboard : {false, true}) {
    auto machine = Headless("wheel 1 1 1\nkey a\n", keyboard);
    std::string key;
    int polls = 0;
    for (; polls < 3 * HEADLESS_IDLE_READ_LIMIT && key.empty(); ++polls) {
      MouseRegisters status;
      status.ax = 3;
      if (!keyboard) machine->MouseInterrupt(status);
      key = machine->ReadKey();
    }
    const char* mode = keyboard ? "keyboard pointer" : "mouse";
    EXPECT_EQ(key, "a") << mode;
    EXPECT_GE(polls, HEADLESS_IDLE_READ_LIMIT) << mode << ": the key overtook a turn the program could still take";
    WheelTurn turn;
    ASSERT_TRUE(machine->TakeWheelTurn(turn)) << mode << ": the turn was lost";
    EXPECT_EQ(turn.notches, 1);
  }
}

TEST(HeadlessHost, ShotAndStateStepsWriteTheirFilesOnceTheScreenIsStill) {
  SetGraphicsMode();
  // Both corners belong to the box, so columns 0 to 9 have colour 4 and column 10 is the first
  // outside it. The two pixels checked below lie on either side of that edge.
  FillBox(0, 0, 9, 9, 4);
  SetStateComposer([](std::string_view ending, int status) {
    return std::string(ending) + " " + std::to_string(status);
  });
  const auto shot = TempFile("step.png");
  const auto dump = TempFile("step.txt");
  // Files left by an earlier run would let the test pass without anything being written, so they
  // are removed first.
  std::filesystem::remove(shot);
  std::filesystem::remove(dump);
  auto machine = Headless("shot " + shot.string() + "\nstate " + dump.string() + "\n");
  // Reading the clock alone is enough here, with no mouse poll or key read. One query more than a
  // frame covers both steps, as neither draws and so the screen stays still between them.
  for (int i = 0; i <= HEADLESS_FRAME_MS; ++i) machine->TimeOfDay();
  PngImage image;
  std::string error;
  ASSERT_TRUE(ReadPng(shot.string(), image, error)) << error;
  EXPECT_EQ(image.pixels[0], 4);
  EXPECT_EQ(image.pixels[10], 0);
  EXPECT_EQ(ReadWhole(dump), "running 0");
  // The composer is shared by the whole program, so it is cleared to keep it out of later tests.
  SetStateComposer(nullptr);
}

TEST(HeadlessHostDeathTest, AShotThatCannotBeWrittenStopsTheRun) {
  SetEndingOptions(HostOptions{});
  auto machine = Headless("wait 1\nshot /nonexistent/folder/x.png\n");
  EXPECT_EXIT(Watch(*machine), ::testing::ExitedWithCode(2),
              "run.txt:2: cannot write the screenshot '/nonexistent/folder/x.png'");
}

TEST(HeadlessHost, WhatWasCopiedIsDumpedOnceThereIsSomeAndANewRunStartsWithout) {
  ResetToolkit();
  SetGraphicsMode();
  const std::string key = "\"copied\"";
  auto machine = Headless("");
  EXPECT_EQ(ComposeStateDump("exit", 0).find(key), std::string::npos) << "nothing copied yet";
  machine->CopyText("first");
  machine->CopyText("caf\xe9");
  EXPECT_NE(ComposeStateDump("exit", 0).find(key + ": \"caf\\u00E9\"\n}"), std::string::npos)
      << "the last copy, as Latin-1 is dumped, at the end\n" << ComposeStateDump("exit", 0);
  machine = Headless("");
  EXPECT_EQ(ComposeStateDump("exit", 0).find(key), std::string::npos) << "a new run has copied nothing";
}

}  // namespace
}  // namespace sixteen
