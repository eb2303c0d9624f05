// Tests of message boxes: wrapping, the answer for each way of choosing,
// by pointer and by keys, the screen beneath put back exactly, widgets
// beneath left alone, and every box held to the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/interaction.h"
#include "messagebox/messagebox_internal.h"
#include "sixteen/sixteen.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::Picture;
using testing::Screen;
using testing::WidgetFixture;

TEST(MessageWrapTest, TextWrapsAtBlanksAndLineFeedsKeepingRunsOfBlanks) {
  const std::string sixty(60, 'w');
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"Save changes?", {"Save changes?"}},
      {"one\ntwo", {"one", "two"}},
      {"one\n\ntwo\n", {"one", "", "two"}},
      {"a  b", {"a  b"}},  // blanks are kept, so that columns line up
      {"Name    Size\nfile    12", {"Name    Size", "file    12"}},
      {"  indented", {"  indented"}},
      {"trailing   ", {"trailing"}},
      {"   ", {""}},
      {std::string(29, 'a') + "  " + std::string(29, 'b'), {std::string(29, 'a') + "  " + std::string(29, 'b')}},
      {std::string(30, 'a') + "    " + std::string(30, 'b'), {std::string(30, 'a'), std::string(30, 'b')}},
      {std::string(70, ' ') + "x", {"x"}},  // an indent wider than a line goes
      {"x   " + sixty + "yz", {"x", sixty, "yz"}},
      {sixty + " x", {sixty, "x"}},
      {"x " + sixty, {"x", sixty}},
      {sixty + "yz", {sixty, "yz"}},  // a word too long is cut
      {std::string(30, 'a') + " " + std::string(29, 'b'), {std::string(30, 'a') + " " + std::string(29, 'b')}},
      {std::string(30, 'a') + " " + std::string(30, 'b'), {std::string(30, 'a'), std::string(30, 'b')}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapMessageText(c.text), c.lines) << c.text;
}

TEST(MessageLayoutTest, TheBoxIsCentredWithItsButtonsInARow) {
  const MessageLayout layout = LayOutMessage("Quit", "Save the changes first?", "Yes|No|Cancel");
  ASSERT_EQ(layout.buttons.size(), 3u);
  EXPECT_EQ(layout.captions, (std::vector<std::string>{"Yes", "No", "Cancel"}));
  // Twice the middle is compared, to stay in whole numbers. The sum to meet is 639, an odd number,
  // so a box of even width can at best miss it by 1.
  EXPECT_LE(std::abs(2 * layout.box.x + layout.box.width - (SCREEN_WIDTH - 1)), 1);
  EXPECT_LE(std::abs(2 * layout.box.y + layout.box.height - (SCREEN_HEIGHT - 1)), 1);
  for (std::size_t i = 1; i < layout.buttons.size(); ++i) {
    // Strictly greater, so neighbouring buttons do not even share an edge.
    EXPECT_GT(layout.buttons[i].x, layout.buttons[i - 1].x + layout.buttons[i - 1].width);
    EXPECT_EQ(layout.buttons[i].y, layout.buttons[0].y);
  }
  // With no captions given, the box still gets a button, so there is a way to answer it.
  EXPECT_EQ(LayOutMessage("", "", "").captions, (std::vector<std::string>{"OK"}));
}

// A form beneath the box: a check box under its middle and a busy pattern.
class MessageBoxTest : public ::testing::Test {
 protected:
  // The layout is worked out from the same three strings the tests pass to MessageBox, so the
  // centres taken from it fall on the buttons of the box that opens. Changing a string in one
  // place only would send the presses astray.
  MessageBoxTest() {
    for (int y = 0; y < SCREEN_HEIGHT; y += 3) DrawLine(0, y, SCREEN_WIDTH - 1, y, static_cast<uint8_t>(y % 16));
    CreateCheckBox(290, 230, 0, 0, "Under", 0, 5);
    layout = LayOutMessage(TITLE, TEXT, BUTTONS);
  }
  static constexpr const char* TITLE = "Quit";
  static constexpr const char* TEXT = "Save the changes first?";
  static constexpr const char* BUTTONS = "Yes|No|Cancel";

