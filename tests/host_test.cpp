// Tests of the hosts' shared parts: the options, the script parser and key
// names, the headless machine's clock and pacing, PNG files, the state dump
// and the way a program ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "controls/controls_kind.h"
#include "core/directory_rows.h"
#include "sixteen/toolkit.h"
#include "core/kind_author.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/script.h"
#include "hosts/png/png.h"
#include "hosts/session/host.h"
#include "sixteen/session.h"
#include "platform/outside_files.h"
#include "platform/pointer_access.h"
#include "sixteen/surface.h"
#include "scrollbar/scrollbar_kind.h"
#include "textbox/textbox_kind.h"

namespace sixteen {
namespace {

// The process id keeps runs of other checkouts on the same machine apart.
std::filesystem::path TempFile(const std::string& name) {
  // The name is the same for each call in one process, so a test can build the path again, but two
  // tests using one name share the file.
  return std::filesystem::path(::testing::TempDir()) /
         ("sixteen-host-" + std::to_string(getpid()) + "-" + name);
}

std::string ReadWhole(const std::filesystem::path& path) {
  std::string bytes;
  // The limit for script files serves here as the bound on what is read, though the files read
  // back are pictures and dumps.
  ReadOutsideFile(path.string(), SCRIPT_FILE_LIMIT, bytes);
  return bytes;
}


// --- options -------------------------------------------------------------

OptionsOutcome Parse(std::vector<const char*> arguments, HostOptions& options,
                     std::string& message) {
  // The parser expects the program's name as element 0 and counts it, so a list of two arguments
  // is passed on with a count of 3.
  arguments.insert(arguments.begin(), "sixteen-demo");
  return ParseHostOptions(static_cast<int>(arguments.size()), arguments.data(), options, message);
}

TEST(HostOptions, NoArgumentsMeanAWindowAtTheDefaultScale) {
  HostOptions options;
  std::string message;
  ASSERT_EQ(Parse({}, options, message), OptionsOutcome::Run);
  EXPECT_FALSE(options.headless);
  // Zero is no scale a user can ask for, as the accepted range starts at 1; it marks the option as
  // not given.
  EXPECT_EQ(options.scale, 0);
  EXPECT_FALSE(options.fullscreen);
  EXPECT_FALSE(options.keyboard);
  EXPECT_FALSE(options.noHostKeys);
  EXPECT_TRUE(options.script.empty() && options.screenshot.empty() && options.state.empty() &&
              options.record.empty());
}

TEST(HostOptions, EveryOptionIsReadInBothSpellings) {
  HostOptions options;
  std::string message;
  ASSERT_EQ(Parse({"--headless", "--script", "run.txt", "--screenshot=end.png", "--state", "end.json",
                   "--scale=3", "--fullscreen", "--keyboard"},
                  options, message),
            OptionsOutcome::Run)
      << message;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.script, "run.txt");
  EXPECT_EQ(options.screenshot, "end.png");
  EXPECT_EQ(options.state, "end.json");
  EXPECT_EQ(options.scale, 3);
  EXPECT_TRUE(options.fullscreen);
  EXPECT_TRUE(options.keyboard);

  // The options still hold headless from the first command line. As --record is refused together
  // with --headless, success here shows that each call judges its own arguments alone.
  ASSERT_EQ(Parse({"--record", "session.txt", "--no-host-keys"}, options, message), OptionsOutcome::Run)
      << message;
  EXPECT_EQ(options.record, "session.txt");
  EXPECT_TRUE(options.noHostKeys);
  ASSERT_EQ(Parse({"--record=session.txt"}, options, message), OptionsOutcome::Run) << message;
  EXPECT_EQ(options.record, "session.txt");
}

TEST(HostOptions, FaultyCommandLinesAreRefusedWithAReason) {
  struct Case {
    std::vector<const char*> arguments;
    OptionsOutcome outcome;
    std::string message;
  };
  // Rows with an empty message are the ones that are no fault. A missing value and an empty one
  // after the equals sign count as the same fault, and a value such as 2x is refused whole instead
  // of being read up to the letter.
  const Case cases[] = {
      {{"--help"}, OptionsOutcome::Help, ""},
      {{"--headless", "--version"}, OptionsOutcome::Version, ""},
      {{"--bogus", "--help"}, OptionsOutcome::Invalid, "unknown option '--bogus'"},
      {{"--headless", "stray"}, OptionsOutcome::Invalid, "unexpected argument 'stray'"},
      {{"--state"}, OptionsOutcome::Invalid, "option '--state' needs a file name"},
      {{"--screenshot="}, OptionsOutcome::Invalid, "option '--screenshot' needs a file name"},
      {{"--scale", "0"}, OptionsOutcome::Invalid, "option '--scale' needs a whole number from 1 to 16"},
      {{"--scale", "17"}, OptionsOutcome::Invalid, "option '--scale' needs a whole number from 1 to 16"},
      {{"--scale", "2x"}, OptionsOutcome::Invalid, "option '--scale' needs a whole number from 1 to 16"},
      {{"--scale"}, OptionsOutcome::Invalid, "option '--scale' needs a whole number from 1 to 16"},
      {{"--script", "run.txt"}, OptionsOutcome::Invalid, "option '--script' needs '--headless'"},
      {{"--record"}, OptionsOutcome::Invalid, "option '--record' needs a file name"},
      {{"--headless", "--record", "s.txt"}, OptionsOutcome::Invalid,
       "option '--record' records a window session and cannot go with '--headless'"},
  };
  for (const Case& c : cases) {
    HostOptions options;
    std::string message;
    // EXPECT is used instead of ASSERT so that one wrong row does not keep the rest of the table
    // from being tried.
    EXPECT_EQ(Parse(c.arguments, options, message), c.outcome) << "for " << c.arguments.front();
    EXPECT_EQ(message, c.message) << "for " << c.arguments.front();
  }
}

TEST(HostOptions, TheUsageNamesTheProgramAndEveryOption) {
  const std::string usage = HostUsage("sixteen-demo");
  // A match is possible only at position 0, which makes this a test of how the text begins;
  // anything else gives npos.
  EXPECT_EQ(usage.rfind("Usage: sixteen-demo", 0), 0u) << usage;
  for (const char* option : {"--headless", "--script", "--screenshot", "--state", "--scale",
                             "--fullscreen", "--keyboard", "--record", "--no-host-keys", "--help",
                             "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option << " missing from:\n" << usage;
  }
}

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
      {ScriptOp::Quit, 13, ""},
  };
  std::size_t i = 0;
  // CurrentStep keeps giving the same step until StepPlayed moves on, and null ends the run. The
  // words of a step are read inside the body, before the script goes on to another line.
  for (const ScriptStep* played; (played = CurrentStep(script)) != nullptr; StepPlayed(script), ++i) {
    // This must stop the test, not merely fail it, as expected[i] would otherwise be read past its
    // end.
    ASSERT_LT(i, std::size(expected)) << "more steps than lines";
    const ScriptStep& step = *played;
    std::string detail;
    // Each kind of step uses different fields, so they are turned into one string for comparison:
    // wheel 601 -3 -2 becomes "601,-3,-2". Quit has nothing to add and leaves it empty.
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
      case ScriptOp::Quit: break;
    }
    EXPECT_EQ(step.op, expected[i].op) << "step " << i;
    EXPECT_EQ(StepLine(script, step), expected[i].line) << "step " << i;
    EXPECT_EQ(detail, expected[i].detail) << "step " << i;
  }
  // The assertion in the loop catches surplus steps; this one catches a script that ends too
  // early.
  EXPECT_EQ(i, std::size(expected));
  // Null from CurrentStep can also mean that play broke off at a malformed line. An empty fault
  // tells the proper end from that case.
  EXPECT_EQ(script.fault, "");
}

