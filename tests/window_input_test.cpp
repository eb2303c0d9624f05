// The window host's own logic without a window: the keys it takes, its
// size, the picture's place and the window-to-surface mapping; and the
// session record.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>
#include <string>

#include "hosts/headless/script.h"
#include "hosts/sdl/window_input.h"
#include "sixteen/keys.h"
#include "hosts/sdl/window_record.h"

namespace sixteen {

// Failures name rectangles and positions readably.
std::ostream& operator<<(std::ostream& out, const OutputRect& rect) {
  // Checks the window host's decisions as plain calls with no window open. Most tests walk a table
  // of inputs and expected results: key presses to host actions, screen sizes to window sizes,
  // window positions to surface pixels and back, and clipboard text to keys. The session tests
  // instead feed a SessionRecord with queries, reports and keys at made-up times, then compare the
  // file it leaves or parse it back as a script. The stream operators serve the failure messages.
  return out << rect.width << "x" << rect.height << " at " << rect.x << "," << rect.y;
}
std::ostream& operator<<(std::ostream& out, const Position& at) { return out << at.x << "," << at.y; }
std::ostream& operator<<(std::ostream& out, const WindowFit& fit) {
  return out << fit.width << "x" << fit.height;
}

namespace {

TEST(WindowKeys, TheHostTakesItsOwnKeysUnlessToldNotTo) {
  const auto key = [](NamedKey k) { return KeyPress{k, 0, false, false, false}; };
  const auto alt = [](NamedKey k) { return KeyPress{k, 0, true, false, false}; };
  const auto letter = [](char c, bool ctrl, bool alt) { return KeyPress{std::nullopt, c, alt, ctrl, false}; };
  const struct {
    const char* what;
    KeyPress press;
    HostAction action;
  } cases[] = {
      {"F11", key(NamedKey::F11), HostAction::ToggleFullscreen},
      {"Alt+F11", alt(NamedKey::F11), HostAction::ToggleFullscreen},
      {"Alt+Enter", alt(NamedKey::Enter), HostAction::ToggleFullscreen},
      {"Enter", key(NamedKey::Enter), HostAction::None},
      {"F12", key(NamedKey::F12), HostAction::Screenshot},
      {"F10", key(NamedKey::F10), HostAction::None},
      {"Ctrl+V", letter('v', true, false), HostAction::Paste},
      {"Ctrl+Alt+V", letter('v', true, true), HostAction::Paste},
      {"V", letter('v', false, false), HostAction::None},
      {"Ctrl+C", letter('c', true, false), HostAction::None},
      {"F11 held down", KeyPress{NamedKey::F11, 0, false, false, true}, HostAction::None},
      {"Alt+F4", alt(NamedKey::F4), HostAction::Close},
      {"F4", key(NamedKey::F4), HostAction::None},
      {"Alt+F4 held down", KeyPress{NamedKey::F4, 0, true, false, true}, HostAction::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HostActionFor(c.press, true), c.action) << c.what;
    EXPECT_EQ(HostActionFor(c.press, false), HostAction::None) << c.what << " with --no-host-keys";
  }
}

// What the program gets for a key, by the name scripts give it: the keys
// the menus and shortcuts need come as the PC keyboard gives them, and
// what types text comes as the text alone.
TEST(WindowKeys, TheProgramGetsEachKeyAsThePcKeyboardGivesIt) {
  const auto named = [](NamedKey k, bool shift, bool ctrl, bool alt) {
    KeyPress press{k, 0, alt, ctrl, false};
    press.shift = shift;
    return press;
  };
  const auto letter = [](char c, bool ctrl, bool alt) { return KeyPress{std::nullopt, c, alt, ctrl, false}; };
  const struct {
    KeyPress press;
    const char* name;  // KeyName of what the program gets, "" for nothing
    bool typesNothing;
  } cases[] = {
      {letter('f', false, true), "Alt+F", true},
      {letter('q', false, true), "Alt+Q", true},
      {letter('m', false, true), "Alt+M", true},
      {letter('1', false, true), "Alt+1", true},
      {letter('0', false, true), "Alt+0", true},
      {letter('s', true, false), "Ctrl+S", false},
      {letter('a', true, false), "Ctrl+A", false},
      {letter('z', true, false), "Ctrl+Z", false},
      {letter('f', true, true), "", false},   // AltGr types
      {letter('f', false, false), "", false},  // the text input types it
      {letter('5', true, false), "", false},
      {named(NamedKey::F10, false, false, false), "F10", false},
      {named(NamedKey::F1, false, false, false), "F1", false},
      {named(NamedKey::F5, true, false, false), "Shift+F5", false},
      {named(NamedKey::F10, false, true, false), "Ctrl+F10", false},
      {named(NamedKey::F4, false, false, true), "Alt+F4", false},
      {named(NamedKey::F12, false, false, true), "F12", false},
      {named(NamedKey::Tab, true, false, false), "Shift+Tab", false},
      {named(NamedKey::Tab, false, false, false), "Tab", false},
      {named(NamedKey::Enter, false, false, true), "Enter", false},
      {named(NamedKey::Down, false, false, false), "Down", false},
  };
  for (const auto& c : cases) {
    const std::string code = ProgramKeyOf(c.press);
    EXPECT_EQ(KeyName(code), c.name) << "expected " << c.name;
    EXPECT_EQ(code.empty(), std::string(c.name).empty()) << c.name;
    EXPECT_EQ(TypesNothing(c.press), c.typesNothing) << c.name;
  }
}

// A request of 0 means the default factor, 2. The factor drops until both sides fit: 3 on
// 1920x1170 would need 1440 rows, so 2 is used. If even factor 1 is too large, the tighter side
// decides and the other is rounded down: 440 rows give 440 * 4 / 3 = 586 columns.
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
  // std::tm counts years from 1900 and months from 0, so month 2 is March and appears as 03 in the
  // name.
  local.tm_year = 2025 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 7;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 3;
  EXPECT_EQ(ScreenshotName(local, 1), "sixteen-20250307-090503.png");
  // The number is left out for the first picture and appended from the second on, which keeps
  // names of the same second apart.
  EXPECT_EQ(ScreenshotName(local, 2), "sixteen-20250307-090503-2.png");
}

// --- where the picture lies and what lies under the pointer ------------------

TEST(WindowMapping, ThePictureIsScaledByWholeFactorsAndCentred) {
  // The largest whole factor that fits both ways is used, and half the remaining space, rounded
  // down, goes before the picture. At 1279x960 the width allows only factor 1, so the left border
  // is (1279 - 640) / 2 = 319. Below factor 1 the picture shrinks in its own shape: 200 rows give
  // 266 columns, set at (640 - 266) / 2 = 187. The result is at least 1 by 1 even for an empty
  // window.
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

// A changed rectangle of the surface lands where the whole picture puts
// its pixels; a shrunk picture has no whole factor and is drawn whole.
TEST(WindowMapping, AChangedRectangleIsScaledOntoItsPlaceInThePicture) {
  const struct {
    int outputWidth, outputHeight;
    int x, y, width, height;
    bool scaled;
    OutputRect place;
  } cases[] = {
      {640, 480, 10, 20, 30, 40, true, {10, 20, 30, 40}},
      {1280, 960, 10, 20, 30, 40, true, {20, 40, 60, 80}},
      {1600, 1200, 0, 0, 640, 480, true, {160, 120, 1280, 960}},  // the bars offset it
      {1600, 1200, 639, 479, 1, 1, true, {1438, 1078, 2, 2}},     // the last pixel
      {1920, 1080, 0, 0, 1, 1, true, {320, 60, 2, 2}},
      {320, 480, 0, 0, 1, 1, false, {}},                          // shrunk
  };
  for (const auto& c : cases) {
    OutputRect place;
    const bool scaled = ScaledRect(PicturePlace(c.outputWidth, c.outputHeight), c.x, c.y, c.width, c.height, place);
    EXPECT_EQ(scaled, c.scaled) << c.outputWidth << "x" << c.outputHeight;
    if (scaled && c.scaled) {
      EXPECT_EQ(place, c.place) << c.outputWidth << "x" << c.outputHeight << " at " << c.x << "," << c.y;
    }
  }
}

// The setting forces either path; without it X draws on the window's own
// surface and the other drivers through a renderer.
TEST(WindowPresent, TheSettingForcesAPathAndX11DefaultsToTheSurface) {
  const struct {
    const char* setting;
    const char* driver;
    PresentPath path;
    bool warns;
  } cases[] = {
      {nullptr, "x11", PresentPath::Surface, false},
      {nullptr, "wayland", PresentPath::Renderer, false},
      {"", "x11", PresentPath::Surface, false},
      {"renderer", "x11", PresentPath::Renderer, false},
      {"surface", "wayland", PresentPath::Surface, false},
      {"opengl", "x11", PresentPath::Surface, true},
      {"Surface", "kmsdrm", PresentPath::Renderer, true},
  };
  for (const auto& c : cases) {
    std::string warning;
    const std::string setting = c.setting == nullptr ? "(unset)" : c.setting;
    EXPECT_EQ(ChoosePresentPath(c.setting, c.driver, warning), c.path) << setting << " on " << c.driver;
    EXPECT_EQ(!warning.empty(), c.warns) << setting << " on " << c.driver << ": " << warning;
  }
}

TEST(WindowMapping, AWindowPositionGivesTheSurfacePixelUnderIt) {
  // The rectangle is in output pixels, and the two ratios tell how many output pixels one window
  // coordinate covers.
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
  // A position is multiplied by the ratio, moved by the picture's corner, scaled to the surface
  // and held to its edges. In the bordered window, (161, 123) is (1, 3) inside the picture and
  // gives pixel (0, 1); (1590, 1190) would give column 715 and is held to 639.
  for (const auto& c : cases) {
    EXPECT_EQ(SurfacePixelAt(c.geometry, c.x, c.y), c.pixel) << c.what;
  }
}

TEST(WindowMapping, ThePointerSetByTheProgramLandsOnItsPixel) {
  const WindowGeometry bordered{{160, 120, 1280, 960}, 1.0, 1.0};
  // At factor 2 the pixel covers window columns 160 and 161 and rows 120 and 121; its centre falls
  // on the later of each.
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
      // The way there and back must end on the same pixel, or a program that places the pointer
      // would read another position than it set. At factor 3 with a border of 30, pixel 17 covers
      // window columns 81 to 83, and any of them would do.
      EXPECT_EQ(SurfacePixelAt(geometry, window.x, window.y), pixel)
          << "pixel " << pixel.x << "," << pixel.y << " in a picture " << geometry.picture.width
          << " wide at " << geometry.picture.x << " (ratio " << geometry.ratioX << ")";
    }
  }
}