  int16_t Centre(int i, bool across) const {
    const Rect& r = layout.buttons[static_cast<std::size_t>(i)];
    return static_cast<int16_t>(across ? r.x + r.width / 2 : r.y + r.height / 2);
  }

  WidgetFixture toolkit;
  MessageLayout layout;
};

TEST_F(MessageBoxTest, EachButtonGivesItsIndexAndTheScreenBeneathComesBackExactly) {
  for (int i = 0; i < 3; ++i) {
    const Picture before = Screen();
    PointerCall(POINTER_SHOW);
    const int16_t bx = Centre(i, true), by = Centre(i, false);
    // First a press on the check box's place inside the box, then on the
    // button, released over it.
    toolkit.machine.Frames({{0, 300, 300}, {1, 300, 240}, {0, 300, 240}, {1, bx, by}, {0, bx, by}});
    // The first press lands in the box but on no button, so it must neither answer nor close the
    // box; the second one gives the index.
    EXPECT_EQ(MessageBox(TITLE, TEXT, BUTTONS), i);
    EXPECT_EQ(testing::FirstDifference(before, Screen()), "") << "button " << i;
    EXPECT_EQ(GetWidgetState(5), 0) << "the check box beneath got no press";
  }
}

TEST_F(MessageBoxTest, APressReleasedOffTheButtonChoosesNothing) {
  const int16_t bx = Centre(1, true), by = Centre(1, false);
  // The press on button 1 is dragged to (5, 5) and released there, which leaves the box open for
  // the next press.
  toolkit.machine.Frames({{0, 300, 300}, {1, bx, by}, {1, 5, 5}, {0, 5, 5}, {1, bx, by}, {0, bx, by}});
  EXPECT_EQ(MessageBox(TITLE, TEXT, BUTTONS), 1) << "the second press, released on it, counts";
}

TEST_F(MessageBoxTest, EnterTakesTheFirstEscTheLastAndAClosedHostTheLast) {
  struct Case {
    const char* what;
    std::string key;
    int16_t answer;
  };
  // With three buttons the last index is 2, so Esc and a closing host give the same answer as
  // pressing Cancel.
  const Case cases[] = {
      {"Enter", std::string(1, static_cast<char>(KEY_ENTER)), 0},
      {"Esc", std::string(1, static_cast<char>(KEY_ESC)), 2},
      {"nothing, then the host closes", "", 2},
  };
  for (const Case& c : cases) {
    toolkit.machine.Frames({{0, 300, 300}});
    if (!c.key.empty()) toolkit.machine.Key(c.key, 5);
    // Later than the key at 5, so a queued key answers first; with no key queued, the quit is what
    // ends the box.
    toolkit.machine.QuitAfter(20);
    EXPECT_EQ(MessageBox(TITLE, TEXT, BUTTONS), c.answer) << c.what;
  }
}

TEST(MessageBoxKeyboardTest, EnterPressesTheButtonUnderThePointerOrTakesTheFirst) {
  WidgetFixture toolkit(false);
  const MessageLayout layout = LayOutMessage("Q", "Sure?", "Yes|No");
  const Rect& no = layout.buttons[1];
  const std::string enter(1, static_cast<char>(KEY_ENTER));
  // Five pixels in from the corner of the second button, so an answer of 1 shows that the place of
  // the pointer wins over Enter's usual choice of the first.
  PointerCall(POINTER_MOVE, static_cast<int16_t>(no.x + 5), static_cast<int16_t>(no.y + 5));
  toolkit.machine.Key(enter, 5);
  EXPECT_EQ(MessageBox("Q", "Sure?", "Yes|No"), 1);
  // Clear of both buttons, and left there for the Esc below, which gives the last of two buttons,
  // index 1.
  PointerCall(POINTER_MOVE, 5, 5);
  toolkit.machine.Key(enter, 1500);
  EXPECT_EQ(MessageBox("Q", "Sure?", "Yes|No"), 0);
  toolkit.machine.Key(std::string(1, static_cast<char>(KEY_ESC)), 1500);
  EXPECT_EQ(MessageBox("Q", "Sure?", "Yes|No"), 1);
}