TEST(Script, AMalformedLineIsReportedWithItsNumber) {
  struct Case {
    std::string text;
    std::string error;
  };
  // The number of arguments is judged before their values: "click x" lacks Y, while "click x 2"
  // gets as far as complaining about x. Command names are matched with their case, so "Move" is
  // unknown. With two faulty lines, as in "wait" followed by "key Foo", the first is reported. The
  // notches have a range that is the same on both sides, which makes -32768 the nearest value
  // refused.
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
      {"Move 1 2\n", "run.txt:1: unknown command 'Move'"},
      {"wheel 1 2\n", "run.txt:1: wheel needs X, Y and N"},
      {"wheel 1\n", "run.txt:1: wheel needs X, Y and N"},
      {"wheel\n", "run.txt:1: wheel needs X, Y and N"},
      {"wheel 1 2 -32768\n",
       "run.txt:1: the notches are a whole number from -32767 to 32767, not '-32768'"},
      {"wheel 1 2 3 4\n", "run.txt:1: wheel needs only X, Y and N: unexpected '4' at the end of the line"},
      {"wheel a 2 3\n", "run.txt:1: x must be a whole number, not 'a'"},
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "run.txt", script, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    // A refused script must offer nothing to play, even if good lines came before the faulty one.
    EXPECT_EQ(CurrentStep(script), nullptr) << c.text << ": no step is left to play";
  }
}

// A script file is read a piece at a time as it is played: what it holds
// stays the same however many lines the file has, and only one line,
// however long, is held whole.
TEST(Script, AFileIsHeldAPieceAndALineAtATime) {
  // The first three files run to megabytes with short lines: 300,000 clicks of 14 bytes make 4.2
  // million bytes and 900,000 steps. The last file is the opposite case, a single line of a little
  // over a mebibyte.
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
      std::ofstream out(path, std::ios::binary);
      // The state line at the end adds one step that is easy to recognise. It accounts for the 1
      // in the expected number of steps and gives even the file of comments something to play. The
      // stream's block closes it, so the file is complete before it is loaded.
      for (std::size_t n = 0; n < c.lines; ++n) out << c.line;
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
      // Capacity is measured rather than size, because a buffer that has grown keeps its memory
      // after its contents shrink. The maximum over all steps is what counts.
      held = std::max(held, script.pieces.capacity() + script.line.capacity());
      // The words are copied into a string of their own, so they outlast the step they belong to.
      last = std::string(StepWords(script, *step));
    }
    EXPECT_EQ(script.fault, "") << c.what;
    EXPECT_EQ(steps, c.lines * c.stepsPerLine + 1) << c.what;
    EXPECT_EQ(last, "end.json") << c.what;
    // For the clicks the bound is 3 * 14 + 262,144 = 262,186 bytes against a file of 4.2 million,
    // so holding the whole file would fail. The factor of 3 leaves room for buffers growing beyond
    // the length of a long line.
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
  // The stream is a temporary that closes at the end of this statement, so the whole file is on
  // disk before LoadScript opens it. The faulty line comes after 50,000 good ones and is therefore
  // number 50001.
  std::ofstream(path, std::ios::binary) << text << "click 10\n";
  Script script;
  std::string error;
  EXPECT_FALSE(LoadScript(path.string(), script, error));
  EXPECT_EQ(error, path.string() + ":50001: click needs X and Y");
  EXPECT_EQ(CurrentStep(script), nullptr);

  // Opening without the append flag empties the file, which drops the faulty line and leaves
  // 50,000 good ones.
  std::ofstream(path, std::ios::binary) << text;
  ASSERT_TRUE(LoadScript(path.string(), script, error)) << error;
  // The line is added after the check has passed and before the first step is played, which is the
  // change during a run that the script has to cope with.
  std::ofstream(path, std::ios::binary | std::ios::app) << "jump 1 2\n";
  std::size_t steps = 0;
  while (CurrentStep(script) != nullptr) {
    StepPlayed(script);
    ++steps;
  }
  // The good steps are all played before the fault shows. CurrentStep then gives null as at a
  // normal end, so a caller has to look at fault to tell the two apart.
  EXPECT_EQ(steps, 50'000u);
  EXPECT_EQ(script.fault, path.string() + ":50001: unknown command 'jump'");
  std::filesystem::remove(path);
}

TEST(Script, AFileLargerThanTheLimitIsRefused) {
  const std::filesystem::path path = TempFile("large.txt");
  std::ofstream(path).close();
  // Resizing gives the file its length without writing any contents. One byte above the limit is
  // the smallest size that must be refused.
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
  // The message has no line number, as no line was read; it consists of the path and the system's
  // reason.
  EXPECT_EQ(error, "/nonexistent/run.txt: No such file or directory");
}

