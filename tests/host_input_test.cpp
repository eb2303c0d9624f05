// The input the window and the web page share, without either: key
// codes, typed text, the keyboard buffer and the holding back of mouse
// events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/script.h"
#include "hosts/shared/input/close_requests.h"
#include "hosts/shared/input/input.h"
#include "platform/messages.h"
#include "sixteen/keys.h"

namespace sixteen {
namespace {

// Takes numbers rather than a literal because the two-byte key codes begin with a zero, and a
// string built from a plain literal would end there.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

// --- keys -------------------------------------------------------------------

TEST(Keys, EachKeyGivesThePcCodeAndScriptsNameTheSameCode) {
  const struct {
    NamedKey key;
    const char* scriptName;
    // One byte for a key that has a character code, two for the others: a zero, then the number
    // that tells the key. Enter is {13}, Up is {0, 72}, so the first byte must be looked at before
    // the string is taken for text.
    std::string code;
  } cases[] = {
      {NamedKey::Enter, "Enter", Bytes({13})},
      {NamedKey::Esc, "Esc", Bytes({27})},
      {NamedKey::Backspace, "Backspace", Bytes({8})},
      {NamedKey::Tab, "Tab", Bytes({9})},
      {NamedKey::Up, "Up", Bytes({0, 72})},
      {NamedKey::Down, "Down", Bytes({0, 80})},
      {NamedKey::Left, "Left", Bytes({0, 75})},
      {NamedKey::Right, "Right", Bytes({0, 77})},
      {NamedKey::Home, "Home", Bytes({0, 71})},
      {NamedKey::End, "End", Bytes({0, 79})},
      {NamedKey::PageUp, "PageUp", Bytes({0, 73})},
      {NamedKey::PageDown, "PageDown", Bytes({0, 81})},
      {NamedKey::Insert, "Insert", Bytes({0, 82})},
      {NamedKey::Delete, "Delete", Bytes({0, 83})},
      {NamedKey::F1, "F1", Bytes({0, 59})},
      {NamedKey::F2, "F2", Bytes({0, 60})},
      {NamedKey::F5, "F5", Bytes({0, 63})},
      {NamedKey::F9, "F9", Bytes({0, 67})},
      {NamedKey::F10, "F10", Bytes({0, 68})},
      {NamedKey::F11, "F11", Bytes({0, 133})},
      {NamedKey::F12, "F12", Bytes({0, 134})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PcKeyCode(c.key), c.code) << c.scriptName;
    std::string scripted;
    ASSERT_TRUE(KeyCode(c.scriptName, scripted)) << c.scriptName;
    EXPECT_EQ(scripted, c.code) << "a script's " << c.scriptName << " and the host's differ";
  }
}

// A two-byte character has five bits in its lead byte and six in the next: C3 A9 gives 3 * 64 + 41
// = 233, or 0xE9, which fits in one byte. C4 80 gives 4 * 64 = 256, one too many, so it is dropped
// and its neighbours close up.
TEST(Keys, TypedTextKeepsWhatLatin1HasAndDropsTheRest) {
  const struct {
    const char* what;
    // Some literals are split, as in "\xAC" "2", because a hex escape takes in every hex digit
    // that follows; joined, the 2 would become part of the escape.
    std::string utf8;
    std::string latin1;
  } cases[] = {
      {"ASCII as it is", "Ada 42!", "Ada 42!"},
      {"e acute", "caf\xC3\xA9", Bytes({'c', 'a', 'f', 0xE9})},
      {"the first two-byte character", "\xC2\x80", Bytes({0x80})},
      {"y diaeresis, the last of Latin-1", "\xC3\xBF", Bytes({0xFF})},
      {"A macron, just past Latin-1", "a\xC4\x80z", "az"},
      {"the euro sign, three bytes", "1\xE2\x82\xAC" "2", "12"},
      {"an emoji, four bytes", "\xF0\x9F\x98\x80!", "!"},
      {"a stray continuation byte", "a\x80\xBF" "b", "ab"},
      {"a lead byte without its continuation", "\xC3" "A", "A"},
      {"a lead byte at the very end", "x\xC3", "x"},
      {"an overlong NUL, which would start an extended key", "\xC0\x80" "k", "k"},
      {"an overlong letter", "\xC1\x81", ""},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Latin1FromUtf8(c.utf8), c.latin1) << c.what;
}

TEST(Keys, TheBufferHoldsFifteenKeysInOrderAndLosesLaterOnes) {
  KeyBuffer keys;
  EXPECT_EQ(keys.Read(true), "");
  // Seventeen letters, a to q: the first fifteen fill the buffer, so p, q and the two-byte Up
  // after them are lost.
  for (char c = 'a'; c < 'a' + 17; ++c) keys.Type(std::string(1, c));
  keys.Type(PcKeyCode(NamedKey::Up));
  std::string read;
  for (std::string key = keys.Read(true); !key.empty(); key = keys.Read(true)) read += key;
  EXPECT_EQ(read, "abcdefghijklmno");
  keys.Type(PcKeyCode(NamedKey::Up));
  EXPECT_EQ(keys.Read(true), Bytes({0, 72})) << "room again once read";
}

// The argument of Read says whether the program is ready. A typed key comes either way while no
// paste stands before it; a paste, and whatever was typed behind it, comes only for true, which
// keeps the order.
TEST(Keys, APasteTakesOnePlaceAndGivesItsCharactersWhenReady) {
  KeyBuffer keys;
  keys.Type("a");
  keys.Paste("xyz");
  keys.Type("b");
  EXPECT_EQ(keys.Read(false), "a") << "a typed key does not wait";
  EXPECT_EQ(keys.Read(false), "") << "the paste waits until the program is ready";
  EXPECT_EQ(keys.Read(true), "x");
  EXPECT_EQ(keys.Read(false), "") << "and so does the key behind it";
  EXPECT_EQ(keys.Read(true), "y");
  EXPECT_EQ(keys.Read(true), "z");
  EXPECT_EQ(keys.Read(false), "") << "a key typed behind the paste comes when ready too";
  EXPECT_EQ(keys.Read(true), "b");
  keys.Type("c");
  EXPECT_EQ(keys.Read(false), "c") << "with the paste gone, keys come at once again";
  EXPECT_EQ(keys.Read(true), "");

  // However long, a paste is one key of the fifteen; into a full buffer it is lost.
  for (int i = 0; i < 14; ++i) keys.Type("k");
  // Fourteen keys and this paste make fifteen, so the next two calls find the buffer full. Reading
  // back gives 14 + 100 = 114 characters, since the limit counts keys and pastes, not characters.
  keys.Paste(std::string(100, 'p'));
  keys.Paste("lost");
  keys.Type("lost too");
  std::string read;
  for (std::string key = keys.Read(true); !key.empty(); key = keys.Read(true)) read += key;
  EXPECT_EQ(read, std::string(14, 'k') + std::string(100, 'p'));
}

TEST(Keys, PastedTextKeepsWhatATextBoxTakes) {
  const struct {
    const char* what;
    // The row with the length 6 writes out five characters; the sixth is the literal's closing
    // zero, so the row also checks that a zero byte is dropped. Of the control characters in it
    // only 0x7F stays.
    std::string utf8;
    std::string keys;
  } cases[] = {
      {"Latin-1 as it is", "Zo\xC3\xAB 42", Bytes({'Z', 'o', 0xEB, ' ', '4', '2'})},
      {"what Latin-1 lacks is dropped", "a\xE2\x9C\x93" "b", "ab"},
      {"line breaks and tabs neither press nor move the focus", "one\r\ntwo\tthree\n",
       "onetwothree"},
      {"other control characters", std::string("a\x01\x1B" "b\x7F", 6), "ab\x7F"},
      {"no more than a text box holds", std::string(500, 'x'), std::string(116, 'x')},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PastedKeys(c.utf8), c.keys) << c.what;
}

TEST(Keys, CopiedLatin1BecomesUtf8AndReadsBackAsItWas) {
  const struct {
    const char* what;
    std::string latin1;
    std::string utf8;
  } cases[] = {
      {"ASCII as it is", "Hello, 42", "Hello, 42"},
      {"the first code past ASCII", Bytes({0x80}), "\xC2\x80"},
      {"a letter of Latin-1", Bytes({'Z', 'o', 0xEB}), "Zo\xC3\xAB"},
      {"the last code", Bytes({0xFF}), "\xC3\xBF"},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8FromLatin1(c.latin1), c.utf8) << c.what;
    EXPECT_EQ(Latin1FromUtf8(Utf8FromLatin1(c.latin1)), c.latin1) << c.what;
  }
}

// --- the mouse held back between status polls --------------------------------

struct Seen {
  int16_t buttons, x, y;
  friend bool operator==(const Seen&, const Seen&) = default;
};
// In the same namespace as Seen so that gtest finds it by argument lookup; without it a failed
// comparison would print raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << "buttons " << seen.buttons << " at " << seen.x << "," << seen.y;
}