TEST(MessageBoxMisuseTest, TooManyButtonsOrLinesAreCutAndReported) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(LayOutMessage("", "", "1|2|3|4|5|6|7").buttons.size(), 6u);
  // Thirty line feeds make thirty empty lines before the x, 31 in all. Laying out the text is
  // enough to report the cut, with no box opened, and the two reports come in the order of the
  // calls.
  EXPECT_EQ(LayOutMessage("", std::string(30, '\n') + "x", "").lines.size(), 24u);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "sixteen: MessageBox, id 0: 7 buttons are cut to the first 6\n"
            "sixteen: MessageBox, id 0: a text of 31 lines is cut to its first 24\n");
}

std::string Code(std::string_view name) {
  std::string code;
  EXPECT_TRUE(KeyCode(name, code)) << name;
  return code;
}

// The answer to the keys, typed 10 ms apart, of a box asked by `ask`.
template <typename Ask>
int16_t AnswerTo(WidgetFixture& toolkit, const std::vector<std::string>& keys, Ask ask) {
  toolkit.machine.Frames({{0, 300, 300}});
  double at = 5;
  for (const std::string& key : keys) toolkit.machine.Key(Code(key), at += 10);
  toolkit.machine.QuitAfter(at + 50);
  return ask();
}

TEST_F(MessageBoxTest, TabAndTheArrowsMoveTheFocusWhichEnterOrSpacePresses) {
  const struct {
    std::vector<std::string> keys;
    int16_t answer;
  } cases[] = {
      {{"Enter"}, 0},
      {{"Space"}, 0},
      {{"Tab", "Enter"}, 1},
      {{"Tab", "Space"}, 1},
      {{"Right", "Right", "Enter"}, 2},
      {{"Right", "Right", "Right", "Enter"}, 0},  // round the end
      {{"Left", "Enter"}, 2},
      {{"Shift+Tab", "Shift+Tab", "Enter"}, 1},
      {{"Tab", "Esc"}, 2},  // Esc is the cancel's, wherever the focus is
      {{"Tab"}, 2},         // then the host closes: as Esc
  };
  for (const auto& c : cases) {
    std::string what;
    for (const std::string& key : c.keys) what += key + " ";
    const Picture before = Screen();
    EXPECT_EQ(AnswerTo(toolkit, c.keys, [] { return MessageBox(TITLE, TEXT, BUTTONS); }), c.answer) << what;
    EXPECT_EQ(testing::FirstDifference(before, Screen()), "") << what << ": the screen comes back";
  }
}

TEST_F(MessageBoxTest, TheProgramNamesTheDefaultAndTheCancel) {
  const auto backOrQuit = [](int16_t defaultButton, int16_t cancelButton) {
    return [=] { return MessageBox("Quit", "Leave?", "Back|Quit", defaultButton, cancelButton); };
  };
  const struct {
    const char* what;
    int16_t defaultButton;
    int16_t cancelButton;
    std::vector<std::string> keys;
    int16_t answer;
    const char* line;
  } cases[] = {
      {"Esc goes back", 0, 0, {"Esc"}, 0, ""},
      {"Enter takes the default", 1, 0, {"Enter"}, 1, ""},
      {"the focus starts on the default", 1, 0, {"Tab", "Enter"}, 0, ""},
      {"a closing host answers as the cancel", 1, 0, {}, 0, ""},
      {"a default the box does not have", 5, 0, {"Enter"}, 0,
       "sixteen: MessageBox, id 0: the default button 5 is none of the 2 buttons: button 0 is taken\n"},
      {"a cancel the box does not have", 0, -1, {"Esc"}, 1,
       "sixteen: MessageBox, id 0: the cancel button -1 is none of the 2 buttons: button 1 is taken\n"},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(AnswerTo(toolkit, c.keys, backOrQuit(c.defaultButton, c.cancelButton)), c.answer) << c.what;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line) << c.what;
  }
}

