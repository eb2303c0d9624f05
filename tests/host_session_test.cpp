// Tests of hosts/shared/session: the options, the state dump and the way a program
// ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "controls/controls_kind.h"
#include "core/directory_rows.h"
#include "core/kind_author.h"
#include "core/overlays.h"
#include "hosts/shared/session/host.h"
#include "platform/pointer_access.h"
#include "scrollbar/scrollbar_kind.h"
#include "sixteen/session.h"
#include "sixteen/surface.h"
#include "sixteen/toolkit.h"
#include "support/host_files.h"
#include "support/test_machine.h"
#include "textbox/textbox_kind.h"

namespace sixteen {
namespace {

// --- options -------------------------------------------------------------

OptionsOutcome Parse(std::vector<const char*> arguments, HostOptions& options,
                     std::string& message) {
  // ParseHostOptions takes a list shaped like argv, where element 0 is the program's name, so a
  // name is put in front: Parse({}) hands over a count of 1. The vector is taken by value, which
  // keeps the insertion out of the caller's own list.
  arguments.insert(arguments.begin(), "sixteen-demo");
  return ParseHostOptions(static_cast<int>(arguments.size()), arguments.data(), options, message);
}

// A scale of 0 stands for no scale asked for. It lies outside the 1 to 16 that --scale accepts, so
// it cannot be mistaken for a request.
TEST(HostOptions, NoArgumentsMeanAWindowAtTheDefaultScale) {
  HostOptions options;
  std::string message;
  ASSERT_EQ(Parse({}, options, message), OptionsOutcome::Run);
  EXPECT_FALSE(options.headless);
  EXPECT_EQ(options.scale, 0);
  EXPECT_FALSE(options.fullscreen);
  EXPECT_FALSE(options.keyboard);
  EXPECT_FALSE(options.noHostKeys);
  EXPECT_FALSE(options.extended) << "Classic unless asked";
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

  // The same options object is filled again although the call before left headless set. Since
  // --record is refused next to --headless, this command line is accepted only if nothing of the
  // earlier one counts against it.
  ASSERT_EQ(Parse({"--record", "session.txt", "--no-host-keys", "--extended"}, options, message),
            OptionsOutcome::Run)
      << message;
  EXPECT_EQ(options.record, "session.txt");
  EXPECT_TRUE(options.noHostKeys);
  EXPECT_TRUE(options.extended);
  ASSERT_EQ(Parse({"--record=session.txt"}, options, message), OptionsOutcome::Run) << message;
  EXPECT_EQ(options.record, "session.txt");
}

TEST(HostOptions, FaultyCommandLinesAreRefusedWithAReason) {
  struct Case {
    std::vector<const char*> arguments;
    OptionsOutcome outcome;
    std::string message;
  };
  // The scale rows take the nearest values outside 1 to 16, a number with a letter behind it,
  // which must not pass as 2, and no value at all. Two rows test combinations: --script demands
  // --headless, while --record excludes it. An unknown option is reported even when --help follows
  // it.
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
    // The first argument labels a failing row, so a row needs at least one argument: front() on an
    // empty vector is undefined.
    EXPECT_EQ(Parse(c.arguments, options, message), c.outcome) << "for " << c.arguments.front();
    EXPECT_EQ(message, c.message) << "for " << c.arguments.front();
  }
}

TEST(HostOptions, TheUsageNamesTheProgramAndEveryOption) {
  const std::string usage = HostUsage("sixteen-demo");
  // With a start position of 0, rfind can match only at the beginning of the text, so a result of
  // 0 means that the usage starts with these words.
  EXPECT_EQ(usage.rfind("Usage: sixteen-demo", 0), 0u) << usage;
  for (const char* option : {"--headless", "--script", "--screenshot", "--state", "--scale",
                             "--fullscreen", "--keyboard", "--record", "--no-host-keys", "--help",
                             "--version", "--extended"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option << " missing from:\n" << usage;
  }
}

// --- the state dump -------------------------------------------------------

class StateDumpTest : public ::testing::Test {
 protected:
  // ComposeStateDump is given just the ending and the status; the widgets, the pointer and the
  // colours come from state shared by the whole process. A test therefore has to start from a
  // reset toolkit, or it would dump what an earlier one left.
  void SetUp() override {
    ResetToolkit();
    SetGraphicsMode();
  }
  // Widgets registered by a test would otherwise stay in the shared directory and turn up in
  // whatever runs next.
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
  // Two JSON objects are equal only if they have the same keys, so this also fails when an entry
  // gains or loses a field.
  EXPECT_EQ(dump.at("dac")[6], (nlohmann::json{{"index", 6}, {"red", brown.red},
                                               {"green", brown.green}, {"blue", brown.blue}}));
}

TEST_F(StateDumpTest, EveryRowCarriesItsKindsFields) {
  // The result of RegisterWidget goes straight to the accessor of the same kind, which gives the
  // record to fill. The dump lists widgets in this order of registration: the push button becomes
  // rows[0] with row number 1, the text box rows[6] with row number 7.
  PushButtonAt(RegisterWidget(101, WidgetKind::PushButton)).rect = {400, 400, 90, 20};
  {
    // DisableWidget needs the stages a start-up reaches; the pointer stays
    // in the mode a reset leaves.
    testing::TestMachine machine(false);
    InstallMachine(&machine);
    SetMousePresent(0);
    DisableWidget(101);
    // The machine lives on the stack of this block, so it is taken out before the closing brace;
    // the installed pointer would dangle after it.
    InstallMachine(nullptr);
  }
  PictureButtonRecord& picture = PictureButtonAt(RegisterWidget(701, WidgetKind::PictureButton));
  picture.rect = {500, 300, 75, 50};
  // The caption is a field of fixed size filled up with blanks, and copy() adds no terminator. The
  // dump has to cut the blanks off again to give "About".
  picture.caption.fill(' ');
  std::string_view("About").copy(picture.caption.data(), 5);
  CheckBoxRecord& check = CheckBoxAt(RegisterWidget(201, WidgetKind::CheckBox));
  check.state = 1;
  OptionButtonRecord& option = OptionButtonAt(RegisterWidget(302, WidgetKind::OptionButton));
  option.group = 1;
  // A zero is stored on purpose: at("state") throws when the key is absent, so the dump must write
  // the field even when its value is 0.
  option.state = 0;
  ScrollBarRecord& bar = ScrollBarAt(RegisterWidget(601, WidgetKind::ScrollBar));
  bar.minimum = 60;
  bar.maximum = 120;
  bar.value = 75;
  bar.step = 1;
  bar.linkId = 403;
  StoreTextField(LabelAt(RegisterWidget(401, WidgetKind::Label)).text, "Caf\xE9 \"quoted\" \\ \x01");
  TextBoxRecord& box = TextBoxAt(RegisterWidget(500, WidgetKind::TextBox));
  box.focusMark = 1;
  StoreTextField(box.text, "Ada");

  const std::string text = ComposeStateDump("exit", 0);
  for (char c : text) ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << "the dump is ASCII";
  // Searching the raw text pins the escapes themselves, which parsing would hide: byte E9 must
  // appear as a backslash, u and four digits in upper case, and byte 1 in the same form.
  EXPECT_NE(text.find("Caf\\u00E9 \\\"quoted\\\" \\\\ \\u0001"), std::string::npos) << text;

  const nlohmann::json rows = nlohmann::json::parse(text).at("widgets");
  ASSERT_EQ(rows.size(), 7u);
  // This row is compared whole, which fixes the set of fields of a push button. The rows after it
  // are checked field by field for what sets their kind apart.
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
  // The parser returns UTF-8, so the single byte E9 stored in the label comes back as the two
  // bytes C3 A9.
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
  // Files left by an earlier run are removed first; otherwise the checks below could pass on them
  // without anything having been written.
  std::filesystem::remove(options.screenshot);
  std::filesystem::remove(options.state);
  SetEndingOptions(options);
  SetStateComposer(ComposeStateDump);
  InstallProgramEnding(EndWithFinalFiles);
  // EndProgram does not return, so EXPECT_EXIT runs it in a child process. The hooks set above are
  // in force there, and the files it writes stay on disk for this process to read.
  EXPECT_EXIT(EndProgram(3, "file not found"), ::testing::ExitedWithCode(3), "");
  const nlohmann::json dump = nlohmann::json::parse(ReadWhole(options.state));
  EXPECT_EQ(dump.at("ended"), "file not found");
  EXPECT_EQ(dump.at("status"), 3);
  EXPECT_TRUE(std::filesystem::exists(options.screenshot));

  // The folder does not exist, so the dump cannot be written. The exit status then becomes 2
  // although EndProgram was asked for 0, and the reason goes to the error output.
  options.state = "/nonexistent/final.json";
  SetEndingOptions(options);
  EXPECT_EXIT(EndProgram(0, "exit"), ::testing::ExitedWithCode(2),
              "cannot write the state dump '/nonexistent/final.json'");
  // The ending options, the composer and the ending are shared by the whole process; later tests
  // must not inherit them.
  SetEndingOptions(HostOptions{});
  SetStateComposer(nullptr);
  InstallProgramEnding(nullptr);
}

TEST(SessionDeathTest, HelpAndFaultyOptionsEndBeforeAnyHostIsMade) {
  const char* help[] = {"/usr/bin/sixteen-demo", "--help"};
  EXPECT_EXIT(OpenSession(2, help), ::testing::ExitedWithCode(0), "");
  const char* version[] = {"/usr/bin/sixteen-demo", "--version"};
  EXPECT_EXIT(OpenSession(2, version), ::testing::ExitedWithCode(0), "");
  const char* bogus[] = {"/usr/bin/sixteen-demo", "--bogus"};
  // The pattern is anchored at both ends, so nothing else may be printed to the error output. The
  // program is named without the folders of argv[0]: /usr/bin/sixteen-demo becomes sixteen-demo.
  EXPECT_EXIT(OpenSession(2, bogus), ::testing::ExitedWithCode(2),
              "^sixteen-demo: unknown option '--bogus'\nTry 'sixteen-demo --help'.\n$");
  const char* badScript[] = {"sixteen-demo", "--headless", "--script", "/nonexistent/run.txt"};
  EXPECT_EXIT(OpenSession(4, badScript), ::testing::ExitedWithCode(2),
              "^sixteen-demo: /nonexistent/run.txt: No such file or directory\n$");
}

// Every byte 0 to 255 in a dumped string: the dump holds only printable
// ASCII (DEL is a control character too), and a JSON reader gets each byte
// back as the Latin-1 character of its number.
TEST_F(StateDumpTest, EveryByteOfAStringIsWrittenPrintableAndReadsBackAsItsCharacter) {
  std::string every;
  // The counter is an int because a char could not reach 256 to end the loop. Byte 0 stays in the
  // string, since std::string keeps its length separately.
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  const std::string text = ComposeStateDump(every, 0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The newline is let through for the dump's own layout. One left raw inside a string would
    // still be caught, because the JSON parser below refuses it.
    ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F))
        << "byte " << static_cast<int>(c) << " written raw at " << i;
  }
  const std::string ended = nlohmann::json::parse(text).at("ended");
  std::u32string codes;
  for (std::size_t i = 0; i < ended.size();) {
    const auto lead = static_cast<unsigned char>(ended[i]);
    if (lead < 0x80) {
      codes += lead;
      i += 1;
    } else {
      // Characters 80 to FF take two bytes in UTF-8. For E9 they are C3 A9: the low five bits of
      // C3 give 3, shifted to C0, and the low six bits of A9 give 29, together E9.
      codes += static_cast<char32_t>(((lead & 0x1F) << 6) | (static_cast<unsigned char>(ended[i + 1]) & 0x3F));
      i += 2;
    }
  }
  // The count is asserted first, since the loop below indexes codes up to 255.
  ASSERT_EQ(codes.size(), 256u);
  for (int byte = 0; byte < 256; ++byte) EXPECT_EQ(codes[byte], static_cast<char32_t>(byte)) << byte;
}