// What happens to the mouse, in order: window events, status polls (which
// record what they see), other driver calls, the loop's questions (whether
// to quit, for a wheel turn) and time passing.
struct Step {
  enum What { Move, Down, Up, Release, Poll, MotionCounts, Quit, NoTurn, Turn, Pass } what;
  int16_t bit = 0;
  int x = 0;  // Pass: milliseconds
  int y = 0;
};
// Button bits as a poll reports them, combined when both are held: L and R together give 3.
constexpr int16_t L = 1;
constexpr int16_t R = 2;
Step MoveTo(int x, int y) { return {Step::Move, 0, x, y}; }
Step DownAt(int16_t bit, int x, int y) { return {Step::Down, bit, x, y}; }
Step UpAt(int16_t bit, int x, int y) { return {Step::Up, bit, x, y}; }
const Step RELEASE{Step::Release};
const Step POLL{Step::Poll};
const Step MOTION_COUNTS{Step::MotionCounts};
// The program asks whether to quit; then for a wheel turn, with none or
// one there.
const Step QUIT{Step::Quit};
const Step NO_TURN{Step::NoTurn};
const Step TURN{Step::Turn};
Step Pass(int ms) { return {Step::Pass, 0, ms, 0}; }
// Long enough for a release to have been shown.
const Step SHOWN = Pass(static_cast<int>(RELEASE_SHOWN_SECONDS * 1000) + 1);