TEST(Script, KeyNamesGiveThePcCodes) {
  struct Case {
    const char* name;
    std::string code;
  };
  // Names are matched without regard to case, as "esc", "TAB" and "space" show, and a single
  // character stands for itself. F1 to F10 run from 59 to 68, but F11 and F12 do not carry on from
  // there: they are 133 and 134.
  const Case cases[] = {
      {"Enter", "\r"},         {"esc", "\x1b"},           {"TAB", "\t"},
      {"Backspace", "\b"},     {"Up", ExtendedKey(72)},      {"Down", ExtendedKey(80)},
      {"Left", ExtendedKey(75)},  {"Right", ExtendedKey(77)},   {"Home", ExtendedKey(71)},
      {"End", ExtendedKey(79)},   {"PageUp", ExtendedKey(73)},  {"PageDown", ExtendedKey(81)},
      {"Insert", ExtendedKey(82)}, {"Delete", ExtendedKey(83)}, {"F1", ExtendedKey(59)},
      {"F10", ExtendedKey(68)},   {"F11", ExtendedKey(133)},    {"F12", ExtendedKey(134)},
      {"x", "x"},              {"#", "#"},                {"\xE9", "\xE9"},
      {"Space", " "},          {"space", " "},
  };
  for (const Case& c : cases) {
    std::string code;
    EXPECT_TRUE(KeyCode(c.name, code)) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    // A record names each key so that reading the name gives the code back.
    std::string again;
    // The name need not be the one in the table, since several spellings can share a code; what
    // has to hold is that reading it gives the same code.
    EXPECT_TRUE(KeyCode(KeyName(c.code), again)) << c.name << " named " << KeyName(c.code);
    EXPECT_EQ(again, c.code) << c.name << " named " << KeyName(c.code);
  }
  EXPECT_EQ(KeyName(ExtendedKey(72)), "Up");
  EXPECT_EQ(KeyName("\r"), "Enter");
  EXPECT_EQ(KeyName(" "), "Space") << "a blank cannot stand for itself in a script";
  // An empty name is the answer for a code that a script cannot express.
  EXPECT_EQ(KeyName(ExtendedKey(1)), "") << "no name gives this scan code";
  std::string code;
  EXPECT_FALSE(KeyCode("", code));
  // A name has to match as a whole; beginning with a known one, here Space, is not enough.
  EXPECT_FALSE(KeyCode("Spacebar", code));
  EXPECT_FALSE(KeyCode("F0", code));
}

// --- the headless machine ---------------------------------------------------

std::unique_ptr<Machine> Headless(const std::string& text, bool keyboard = false) {
  Script script;
  std::string error;
  // EXPECT is needed here: the ASSERT macros return without a value, which does not compile in a
  // function that returns one.
  EXPECT_TRUE(ParseScript(text, "run.txt", script, error)) << error;
  // The session's writers for `shot` and `state` steps.
  const HeadlessFiles files{WriteScreenshot, [](const std::string& path, std::string& error) {
                              // The host passes just a path and an error string, so the ending
                              // "running" and the status 0 are filled in here. They mark a dump
                              // taken in the middle of a run.
                              return WriteStateDump(path, "running", 0, error);
                            }};
  return CreateHeadlessHost(std::move(script), keyboard, files);
}

// What a polling program sees: each change of the driver's state or a key,
// with the virtual time at which it was seen.
struct Sighting {
  // Seconds, as TimeOfDay gives them. Asking for the time moves the clock as well, so the stamp
  // lies after the poll and the key read of the same pass.
  double time;
  std::string what;
  // The default comparison takes the times as exact doubles, with no tolerance. The test that runs
  // one script twice relies on that.
  bool operator==(const Sighting&) const = default;
};

// Polls as the event loop does (status, then a key, then the clock) until
// the machine asks to quit, and lists what changed.
std::vector<Sighting> Watch(Machine& machine, int maxPasses = 100000) {
  std::vector<Sighting> seen;
  std::string last;
  // The limit on passes ends the loop even if the machine never asks to quit, so a stalled script
  // gives a failing test instead of one that hangs.
  for (int pass = 0; pass < maxPasses && !machine.QuitRequested(); ++pass) {
    MouseRegisters registers;
    // Function 3 of the mouse driver asks for position and buttons: cx and dx hold X and Y, and bx
    // holds a bit for each pressed button. With the key read and the time, one pass makes three
    // queries and so takes three virtual milliseconds.
    registers.ax = 3;
    machine.MouseInterrupt(registers);
    const std::string key = machine.ReadKey();
    const double now = machine.TimeOfDay();
    const std::string mouse = std::to_string(registers.cx) + "," + std::to_string(registers.dx) +
                              " buttons " + std::to_string(registers.bx);
    // The text to compare with is empty at first, so the opening state is recorded too. That is
    // why the lists below begin with "320,240 buttons 0".
    if (mouse != last) seen.push_back({now, mouse});
    last = mouse;
    // An extended key is more than one byte long and has its scan code last, so Up is listed as 72
    // while a plain "a" gives 97. The cast keeps bytes above 127 from printing as negative
    // numbers.
    if (!key.empty()) seen.push_back({now, "key " + std::to_string(static_cast<uint8_t>(key.back()))});
  }
  return seen;
}

std::string Describe(const std::vector<Sighting>& seen) {
  std::string text;
  // The times are left out, so a run can be compared with a fixed text that shows just the order
  // of events.
  for (const Sighting& s : seen) text += s.what + "\n";
  return text;
}

TEST(HeadlessHost, TheClockStartsAtTenAndAdvancesOneMillisecondPerQuery) {
  auto machine = Headless("");
  // The clock advances before it answers, so even the first query reads one millisecond past the
  // start.
  EXPECT_DOUBLE_EQ(machine->TimeOfDay(), HEADLESS_START_TIME + 0.001);
  EXPECT_DOUBLE_EQ(machine->TimeOfDay(), HEADLESS_START_TIME + 0.002);
  // Reading a key and calling the mouse driver cost a millisecond each, like asking for the time.
  // They bring the clock to 0.003 and 0.004, the tick byte is then taken at 0.005, and the last
  // query gives 0.006.
  machine->ReadKey();
  MouseRegisters registers;
  machine->MouseInterrupt(registers);
  EXPECT_EQ(machine->TickByte(), TickByteAt(HEADLESS_START_TIME + 0.005));
  EXPECT_DOUBLE_EQ(machine->TimeOfDay(), HEADLESS_START_TIME + 0.006);
}

