// The window host's input logic without a window: key codes, typed text,
// the window-to-surface mapping and the holding back of mouse events.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/script.h"
#include "hosts/sdl/window_input.h"
#include "hosts/sdl/window_record.h"

namespace sixteen {

// Failures name rectangles and positions readably.
std::ostream& operator<<(std::ostream& out, const OutputRect& rect) {
  return out << rect.width << "x" << rect.height << " at " << rect.x << "," << rect.y;
}
std::ostream& operator<<(std::ostream& out, const Position& at) { return out << at.x << "," << at.y; }
std::ostream& operator<<(std::ostream& out, const WindowFit& fit) {
  return out << fit.width << "x" << fit.height;
}

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

// --- keys -------------------------------------------------------------------

TEST(WindowKeys, EachKeyGivesThePcCodeAndScriptsNameTheSameCode) {
  const struct {
    WindowKey key;
    const char* scriptName;
    std::string code;
  } cases[] = {
      {WindowKey::Enter, "Enter", Bytes({13})},
      {WindowKey::Esc, "Esc", Bytes({27})},
      {WindowKey::Backspace, "Backspace", Bytes({8})},
      {WindowKey::Tab, "Tab", Bytes({9})},
      {WindowKey::Up, "Up", Bytes({0, 72})},
      {WindowKey::Down, "Down", Bytes({0, 80})},
      {WindowKey::Left, "Left", Bytes({0, 75})},
      {WindowKey::Right, "Right", Bytes({0, 77})},
      {WindowKey::Home, "Home", Bytes({0, 71})},
      {WindowKey::End, "End", Bytes({0, 79})},
      {WindowKey::PageUp, "PageUp", Bytes({0, 73})},
      {WindowKey::PageDown, "PageDown", Bytes({0, 81})},
      {WindowKey::Insert, "Insert", Bytes({0, 82})},
      {WindowKey::Delete, "Delete", Bytes({0, 83})},
      {WindowKey::F1, "F1", Bytes({0, 59})},
      {WindowKey::F2, "F2", Bytes({0, 60})},
      {WindowKey::F5, "F5", Bytes({0, 63})},
      {WindowKey::F9, "F9", Bytes({0, 67})},
      {WindowKey::F10, "F10", Bytes({0, 68})},
      {WindowKey::F11, "F11", Bytes({0, 133})},
      {WindowKey::F12, "F12", Bytes({0, 134})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PcKeyCode(c.key), c.code) << c.scriptName;
    std::string scripted;
    ASSERT_TRUE(KeyCode(c.scriptName, scripted)) << c.scriptName;
    EXPECT_EQ(scripted, c.code) << "a script's " << c.scriptName << " and the window's differ";
  }
}

TEST(WindowKeys, TypedTextKeepsWhatLatin1HasAndDropsTheRest) {
  const struct {
    const char* what;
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

TEST(WindowKeys, TheBufferHoldsFifteenKeysInOrderAndLosesLaterOnes) {
  KeyBuffer keys;
  EXPECT_EQ(keys.Read(true), "");
  for (char c = 'a'; c < 'a' + 17; ++c) keys.Type(std::string(1, c));
  keys.Type(PcKeyCode(WindowKey::Up));
  std::string read;
  for (std::string key = keys.Read(true); !key.empty(); key = keys.Read(true)) read += key;
  EXPECT_EQ(read, "abcdefghijklmno");
  keys.Type(PcKeyCode(WindowKey::Up));
  EXPECT_EQ(keys.Read(true), Bytes({0, 72})) << "room again once read";
}

TEST(WindowKeys, APasteTakesOnePlaceAndGivesItsCharactersWhenReady) {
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
  keys.Paste(std::string(100, 'p'));
  keys.Paste("lost");
  keys.Type("lost too");
  std::string read;
  for (std::string key = keys.Read(true); !key.empty(); key = keys.Read(true)) read += key;
  EXPECT_EQ(read, std::string(14, 'k') + std::string(100, 'p'));
}

TEST(WindowKeys, PastedTextKeepsWhatATextBoxTakes) {
  const struct {
    const char* what;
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

TEST(WindowKeys, TheHostTakesItsOwnKeysUnlessToldNotTo) {
  const auto key = [](WindowKey k) { return KeyPress{k, 0, false, false, false}; };
  const auto alt = [](WindowKey k) { return KeyPress{k, 0, true, false, false}; };
  const auto letter = [](char c, bool ctrl, bool alt) { return KeyPress{std::nullopt, c, alt, ctrl, false}; };
  const struct {
    const char* what;
    KeyPress press;
    HostAction action;
  } cases[] = {
      {"F11", key(WindowKey::F11), HostAction::ToggleFullscreen},
      {"Alt+F11", alt(WindowKey::F11), HostAction::ToggleFullscreen},
      {"Alt+Enter", alt(WindowKey::Enter), HostAction::ToggleFullscreen},
      {"Enter", key(WindowKey::Enter), HostAction::None},
      {"F12", key(WindowKey::F12), HostAction::Screenshot},
      {"F10", key(WindowKey::F10), HostAction::None},
      {"Ctrl+V", letter('v', true, false), HostAction::Paste},
      {"Ctrl+Alt+V", letter('v', true, true), HostAction::Paste},
      {"V", letter('v', false, false), HostAction::None},
      {"Ctrl+C", letter('c', true, false), HostAction::None},
      {"F11 held down", KeyPress{WindowKey::F11, 0, false, false, true}, HostAction::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HostActionFor(c.press, true), c.action) << c.what;
    EXPECT_EQ(HostActionFor(c.press, false), HostAction::None) << c.what << " with --no-host-keys";
  }
}

TEST(WindowSize, TheScaleIsReducedUntilTheWindowFits) {
  const struct {
    int requested, usableWidth, usableHeight;
    WindowFit fit;
  } cases[] = {
      {0, 1920, 1170, {1280, 960}},   // the default, 2
      {0, 1280, 960, {1280, 960}},
      {0, 1279, 1024, {640, 480}},    // the default reduced
      {3, 1920, 1170, {1280, 960}},   // the case: 1440 rows do not fit
      {3, 2560, 1440, {1920, 1440}},
      {16, 1600, 1200, {1280, 960}},
      {1, 1600, 1200, {640, 480}},
      {2, 640, 480, {640, 480}},
      {1, 600, 440, {586, 440}},      // smaller than the picture: its shape
      {2, 320, 400, {320, 240}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitWindow(c.requested, c.usableWidth, c.usableHeight), c.fit)
        << "scale " << c.requested << " on " << c.usableWidth << "x" << c.usableHeight;
  }
}

TEST(WindowSize, ScreenshotsAreNamedByTheirTime) {
  std::tm local{};
  local.tm_year = 2025 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 7;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 3;
  EXPECT_EQ(ScreenshotName(local, 1), "sixteen-20250307-090503.png");
  EXPECT_EQ(ScreenshotName(local, 2), "sixteen-20250307-090503-2.png");
}

// --- where the picture lies and what lies under the pointer ------------------

TEST(WindowMapping, ThePictureIsScaledByWholeFactorsAndCentred) {
  const struct {
    int width, height;
    OutputRect place;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1279, 960, {319, 240, 640, 480}},     // one short of factor 2
      {1600, 1200, {160, 120, 1280, 960}},   // factor 2 with a border all round
      {1920, 1080, {320, 60, 1280, 960}},    // wide screen: the height decides
      {700, 480, {30, 0, 640, 480}},
      {320, 480, {0, 120, 320, 240}},        // too small: shrunk keeping the shape
      {640, 200, {187, 0, 266, 200}},
      {0, 0, {0, 0, 1, 1}},                  // a minimised window still divides safely
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PicturePlace(c.width, c.height), c.place) << c.width << "x" << c.height;
  }
}

TEST(WindowMapping, AWindowPositionGivesTheSurfacePixelUnderIt) {
  const WindowGeometry doubled{{0, 0, 1280, 960}, 1.0, 1.0};
  const WindowGeometry bordered{{160, 120, 1280, 960}, 1.0, 1.0};
  const WindowGeometry dense{{0, 0, 1280, 960}, 2.0, 2.0};  // 640x480 coordinates, 2x pixels
  const WindowGeometry shrunk{{0, 120, 320, 240}, 1.0, 1.0};
  const struct {
    const char* what;
    const WindowGeometry& geometry;
    int x, y;
    Position pixel;
  } cases[] = {
      {"the first window pixel", doubled, 0, 0, {0, 0}},
      {"both window pixels of one surface pixel", doubled, 1, 1, {0, 0}},
      {"the next surface pixel", doubled, 2, 3, {1, 1}},
      {"the last window pixel", doubled, 1279, 959, {639, 479}},
      {"the border's top left is held to the surface", bordered, 10, 10, {0, 0}},
      {"past the picture is held to the last pixel", bordered, 1590, 1190, {639, 479}},
      {"inside the border", bordered, 161, 123, {0, 1}},
      {"a window coordinate covers two output pixels", dense, 320, 240, {320, 240}},
      {"the last coordinate on a dense screen", dense, 639, 479, {639, 479}},
      {"a shrunk picture: two surface pixels per window pixel", shrunk, 1, 121, {2, 2}},
      {"above a shrunk picture", shrunk, 100, 50, {200, 0}},
      {"positions left of the window", doubled, -30, 5, {0, 2}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SurfacePixelAt(c.geometry, c.x, c.y), c.pixel) << c.what;
  }
}

TEST(WindowMapping, ThePointerSetByTheProgramLandsOnItsPixel) {
  const WindowGeometry bordered{{160, 120, 1280, 960}, 1.0, 1.0};
  EXPECT_EQ(WindowPositionOf(bordered, 0, 0), (Position{161, 121})) << "the pixel's centre";
  const WindowGeometry geometries[] = {
      {{0, 0, 640, 480}, 1.0, 1.0},
      {{0, 0, 1280, 960}, 1.0, 1.0},
      {{160, 120, 1280, 960}, 1.0, 1.0},
      {{0, 0, 1280, 960}, 2.0, 2.0},
      {{30, 0, 1920, 1440}, 1.0, 1.0},
  };
  for (const WindowGeometry& geometry : geometries) {
    for (const Position pixel : {Position{0, 0}, Position{1, 0}, Position{320, 240}, Position{639, 479},
                                 Position{17, 463}}) {
      const Position window = WindowPositionOf(geometry, pixel.x, pixel.y);
      EXPECT_EQ(SurfacePixelAt(geometry, window.x, window.y), pixel)
          << "pixel " << pixel.x << "," << pixel.y << " in a picture " << geometry.picture.width
          << " wide at " << geometry.picture.x << " (ratio " << geometry.ratioX << ")";
    }
  }
}

// --- the mouse held back between status polls --------------------------------

struct Seen {
  int16_t buttons, x, y;
  friend bool operator==(const Seen&, const Seen&) = default;
};
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << "buttons " << seen.buttons << " at " << seen.x << "," << seen.y;
}

// What happens to the mouse, in order: window events, status polls (which
// record what they see), other driver calls and time passing.
struct Step {
  enum What { Move, Down, Up, Release, Poll, MotionCounts, Pass } what;
  int16_t bit = 0;
  int x = 0;  // Pass: milliseconds
  int y = 0;
};
constexpr int16_t L = 1;
constexpr int16_t R = 2;
Step MoveTo(int x, int y) { return {Step::Move, 0, x, y}; }
Step DownAt(int16_t bit, int x, int y) { return {Step::Down, bit, x, y}; }
Step UpAt(int16_t bit, int x, int y) { return {Step::Up, bit, x, y}; }
const Step RELEASE{Step::Release};
const Step POLL{Step::Poll};
const Step MOTION_COUNTS{Step::MotionCounts};
Step Pass(int ms) { return {Step::Pass, 0, ms, 0}; }
// Long enough for a release to have been shown.
const Step SHOWN = Pass(static_cast<int>(RELEASE_SHOWN_SECONDS * 1000) + 1);

std::vector<Seen> Play(const std::vector<Step>& steps) {
  double now = 100.0;
  WindowMouse mouse(true, [&now] { return now; });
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
        registers.ax = 3;
        mouse.Interrupt(registers);
        seen.push_back({registers.bx, registers.cx, registers.dx});
        break;
      case Step::MotionCounts:
        registers.ax = 0x0B;
        mouse.Interrupt(registers);
        break;
      case Step::Pass:
        now += step.x / 1000.0;
        break;
    }
  }
  return seen;
}