std::vector<Seen> Play(const std::vector<Step>& steps) {
  // The test's own clock. The lambda refers to this variable, so a Pass step moves the time that
  // the mouse sees and no test has to sleep.
  double now = 100.0;
  HostMouse mouse(true, [&now] { return now; });
  std::vector<Seen> seen;
  for (const Step& step : steps) {
    MouseRegisters registers;
    switch (step.what) {
      case Step::Move:
        mouse.Moved({step.x, step.y});
        break;
      case Step::Down:
      case Step::Up:
        mouse.Button({step.x, step.y}, step.bit, step.what == Step::Down);
        break;
      case Step::Release:
        mouse.ReleaseButtons();
        break;
      case Step::Poll:
        // Function 3 of the mouse interrupt gives the buttons in BX and the position in CX and DX.
        // Only this step adds to seen, so an expected list needs exactly one entry for each POLL
        // in its script.
        registers.ax = 3;
        mouse.Interrupt(registers);
        seen.push_back({registers.bx, registers.cx, registers.dx});
        break;
      case Step::MotionCounts:
        // Function 0x0B reads the motion counters. Its answer is not recorded; the step is there
        // to show that a call other than function 3 does not use up a held change.
        registers.ax = 0x0B;
        mouse.Interrupt(registers);
        break;
      case Step::Quit:
        mouse.QuitAsked();
        break;
      case Step::NoTurn:
      case Step::Turn:
        mouse.WheelAsked(step.what == Step::Turn);
        break;
      case Step::Pass:
        now += step.x / 1000.0;
        break;
    }
  }
  return seen;
}