TEST(HeadlessHost, EveryInputStateIsSeenInScriptOrder) {
  auto machine = Headless("click 100 200\ntype \"ab\"\nkey Up\ndown right\nmove 5 6\nup right\n");
  const std::vector<Sighting> seen = Watch(*machine);
  // Each step is seen on its own, even the move and the press of one click; a program that polls
  // would miss a state that lasted no whole pass. Letters typed and the named key arrive one after
  // another in the same way.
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
    // These two states are followed directly by a release, which does not wait for a quiet frame.
    // It comes with the next pass, three queries or 0.003 seconds later.
    if (seen[i - 1].what == "100,200 buttons 1" || seen[i - 1].what == "5,6 buttons 2") {
      EXPECT_NEAR(gap, 0.003, 1e-9) << "the release comes with the pass after '" << seen[i - 1].what << "'";
    } else {
      // Other steps wait until a frame has gone by. One query is taken off because a key and a
      // mouse state may be seen at different points of a pass, and the 1e-9 allows for rounding in
      // the sums.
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
  const std::vector<Sighting> a = Watch(*first);
  const std::vector<Sighting> b = Watch(*second);
  // Times are compared as well as events. Exact equality is possible because the clock counts
  // queries and takes nothing from real time.
  EXPECT_EQ(a, b);
  // Equal times at the end mean that both runs made the same number of queries, including those
  // after the last event.
  EXPECT_EQ(first->TimeOfDay(), second->TimeOfDay());
}

TEST(HeadlessHost, AWaitDelaysTheNextStepByItsVirtualTime) {
  auto machine = Headless("move 1 1\nwait 400\nmove 2 2\n");
  const std::vector<Sighting> seen = Watch(*machine);
  // Three sightings are the opening state and the two moves; the wait itself shows nothing. The
  // assertion guards the indexing below.
  ASSERT_EQ(seen.size(), 3u) << Describe(seen);
  const double gap = seen[2].time - seen[1].time;
  EXPECT_GE(gap, 0.400 - 1e-9);
  // The step may come late by a pass or so, as a pass takes three milliseconds; a further quiet
  // frame on top of the wait would not fit within the bound.
  EXPECT_LT(gap, 0.405);
}

// One pass of a program: an optional drawing, a status poll and a key read.
MouseRegisters Pass(Machine& machine, bool draw, std::string* key = nullptr) {
  // The lowest bit is flipped, so the pixel goes from 0 to 1 and back and each drawing really
  // changes the picture. Writing one fixed colour would change it just once.
  if (draw) SetPixel(0, 0, static_cast<uint8_t>(ReadPixel(0, 0) ^ 1));
  MouseRegisters registers;
  registers.ax = 3;
  // A pass makes two queries, this one and the key read, and takes two virtual milliseconds. It
  // does not ask for the time as Watch does, which matters for the counts in the tests below.
  machine.MouseInterrupt(registers);
  const std::string read = machine.ReadKey();
  if (key != nullptr) *key = read;
  return registers;
}

TEST(HeadlessHost, InputWaitsUntilTheProgramPollsAFrameWithoutDrawing) {
  SetGraphicsMode();
  auto machine = Headless("move 7 7\n");
  // These passes take 400 virtual milliseconds, far longer than the tests elsewhere need for a
  // step, and yet the pointer has to stay at its starting position.
  for (int pass = 0; pass < 200; ++pass) {
    ASSERT_EQ(Pass(*machine, true).cx, 320) << "pass " << pass << " drew, so no input yet";
  }
  // Counting starts at 1 because the loop's condition runs a pass before the counter is raised. If
  // the first quiet pass already saw the move, the result would be 1.
  int passes = 1;
  while (Pass(*machine, false).cx != 7 && passes < 100) ++passes;
  // A pass uses up two milliseconds of the frame, so half as many passes as the frame has
  // milliseconds are needed.
  EXPECT_EQ(passes, HEADLESS_FRAME_MS / 2) << "a frame of two-query passes after the last drawing";
}

TEST(HeadlessHost, AProgramThatDrawsOnEveryPassGetsInputAfterTheReadLimit) {
  SetGraphicsMode();
  auto machine = Headless("move 7 7\n");
  int passes = 1;
  while (Pass(*machine, true).cx != 7 && passes < 5000) ++passes;
  // The limit keeps a program that never stops drawing from waiting for ever. As many passes as
  // the limit says go by without input, and the one after them sees the move.
  EXPECT_EQ(passes, HEADLESS_IDLE_READ_LIMIT + 1);
}

TEST(HeadlessHost, KeysTypedDuringAStartUpWaitComeOnceTheProgramPolls) {
  auto machine = Headless("key a\n");
  // Five virtual seconds pass without the program asking for a key or the mouse. That time alone
  // must not use up the key.
  for (int i = 0; i < 5000; ++i) machine->TickByte();
  std::vector<std::string> keys;
  for (int i = 0; i < HEADLESS_IDLE_READS + 2; ++i) keys.push_back(machine->ReadKey());
  // The five expected entries also fix HEADLESS_IDLE_READS at 3: three reads come back empty, the
  // fourth gives the key and the fifth shows that it is delivered once.
  EXPECT_EQ(keys, (std::vector<std::string>{"", "", "", "a", ""}));
}

TEST(HeadlessHost, TheEndOfTheScriptReleasesTheButtonsAndAsksToQuit) {
  auto machine = Headless("down\ndown right\n");
  const std::vector<Sighting> seen = Watch(*machine);
  // The second press adds to the first, 1 + 2 = 3. The release is missing from the list because
  // Watch stops as soon as the machine asks to quit.
  EXPECT_EQ(Describe(seen), "320,240 buttons 0\n320,240 buttons 1\n320,240 buttons 3\n");
  ASSERT_TRUE(machine->QuitRequested());
  MouseRegisters registers;
  registers.ax = 3;
  // One more poll after the end shows the release, which Watch did not stay to see.
  machine->MouseInterrupt(registers);
  EXPECT_EQ(registers.bx, 0);
}

TEST(HeadlessHost, QuitEndsTheScriptWhereItStands) {
  auto machine = Headless("move 9 9\nquit\nmove 1 1\n");
  const std::vector<Sighting> seen = Watch(*machine);
  // The move behind the quit must leave no trace, so the list ends with the position 9,9.
  EXPECT_EQ(Describe(seen), "320,240 buttons 0\n9,9 buttons 0\n");
}

TEST(HeadlessHost, KeyboardModeHasNoMouseDriverButPlaysKeys) {
  auto keyboard = Headless("move 1 1\nkey Right\n", true);
  // Registers left as they are made ask for function 0, the driver's reset. An ax that is still 0
  // afterwards tells the program that there is no mouse.
  MouseRegisters reset;
  keyboard->MouseInterrupt(reset);
  EXPECT_EQ(reset.ax, 0) << "no driver answers the reset";
  std::string key;
  // The script's move has no mouse to go to here, but it must not block the key behind it. The
  // bound on the reads keeps a stalled script from hanging the test.
  for (int i = 0; i < 1000 && key.empty(); ++i) key = keyboard->ReadKey();
  EXPECT_EQ(key, ExtendedKey(77));

  auto mouse = Headless("");
  MouseRegisters found;
  mouse->MouseInterrupt(found);
  // FFFFh in a signed 16-bit register reads as -1. The reset also reports the number of buttons in
  // bx.
  EXPECT_EQ(found.ax, -1) << "the driver answers FFFFh";
  EXPECT_EQ(found.bx, 2);
}

TEST(HeadlessHost, AWheelTurnIsHeldUntilTheProgramTakesIt) {
  auto machine = Headless("wheel 10 -20 -3\nkey a\n");
  WheelTurn turn;
  int reads = 0;
  // The turn is asked for before each key read, so it is taken as soon as it is there. As long as
  // that has not happened, the key behind it in the script must stay back.
  while (reads < 1000 && !machine->TakeWheelTurn(turn)) {
    EXPECT_EQ(machine->ReadKey(), "") << "the key came before the turn was taken";
    ++reads;
  }
  // The loop also ends when the reads run out, in which case turn was never filled; the checks
  // below make sense only if that did not happen.
  ASSERT_LT(reads, 1000) << "the turn never came";
  EXPECT_EQ(turn.x, 10);
  EXPECT_EQ(turn.y, -20);
  EXPECT_EQ(turn.notches, -3);
  EXPECT_FALSE(machine->TakeWheelTurn(turn)) << "one turn is taken once";
  std::string key;
  // Taking the turn lets the script go on, and the key follows within a bounded number of reads.
  for (int i = 0; i < 1000 && key.empty(); ++i) key = machine->ReadKey();
  EXPECT_EQ(key, "a");

}

// A tracked press polls the mouse and takes no turns: the script must not
// stall there, and the turn waits for the program to take it.
TEST(HeadlessHost, AWheelTurnNotTakenHoldsTheScriptOnlyForAWhile) {
  auto machine = Headless("wheel 1 1 1\nkey a\n");
  std::string key;
  int polls = 0;
  // The bound is three times the read limit, enough for the key to arrive late but not for an
  // endless wait. TakeWheelTurn is deliberately not called in this loop.
  for (; polls < 3 * HEADLESS_IDLE_READ_LIMIT && key.empty(); ++polls) {
    MouseRegisters status;
    status.ax = 3;
    machine->MouseInterrupt(status);
    key = machine->ReadKey();
  }
  EXPECT_EQ(key, "a");
  EXPECT_GE(polls, HEADLESS_IDLE_READ_LIMIT) << "the key overtook a turn the program could still take";
  WheelTurn turn;
  // Letting the script go on does not discard the turn: it can still be taken after the key has
  // been read.
  ASSERT_TRUE(machine->TakeWheelTurn(turn)) << "the turn was lost";
  EXPECT_EQ(turn.notches, 1);
}

TEST(HeadlessHost, ShotAndStateStepsWriteTheirFilesOnceTheScreenIsStill) {
  SetGraphicsMode();
  // Colour 4 fills the corner from 0,0 to 9,9, so pixel 10 of the first row is the first one
  // outside the box. The checks on pixels[0] and pixels[10] rest on that edge.
  FillBox(0, 0, 9, 9, 4);
  // A short composer takes the place of the real one, so the file can be compared as a whole. The
  // "running 0" expected below comes from the ending and status that Headless passes on.
  SetStateComposer([](std::string_view ending, int status) {
    return std::string(ending) + " " + std::to_string(status);
  });
  const auto shot = TempFile("step.png");
  const auto dump = TempFile("step.txt");
  std::filesystem::remove(shot);
  std::filesystem::remove(dump);
  auto machine = Headless("shot " + shot.string() + "\nstate " + dump.string() + "\n");
  // Asking for the time is enough to play these steps: no key or mouse is read here. One query
  // more than a frame has milliseconds lets the quiet frame pass and leaves both files written.
  for (int i = 0; i <= HEADLESS_FRAME_MS; ++i) machine->TimeOfDay();
  PngImage image;
  std::string error;
  ASSERT_TRUE(ReadPng(shot.string(), image, error)) << error;
  EXPECT_EQ(image.pixels[0], 4);
  EXPECT_EQ(image.pixels[10], 0);
  EXPECT_EQ(ReadWhole(dump), "running 0");
  // The composer is shared by the whole process, so it is taken out for the tests that follow.
  SetStateComposer(nullptr);
}

TEST(HeadlessHostDeathTest, AShotThatCannotBeWrittenStopsTheRun) {
  // Options of an earlier test could name final files; empty ones keep the ending from writing
  // any, so the message on the error output is about the shot alone.
  SetEndingOptions(HostOptions{});
  auto machine = Headless("wait 1\nshot /nonexistent/folder/x.png\n");
  EXPECT_EXIT(Watch(*machine), ::testing::ExitedWithCode(2),
              "run.txt:2: cannot write the screenshot '/nonexistent/folder/x.png'");
}

// --- PNG ----------------------------------------------------------------

std::array<DacColour, COLOUR_COUNT> TestPalette() {
  std::array<DacColour, COLOUR_COUNT> palette{};
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    // The components stay within the 0 to 63 of a DAC register, and each entry differs from the
    // others: entry 0 is 3, 63, 0 and entry 15 is 63, 48, 63. An entry in the wrong place or with
    // components swapped is noticed.
    palette[i] = DacColour{static_cast<uint8_t>(i * 4 + 3), static_cast<uint8_t>(63 - i),
                           static_cast<uint8_t>(i % 2 == 0 ? 0 : 63)};
  }
  return palette;
}