// --- the session record --------------------------------------------------

std::string FileText(const std::string& path) {
  // Binary mode keeps the line endings as written. A file that cannot be opened reads as an empty
  // string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The record calls this for the comment it writes above a press, so the expected text shows which
// position it passed.
std::string Describe(int16_t x, int16_t y) { return "widget at " + std::to_string(x) + "," + std::to_string(y); }

TEST(SessionRecord, WhatTheProgramSawIsWrittenAsAScriptAsItHappens) {
  const std::string path = ::testing::TempDir() + "session_record_test.txt";
  {
    // An older file under the same name shows when the new record replaces it: not on Open or
    // during the session, but on Close.
    std::FILE* old = std::fopen(path.c_str(), "wb");
    ASSERT_NE(old, nullptr);
    std::fputs("an older record\n", old);
    std::fclose(old);
  }
  SessionRecord record;
  std::string error;
  ASSERT_TRUE(record.Open(path, false, Describe, error)) << error;
  // Queried counts the program's looks at the mouse. While a button is down the record measures by
  // these and not by the clock.
  const auto queries = [&](int n) {
    for (int i = 0; i < n; ++i) record.Queried();
  };
  queries(3);
  // Reports that bring nothing new write no line and do not restart the clock, so the first wait
  // runs from 0 to the move at 1.0 s: 1000 ms.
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
  // The release comes 0.4 s after the press but is written as a wait of 10, one less than the
  // eleven queries between them.
  record.Reported(0, 110, 90, 1.9);       // let go eleven queries later
  record.KeyRead("A", 2.0);
  record.KeyRead("\"", 2.001);            // typed text grows one line
  record.KeyRead("\\", 2.002);
  // Counted from the last typed character at 2.002 s, this is a wait of 498 ms. The gaps of 1 ms
  // before it were too short to write and did not break the typed line.
  record.KeyRead("\r", 2.5);
  record.KeyRead(ExtendedKey(72), 2.505); // close behind: no wait
  // Another 5 ms gap that is dropped, not carried over: the next wait is counted from here, 3.0 -
  // 2.51 s, which makes 490 ms.
  record.WheelTaken(WheelTurn{5, 6, -2}, 2.51);
  queries(1);
  // The buttons are bits, 1 for the left and 2 for the right. The move has to be written before
  // the press, so that a replay presses at the new place.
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
  EXPECT_EQ(FileText(path), "an older record\n") << "the old file stays while the session goes on";
  ASSERT_TRUE(record.Close(error)) << error;
  EXPECT_EQ(FileText(path), expected) << "the record takes the name when the session ends";
  std::remove(path.c_str());
}

TEST(SessionRecord, AKeyboardSessionSaysHowToReplayIt) {
  const std::string path = ::testing::TempDir() + "session_record_keyboard.txt";
  {
    // Close is not called here: leaving the block destroys the record, and that alone must finish
    // the file. The key at time 0 needs no wait before it.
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
  // Only the beginning is compared, since the reason after the colon comes from the system. A
  // result of 0 from rfind means the message starts with this text.
  EXPECT_EQ(error.rfind("cannot write the record '/nonexistent/folder/record.txt': ", 0), 0u) << error;
}

// A wait longer than one script step holds is written as several steps
// whose sum is the wait, so the record still parses and replays as long.
TEST(SessionRecord, WaitsLongerThanAStepHoldsAreSplitIntoSteps) {
  struct Case {
    int64_t queriesHeld;  // queries between the press and the release
    double idleSeconds;   // then nothing for so long before a move
    std::vector<int64_t> releaseWaits;
    std::vector<int64_t> idleWaits;
  };
  // The wait for a release is one less than the queries held, so MAX_WAIT_MS + 2 queries need a
  // full step and a step of 1. The idle times show that a full step is a day of 86400 s: three
  // days and 5 s become three full steps and one of 5000 ms.
  const std::vector<Case> cases = {
      {int64_t{MAX_WAIT_MS} + 1, 86400.0, {MAX_WAIT_MS}, {MAX_WAIT_MS}},
      {int64_t{MAX_WAIT_MS} + 2, 86400.001, {MAX_WAIT_MS, 1}, {MAX_WAIT_MS, 1}},
      {2 * int64_t{MAX_WAIT_MS} + 6, 3 * 86400.0 + 5, {MAX_WAIT_MS, MAX_WAIT_MS, 5},
       {MAX_WAIT_MS, MAX_WAIT_MS, MAX_WAIT_MS, 5000}},
  };
  const std::string path = ::testing::TempDir() + "session_record_long.txt";
  for (const Case& c : cases) {
    {
      SessionRecord record;
      std::string error;
      ASSERT_TRUE(record.Open(path, false, Describe, error)) << error;
      // The press is at the place the pointer starts from, so no move precedes it and the waits
      // before the release belong to the button alone.
      record.Reported(1, 320, 240, 0.0);
      for (int64_t i = 0; i < c.queriesHeld; ++i) record.Queried();
      record.Reported(0, 320, 240, 0.0);
      // Moving by one pixel ends the idle time; without a further event the record would have no
      // reason to write that wait.
      record.Reported(0, 321, 240, c.idleSeconds);
    }
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(FileText(path), "record", script, error)) << error;
    std::vector<int64_t> waits;
    std::vector<int64_t> releaseWaits;
    // CurrentStep gives null at the end of the script, and StepPlayed moves on to the next step.
    for (const ScriptStep* step = CurrentStep(script); step != nullptr;
         StepPlayed(script), step = CurrentStep(script)) {
      if (step->op == ScriptOp::Wait) waits.push_back(step->ms);
      // The waits seen up to the release belong to the held button. They are set aside and the
      // list is emptied, so what gathers afterwards is the idle time.
      if (step->op == ScriptOp::Up) releaseWaits = waits, waits.clear();
    }
    EXPECT_EQ(releaseWaits, c.releaseWaits) << c.queriesHeld << " queries held";
    EXPECT_EQ(waits, c.idleWaits) << c.idleSeconds << " s idle";
  }
  std::remove(path.c_str());
}

// Where factor 1 fits, the least size is the picture's own. Otherwise the tighter side decides,
// rounded down: 639 columns allow 639 * 3 / 4 = 479 rows, and 400 rows allow 533 columns.
TEST(WindowSize, TheWindowIsNoSmallerThanThePictureAtFactorOne) {
  const struct {
    int usableWidth, usableHeight;
    WindowFit least;
  } cases[] = {
      {1600, 1200, {640, 480}},
      {640, 480, {640, 480}},
      // Too small a screen: the largest window of the picture's shape.
      {639, 480, {639, 479}},
      {800, 400, {533, 400}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MinimumWindowSize(c.usableWidth, c.usableHeight), c.least)
        << c.usableWidth << "x" << c.usableHeight;
  }
}

TEST(WindowMapping, TheSystemPointerShowsOnlyOverTheBorders) {
  // 1000x700 holds the picture at factor 1 from (180, 110) to (819, 589);
  // a dense screen has two output pixels per window coordinate.
  WindowGeometry plain;
  plain.picture = PicturePlace(1000, 700);
  WindowGeometry dense;
  // Twice the window in output pixels gives factor 2 at (360, 220). Divided by the ratio of 2 that
  // is (180, 110) again, so one table of window coordinates serves both geometries.
  dense.picture = PicturePlace(2000, 1400);
  dense.ratioX = dense.ratioY = 2.0;
  const struct {
    int x, y;
    bool over;
  } cases[] = {{180, 110, true}, {819, 589, true}, {500, 350, true}, {179, 350, false},
               {820, 350, false}, {500, 109, false}, {500, 590, false}, {0, 0, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(OverPicture(plain, c.x, c.y), c.over) << c.x << "," << c.y;
    EXPECT_EQ(OverPicture(dense, c.x, c.y), c.over) << c.x << "," << c.y << " on a dense screen";
  }
}

// A line break of any kind becomes one space, and breaks at the very end are dropped; an empty
// line in between therefore leaves two spaces, and a break at the start leaves one.
TEST(WindowPaste, LinesAreJoinedWithSpacesAndWhatCannotBeTypedIsCounted) {
  const struct {
    const char* clipboard;
    const char* keys;  // what the text box gets, in Latin-1
    int untypable;
  } cases[] = {
      {"Ann", "Ann", 0},
      {"Ann\nLee", "Ann Lee", 0},
      {"Ann\r\nLee\r\n", "Ann Lee", 0},
      {"Ann\rLee\n\n", "Ann Lee", 0},
      {"a\n\nb", "a  b", 0},
      {"\nAnn", " Ann", 0},
      {"Zo\xc3\xab \xe2\x82\xac", "Zo\xeb ", 1},  // the euro sign
      {"tab\there", "tabhere", 1},
      {"\xff\xc0\xaf\xf0\x9f\x98\x80!", "!", 3},  // broken, overlong, beyond Latin-1
      {"\x7f~ \xc2\xa0", "\x7f~ \xa0", 0},
  };
  // What cannot be typed is left out and counted by character, not by byte. In the broken text
  // 0xff counts once, the overlong pair once and the four bytes beyond Latin-1 once, which makes 3
  // and leaves only the exclamation mark. A tab is dropped without a space in its place.
  for (const auto& c : cases) {
    const PreparedPaste paste = PreparePaste(c.clipboard);
    EXPECT_EQ(PastedKeys(paste.utf8), c.keys) << c.clipboard;
    EXPECT_EQ(paste.untypable, c.untypable) << c.clipboard;
  }
}

}  // namespace
}  // namespace sixteen