// None of these scripts asks whether to quit or for a wheel turn, so a press need not wait for a
// loop. Changes that pile up come out one a poll, and a press also waits until the release before
// it has been shown. In the double click the polls see 1, 0, 0, then after SHOWN still 0, then 1
// and 0: the first poll after the wait still reports the release.
TEST(HostMouse, EveryButtonChangeReachesAStatusPollInOrder) {
  const struct {
    const char* what;
    std::vector<Step> steps;
    // When the focus is lost the position stays at 1,1: the release at 2,2 and the press at 3,3
    // were still held, and their positions go with them.
    std::vector<Seen> seen;
  } cases[] = {
      {"a click in one batch is a press, then a release",
       {DownAt(L, 10, 10), UpAt(L, 10, 10), POLL, POLL, POLL},
       {{1, 10, 10}, {0, 10, 10}, {0, 10, 10}}},
      {"a double click in one batch is two clicks, the second once the release was shown",
       {DownAt(L, 5, 5), UpAt(L, 5, 5), DownAt(L, 5, 5), UpAt(L, 5, 5), POLL, POLL, POLL, SHOWN,
        POLL, POLL, POLL},
       {{1, 5, 5}, {0, 5, 5}, {0, 5, 5}, {0, 5, 5}, {1, 5, 5}, {0, 5, 5}}},
      {"a release, a move and a press in one batch after a hold: however many polls see the "
       "release before the time is up, the press comes after them",
       {DownAt(L, 1, 1), POLL, POLL, UpAt(L, 1, 1), MoveTo(9, 9), DownAt(L, 9, 9), POLL, POLL,
        Pass(10), POLL, POLL, SHOWN, POLL, POLL},
       {{1, 1, 1}, {1, 1, 1}, {0, 1, 1}, {0, 9, 9}, {0, 9, 9}, {0, 9, 9}, {0, 9, 9}, {1, 9, 9}}},
      {"a press arriving by itself soon after a reported release also waits",
       {DownAt(L, 1, 1), POLL, UpAt(L, 1, 1), POLL, DownAt(L, 2, 2), POLL, SHOWN, POLL, POLL},
       {{1, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {1, 2, 2}}},
      {"a press long after the release goes through at once",
       {DownAt(L, 1, 1), POLL, UpAt(L, 1, 1), POLL, SHOWN, DownAt(L, 2, 2), POLL},
       {{1, 1, 1}, {0, 1, 1}, {1, 2, 2}}},
      {"the second button pressed while the first is held is no press after a release",
       {DownAt(L, 1, 1), POLL, DownAt(R, 1, 1), POLL},
       {{1, 1, 1}, {3, 1, 1}}},
      {"both buttons, pressed and let go crosswise",
       {DownAt(L, 1, 1), DownAt(R, 1, 1), UpAt(L, 1, 1), UpAt(R, 1, 1), POLL, POLL, POLL, POLL},
       {{1, 1, 1}, {3, 1, 1}, {2, 1, 1}, {0, 1, 1}}},
      {"motion behind an unreported press follows it, the last position only",
       {DownAt(L, 1, 1), MoveTo(2, 2), MoveTo(3, 3), POLL, POLL},
       {{1, 1, 1}, {1, 3, 3}}},
      {"motion before a held release goes with the release",
       {DownAt(L, 1, 1), MoveTo(2, 2), UpAt(L, 4, 4), POLL, POLL},
       {{1, 1, 1}, {0, 4, 4}}},
      {"motion with nothing held reaches the driver at once",
       {MoveTo(5, 5), MoveTo(6, 7), POLL},
       {{0, 6, 7}}},
      {"a change after the last report goes through at once",
       {DownAt(L, 1, 1), POLL, UpAt(L, 2, 2), MoveTo(3, 3), POLL, POLL},
       {{1, 1, 1}, {0, 2, 2}, {0, 3, 3}}},
      {"other driver calls are no report",
       {DownAt(L, 1, 1), UpAt(L, 1, 1), MOTION_COUNTS, MOTION_COUNTS, POLL, POLL},
       {{1, 1, 1}, {0, 1, 1}}},
      {"losing the focus lifts the buttons and drops what was held",
       {DownAt(L, 1, 1), UpAt(L, 2, 2), DownAt(L, 3, 3), RELEASE, POLL, POLL},
       {{0, 1, 1}, {0, 1, 1}}},
      {"after the focus comes back a press waits for the release to be shown",
       {DownAt(L, 1, 1), DownAt(R, 2, 2), RELEASE, DownAt(R, 5, 5), POLL, SHOWN, POLL, POLL},
       {{0, 1, 1}, {0, 1, 1}, {2, 5, 5}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Play(c.steps), c.seen) << c.what;
}

// The event loop asks whether to quit, for its wheel turns, and polls; a
// redraw in between (a list box filled item by item) polls for the
// position only. The driver starts with the pointer at 320,240.
TEST(HostMouse, APressWaitsForThePollOfALoopThatDispatches) {
  // One pass of the event loop. The quit question, or a wheel question answered with no turn,
  // makes the next poll the loop's; a turn makes it the redraw's until the wheel is asked for
  // again.
  const std::vector<Step> pass = {QUIT, NO_TURN, POLL};
  // Takes the first list by value, so it can append to it and hand it back; calls then nest while
  // the script still reads from left to right.
  const auto then = [](std::vector<Step> steps, const std::vector<Step>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
  };
  const struct {
    const char* what;
    // The wait for the loop ends after PRESS_WAIT_SECONDS. The row for it lets one millisecond
    // more go by; the poll that follows still sees the buttons up, and the one after it gets the
    // press.
    std::vector<Step> steps;
    // In the first row the opening pass gives {0, 320, 240}. The two redraw polls give {0, 10,
    // 10}: the pointer has moved but the press is kept back. The second pass gives {1, 10, 10},
    // and the release needs no loop, so the next plain poll gives {0, 10, 10}.
    std::vector<Seen> seen;
  } cases[] = {
      {"a click during a redraw: its polls see the buttons up, the loop's the press, the next "
       "the release",
       then(pass, then({DownAt(L, 10, 10), UpAt(L, 10, 10), POLL, POLL}, then(pass, {POLL, POLL}))),
       {{0, 320, 240}, {0, 10, 10}, {0, 10, 10}, {1, 10, 10}, {0, 10, 10}, {0, 10, 10}}},
      {"motion between: a redraw's poll sees the pointer where it is now, the loop the press "
       "where it was made",
       then(pass, then({DownAt(L, 10, 10), MoveTo(30, 30), UpAt(L, 40, 40), MoveTo(50, 50), POLL},
                       then(pass, {POLL, POLL}))),
       {{0, 320, 240}, {0, 50, 50}, {1, 10, 10}, {0, 40, 40}, {0, 50, 50}}},
      {"the loop's poll takes a press that came while it was idle",
       then(pass, then({DownAt(L, 3, 3)}, then(pass, {UpAt(L, 3, 3), POLL}))),
       {{0, 320, 240}, {1, 3, 3}, {0, 3, 3}}},
      {"once the loop has the press, any poll tracks it: the release comes to a redraw's poll",
       then(pass, then({DownAt(L, 1, 1), POLL}, then(pass, {POLL, UpAt(L, 2, 2), POLL}))),
       {{0, 320, 240}, {0, 1, 1}, {1, 1, 1}, {1, 1, 1}, {0, 2, 2}}},
      {"a second button while the first is held goes to any poll",
       then(pass, then({DownAt(L, 1, 1)}, then(pass, {DownAt(R, 1, 1), POLL}))),
       {{0, 320, 240}, {1, 1, 1}, {3, 1, 1}}},
      {"a loop that asks only whether to quit (a message box's, a menu's) polls as the loop",
       {QUIT, POLL, DownAt(L, 4, 4), UpAt(L, 4, 4), QUIT, POLL, POLL},
       {{0, 320, 240}, {1, 4, 4}, {0, 4, 4}}},
      {"the redraw of a wheel turn polls before the loop's own",
       {QUIT, NO_TURN, POLL, DownAt(L, 6, 6), QUIT, TURN, POLL, NO_TURN, POLL},
       {{0, 320, 240}, {0, 6, 6}, {1, 6, 6}}},
      {"a poll after the loop's, before the next question, is the redraw's",
       then(pass, {DownAt(L, 1, 1), POLL, POLL}),
       {{0, 320, 240}, {0, 1, 1}, {0, 1, 1}}},
      {"a double click in one batch: the second press waits for the release to be shown and "
       "for the loop",
       then(pass, then({DownAt(L, 5, 5), UpAt(L, 5, 5), DownAt(L, 5, 5), UpAt(L, 5, 5)},
                       then(pass, then({POLL}, then(pass, then({SHOWN, POLL}, then(pass, {POLL}))))))),
       {{0, 320, 240}, {1, 5, 5}, {0, 5, 5}, {0, 5, 5}, {0, 5, 5}, {1, 5, 5}, {0, 5, 5}}},
      {"after a click the loop's poll sees the buttons up before the next press, which its "
       "latch waits for, however long the reaction drew",
       then(pass, then({DownAt(L, 5, 5), UpAt(L, 5, 5), DownAt(L, 6, 6), UpAt(L, 6, 6)},
                       then(pass, then({POLL, SHOWN, POLL}, then(pass, then(pass, {POLL})))))),
       {{0, 320, 240}, {1, 5, 5}, {0, 5, 5}, {0, 6, 6}, {0, 6, 6}, {1, 6, 6}, {0, 6, 6}}},
      {"a press that waited for the loop for too long goes to the next poll, as without a loop",
       then(pass, {DownAt(L, 7, 7), UpAt(L, 7, 7), POLL,
                   Pass(static_cast<int>(PRESS_WAIT_SECONDS * 1000) + 1), POLL, POLL, POLL}),
       {{0, 320, 240}, {0, 7, 7}, {0, 7, 7}, {1, 7, 7}, {0, 7, 7}}},
      {"losing the focus drops a press that waits",
       then(pass, then({DownAt(L, 1, 1), RELEASE}, pass)),
       {{0, 320, 240}, {0, 320, 240}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Play(c.steps), c.seen) << c.what;
}

TEST(HostMouse, WithoutADriverNothingIsHeldForAPollThatNeverComes) {
  // Without a driver the pointer follows the keyboard and no status poll
  // reaches the mouse.
  HostMouse mouse(false, [] { return 0.0; });
  // Announces a loop, after which, with a driver, a press would wait for the loop's poll.
  mouse.QuitAsked();
  mouse.Button({1, 1}, L, true);
  mouse.Button({1, 1}, L, false);
  // A press and a release with no poll between them are held back in the tables above. Here
  // nothing would ever fetch them, so HoldsBack must stay false.
  EXPECT_FALSE(mouse.HoldsBack());
}

// Just inside each of the mouse's time limits the press still waits: for
// the release to have been shown, and for the loop's own poll.
TEST(HostMouse, APressJustInsideATimeLimitStillWaits) {
  const int shownMs = static_cast<int>(RELEASE_SHOWN_SECONDS * 1000);
  const int waitMs = static_cast<int>(PRESS_WAIT_SECONDS * 1000);
  const struct {
    const char* what;
    std::vector<Step> steps;
    std::vector<Seen> seen;
  } cases[] = {
      {"a press most of the release's showing time after it waits for the rest",
       {DownAt(L, 1, 1), POLL, UpAt(L, 1, 1), POLL, Pass(shownMs - 2), DownAt(L, 2, 2), POLL, Pass(3), POLL,
        POLL},
       {{1, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {1, 2, 2}}},
      {"a press that waited most of its time for the loop still waits for the loop's poll",
       {QUIT, NO_TURN, POLL, DownAt(L, 7, 7), UpAt(L, 7, 7), POLL, Pass(waitMs - 2), POLL, POLL, QUIT, NO_TURN,
        POLL, POLL},
       {{0, 320, 240}, {0, 7, 7}, {0, 7, 7}, {0, 7, 7}, {1, 7, 7}, {0, 7, 7}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Play(c.steps), c.seen) << c.what;
}

}  // namespace
}  // namespace sixteen

namespace sixteen {
namespace {

// The machine's queries as the toolkit makes them, one letter each: Q the
// loop asks whether to quit, W it asks for a wheel turn and there is none,
// T there is one, O any other query (the mouse driver, the time), R a key
// read that finds the keyboard empty, a lower-case letter a read that finds
// that key, E, X and A a read that finds Enter, Esc or the Right arrow, D
// and U a status call of the mouse driver that finds the left button down
// or every button up. The answer lists what the program got, with | where
// a pass of the loop began.
std::string HandOver(std::string_view queries, KeyHandOver& keys) {
  const std::string ENTER(1, static_cast<char>(KEY_ENTER));
  const std::string ESC(1, static_cast<char>(KEY_ESC));
  const std::string ARROW = ExtendedKey(SCAN_RIGHT);
  auto shown = [&](const std::string& key) {
    return key == ENTER ? std::string("E") : key == ESC ? std::string("X") : key == ARROW ? std::string("A") : key;
  };
  std::string got;
  for (char q : queries) {
    switch (q) {
      case 'E':
        got += shown(keys.Read(ENTER));
        break;
      case 'X':
        got += shown(keys.Read(ESC));
        break;
      case 'A':
        got += shown(keys.Read(ARROW));
        break;
      case 'Q':
        keys.QuitAsked();
        got += '|';
        break;
      case 'W':
        keys.WheelAsked(false);
        break;
      case 'T':
        keys.WheelAsked(true);
        break;
      case 'O':
        keys.OtherQuery();
        break;
      case 'D':
      case 'U':
        keys.OtherQuery();
        keys.StatusPolled(q == 'D' ? 1 : 0);
        break;
      case 'R':
        got += shown(keys.Read(""));
        break;
      default:
        got += shown(keys.Read(std::string(1, q)));
        break;
    }
  }
  return got;
}

TEST(KeyHandOver, AKeyReadWhereItIsDroppedWaitsForTheLoopsPoll) {
  struct Case {
    const char* what;
    const char* queries;
    const char* got;
  };
  const Case cases[] = {
      {"a program without the loop gets every key where it reads it", "aObOc", "abc"},
      {"the loop's poll (driver, then keys) hands its key on", "QWOaQWOb", "|a|b"},
      {"a key read by the redraw after it waits for the next pass", "QWOaObQWOR", "|a|b"},
      {"keys read while a press is tracked come one a pass after it",
       "QWORObOcOdQWORQWORQWOR", "||b|c|d"},
      {"the keyboard pointer reads twice in one poll (after Enter), then the clock",
       "QWefOgQWR", "|ef|g"},
      {"the redraw of a wheel turn comes before the loop's poll", "QTOaOWObQWR", "|a|b"},
      {"held keys go first, the new key behind them", "QWOROaQWObQWRQWR", "||a|b|"},
      {"nothing held: a read finds nothing", "QWORQWOR", "||"},
      {"a key read by the poll that reports a press comes the pass after it", "QWUaQWDbQWUR", "|a||b"},
      {"a key read with the button still held is handed on", "QWDaQWDbQWUR", "||a|b"},
      {"a press seen first by a redraw's poll is still new to the loop", "QWURODQWDaQWUR", "|||a"},
  };
  for (const Case& c : cases) {
    KeyHandOver keys;
    EXPECT_EQ(HandOver(c.queries, keys), c.got) << c.what;
  }
}

// Without a mouse the arrows, Enter and Esc are the pointer's wherever it
// polls; typed keys still wait for the loop, also the one read after an
// Enter in a press's wait.
TEST(KeyHandOver, TheKeyboardPointersKeysGoToWhateverPollReadsThem) {
  struct Case {
    const char* what;
    const char* queries;
    const char* got;
  };
  const Case cases[] = {
      {"arrows and an Enter read in a press's wait go to it", "QWOROAOAOEOR", "|AAE"},
      {"Esc too", "QWOROXQWOR", "|X|"},
      {"a typed key in the wait still waits for the loop", "QWOROaOAQWOR", "|A|a"},
      {"the read after an Enter in the wait holds a typed key for the loop", "QWOROEObQWOR", "|E|b"},
      {"at the loop's poll the read after an Enter takes what the poll would hand on",
       "QWEOQWcROQWOR", "|E|c|"},
      {"two Enters in the wait both go to it", "QWOROEOEOaQWOR", "|EE|a"},
  };
  for (const Case& c : cases) {
    KeyHandOver keys;
    keys.PointerByKeyboard(true);
    EXPECT_EQ(HandOver(c.queries, keys), c.got) << c.what;
  }
  KeyHandOver withMouse;
  EXPECT_EQ(HandOver("QWOROEOAQWOR", withMouse), "||E") << "with a mouse they wait for the loop as any key";
}

// A host that keeps its keys until they are handed on asks about the key
// it would read next: the pointer's keys are taken in a wait, a typed one
// is left in the host's buffer.
TEST(KeyHandOver, AHostAsksAboutTheKeyItWouldReadNext) {
  KeyHandOver keys;
  keys.PointerByKeyboard(true);
  keys.QuitAsked();
  keys.OtherQuery();
  keys.Read("");
  keys.OtherQuery();  // the loop's poll is over: a wait's polls follow
  EXPECT_FALSE(keys.HandsOn());
  EXPECT_TRUE(keys.TakesNow(ExtendedKey(SCAN_LEFT)));
  EXPECT_TRUE(keys.TakesNow(std::string(1, static_cast<char>(KEY_ENTER))));
  EXPECT_FALSE(keys.TakesNow("a"));
  EXPECT_FALSE(keys.TakesNow(ExtendedKey(SCAN_HOME))) << "the keyboard pointer drops the other extended keys";
  KeyHandOver withMouse;
  withMouse.QuitAsked();
  withMouse.OtherQuery();
  withMouse.Read("");
  withMouse.OtherQuery();
  EXPECT_FALSE(withMouse.TakesNow(ExtendedKey(SCAN_LEFT)));
}

// What a host's buffer would hand out next is what it then hands out.
TEST(Keys, TheNextKeyIsTheOneReadNext) {
  KeyBuffer keys;
  EXPECT_EQ(keys.Next(), "");
  keys.Type(ExtendedKey(SCAN_UP));
  keys.Paste("xy");
  keys.Type("z");
  const std::string expected[] = {ExtendedKey(SCAN_UP), "x", "y", "z", ""};
  for (const std::string& key : expected) {
    EXPECT_EQ(keys.Next(), key);
    EXPECT_EQ(keys.Read(), key);
  }
  keys.Paste("p");
  EXPECT_EQ(keys.Next(false), "") << "a paste waits until ready";
  EXPECT_EQ(keys.Read(false), "");
}

TEST(KeyHandOver, FifteenKeysAreHeldAndTheSixteenthIsLostAndSaidOnce) {
  KeyHandOver keys;
  std::string pressed = "QWOR";
  for (char c = 'a'; c < 'a' + 17; ++c) pressed += std::string("O") + c;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(HandOver(pressed, keys), "|");
  EXPECT_EQ(keys.Held(), KEY_BUFFER_SIZE);
  std::string passes;
  for (int i = 0; i < 16; ++i) passes += "QWOR";
  const std::string got = HandOver(passes, keys);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(got, "|a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|");
  EXPECT_EQ(said, std::string(ProgramName()) + ": " + KEYS_LOST_MESSAGE + "\n")
      << "said once for two lost keys, after the program's name";
}

TEST(Keys, AKeyTypedIntoAFullBufferIsLostAndSaidOnce) {
  KeyBuffer keys;
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 17; ++i) keys.Type("k");
  keys.Paste("lost");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, std::string(ProgramName()) + ": " + KEYS_LOST_MESSAGE + "\n");
}

// --- keys in their order among the clicks ------------------------------------

// What the program sees of a sequence: "d" and "u" the left button goes
// down or up at (10, 10), "k" the key x is typed, "q" the program asks
// whether to quit, "w" a second and more passes, "p" a pointer poll (the
// status, then a key, as the toolkit's poll reads them), "r" a key read
// alone. Each poll gives its buttons and its key, each read its key.
std::string Ordered(const std::string& events) {
  double now = 100.0;
  HostMouse mouse(true, [&now] { return now; });
  KeyBuffer keys;
  keys.FollowMouse(&mouse);
  std::string seen;
  for (char event : events) {
    switch (event) {
      case 'd':
      case 'u': mouse.Button({10, 10}, 1, event == 'd'); break;
      case 'k': keys.Type("x"); break;
      case 'q': mouse.QuitAsked(); break;
      case 'w': now += PRESS_WAIT_SECONDS + 0.1; break;
      case 'p': {
        MouseRegisters registers;
        registers.ax = 3;
        mouse.Interrupt(registers);
        seen += " " + std::to_string(registers.bx) + keys.Read();
        break;
      }
      case 'r': seen += " " + keys.Read() + "."; break;
      default: break;
    }
  }
  return seen;
}

TEST(KeysAmongClicks, AKeyTypedAfterAClickWaitsUntilTheClickHasBeenHandled) {
  const struct {
    const char* what;
    const char* events;
    const char* seen;
  } cases[] = {
      {"a key typed before the press comes with it", "kdqpp", " 1x 1"},
      {"a key typed after the press waits for a poll after the press's", "dkqppp", " 1 1x 1"},
      {"after a quick click, for the poll after the release's", "dukqppp", " 1 0 0x"},
      {"a key between press and release needs only the press handled", "dkuqppp", " 1 0x 0"},
      {"a program that reads keys alone gets the key a while later", "dkrrwr", " . . x."},
      {"keys alone come at once", "kkrr", " x. x."},
  };
  for (const auto& c : cases) EXPECT_EQ(Ordered(c.events), c.seen) << c.what;
}

// --- closes -----------------------------------------------------------------

// What the host does at each close of a sequence of calls: "h" the loop
// starts hearing, "u" it stops, "cS" a close at second S, "t" the loop
// takes a close, "r" it refuses, "a" it accepts. The closes' outcomes
// (Q quit, W wait, E end), and "t" or "-" for a take that found one or not.
std::string Closes(const std::string& calls) {
  CloseRequests closes;
  std::string seen;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    switch (calls[i]) {
      case 'h': closes.SetHeard(true); break;
      case 'u': closes.SetHeard(false); break;
      case 't': seen += closes.Take() ? "t" : "-"; break;
      case 'r': closes.Answered(false); break;
      case 'a': closes.Answered(true); break;
      case 'c': {
        const double at = calls[++i] - '0';
        const CloseOutcome outcome = closes.Asked(at);
        seen += outcome == CloseOutcome::Quit ? "Q" : outcome == CloseOutcome::Wait ? "W" : "E";
        break;
      }
      default: break;
    }
  }
  return seen + (closes.Quit() ? " quit" : "") + (closes.Accepted() ? " accepted" : "");
}

TEST(CloseRequests, EachCloseIsHeardAnsweredOrEndsTheProgram) {
  const struct {
    const char* what;
    const char* calls;
    const char* seen;
  } cases[] = {
      {"a program that does not hear closes quits", "c0", "Q quit"},
      {"and quits again at the next", "c0c5", "QQ quit"},
      {"a hearing loop takes the close once", "hc0tt", "Wt-"},
      {"a refused close leaves the program running", "hc0tr", "Wt"},
      {"and the next close is a first close again", "hc0trc5t", "WtWt"},
      {"an accepted close quits", "hc0ta", "Wt quit accepted"},
      {"a close after an accepted one ends at once", "hc0tac1", "WtE quit accepted"},
      {"a second close within the second is the same close", "hc0c0tr", "WWt"},
      {"a second close after a second unanswered ends the program", "hc0tc1", "WtE"},
      {"so does one while the first still waits to be taken", "hc0c2", "WE"},
      {"a close waiting when the loop stops hearing is a quit", "hc0u", "W quit"},
      {"a close taken before the loop stopped hearing waits for its answer", "hc0tu", "Wt"},
      {"a loop that stops hearing makes the next close a quit", "huc0", "Q quit"},
      {"nothing to take without a close", "ht", "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(Closes(c.calls), c.seen) << c.what;
}

}  // namespace
}  // namespace sixteen