TEST(Png, DacComponentsWidenSoThatZeroAndSixtyThreeReachTheEnds) {
  EXPECT_EQ(DacTo8Bit(0), 0);
  EXPECT_EQ(DacTo8Bit(63), 255);
  // The values fit v * 4 + v / 16 in whole numbers: 42 gives 168 + 2 = 170, and 63 gives 252 + 3 =
  // 255. A plain v * 4 would stop at 252, short of full brightness.
  EXPECT_EQ(DacTo8Bit(42), 170);
  EXPECT_EQ(DacTo8Bit(21), 85);
  // Dropping the two low bits gives the DAC value back, so widening loses nothing and no two
  // values fall together.
  for (int v = 0; v < 64; ++v) EXPECT_EQ(DacTo8Bit(static_cast<uint8_t>(v)) >> 2, v);
}

TEST(Png, AnIndexedImageReadsBackWithItsIndicesAndPalette) {
  struct Size {
    int width, height;
  };
  // At four bits a pixel, a row of 7 fills three and a half bytes, so the odd widths test the
  // unused half byte at the end of a row. 640 by 480 is the size of the screen.
  for (Size size : {Size{640, 480}, Size{7, 3}, Size{1, 1}}) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(size.width * size.height));
    // The seed is fixed and the sequence of mt19937 is set by the standard, so a failure can be
    // repeated with the same picture.
    std::mt19937 random(7);
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(random() % 16);
    const auto palette = TestPalette();
    const auto path = TempFile("round.png");
    ASSERT_TRUE(WriteIndexedPng(path.string(), size.width, size.height, pixels.data(), palette));

    PngImage image;
    std::string error;
    ASSERT_TRUE(ReadPng(path.string(), image, error)) << error;
    EXPECT_TRUE(image.indexed);
    EXPECT_EQ(image.width, size.width);
    EXPECT_EQ(image.height, size.height);
    EXPECT_EQ(image.pixels, pixels) << size.width << "x" << size.height;
    ASSERT_EQ(image.palette.size(), 16u);
    for (int i = 0; i < COLOUR_COUNT; ++i) {
      // The palette went in with DAC components and comes back with 8-bit ones, hence the
      // conversion on the expected side.
      EXPECT_EQ(image.palette[i], DacTo8Bit(palette[i])) << "entry " << i;
    }
  }
}

