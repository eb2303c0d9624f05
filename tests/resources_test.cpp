// Tests of start-up and the resource files: the colour map rules, the DAC,
// the mode message, check.bsv, picture files and ShowPicture, and the
// files whose absence stops the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/session/host.h"
#include "support/test_machine.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::SolidBlock;
using testing::TemporaryWorkingDirectory;
using testing::ToolkitFixture;
using testing::WriteCheckFile;
using testing::WritePictureFile;

std::string Text(const PaletteEntry& e) {
  std::ostringstream text;
  text << "(" << e.red << ", " << e.green << ", " << e.blue << ")";
  return text.str();
}

std::string Text(const DacColour& c) {
  return Text(PaletteEntry{c.red, c.green, c.blue});
}

PaletteTable StartingTable() {
  PaletteTable table{};
  table[16] = {63, 63, 63};
  return table;
}

PaletteTable Apply(std::string_view map) {
  PaletteTable table = StartingTable();
  ApplyColourMap(map, table);
  return table;
}

void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// A picture file whose length field may differ from the data that follows.
std::string PictureBytes(uint16_t length, const std::string& data) {
  std::string bytes = {static_cast<char>(PICTURE_MARKER), 0, 0, 0, 0,
                       static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
  return bytes + data;
}

std::vector<uint8_t> Pixels() {
  return {SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT};
}

TEST(ColourMapTest, EachLineSetsOrGeneratesAnEntry) {
  const struct {
    const char* map;
    int entry;
    PaletteEntry expected;
  } cases[] = {
      {"BRIGHT=63,0,0\n3=-1,-1,-1", 3, {44, 20, 20}},
      {"7=10,20,30", 7, {10, 20, 30}},
      {"7=-1,-1,-1", 7, {45, 45, 45}},
      {"15=-1,-1,-1", 15, {63, 0, 0}},
      {"16=9,8,7", 16, {9, 8, 7}},
      {"16=9,8,7\n0=-1,-1,-1", 0, {3, 3, 2}},
      {"Bright=1,2,3", 16, {1, 2, 3}},
      {"bright =10,20,30", 0, {10, 20, 30}},
      {"bright =10,20,30", 16, {63, 63, 63}},
      {"x=1,2,3", 0, {1, 2, 3}},
      {"2.5=1,1,1", 2, {1, 1, 1}},
      {"3.5=1,1,1", 4, {1, 1, 1}},
      {"  7 = 10 , 20 , 30  ", 7, {10, 20, 30}},
      {"7=10,20,30\r\n", 7, {10, 20, 30}},
      {"7=1,2,3\n7 is ten, twenty, thirty", 7, {1, 2, 3}},
      {"5=9,9,9\n5=1", 5, {1, 0, 0}},
      {"5=9,9,9\n5=1,2", 5, {1, 2, 0}},
      {"5=1,2,3,4", 5, {1, 2, 3}},
      {"4=44.5,45.5,43.5", 4, {44, 46, 44}},
      {"4=44.51,0.49,-0.5", 4, {45, 0, 0}},
      {"4=99,64,100000000000000000000000000000", 4, {63, 63, 63}},
      {"4=9,9,9\n4=-5,-1,-1", 4, {0, 0, 0}},
      {"0=-1,-1,-1\nbright=0,0,0\n1=-1,-1,-1\n0=-1,-1,-1", 1, {20, 20, 20}},
      {"bright=0,0,0\n0=-1,-1,-1", 0, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(Apply(c.map)[c.entry]), Text(c.expected))
        << "entry " << c.entry << " after \"" << c.map << "\"";
  }
}

TEST(ColourMapTest, TheDefaultBrightGeneratesTheGreys) {
  const int greys[] = {20, 28, 36, 44, 52, 60};
  for (int n = 0; n < 6; ++n) {
    const PaletteEntry e = Apply(std::to_string(n) + "=-1,-1,-1")[n];
    EXPECT_EQ(Text(e), Text(PaletteEntry{static_cast<int16_t>(greys[n]),
                                         static_cast<int16_t>(greys[n]),
                                         static_cast<int16_t>(greys[n])}))
        << "entry " << n;
  }
}

TEST(ColourMapTest, KeysOutsideTheTableAndLinesWithoutEqualsChangeNothing) {
  const PaletteTable table =
      Apply("17=1,2,3\n-1=4,5,6\n17=-1,-1,-1\n16=-1,-1,-1\n-1=-1,-1,-1\n; 1,2,3\n\n");
  const PaletteTable start = StartingTable();
  for (int n = 0; n < PALETTE_ENTRIES; ++n) {
    EXPECT_EQ(Text(table[n]), Text(start[n])) << "entry " << n;
  }
}

TEST(ColourMapTest, RandomTextLeavesEveryComponentWithinSixBits) {
  std::mt19937 random(99);
  // Mostly the characters a map is made of, so that many lines take effect.
  const std::string alphabet = "0123456789=,-.\n bright";
  std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 400);
  for (int round = 0; round < 500; ++round) {
    std::string text(static_cast<std::size_t>(length(random)), '\0');
    for (char& ch : text) {
      ch = round % 3 == 0 ? static_cast<char>(byte(random)) : alphabet[pick(random)];
    }
    const PaletteTable table = Apply(text);
    for (const PaletteEntry& e : table) {
      for (int16_t component : {e.red, e.green, e.blue}) {
        ASSERT_GE(component, 0) << text;
        ASSERT_LE(component, 63) << text;
      }
    }
  }
}