// An overlay's parts are written with their ids under "open", after the
// widgets, only while it is up; beneath it a press reaches no widget, so
// that a session record gives presses on it by place.
TEST_F(StateDumpTest, AnOpenOverlayIsListedAndTakesThePressesOverTheForm) {
  testing::ToolkitFixture toolkit;  // hit tests need a machine
  InitToolkit("", 0);
  PushButtonAt(RegisterWidget(101, WidgetKind::PushButton)).rect = {400, 400, 90, 20};
  const std::string alone = ComposeStateDump("running", 0);
  EXPECT_EQ(alone.find("\"open\""), std::string::npos);
  ASSERT_EQ(WidgetUnder(445, 410), 101);
  MirrorPart yes{"Yes", true, 200, 300, {}};
  yes.id = 32000;
  ShowOverlay({"alertdialog", 0, "Quit", "Leave?", 0, {yes}});
  const std::string dump = ComposeStateDump("running", 0);
  // All but the closing "\n}\n" as it was.
  EXPECT_EQ(dump.substr(0, alone.size() - 3), alone.substr(0, alone.size() - 3));
  const nlohmann::json open = nlohmann::json::parse(dump).at("open");
  EXPECT_EQ(open, nlohmann::json::parse(R"([{"role": "alertdialog", "id": 0, "title": "Quit", "text": "Leave?", "over": 0,
      "parts": [{"text": "Yes", "enabled": true, "x": 200, "y": 300, "parts": [], "id": 32000}]}])"));
  EXPECT_EQ(WidgetUnder(445, 410), 0);
  EXPECT_EQ(ClickTarget(445, 410), 0);
  int x = 0, y = 0;
  std::string error;
  ASSERT_TRUE(WidgetCentre(32000, x, y, error)) << error;
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 300);
  EXPECT_FALSE(WidgetCentre(101, x, y, error));
  EXPECT_EQ(error, "widget 101 (push button) is beneath the open alertdialog \"Quit\"");
  CloseOverlay();
  EXPECT_EQ(ComposeStateDump("running", 0), alone);
  EXPECT_EQ(WidgetUnder(445, 410), 101);
}

}  // namespace
}  // namespace sixteen