TEST(Png, TheBytesDependOnlyOnTheImage) {
  std::vector<uint8_t> pixels(640 * 480, 3);
  pixels[1000] = 15;
  const auto palette = TestPalette();
  const auto a = TempFile("a.png");
  const auto b = TempFile("b.png");
  ASSERT_TRUE(WriteIndexedPng(a.string(), 640, 480, pixels.data(), palette));
  ASSERT_TRUE(WriteIndexedPng(b.string(), 640, 480, pixels.data(), palette));
  const std::string bytes = ReadWhole(a);
  EXPECT_EQ(bytes, ReadWhole(b));
  // A tIME chunk holds the time of last change and would make two files of one picture differ.
  EXPECT_EQ(bytes.find("tIME"), std::string::npos);
  // The signature takes 8 bytes and the length of the first chunk 4, so its type starts at 12. Its
  // data start at 16 with width and height, 4 bytes each, which puts the bit depth at 24 and the
  // colour type at 25.
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(bytes[24], 4) << "bit depth";
  EXPECT_EQ(bytes[25], 3) << "colour type palette";
}

TEST(Png, ATruecolourImageReadsAsRgb) {
  // 2x2, 8-bit RGB: red, green / blue, white.
  static const uint8_t file[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd,
      0xd4, 0x9a, 0x73, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
      0xcf, 0xc0, 0xc0, 0x00, 0xc2, 0x0c, 0xff, 0x81, 0x00, 0x00, 0x1f, 0xee, 0x05, 0xfb, 0x0b,
      0xd9, 0x68, 0x8b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  const auto path = TempFile("rgb.png");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file), sizeof file);
  PngImage image;
  std::string error;
  ASSERT_TRUE(ReadPng(path.string(), image, error)) << error;
  EXPECT_FALSE(image.indexed);
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 2);
  EXPECT_TRUE(image.palette.empty());
  // Without a palette the pixels hold three bytes each, row by row and with nothing between the
  // rows: 2 * 2 * 3 = 12 values.
  EXPECT_EQ(image.pixels, (std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}));
}

TEST(Png, FilesThatAreNoPngsAreRefusedWithAReason) {
  PngImage image;
  std::string error;
  EXPECT_FALSE(ReadPng("/nonexistent.png", image, error));
  EXPECT_EQ(error, "/nonexistent.png: No such file or directory");

  const auto text = TempFile("not.png");
  std::ofstream(text) << "plain text, long enough";
  EXPECT_FALSE(ReadPng(text.string(), image, error));
  EXPECT_EQ(error, text.string() + ": not a PNG file");

  const auto cut = TempFile("cut.png");
  std::vector<uint8_t> pixels(64 * 64, 5);
  ASSERT_TRUE(WriteIndexedPng(cut.string(), 64, 64, pixels.data(), TestPalette()));
  // The signature and the header chunk take 8 + 25 = 33 bytes, so a file of 40 keeps a whole
  // header and breaks off in the chunk after it. The size is thus known when the reading fails.
  std::filesystem::resize_file(cut, 40);
  EXPECT_FALSE(ReadPng(cut.string(), image, error));
  // Just the path in front is compared; the reason behind it is left open.
  EXPECT_EQ(error.rfind(cut.string() + ": ", 0), 0u) << error;
  // A failed read must not hand over part of a picture.
  EXPECT_TRUE(image.pixels.empty());

  // The folder does not exist, so writing fails as well, and the caller learns of it by the return
  // value.
  EXPECT_FALSE(WriteIndexedPng("/nonexistent/x.png", 1, 1, pixels.data(), TestPalette()));
}

// A PNG chunk: length, type, data and the CRC-32 of type and data.
std::string PngChunk(std::string_view type, std::string_view data) {
  auto bigEndian = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  // The CRC starts with all bits set and is inverted at the end, as the PNG format demands; a
  // reader would otherwise refuse the chunk for its checksum and not for its size.
  uint32_t crc = 0xFFFFFFFFu;
  for (char c : std::string(type) + std::string(data)) {
    // The cast keeps a byte above 7F from being widened with its sign, which would disturb the
    // upper bits of the CRC.
    crc ^= static_cast<unsigned char>(c);
    // 0u - (crc & 1u) is a mask: all bits set if the lowest bit is 1, otherwise zero. The
    // polynomial is thus applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  // The length counts the data alone, while the CRC covers the type too.
  return bigEndian(static_cast<uint32_t>(data.size())) + std::string(type) + std::string(data) +
         bigEndian(~crc);
}

TEST(Png, AnImageClaimingMoreThanTheSideLimitIsRefusedBeforeItsPixelsAreMade) {
  // A few bytes can claim any size: the header of an 8-bit RGB image and
  // an empty compressed stream.
  struct Size {
    uint32_t width, height;
  };
  // One pixel too many is tried for each side on its own. The last size goes over on both, and its
  // 40,000,000,000 pixels do not fit in 32 bits.
  for (Size size : {Size{PNG_READ_SIDE_LIMIT + 1, 1}, Size{1, PNG_READ_SIDE_LIMIT + 1},
                    Size{200000, 200000}}) {
    std::string header(13, '\0');
    for (int i = 0; i < 4; ++i) {
      // The highest byte comes first. A width of 4097 is 1001 in hexadecimal and gives the bytes
      // 00 00 10 01.
      header[i] = static_cast<char>(size.width >> (24 - 8 * i));
      header[4 + i] = static_cast<char>(size.height >> (24 - 8 * i));
    }
    header[8] = 8;  // bit depth
    header[9] = 2;  // RGB
    // The length is given because the text contains zero bytes; without it the string would end at
    // the first one.
    const std::string empty("\x78\x01\x01\x00\x00\xFF\xFF\x00\x00\x00\x01", 11);
    const auto path = TempFile("huge.png");
    std::ofstream(path, std::ios::binary) << "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", header) +
                                                 PngChunk("IDAT", empty) + PngChunk("IEND", "");
    PngImage image;
    std::string error;
    EXPECT_FALSE(ReadPng(path.string(), image, error)) << size.width << " x " << size.height;
    // The stream holds no pixels at all, so a complaint about the size, rather than about missing
    // data, shows that the size is judged first.
    EXPECT_EQ(error, path.string() + ": larger than 4096 x 4096 pixels")
        << size.width << " x " << size.height;
  }
}