// A toolkit in a temporary directory holding check.bsv and an empty map.
class StartUpTest : public ::testing::Test {
 protected:
  explicit StartUpTest(bool mouse = true) : toolkit(mouse) {
    WriteCheckFile();
    WriteFile("Default.MAP", "");
  }

  // What a cleared screen shows with the text printed at the top-left.
  static std::vector<uint8_t> PrintedScreen(std::string_view text) {
    ClearScreen();
    SetTextCursor(1, 1);
    PrintText(text);
    return Pixels();
  }

  TemporaryWorkingDirectory directory;
  ToolkitFixture toolkit;
};

class KeyboardStartUpTest : public StartUpTest {
 protected:
  KeyboardStartUpTest() : StartUpTest(false) {}
};

TEST_F(StartUpTest, AnEmptyMapTurnsAllSixteenColoursBlack) {
  InitToolkit("", 0);
  for (int m = 0; m < COLOUR_COUNT; ++m) {
    EXPECT_EQ(Text(DacRegisters()[m]), "(0, 0, 0)") << "register " << m;
  }
}

TEST_F(StartUpTest, TheMapsColoursReachTheDac) {
  WriteFile("Default.MAP", "bright=63,0,0\n3=-1,-1,-1\n7=10,20,30\n");
  InitToolkit("", 0);
  EXPECT_EQ(Text(DacRegisters()[3]), "(44, 20, 20)");
  EXPECT_EQ(Text(DacRegisters()[7]), "(10, 20, 30)");
  EXPECT_EQ(Text(DacRegisters()[6]), "(0, 0, 0)") << "a colour the map leaves out is black";
}

TEST_F(StartUpTest, TheMapNameGetsMapAppendedOnlyWithoutADot) {
  WriteFile("Default.MAP", "1=1,1,1");
  WriteFile("Other.MAP", "1=2,2,2");
  WriteFile("Other", "1=3,3,3");
  WriteFile("other.txt", "1=4,4,4");
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {{"", "(1, 1, 1)"}, {"Other", "(2, 2, 2)"}, {"other.txt", "(4, 4, 4)"}};
  for (const auto& c : cases) {
    InitToolkit(c.name, 0);
    EXPECT_EQ(Text(DacRegisters()[1]), c.expected) << "map name \"" << c.name << "\"";
  }
}

TEST_F(StartUpTest, MouseModePrintsMouseFoundAndALineBreak) {
  InitToolkit("", 1);
  PointerCall(POINTER_HIDE);
  PrintText("X");
  const std::vector<uint8_t> actual = Pixels();
  EXPECT_EQ(testing::FirstDifference(PrintedScreen("Mouse found. \nX"), actual), "");
  EXPECT_NE(MousePresent(), 0);
}

