// Tests of message boxes: wrapping, the answer for each way of choosing,
// the screen beneath put back exactly, and widgets beneath left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messagebox/messagebox_internal.h"
#include "sixteen/sixteen.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::Picture;
using testing::Screen;
using testing::WidgetFixture;

TEST(MessageWrapTest, TextWrapsAtBlanksAndLineFeeds) {
  // Exactly as long as a line may be, so one character more forces a break.
  const std::string sixty(60, 'w');
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // The last two cases sit on either side of the limit: 30 + 1 + 29 = 60 stays on one line, while
  // 30 + 1 + 30 = 61 breaks at the blank, which is then dropped. A line feed at the end adds no
  // empty line, but two in a row keep the one between them.
  const Case cases[] = {
      {"", {}},
      {"Save changes?", {"Save changes?"}},
      {"one\ntwo", {"one", "two"}},
      {"one\n\ntwo\n", {"one", "", "two"}},
      {"a  b", {"a b"}},  // blanks run together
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

}  // namespace
}  // namespace sixteen