TEST(WindowMouse, EveryButtonChangeReachesAStatusPollInOrder) {
  const struct {
    const char* what;
    std::vector<Step> steps;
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

// --- the session record --------------------------------------------------

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Describe(int16_t x, int16_t y) { return "widget at " + std::to_string(x) + "," + std::to_string(y); }

TEST(SessionRecord, WhatTheProgramSawIsWrittenAsAScriptAsItHappens) {
  const std::string path = ::testing::TempDir() + "session_record_test.txt";
  SessionRecord record;
  std::string error;
  ASSERT_TRUE(record.Open(path, false, Describe, error)) << error;
  const auto queries = [&](int n) {
    for (int i = 0; i < n; ++i) record.Queried();
  };
  queries(3);
  record.Reported(0, 320, 240, 0.1);      // as the driver starts: nothing new
  record.PositionSet(100, 90);            // the program placed the pointer itself
  queries(1);
  record.Reported(0, 100, 90, 0.2);       // and sees it there: a replay does the same
  queries(1);
  record.Reported(0, 110, 90, 1.0);       // the mouse moved
  queries(1);
  record.Reported(1, 110, 90, 1.5);       // a press
  queries(10);
  record.Reported(1, 110, 90, 1.6);
  queries(1);
  record.Reported(0, 110, 90, 1.9);       // let go eleven queries later
  record.KeyRead("A", 2.0);
  record.KeyRead("\"", 2.001);            // typed text grows one line
  record.KeyRead("\\", 2.002);
  record.KeyRead("\r", 2.5);
  record.KeyRead(ExtendedKey(72), 2.505); // close behind: no wait
  record.WheelTaken(WheelTurn{5, 6, -2}, 2.51);
  queries(1);
  record.Reported(2, 7, 8, 3.0);          // moved and pressed the right button in one report
  record.Reported(0, 7, 8, 3.0);
  const std::string expected =
      "# A window session, recorded as it happened. Replay it with\n"
      "#   --headless --script FILE\n"
      "wait 1000\n"
      "move 110 90\n"
      "wait 500\n"
      "# 1.50 s: press on widget at 110,90\n"
      "down\n"
      "wait 10\n"
      "up\n"
      "wait 100\n"
      "type \"A\\\"\\\\\"\n"
      "wait 498\n"
      "key Enter\n"
      "key Up\n"
      "wheel 5 6 -2\n"
      "wait 490\n"
      "move 7 8\n"
      "# 3.00 s: press on widget at 7,8\n"
      "down right\n"
      "up right\n";
  EXPECT_EQ(FileText(path), expected) << "the file is complete while the session goes on";
  std::remove(path.c_str());
}

TEST(SessionRecord, AKeyboardSessionSaysHowToReplayIt) {
  const std::string path = ::testing::TempDir() + "session_record_keyboard.txt";
  {
    SessionRecord record;
    std::string error;
    ASSERT_TRUE(record.Open(path, true, Describe, error)) << error;
    record.KeyRead(" ", 0.0);
  }
  EXPECT_EQ(FileText(path),
            "# A window session, recorded as it happened. Replay it with\n"
            "#   --headless --keyboard --script FILE\n"
            "type \" \"\n");
  std::remove(path.c_str());

  SessionRecord unwritable;
  std::string error;
  EXPECT_FALSE(unwritable.Open("/nonexistent/folder/record.txt", false, Describe, error));
  EXPECT_EQ(error.rfind("cannot write the record '/nonexistent/folder/record.txt': ", 0), 0u) << error;
}

}  // namespace
}  // namespace sixteen