TEST_F(KeyboardStartUpTest, KeyboardModePrintsMouseNotFound) {
  InitToolkit("", 1);
  PointerCall(POINTER_HIDE);
  const std::vector<uint8_t> actual = Pixels();
  EXPECT_EQ(testing::FirstDifference(PrintedScreen("Mouse not found. Using keyboard."), actual),
            "");
  EXPECT_EQ(MousePresent(), 0);
}

TEST_F(StartUpTest, WithoutThePrintFlagNothingIsPrinted) {
  InitToolkit("", 0);
  PointerCall(POINTER_HIDE);
  const std::vector<uint8_t> screen = Pixels();
  EXPECT_EQ(std::count(screen.begin(), screen.end(), 0), SCREEN_WIDTH * SCREEN_HEIGHT);
}

TEST_F(KeyboardStartUpTest, ThePointerEndsShownAtTheCentre) {
  InitToolkit("", 0);
  EXPECT_TRUE(PointerShown());
  const PointerState at = PointerStatus();
  EXPECT_EQ(at.x, 320);
  EXPECT_EQ(at.y, 240);
}

TEST_F(StartUpTest, TheMouseIsMovedToTheCentre) {
  InitToolkit("", 0);
  EXPECT_TRUE(PointerShown());
  int16_t x = 0, y = 0;
  ASSERT_TRUE(toolkit.machine.driver.TakePositionSet(x, y)) << "the driver was told a position";
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 240);
}

TEST_F(StartUpTest, CursorCurIsLoadedWhenPresentAndTheArrowKeptWhenNot) {
  ::testing::internal::CaptureStderr();
  InitToolkit("", 0);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Cursor.Cur: not found"),
            std::string::npos);
  EXPECT_EQ(CurrentPointerShape().width, BuiltInPointerShape().width);

  std::string shape = {20, 0, 16, 0, 0, 0, 0, 0};
  shape.append(SHAPE_FILE_SIZE - 8, '\x55');
  WriteFile("Cursor.Cur", shape);
  InitToolkit("", 0);
  EXPECT_EQ(CurrentPointerShape().width, 20);
}

TEST_F(StartUpTest, CheckBsvFillsTheTwoMarkerSlots) {
  std::vector<uint8_t> data(2 * CHECK_IMAGE_SLOT_SIZE);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
  WritePictureFile("check.bsv", data);
  InitToolkit("", 0);
  const std::span<const uint8_t> clear = CheckImage(0);
  const std::span<const uint8_t> marked = CheckImage(1);
  ASSERT_EQ(clear.size(), 256u);
  ASSERT_EQ(marked.size(), 256u);
  EXPECT_TRUE(std::equal(clear.begin(), clear.end(), data.begin()));
  EXPECT_TRUE(std::equal(marked.begin(), marked.end(), data.begin() + 256));
}

TEST_F(StartUpTest, AMissingMapStopsTheProgram) {
  EXPECT_EXIT(InitToolkit("Nothing", 0), ::testing::ExitedWithCode(1), "Nothing.MAP: not found");
  std::remove("Default.MAP");
  EXPECT_EXIT(InitToolkit("", 0), ::testing::ExitedWithCode(1), "Default.MAP: not found");
}

TEST_F(StartUpTest, AMissingOrOversizedCheckBsvStopsTheProgram) {
  std::remove("check.bsv");
  EXPECT_EXIT(InitToolkit("", 0), ::testing::ExitedWithCode(1), "check.bsv: not found");
  WritePictureFile("check.bsv", std::vector<uint8_t>(513, 1));
  EXPECT_EXIT(InitToolkit("", 0), ::testing::ExitedWithCode(1),
              "check.bsv: its length field exceeds the 512-byte destination");
}

// The screen as the program leaves it, saved as the state dump.
std::string WholeScreen(std::string_view, int) {
  return {reinterpret_cast<const char*>(SurfacePixels()), SCREEN_WIDTH * SCREEN_HEIGHT};
}