TEST(Png, TheScreenshotIsTheSurfaceWithTheDacAsPalette) {
  SetGraphicsMode();
  SetPixel(639, 479, 9);
  // The DAC takes the index once and then red, green and blue through the same data port, so the
  // three values must follow in this order. Widened to 8 bits, 63, 0 and 21 become 255, 0 and 85.
  OutPort(DAC_WRITE_INDEX_PORT, 9);
  for (uint8_t v : {63, 0, 21}) OutPort(DAC_DATA_PORT, v);
  const auto path = TempFile("screen.png");
  std::string error;
  ASSERT_TRUE(WriteScreenshot(path.string(), error)) << error;
  PngImage image;
  ASSERT_TRUE(ReadPng(path.string(), image, error)) << error;
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 480);
  // The pixels are stored row by row, so the last one is the corner 639,479 that was set above.
  EXPECT_EQ(image.pixels.back(), 9);
  EXPECT_EQ(image.pixels.front(), 0);
  EXPECT_EQ(image.palette[9], (RgbColour{255, 0, 85}));
  // An entry that was not written still has its standard colour; the palette is read from the DAC
  // and differs only where the program changed it.
  EXPECT_EQ(image.palette[0], DacTo8Bit(StandardPalette()[0]));
}

// --- the state dump -------------------------------------------------------

class StateDumpTest : public ::testing::Test {
 protected:
  // The widgets, the pointer and the DAC belong to the process and not to the fixture, so the
  // toolkit is reset before the test looks at a dump.
  void SetUp() override {
    ResetToolkit();
    SetGraphicsMode();
  }
  // The directory outlives the fixture object, so its widgets have to be cleared by hand.
  void TearDown() override { ClearDirectory(); }
};

TEST_F(StateDumpTest, AnEmptyDirectoryGivesThePointerTheDacAndTheEnding) {
  const nlohmann::json dump = nlohmann::json::parse(ComposeStateDump("closed", 0));
  EXPECT_EQ(dump.at("ended"), "closed");
  EXPECT_EQ(dump.at("status"), 0);
  EXPECT_TRUE(dump.at("widgets").empty());
  EXPECT_EQ(dump.at("pointer").at("mode"), "keyboard") << "no driver was reset";
  EXPECT_EQ(dump.at("pointer").at("shown"), false);
  EXPECT_EQ(dump.at("pointer").at("x"), CurrentPointerPosition().x);
  ASSERT_EQ(dump.at("dac").size(), 16u);
  const DacColour brown = StandardPalette()[6];
  EXPECT_EQ(dump.at("dac")[6], (nlohmann::json{{"index", 6}, {"red", brown.red},
                                               {"green", brown.green}, {"blue", brown.blue}}));
}

TEST_F(StateDumpTest, EveryRowCarriesItsKindsFields) {
  // Widget ids are chosen by the caller and need not rise: 701 is registered before 201. The dump
  // keeps the order of registration, which is why the rows below are picked by position.
  PushButtonAt(RegisterWidget(101, WidgetKind::PushButton)).rect = {400, 400, 90, 20};
  DisableWidget(101);
  PictureButtonRecord& picture = PictureButtonAt(RegisterWidget(701, WidgetKind::PictureButton));
  picture.rect = {500, 300, 75, 50};
  picture.caption.fill(' ');
  // Five letters are laid over the blanks and no terminator is added; the padding behind them has
  // to vanish in the dump.
  std::string_view("About").copy(picture.caption.data(), 5);
  CheckBoxRecord& check = CheckBoxAt(RegisterWidget(201, WidgetKind::CheckBox));
  check.state = 1;
  OptionButtonRecord& option = OptionButtonAt(RegisterWidget(302, WidgetKind::OptionButton));
  option.group = 1;
  option.state = 0;
  ScrollBarRecord& bar = ScrollBarAt(RegisterWidget(601, WidgetKind::ScrollBar));
  bar.minimum = 60;
  bar.maximum = 120;
  bar.value = 75;
  bar.step = 1;
  bar.linkId = 403;
  // The text gathers the characters that need care in JSON: a byte above 7F, quotes, a backslash
  // and a control character. The blank after \xE9 also ends the hexadecimal escape, which would
  // swallow a following digit or a letter from a to f.
  StoreTextField(LabelAt(RegisterWidget(401, WidgetKind::Label)).text, "Caf\xE9 \"quoted\" \\ \x01");
  TextBoxRecord& box = TextBoxAt(RegisterWidget(500, WidgetKind::TextBox));
  box.focusMark = 1;
  StoreTextField(box.text, "Ada");

  const std::string text = ComposeStateDump("exit", 0);
  for (char c : text) ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << "the dump is ASCII";
  // Parsing would accept other spellings of the same text, so the escapes are looked for in the
  // raw dump.
  EXPECT_NE(text.find("Caf\\u00E9 \\\"quoted\\\" \\\\ \\u0001"), std::string::npos) << text;

  const nlohmann::json rows = nlohmann::json::parse(text).at("widgets");
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], (nlohmann::json{{"row", 1},
                                     {"id", 101},
                                     {"kind", 2},
                                     {"kindName", "push button"},
                                     {"slot", 1},
                                     {"disabled", 1},
                                     {"rect", {{"x", 400}, {"y", 400}, {"width", 90}, {"height", 20}}}}));
  EXPECT_EQ(rows[1].at("kindName"), "picture button");
  EXPECT_EQ(rows[1].at("text"), "About") << "the caption without its padding";
  EXPECT_EQ(rows[2].at("state"), 1);
  EXPECT_EQ(rows[3].at("group"), 1);
  EXPECT_EQ(rows[3].at("state"), 0);
  EXPECT_EQ(rows[4].at("value"), 75);
  EXPECT_EQ(rows[4].at("minimum"), 60);
  EXPECT_EQ(rows[4].at("maximum"), 120);
  EXPECT_EQ(rows[4].at("step"), 1);
  EXPECT_EQ(rows[4].at("link"), 403);
  // What was stored as one byte, E9, is read back as a character of two bytes in UTF-8.
  EXPECT_EQ(rows[5].at("text"), "Caf\u00e9 \"quoted\" \\ \x01") << "Latin-1 read back as Unicode";
  EXPECT_EQ(rows[6].at("text"), "Ada");
  EXPECT_EQ(rows[6].at("focus"), 1);
  EXPECT_EQ(rows[6].at("row"), 7);
}