TEST(MessageBoxKeyboardTest, WithoutAMouseEnterOffTheButtonsTakesTheFocusedOne) {
  WidgetFixture toolkit(false);
  PointerCall(POINTER_MOVE, 5, 5);
  toolkit.machine.Key(Code("Tab"), 5);
  toolkit.machine.Key(Code("Enter"), 1500);
  EXPECT_EQ(MessageBox("Q", "Sure?", "Yes|No"), 1);
}

// Every box stays on the screen, and each of its buttons can be pressed,
// however many and long its captions, lines and title. Each case runs in
// a child, where an abort ends the child and fails the case.
struct BoxCase {
  const char* what;
  std::string title;
  std::string text;
  std::string buttons;
  const char* lines;  // what the layout reports
};

int PlayBoxCase(const BoxCase& c) {
  WidgetFixture toolkit;
  ::testing::internal::CaptureStderr();
  const MessageLayout layout = LayOutMessage(c.title, c.text, c.buttons);
  const std::string reported = ::testing::internal::GetCapturedStderr();
  int failures = 0;
  if (reported != c.lines) {
    std::fprintf(stderr, "reported:\n%sexpected:\n%s", reported.c_str(), c.lines);
    ++failures;
  }
  const Rect& b = layout.box;
  if (b.x < 0 || b.y < 0 || b.x + b.width >= SCREEN_WIDTH || b.y + b.height >= SCREEN_HEIGHT) {
    std::fprintf(stderr, "the box %dx%d at %d,%d reaches off the screen\n", b.width, b.height, b.x, b.y);
    ++failures;
  }
  ::testing::internal::CaptureStderr();
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    const Rect& r = layout.buttons[i];
    const auto x = static_cast<int16_t>(r.x + r.width / 2);
    const auto y = static_cast<int16_t>(r.y + r.height / 2);
    toolkit.machine.Frames({{0, 5, 5}, {1, x, y}, {0, x, y}});
    toolkit.machine.QuitAfter(200);
    const int16_t answer = MessageBox(c.title, c.text, c.buttons);
    if (answer != static_cast<int16_t>(i)) {
      std::fprintf(stderr, "a press on button %zu answered %d\n", i, answer);
      ++failures;
    }
  }
  ::testing::internal::GetCapturedStderr();
  return failures == 0 ? 0 : 1;
}

TEST(MessageBoxScreenTest, EveryBoxIsHeldToTheScreen) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string twenty(20, 'b');
  std::string lines;
  for (int i = 0; i < 20; ++i) lines += "A line of the text of this box, as long as most lines are.\n";
  const BoxCase cases[] = {
      {"six buttons of 20 characters and 20 lines", "Six", lines,
       twenty + "|" + twenty + "|" + twenty + "|" + twenty + "|" + twenty + "|" + twenty,
       "sixteen: MessageBox, id 0: the buttons' captions are cut to 9 characters\n"},
      {"three buttons of 20 characters fit", "Three", "Text", twenty + "|" + twenty + "|" + twenty, ""},
      {"four buttons of 20 characters", "Four", "Text", twenty + "|" + twenty + "|" + twenty + "|" + twenty,
       "sixteen: MessageBox, id 0: the buttons' captions are cut to 15 characters\n"},
      {"captions of 30 characters", "Two", "Text", std::string(30, 'c') + "|No",
       "sixteen: MessageBox, id 0: the buttons' captions are cut to 20 characters\n"},
      {"a title of 1000 characters", std::string(1000, 't'), "Text", "OK",
       "sixteen: MessageBox, id 0: the title is cut to its first 65 characters\n"},
      {"the longest lines, the most lines and the widest row", std::string(65, 't'),
       std::string(24 * 60, 'w'), "Yes|No|Cancel|Retry|Skip|Help", ""},
  };
  for (const BoxCase& c : cases) {
    EXPECT_EXIT(std::exit(PlayBoxCase(c)), ::testing::ExitedWithCode(0), "") << c.what;
  }
}

}  // namespace
}  // namespace sixteen