TEST_F(KeyboardStartUpTest, FileNotFoundGoesBelowTheModeMessageWithThePointerAway) {
  std::remove("check.bsv");
  HostOptions ending;
  ending.state = "ending.bin";
  SetEndingOptions(ending);
  SetStateComposer(WholeScreen);
  InstallProgramEnding(EndWithFinalFiles);
  EXPECT_EXIT(InitToolkit("", 1), ::testing::ExitedWithCode(1), "check.bsv: not found");
  SetEndingOptions(HostOptions{});
  SetStateComposer(nullptr);
  InstallProgramEnding(nullptr);

  std::ifstream saved("ending.bin", std::ios::binary);
  const std::vector<uint8_t> actual{std::istreambuf_iterator<char>(saved), {}};
  ASSERT_EQ(actual.size(), static_cast<std::size_t>(SCREEN_WIDTH * SCREEN_HEIGHT));
  EXPECT_EQ(testing::FirstDifference(
                PrintedScreen("Mouse not found. Using keyboard.\nFile not found"), actual),
            "");
}

TEST(PictureFileTest, LoadingReadsExactlyTheLengthIntoTheDestination) {
  TemporaryWorkingDirectory directory;
  const std::string sixteen(16, '\x42');
  const struct {
    const char* what;
    const char* name;  // nullptr: no file
    std::string bytes;
    PictureLoad outcome;
    int written;  // bytes of the destination changed
  } cases[] = {
      {"missing", nullptr, "", PictureLoad::Missing, 0},
      {"empty", "p.bsv", "", PictureLoad::Truncated, 0},
      {"a short header", "p.bsv", PictureBytes(16, "").substr(0, 6), PictureLoad::Truncated, 0},
      {"no data", "p.bsv", PictureBytes(0, ""), PictureLoad::Loaded, 0},
      {"exactly the destination", "p.bsv", PictureBytes(16, sixteen), PictureLoad::Loaded, 16},
      {"one byte too long", "p.bsv", PictureBytes(17, sixteen + "x"), PictureLoad::TooLong, 0},
      {"the largest length field", "p.bsv", PictureBytes(0xFFFF, sixteen), PictureLoad::TooLong,
       0},
      {"shorter than its length", "p.bsv", PictureBytes(10, "abcde"), PictureLoad::Truncated, 5},
      {"longer than its length", "p.bsv", PictureBytes(10, sixteen), PictureLoad::Loaded, 10},
  };
  for (const auto& c : cases) {
    std::remove("p.bsv");
    if (c.name != nullptr) WriteFile(c.name, c.bytes);
    std::vector<uint8_t> memory(24, 0xAA);  // 16 bytes of destination, 8 guard bytes
    const PictureLoad outcome = LoadPictureFile("p.bsv", std::span(memory).first(16));
    EXPECT_EQ(static_cast<int>(outcome), static_cast<int>(c.outcome)) << c.what;
    const auto changed =
        std::count_if(memory.begin(), memory.end(), [](uint8_t b) { return b != 0xAA; });
    EXPECT_EQ(changed, c.written) << c.what;
  }
}

TEST(PictureFileTest, TheBufferIsRoundedHalvesToEven) {
  const struct {
    int16_t w, h;
    int words;
  } cases[] = {
      {75, 50, 1060},  // 83 x 51 / 4 + 1 = 1059.25
      {1, 1, 7},       // 5.5 goes to 6
      {3, 1, 7},       // 6.5 goes to 6
      {5, 1, 9},       // 7.5 goes to 8
      {0, 0, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureBufferWords(c.w, c.h), c.words) << c.w << " x " << c.h;
  }
  EXPECT_EQ(2 * PictureBufferWords(75, 50), 2120);
  EXPECT_LE(ImageBlockSize(76, 51), 2120u) << "a 76 x 51 picture fits a 75 x 50 button";
}

class ShowPictureTest : public ::testing::Test {
 protected:
  ShowPictureTest() : toolkit(false) {
    WritePictureFile("Pu.bsv", SolidBlock(76, 51, 4));
    WritePictureFile("Pd.bsv", SolidBlock(76, 51, 5));
  }