// --- ending the program -----------------------------------------------------

TEST(EndProgramDeathTest, TheFinalFilesAreWrittenBeforeTheExit) {
  SetGraphicsMode();
  HostOptions options;
  options.screenshot = TempFile("final.png").string();
  options.state = TempFile("final.json").string();
  // Old files are deleted before the run, so that finding them afterwards proves that they were
  // written by it.
  std::filesystem::remove(options.screenshot);
  std::filesystem::remove(options.state);
  SetEndingOptions(options);
  SetStateComposer(ComposeStateDump);
  InstallProgramEnding(EndWithFinalFiles);
  // The exit happens in a child process, which leaves this one alive to read the files. The status
  // given to EndProgram comes out unchanged when the files can be written.
  EXPECT_EXIT(EndProgram(3, "file not found"), ::testing::ExitedWithCode(3), "");
  const nlohmann::json dump = nlohmann::json::parse(ReadWhole(options.state));
  EXPECT_EQ(dump.at("ended"), "file not found");
  EXPECT_EQ(dump.at("status"), 3);
  EXPECT_TRUE(std::filesystem::exists(options.screenshot));

  options.state = "/nonexistent/final.json";
  SetEndingOptions(options);
  // A dump that cannot be written turns a requested status of 0 into 2, so a calling script
  // notices the loss.
  EXPECT_EXIT(EndProgram(0, "exit"), ::testing::ExitedWithCode(2),
              "cannot write the state dump '/nonexistent/final.json'");
  // All three settings are put back to empty, because they apply to the process and not to this
  // test.
  SetEndingOptions(HostOptions{});
  SetStateComposer(nullptr);
  InstallProgramEnding(nullptr);
}

TEST(SessionDeathTest, HelpAndFaultyOptionsEndBeforeAnyHostIsMade) {
  const char* help[] = {"/usr/bin/sixteen-demo", "--help"};
  // The pattern is matched against the error output only, and an empty one accepts anything; here
  // the exit status is what is tested.
  EXPECT_EXIT(OpenSession(2, help), ::testing::ExitedWithCode(0), "");
  const char* version[] = {"/usr/bin/sixteen-demo", "--version"};
  EXPECT_EXIT(OpenSession(2, version), ::testing::ExitedWithCode(0), "");
  const char* bogus[] = {"/usr/bin/sixteen-demo", "--bogus"};
  // Both anchors are given, so the two lines must be the whole error output. The folder in front
  // of the program's name is dropped from the message.
  EXPECT_EXIT(OpenSession(2, bogus), ::testing::ExitedWithCode(2),
              "^sixteen-demo: unknown option '--bogus'\nTry 'sixteen-demo --help'.\n$");
  const char* badScript[] = {"sixteen-demo", "--headless", "--script", "/nonexistent/run.txt"};
  EXPECT_EXIT(OpenSession(4, badScript), ::testing::ExitedWithCode(2),
              "^sixteen-demo: /nonexistent/run.txt: No such file or directory\n$");
}

}  // namespace
}  // namespace sixteen

namespace sixteen {
namespace {

// Every byte 0 to 255 in a dumped string: the dump holds only printable
// ASCII (DEL is a control character too), and a JSON reader gets each byte
// back as the Latin-1 character of its number.
TEST_F(StateDumpTest, EveryByteOfAStringIsWrittenPrintableAndReadsBackAsItsCharacter) {
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  const std::string text = ComposeStateDump(every, 0);
  // The whole dump is scanned and not just the string, so a raw byte in any other field would be
  // found too.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F))
        << "byte " << static_cast<int>(c) << " written raw at " << i;
  }
  const std::string ended = nlohmann::json::parse(text).at("ended");
  std::u32string codes;
  // The loop has no step of its own, because a character takes one or two bytes and the body moves
  // on by that many.
  for (std::size_t i = 0; i < ended.size();) {
    const auto lead = static_cast<unsigned char>(ended[i]);
    if (lead < 0x80) {
      codes += lead;
      i += 1;
    } else {
      // The first of two bytes carries the upper bits and the second the lower six. FF arrives as
      // C3 BF: 3 shifted by six is C0, and 3F is added to make FF.
      codes += static_cast<char32_t>(((lead & 0x1F) << 6) | (static_cast<unsigned char>(ended[i + 1]) & 0x3F));
      i += 2;
    }
  }
  // A wrong count would make the comparison below read past the end, so the test stops here.
  ASSERT_EQ(codes.size(), 256u);
  for (int byte = 0; byte < 256; ++byte) EXPECT_EQ(codes[byte], static_cast<char32_t>(byte)) << byte;
}

}  // namespace
}  // namespace sixteen

namespace sixteen {
namespace {

// An image exactly at the side limit, either way, is read; the test above
// refuses one pixel more.
TEST(Png, AnImageExactlyAtTheSideLimitIsRead) {
  std::array<DacColour, COLOUR_COUNT> palette{};
  for (const Size size : {Size{PNG_READ_SIDE_LIMIT, 1}, Size{1, PNG_READ_SIDE_LIMIT}}) {
    // One side is converted before the multiplication, so the product is formed as size_t. The
    // colour index 7 lies within the 16 entries of the palette, whose colours do not matter here.
    const std::vector<uint8_t> pixels(static_cast<std::size_t>(size.width) * size.height, 7);
    const auto path = TempFile("side-limit.png");
    std::string error;
    // The writer has to manage this size too; its own message is shown if it does not, which keeps
    // a failure to write apart from a refusal to read.
    ASSERT_TRUE(WriteIndexedPng(path.string(), size.width, size.height, pixels.data(), palette,
                                &error))
        << error;
    PngImage image;
    EXPECT_TRUE(ReadPng(path.string(), image, error)) << size.width << " x " << size.height << ": " << error;
    EXPECT_EQ(image.width, size.width);
    EXPECT_EQ(image.height, size.height);
    // Both sizes use the same name, so the second starts without the file of the first.
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace sixteen