  TemporaryWorkingDirectory directory;
  ToolkitFixture toolkit;
};

TEST_F(ShowPictureTest, UpOneShowsTheUpPictureAndAnyOtherTheDownOne) {
  const struct {
    int16_t up;
    uint8_t colour;
  } cases[] = {{1, 4}, {0, 5}, {2, 5}, {-1, 5}};
  for (const auto& c : cases) {
    ShowPicture(100, 100, 75, 50, "P", c.up);
    PointerCall(POINTER_HIDE);
    EXPECT_EQ(ReadPixel(100, 100), c.colour) << "up = " << c.up;
    EXPECT_EQ(ReadPixel(175, 150), c.colour) << "up = " << c.up;
    EXPECT_EQ(ReadPixel(176, 151), 0) << "up = " << c.up;
  }
}

TEST_F(ShowPictureTest, ThePointerIsShownAfterwardsEvenWhenItWasHidden) {
  PointerCall(POINTER_HIDE);
  ShowPicture(100, 100, 75, 50, "P", 1);
  EXPECT_TRUE(PointerShown());
}

TEST_F(ShowPictureTest, ASmallerPictureCoversOnlyTheTopLeftOfTheButton) {
  WritePictureFile("Smallu.bsv", SolidBlock(10, 10, 4));
  FillBox(100, 100, 175, 150, 7);
  ShowPicture(100, 100, 75, 50, "Small", 1);
  PointerCall(POINTER_HIDE);
  EXPECT_EQ(ReadPixel(100, 100), 4);
  EXPECT_EQ(ReadPixel(109, 109), 4);
  EXPECT_EQ(ReadPixel(110, 100), 7);
  EXPECT_EQ(ReadPixel(100, 110), 7);
  EXPECT_EQ(ReadPixel(175, 150), 7);
}

TEST_F(ShowPictureTest, APictureReachingPastTheSurfaceIsClipped) {
  ShowPicture(600, 450, 75, 50, "P", 1);
  PointerCall(POINTER_HIDE);
  EXPECT_EQ(ReadPixel(639, 479), 4);
  EXPECT_EQ(ReadPixel(599, 449), 0);
}

TEST_F(ShowPictureTest, AMissingTooLongOrTruncatedPictureStopsTheProgram) {
  EXPECT_EXIT(ShowPicture(100, 100, 75, 50, "None", 1), ::testing::ExitedWithCode(1),
              "Noneu.bsv: not found");
  WritePictureFile("Bigu.bsv", SolidBlock(80, 60, 4));
  EXPECT_EXIT(ShowPicture(100, 100, 75, 50, "Big", 1), ::testing::ExitedWithCode(1),
              "Bigu.bsv: its length field exceeds the 2120-byte destination");
  WriteFile("Cutd.bsv", PictureBytes(100, "only a few bytes"));
  EXPECT_EXIT(ShowPicture(100, 100, 75, 50, "Cut", 0), ::testing::ExitedWithCode(1),
              "Cutd.bsv: shorter than its length field says");
}

TEST_F(ShowPictureTest, RandomPictureFilesNeverFault) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 2400);
  std::uniform_int_distribution<int> place(-100, 700);
  for (int round = 0; round < 200; ++round) {
    std::string data(static_cast<std::size_t>(length(random)), '\0');
    for (char& b : data) b = static_cast<char>(byte(random));
    // Every other file has a length field that matches its data.
    const std::size_t any = static_cast<std::size_t>(byte(random) * 256 + byte(random));
    const auto field = static_cast<uint16_t>(round % 2 == 0 ? data.size() : any);
    WriteFile("Ru.bsv", PictureBytes(field, data));
    std::vector<uint8_t> buffer(2 * PictureBufferWords(75, 50));
    if (LoadPictureFile("Ru.bsv", buffer) != PictureLoad::Loaded) continue;
    ShowPicture(static_cast<int16_t>(place(random)), static_cast<int16_t>(place(random)), 75, 50,
                "R", 1);
  }
  EXPECT_TRUE(PointerShown());
}

}  // namespace
}  // namespace sixteen
