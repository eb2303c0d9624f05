// Tests of start-up and the resource files: the colour map rules, the DAC,
// the mode message, check.bsv, picture files and ShowPicture, the folders
// data files are found in, and the handler for files that are missing.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "sixteen/session.h"
#include "platform/outside_files.h"
#include "platform/surface_access.h"
#include "support/test_machine.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::SolidBlock;
using testing::TemporaryWorkingDirectory;
using testing::ToolkitFixture;
using testing::WriteCheckFile;
using testing::WritePictureFile;

// Checks how the toolkit turns files into colours, marker images, a pointer shape and pictures,
// and what it does when a file is missing or damaged. The first tests call ApplyColourMap and
// LoadPicture on bytes in memory. The later ones write files into a temporary directory, run
// InitToolkit or ShowPicture and read back the DAC, the surface and the pointer. FileFailures
// collects reported failures while it is in scope. Expected screens are drawn on the same surface
// as the tested ones, so the actual pixels are copied first.
std::string Text(const PaletteEntry& e) {
  std::ostringstream text;
  text << "(" << e.red << ", " << e.green << ", " << e.blue << ")";
  return text.str();
}

// Goes through PaletteEntry, so DAC registers and table entries print alike and compare with the
// same strings.
std::string Text(const DacColour& c) {
  return Text(PaletteEntry{c.red, c.green, c.blue});
}

// The table a map is applied to: all entries black except 16, the bright colour that generated
// entries are worked out from, which is full white.
PaletteTable StartingTable() {
  PaletteTable table{};
  table[16] = {63, 63, 63};
  return table;
}

// Starts from a fresh table on each call, so no map sees what an earlier one set.
PaletteTable Apply(std::string_view map) {
  PaletteTable table = StartingTable();
  ApplyColourMap(map, table);
  return table;
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before the next call reads them. Binary mode keeps \r\n as given.
void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// The view only borrows the bytes, so the string must outlive the call, which a temporary argument
// does.
PictureLoad LoadPictureBytes(const std::string& bytes, std::span<uint8_t> dest) {
  return LoadPicture({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, dest);
}

// Installs a handler that keeps each failure it is handed as "name: reason",
// and puts the toolkit's own back at the end.
struct FileFailures {
  FileFailures() {
    // The handler holds this object's address, which is why copying is deleted below. Declare one
    // per case, after the set-up, so that only the tested call's failures are counted.
    SetFileFailureHandler([this](std::string_view name, std::string_view reason) {
      seen.push_back(std::string(name) + ": " + std::string(reason));
    });
  }
  // Passing nullptr brings the toolkit's own handler back; otherwise a later failure would call
  // into a destroyed object.
  ~FileFailures() { SetFileFailureHandler(nullptr); }
  FileFailures(const FileFailures&) = delete;
  FileFailures& operator=(const FileFailures&) = delete;
  std::vector<std::string> seen;
};

// A picture file whose length field may differ from the data that follows.
std::string PictureBytes(uint16_t length, const std::string& data) {
  // Seven header bytes: the marker, four zeros and the length with its low byte first. A length of
  // 512 is stored as 0x00, 0x02.
  std::string bytes = {static_cast<char>(PICTURE_MARKER), 0, 0, 0, 0,
                       static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
  return bytes + data;
}

// A copy, not a view, so it stays valid when the surface is drawn on again.
std::vector<uint8_t> Pixels() {
  return {SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT};
}

TEST(ColourMapTest, EachLineSetsOrGeneratesAnEntry) {
  // Fractions round to the nearest whole number, halves to even: key 2.5 sets entry 2 and 3.5 sets
  // entry 4, 44.5 becomes 44 and 45.5 becomes 46. Components end within 0 to 63, so 99 gives 63
  // and -5 gives 0.
  const struct {
    const char* map;
    // The word bright in any case means entry 16, but only without a space before the equals sign.
    // Other text counts as key 0, which is why "bright =10,20,30" sets entry 0 and leaves 16
    // white.
    int entry;
    // Three times -1 asks for a shade generated from the bright colour in force at that line. With
    // bright 63,0,0 entry 3 becomes (44, 20, 20); -5,-1,-1 is no such request and gives black.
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
  // With the bright colour at 63 the greys rise by 8 an entry: entry 0 is 20 and entry 5 is 20 + 5
  // * 8 = 60.
  const int greys[] = {20, 28, 36, 44, 52, 60};
  for (int n = 0; n < 6; ++n) {
    const PaletteEntry e = Apply(std::to_string(n) + "=-1,-1,-1")[n];
    // The casts are needed because braces do not allow an int variable to be narrowed to int16_t.
    EXPECT_EQ(Text(e), Text(PaletteEntry{static_cast<int16_t>(greys[n]),
                                         static_cast<int16_t>(greys[n]),
                                         static_cast<int16_t>(greys[n])}))
        << "entry " << n;
  }
}

TEST(ColourMapTest, KeysOutsideTheTableAndLinesWithoutEqualsChangeNothing) {
  // Entry 16 is the last, so 17 and -1 lie outside, with plain components as well as generated
  // ones. Entry 16 itself cannot be generated, so 16=-1,-1,-1 leaves it white.
  const PaletteTable table =
      Apply("17=1,2,3\n-1=4,5,6\n17=-1,-1,-1\n16=-1,-1,-1\n-1=-1,-1,-1\n; 1,2,3\n\n");
  const PaletteTable start = StartingTable();
  for (int n = 0; n < PALETTE_ENTRIES; ++n) {
    EXPECT_EQ(Text(table[n]), Text(start[n])) << "entry " << n;
  }
}

TEST(ColourMapTest, RandomTextLeavesEveryComponentWithinSixBits) {
  // The fixed seed makes a failing round come up again on the next run.
  std::mt19937 random(99);
  // Mostly the characters a map is made of, so that many lines take effect.
  const std::string alphabet = "0123456789=,-.\n bright";
  std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
  // Drawn as int and cast afterwards, since the standard does not allow a character type for
  // uniform_int_distribution.
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 400);
  for (int round = 0; round < 500; ++round) {
    std::string text(static_cast<std::size_t>(length(random)), '\0');
    for (char& ch : text) {
      // Every third round uses all byte values, zero bytes and those above 127 included; the other
      // rounds stay with the map's own characters.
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
  // The files can be written here because the members, the temporary directory among them, are
  // made before the body runs. Without these two files each start-up would report a failure.
  explicit StartUpTest(bool mouse = true) : toolkit(mouse) {
    WriteCheckFile();
    WriteFile("Default.MAP", "");
  }

  // What a cleared screen shows with the text printed at the top-left.
  static std::vector<uint8_t> PrintedScreen(std::string_view text) {
    // Draws on the real surface and wipes what was there. A test must copy its actual pixels
    // before it calls this.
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
  // The same start-up with no mouse on the machine, for the paths that fall back to the keyboard.
  KeyboardStartUpTest() : StartUpTest(false) {}
};

TEST_F(StartUpTest, AnEmptyMapTurnsAllSixteenColoursBlack) {
  InitToolkit("", 0);
  // An empty map leaves entries 0 to 15 of the table at zero, and these are still written to the
  // DAC.
  for (int m = 0; m < COLOUR_COUNT; ++m) {
    EXPECT_EQ(Text(DacRegisters()[m]), "(0, 0, 0)") << "register " << m;
  }
}

TEST_F(StartUpTest, TheMapsColoursReachTheDac) {
  // Entry 3 is generated from the red bright colour, entry 7 is given outright and entry 6 is not
  // mentioned, so the three registers show the three ways an entry gets its value.
  WriteFile("Default.MAP", "bright=63,0,0\n3=-1,-1,-1\n7=10,20,30\n");
  InitToolkit("", 0);
  EXPECT_EQ(Text(DacRegisters()[3]), "(44, 20, 20)");
  EXPECT_EQ(Text(DacRegisters()[7]), "(10, 20, 30)");
  EXPECT_EQ(Text(DacRegisters()[6]), "(0, 0, 0)") << "a colour the map leaves out is black";
}

TEST_F(StartUpTest, TheMapNameGetsMapAppendedOnlyWithoutADot) {
  WriteFile("Default.MAP", "1=1,1,1");
  WriteFile("Other.MAP", "1=2,2,2");
  // A decoy: a file with the bare name exists, but "Other" has no dot and must open Other.MAP,
  // giving (2, 2, 2) and not (3, 3, 3).
  WriteFile("Other", "1=3,3,3");
  WriteFile("other.txt", "1=4,4,4");
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {{"", "(1, 1, 1)"}, {"Other", "(2, 2, 2)"}, {"other.txt", "(4, 4, 4)"}};
  // Start-up is repeated without a reset, so each case must overwrite the register that the one
  // before it set.
  for (const auto& c : cases) {
    InitToolkit(c.name, 0);
    EXPECT_EQ(Text(DacRegisters()[1]), c.expected) << "map name \"" << c.name << "\"";
  }
}

TEST_F(StartUpTest, MouseModePrintsMouseFoundAndALineBreak) {
  InitToolkit("", 1);
  // Start-up ends with the pointer shown, so it is hidden before the pixels are copied; its image
  // would count as a difference.
  PointerCall(POINTER_HIDE);
  // The X shows where start-up left the text cursor: at the start of the line below the message.
  PrintText("X");
  // Copied before PrintedScreen clears the surface to draw the expected text.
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
  // Every pixel must be 0, so a single printed dot would make the count fall short.
  EXPECT_EQ(std::count(screen.begin(), screen.end(), 0), SCREEN_WIDTH * SCREEN_HEIGHT);
}

TEST_F(KeyboardStartUpTest, ThePointerEndsShownAtTheCentre) {
  InitToolkit("", 0);
  EXPECT_TRUE(PointerShown());
  const PointerState at = PointerStatus();
  // Half of 640 and half of 480.
  EXPECT_EQ(at.x, 320);
  EXPECT_EQ(at.y, 240);
}

TEST_F(StartUpTest, TheMouseIsMovedToTheCentre) {
  InitToolkit("", 0);
  EXPECT_TRUE(PointerShown());
  int16_t x = 0, y = 0;
  // With a mouse it is not enough to draw the pointer at the centre: the driver must be told as
  // well, or its next report would still come from the old position.
  ASSERT_TRUE(toolkit.machine.driver.TakePositionSet(x, y)) << "the driver was told a position";
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 240);
}

TEST_F(StartUpTest, CursorCurIsLoadedWhenPresentAndTheArrowKeptWhenNot) {
  ::testing::internal::CaptureStderr();
  // A missing Cursor.Cur is written to stderr and start-up carries on with the built-in arrow.
  InitToolkit("", 0);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Cursor.Cur: not found"),
            std::string::npos);
  EXPECT_EQ(CurrentPointerShape().width, BuiltInPointerShape().width);

  // The width comes first, low byte first, so 20, 0 reads as 20. The rest is filled up to
  // SHAPE_FILE_SIZE, the 8 bytes here included.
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
  // Slot 0 takes the first 256 bytes of the file's data and slot 1 the 256 after them.
  const std::span<const uint8_t> clear = CheckImage(0);
  const std::span<const uint8_t> marked = CheckImage(1);
  ASSERT_EQ(clear.size(), 256u);
  ASSERT_EQ(marked.size(), 256u);
  EXPECT_TRUE(std::equal(clear.begin(), clear.end(), data.begin()));
  EXPECT_TRUE(std::equal(marked.begin(), marked.end(), data.begin() + 256));
}

TEST_F(StartUpTest, AMissingOrDamagedStartUpFileGoesToTheHandlerAndStartUpGoesOn) {
  // The header promises 512 bytes and 100 follow.
  const std::string cut = PictureBytes(512, std::string(100, '\x01'));
  // An empty failure means that none is expected. The others are compared as beginnings only,
  // because the list of searched folders that follows depends on the machine.
  const struct {
    const char* mapName;
    const char* check;  // check.bsv's bytes, nullptr for none
    const char* failure;
    bool mapApplied;
  } cases[] = {
      {"", "", "", true},
      {"Nothing", "", "Nothing.MAP: not found in ", false},
      {"", nullptr, "check.bsv: not found in ", true},
      {"", "big", "check.bsv: its length field exceeds the 512-byte destination", true},
      {"", "cut", "check.bsv: shorter than its length field says", true},
  };
  for (const auto& c : cases) {
    WriteFile("Default.MAP", "1=1,2,3");
    // Removed in each case, so the case with no file does not find the one before it.
    std::remove("check.bsv");
    if (c.check != nullptr && std::string_view(c.check) == "big") {
      // One byte more than the two slots of 256 can hold.
      WritePictureFile("check.bsv", std::vector<uint8_t>(513, 1));
    } else if (c.check != nullptr && std::string_view(c.check) == "cut") {
      WriteFile("check.bsv", cut);
    } else if (c.check != nullptr) {
      WriteCheckFile();
    }
    // Register 1 is preset to (40, 40, 40): the index goes out first, then one write each for red,
    // green and blue. If the map cannot be read this colour must survive.
    OutPort(DAC_WRITE_INDEX_PORT, 1);
    for (int i = 0; i < 3; ++i) OutPort(DAC_DATA_PORT, 40);
    FileFailures failures;
    // Only failures of this call are kept. Cursor.Cur is missing in every case as well, yet the
    // first case expects none, so the handler is not called for it.
    InitToolkit(c.mapName, 0);

    const std::string label = std::string("map \"") + c.mapName + "\", check.bsv " +
                              (c.check == nullptr ? "missing" : c.check);
    if (*c.failure == '\0') {
      EXPECT_TRUE(failures.seen.empty()) << label;
    } else {
      ASSERT_EQ(failures.seen.size(), 1u) << label;
      EXPECT_TRUE(failures.seen[0].starts_with(c.failure)) << label << ": " << failures.seen[0];
    }
    EXPECT_EQ(Text(DacRegisters()[1]), c.mapApplied ? "(1, 2, 3)" : "(40, 40, 40)")
        << label << ": a map that cannot be read leaves the colours as they were";
    // Runs for the missing, oversized and cut files. The first two cases loaded a good check.bsv,
    // so slot 0 must have been emptied again and not left with the earlier image.
    if (c.check == nullptr || *c.check != '\0') {
      const std::span<const uint8_t> slots = CheckImage(0);
      EXPECT_TRUE(std::all_of(slots.begin(), slots.end(), [](uint8_t b) { return b == 0; }))
          << label << ": the markers stay empty";
    }
    EXPECT_TRUE(PointerShown()) << label;
    EXPECT_EQ(PointerStatus().x, 320) << label;
  }
}

TEST_F(KeyboardStartUpTest, FileNotFoundGoesBelowTheModeMessageWithThePointerAway) {
  std::remove("check.bsv");
  ::testing::internal::CaptureStderr();
  // No FileFailures here: the toolkit's own handler has to run, as it prints on the screen as well
  // as on stderr.
  InitToolkit("", 1);
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(stderrText.find("check.bsv: not found in "), std::string::npos) << stderrText;
  // The pointer comes back at the centre once start-up ends; what matters
  // is that none of it was left on the text.
  PointerCall(POINTER_HIDE);
  const std::vector<uint8_t> actual = Pixels();
  // The line break in the expected text puts "File not found" on the row below the mode message.
  EXPECT_EQ(testing::FirstDifference(
                PrintedScreen("Mouse not found. Using keyboard.\nFile not found"), actual),
            "");
}

TEST_F(StartUpTest, TheSessionsHandlerStopsTheProgramWithStatusOne) {
  std::remove("Default.MAP");
  const char* argv[] = {"sixteen-test", "--headless"};
  // EXPECT_EXIT runs the block in a child process, so the exit and the handler that OpenSession
  // installs do not reach the other tests. The text is looked for in the child's stderr.
  EXPECT_EXIT(
      {
        OpenSession(2, argv);
        SetGraphicsMode();
        InitToolkit("", 0);
      },
      ::testing::ExitedWithCode(1), "Default.MAP: not found in ");
}

TEST(PictureFileTest, LoadingReadsExactlyTheLengthIntoTheDestination) {
  const std::string sixteen(16, '\x42');
  const struct {
    const char* what;
    std::string bytes;
    // The length is held against the destination before the data: 0xFFFF with 16 bytes behind it
    // is TooLong, not Truncated.
    PictureLoad outcome;
    // 0 for each outcome other than Loaded: a refused file must leave the destination as it was,
    // not half filled.
    int written;  // bytes of the destination changed
  } cases[] = {
      {"empty", "", PictureLoad::Truncated, 0},
      {"a short header", PictureBytes(16, "").substr(0, 6), PictureLoad::Truncated, 0},
      {"no data", PictureBytes(0, ""), PictureLoad::Loaded, 0},
      {"exactly the destination", PictureBytes(16, sixteen), PictureLoad::Loaded, 16},
      {"one byte too long", PictureBytes(17, sixteen + "x"), PictureLoad::TooLong, 0},
      {"the largest length field", PictureBytes(0xFFFF, sixteen), PictureLoad::TooLong, 0},
      {"shorter than its length", PictureBytes(10, "abcde"), PictureLoad::Truncated, 0},
      {"longer than its length", PictureBytes(10, sixteen), PictureLoad::Loaded, 10},
  };
  for (const auto& c : cases) {
    // The loader is given only the first 16 of the 24 bytes, so a write past its destination
    // changes a guard byte and raises the count.
    std::vector<uint8_t> memory(24, 0xAA);  // 16 bytes of destination, 8 guard bytes
    const PictureLoad outcome = LoadPictureBytes(c.bytes, std::span(memory).first(16));
    EXPECT_EQ(static_cast<int>(outcome), static_cast<int>(c.outcome)) << c.what;
    // The loaded bytes are 0x42, never 0xAA, so each byte written is counted.
    const auto changed =
        std::count_if(memory.begin(), memory.end(), [](uint8_t b) { return b != 0xAA; });
    EXPECT_EQ(changed, c.written) << c.what;
  }
}

TEST(PictureFileTest, TheBufferIsRoundedHalvesToEven) {
  const struct {
    int16_t w, h;
    // One more than the rounded size: 75 x 50 gives 1059.25, which rounds to 1059 and makes 1060
    // words. For 0 x 0 it is 8 x 1 / 4 + 1 = 3, so 4 words.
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
    // Colour 4 for up and 5 for down, so one pixel tells which file was drawn. The blocks are 76 x
    // 51 because a 75 x 50 button at (100, 100) reaches to (175, 150) inclusive.
    WritePictureFile("Pu.bsv", SolidBlock(76, 51, 4));
    WritePictureFile("Pd.bsv", SolidBlock(76, 51, 5));
  }

  TemporaryWorkingDirectory directory;
  ToolkitFixture toolkit;
};

TEST_F(ShowPictureTest, UpOneShowsTheUpPictureAndAnyOtherTheDownOne) {
  const struct {
    // Only 1 picks the file ending in u; 0, 2 and -1 all pick the one ending in d.
    int16_t up;
    uint8_t colour;
  } cases[] = {{1, 4}, {0, 5}, {2, 5}, {-1, 5}};
  for (const auto& c : cases) {
    ShowPicture(100, 100, 75, 50, "P", c.up);
    // ShowPicture leaves the pointer shown, and its image could cover the pixels read next.
    PointerCall(POINTER_HIDE);
    EXPECT_EQ(ReadPixel(100, 100), c.colour) << "up = " << c.up;
    EXPECT_EQ(ReadPixel(175, 150), c.colour) << "up = " << c.up;
    // The first pixel diagonally beyond the picture; a block drawn one too large would colour it.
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
  // Painted under the picture so that the uncovered part of the button can be told from the black
  // of an empty screen.
  FillBox(100, 100, 175, 150, 7);
  ShowPicture(100, 100, 75, 50, "Small", 1);
  PointerCall(POINTER_HIDE);
  EXPECT_EQ(ReadPixel(100, 100), 4);
  EXPECT_EQ(ReadPixel(109, 109), 4);
  // A 10 x 10 block at (100, 100) ends at 109, so column 110 and row 110 still show the paint.
  EXPECT_EQ(ReadPixel(110, 100), 7);
  EXPECT_EQ(ReadPixel(100, 110), 7);
  EXPECT_EQ(ReadPixel(175, 150), 7);
}

TEST_F(ShowPictureTest, APictureReachingPastTheSurfaceIsClipped) {
  // The button would reach to (675, 500), past the last pixel (639, 479). The visible part is
  // drawn up to that corner, and nothing wraps round to the other side.
  ShowPicture(600, 450, 75, 50, "P", 1);
  PointerCall(POINTER_HIDE);
  EXPECT_EQ(ReadPixel(639, 479), 4);
  EXPECT_EQ(ReadPixel(599, 449), 0);
}

TEST_F(ShowPictureTest, AMissingTooLongOrTruncatedPictureGoesToTheHandlerUndrawn) {
  WritePictureFile("Bigu.bsv", SolidBlock(80, 60, 4));
  // The header promises 100 bytes and 16 follow. The name ends in d because the case asks for the
  // down picture.
  WriteFile("Cutd.bsv", PictureBytes(100, "only a few bytes"));
  const struct {
    const char* caption;
    int16_t up;
    const char* failure;
  } cases[] = {
      {"None", 1, "Noneu.bsv: not found in "},
      {"Big", 1, "Bigu.bsv: its length field exceeds the 2120-byte destination"},
      {"Cut", 0, "Cutd.bsv: shorter than its length field says"},
  };
  for (const auto& c : cases) {
    FileFailures failures;
    ShowPicture(100, 100, 75, 50, c.caption, c.up);
    ASSERT_EQ(failures.seen.size(), 1u) << c.caption;
    EXPECT_TRUE(failures.seen[0].starts_with(c.failure)) << failures.seen[0];
    PointerCall(POINTER_HIDE);
    // No case may draw anything, so the pixel is still 0 in the later rounds too.
    EXPECT_EQ(ReadPixel(100, 100), 0) << c.caption << ": nothing is drawn";
  }
}

// A shown picture is kept, but a file changed on disk is seen at the next
// show however it was changed, and one that vanished is reported.
TEST_F(ShowPictureTest, APictureChangedOnDiskIsShownAsItIsNow) {
  const struct {
    const char* how;
    // Run between the two shows. Each case changes the file in a way that leaves other traces:
    // size, times, the file itself, or no file at all.
    std::function<void()> change;
    uint8_t colour;  // at the button's corner after the change; 7 for undrawn
    const char* failure;
  } cases[] = {
      {"rewritten with another size", [] { WritePictureFile("Pu.bsv", SolidBlock(70, 51, 6)); }, 6, nullptr},
      {"rewritten in place, the same size", [] { WritePictureFile("Pu.bsv", SolidBlock(76, 51, 6)); }, 6, nullptr},
      {"replaced by a rename", [] {
         // The new picture is written under another name and then moved over the old one, so
         // Pu.bsv becomes a different file without having been rewritten.
         WritePictureFile("new.bsv", SolidBlock(76, 51, 2));
         std::filesystem::rename("new.bsv", "Pu.bsv");
       }, 2, nullptr},
      {"removed", [] { std::filesystem::remove("Pu.bsv"); }, 7, "Pu.bsv: not found in "},
      {"cut short", [] { WriteFile("Pu.bsv", PictureBytes(100, "short")); }, 7,
       "Pu.bsv: shorter than its length field says"},
  };
  for (const auto& c : cases) {
    // Each case begins with a fresh file, since the one before may have removed or damaged it.
    WritePictureFile("Pu.bsv", SolidBlock(76, 51, 4));
    ShowPicture(100, 100, 75, 50, "P", 1);
    PointerCall(POINTER_HIDE);
    ASSERT_EQ(ReadPixel(100, 100), 4) << c.how;
    // Painting over the first picture separates three outcomes: 4 is the kept picture drawn again,
    // 7 nothing drawn, and another colour the changed file.
    FillBox(100, 100, 175, 150, 7);
    // The file system's clock may not have moved since the first write:
    // an in-place rewrite of the same size is seen by its changed times.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    c.change();
    // Installed after the first show and the change, so only the second show is counted.
    FileFailures failures;
    ShowPicture(100, 100, 75, 50, "P", 1);
    PointerCall(POINTER_HIDE);
    EXPECT_EQ(ReadPixel(100, 100), c.colour) << c.how;
    if (c.failure == nullptr) {
      EXPECT_EQ(failures.seen, std::vector<std::string>{}) << c.how;
    } else {
      ASSERT_EQ(failures.seen.size(), 1u) << c.how;
      EXPECT_TRUE(failures.seen[0].starts_with(c.failure)) << failures.seen[0];
    }
  }
}

// The same file changed through a name in another folder, where only the
// file itself tells of the change.
TEST_F(ShowPictureTest, APictureChangedThroughAnotherNameIsShownAsItIsNow) {
  std::filesystem::create_directory("elsewhere");
  // A hard link is a second name for the same file. Writing through it changes the file but not
  // the folder that holds Pu.bsv.
  std::filesystem::create_hard_link("Pu.bsv", "elsewhere/same.bsv");
  ShowPicture(100, 100, 75, 50, "P", 1);
  PointerCall(POINTER_HIDE);
  ASSERT_EQ(ReadPixel(100, 100), 4);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Rewritten in place: the same file under both names.
  WritePictureFile("elsewhere/same.bsv", SolidBlock(76, 51, 6));
  // If the writing had replaced the file instead, the two names would have parted and Pu.bsv would
  // not have changed at all.
  ASSERT_TRUE(std::filesystem::equivalent("Pu.bsv", "elsewhere/same.bsv"));
  ShowPicture(100, 100, 75, 50, "P", 1);
  PointerCall(POINTER_HIDE);
  EXPECT_EQ(ReadPixel(100, 100), 6);
}

// A child forked from the program, which shows the picture after changing
// it, leaves the program to see the change for itself.
TEST_F(ShowPictureTest, AChangeSeenByAForkedChildIsSeenByTheProgramToo) {
  // The picture is kept before the fork, so parent and child both start with the old one.
  ShowPicture(100, 100, 75, 50, "P", 1);
  const pid_t child = fork();
  if (child == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    WritePictureFile("Pu.bsv", SolidBlock(76, 51, 6));
    ShowPicture(100, 100, 75, 50, "P", 1);
    PointerCall(POINTER_HIDE);
    // _exit skips destructors and exit handlers; the child would otherwise clean up the temporary
    // directory that the parent still uses. The result travels back as the exit status.
    _exit(ReadPixel(100, 100) == 6 ? 0 : 1);
  }
  // Only the parent gets here. A fork that failed returned -1 and stops the test before it waits
  // for a child that does not exist.
  ASSERT_GT(child, 0);
  int status = 0;
  // Waiting first makes sure that the file has been rewritten and shown by the child before the
  // parent shows it again.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not see its own change";
  // Open file descriptions are shared across a fork, so news of a change that the child has read
  // from one would be gone for the parent. The parent must find the new colour all the same.
  ShowPicture(100, 100, 75, 50, "P", 1);
  PointerCall(POINTER_HIDE);
  EXPECT_EQ(ReadPixel(100, 100), 6);
}

// Pictures of the same name for buttons of other sizes have load buffers
// of their own sizes, as when each show read the file.
TEST_F(ShowPictureTest, AKeptPictureIsTooLongForASmallerButtonAllTheSame) {
  ShowPicture(100, 100, 75, 50, "P", 1);
  FileFailures failures;
  // A 20 x 20 button gets 28 x 21 / 4 + 1 = 148, so 149 words or 298 bytes, too few for the 76 x
  // 51 picture. Having it in memory already must not get round that limit.
  ShowPicture(300, 100, 20, 20, "P", 1);
  ASSERT_EQ(failures.seen.size(), 1u);
  const std::string destination = std::to_string(2 * PictureBufferWords(20, 20));
  EXPECT_TRUE(failures.seen[0].starts_with("Pu.bsv: its length field exceeds the " + destination +
                                           "-byte destination"))
      << failures.seen[0];
  // The refusal must not spoil the picture kept for the larger button: it shows again and adds no
  // failure.
  ShowPicture(100, 100, 75, 50, "P", 1);
  EXPECT_EQ(failures.seen.size(), 1u);
}

// A kept picture is drawn from its pixels taken apart once; what it draws
// is what PutBlock draws from the load buffer, however many rows the file
// holds and wherever the button lies.
TEST_F(ShowPictureTest, AKeptPictureDrawsWhatPutBlockDrawsFromTheLoadBuffer) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> size(0, 90);
  std::uniform_int_distribution<int> place(-100, 700);
  // The buffer of a 75 x 50 button, 2120 bytes, so PutBlock gets as much room as ShowPicture's own
  // load has.
  const std::size_t bufferBytes = 2 * PictureBufferWords(75, 50);
  for (int round = 0; round < 100; ++round) {
    // Blocks of any shape, some with fewer rows than their header says.
    const int width = size(random), height = size(random);
    // Four header bytes and up to 255 groups of 8. The amount does not depend on the width and
    // height, so blocks come out both short and long.
    std::vector<uint8_t> block(4 + static_cast<std::size_t>(byte(random)) * 8);
    for (uint8_t& b : block) b = static_cast<uint8_t>(byte(random));
    // Width and height overwrite the random header, low byte first. Values up to 90 fit in one
    // byte, so the high bytes are 0.
    block[0] = static_cast<uint8_t>(width);
    block[1] = 0;
    block[2] = static_cast<uint8_t>(height);
    block[3] = 0;
    if (block.size() > bufferBytes) block.resize(bufferBytes);
    // Names of their own: a file rewritten at once with the same size
    // could look unchanged.
    const std::string caption = "R" + std::to_string(round);
    WritePictureFile(caption + "u.bsv", block);
    // Zeroed first: rows that the file lacks read as zeros here, and the kept picture has to draw
    // them the same way.
    std::vector<uint8_t> buffer(bufferBytes);
    std::copy(block.begin(), block.end(), buffer.begin());
    // From -100 to 700, so buttons also lie partly or wholly off each edge of the screen.
    const auto x = static_cast<int16_t>(place(random)), y = static_cast<int16_t>(place(random));

    // Stripes through all 16 colours, so that pixels left alone are told from pixels drawn in 0.
    // The same stripes are drawn again before ShowPicture, to give both the same ground.
    for (int16_t i = 0; i < SCREEN_HEIGHT; ++i) DrawLine(0, i, SCREEN_WIDTH - 1, i, static_cast<uint8_t>(i % 16));
    PutBlock(x, y, buffer);
    const std::vector<uint8_t> expected(SurfacePixels(), SurfacePixels() + SCREEN_WIDTH * SCREEN_HEIGHT);
    for (int16_t i = 0; i < SCREEN_HEIGHT; ++i) DrawLine(0, i, SCREEN_WIDTH - 1, i, static_cast<uint8_t>(i % 16));
    // The first show reads the file, the second draws the kept picture.
    ShowPicture(x, y, 75, 50, caption, 1);
    ShowPicture(x, y, 75, 50, caption, 1);
    PointerCall(POINTER_HIDE);
    const uint8_t* actual = SurfacePixels();
    const auto differs = std::mismatch(expected.begin(), expected.end(), actual);
    // The message reads through both iterators, which is sound because it is built only when a
    // difference was found.
    ASSERT_EQ(differs.first, expected.end())
        << width << " x " << height << " block of " << block.size() << " bytes at (" << x << ", " << y
        << "): first difference at pixel " << (differs.first - expected.begin()) << ", "
        << int(*differs.first) << " expected, " << int(*differs.second) << " drawn";
  }
}

// Random files can only show a fault to the sanitizers.
using SanitizedShowPictureTest = ShowPictureTest;

TEST_F(SanitizedShowPictureTest, RandomPictureFilesNeverFault) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  // Goes beyond the 2120 bytes of the buffer, so some files are too long as well as some too
  // short.
  std::uniform_int_distribution<int> length(0, 2400);
  std::uniform_int_distribution<int> place(-100, 700);
  for (int round = 0; round < 200; ++round) {
    std::string data(static_cast<std::size_t>(length(random)), '\0');
    for (char& b : data) b = static_cast<char>(byte(random));
    // Every other file has a length field that matches its data.
    const std::size_t any = static_cast<std::size_t>(byte(random) * 256 + byte(random));
    // In the even rounds the length is the data's own, otherwise any 16-bit value, so both
    // accepted and refused files come up often.
    const auto field = static_cast<uint16_t>(round % 2 == 0 ? data.size() : any);
    WriteFile("Ru.bsv", PictureBytes(field, data));
    std::vector<uint8_t> buffer(2 * PictureBufferWords(75, 50));
    // Files that the loader refuses are passed over, since ShowPicture would only report them. The
    // buffer has the size that ShowPicture uses for 75 x 50, so both agree on what is too long.
    if (LoadPictureBytes(PictureBytes(field, data), buffer) != PictureLoad::Loaded) continue;
    ShowPicture(static_cast<int16_t>(place(random)), static_cast<int16_t>(place(random)), 75, 50,
                "R", 1);
  }
}

// Data files looked for in the current folder, beside the test's own
// executable and in a data folder of the test's making. The files the test
// puts beside the executable carry the process id in their names, so that
// tests running at the same time cannot see each other's.
class DataFileSearchTest : public ::testing::Test {
 protected:
  DataFileSearchTest() : toolkit(true) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sixteen-data-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the pattern must be a string of its
    // own. A constructor cannot use ASSERT, hence the abort.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dataFolder = pattern;
    SetDataFolder(dataFolder.string());
    // Goes into the temporary working directory, the first folder searched, so start-up finds its
    // markers unless a test removes them.
    WriteCheckFile();
  }
  ~DataFileSearchTest() override {
    // The data folder is set for the whole process, so it is cleared for the tests that follow.
    // The body runs before the members go, while the toolkit still exists.
    SetDataFolder("");
    for (const auto& file : besideExecutable) std::filesystem::remove(file);
    std::filesystem::remove_all(dataFolder);
  }

  void WriteIn(const std::filesystem::path& folder, const std::string& name,
               const std::string& bytes) {
    // An empty folder means the current one, so its files get a plain name without a path.
    const std::filesystem::path path = folder.empty() ? std::filesystem::path(name) : folder / name;
    WriteFile(path.string(), bytes);
    // Noted for the destructor: the executable's folder is not temporary, so what is put there
    // must be removed file by file.
    if (folder == executableFolder) besideExecutable.push_back(path);
  }

  // Runs the writes with the data folder as the working directory.
  void InDataFolder(const std::function<void()>& write) {
    // Helpers such as WriteCheckFile write to the current folder under fixed names, so the folder
    // is changed around the call and then set back.
    const std::filesystem::path back = std::filesystem::current_path();
    std::filesystem::current_path(dataFolder);
    write();
    std::filesystem::current_path(back);
  }

  TemporaryWorkingDirectory directory;
  ToolkitFixture toolkit;
  // /proc/self/exe is Linux's link to the running program, so this is the test's own folder
  // wherever it was started from.
  const std::filesystem::path executableFolder =
      std::filesystem::read_symlink("/proc/self/exe").parent_path();
  std::filesystem::path dataFolder;
  std::vector<std::filesystem::path> besideExecutable;
};

TEST_F(DataFileSearchTest, TheCurrentFolderComesFirstThenTheProgramsThenTheDataFolder) {
  // The name has a dot already, so InitToolkit looks for it exactly as it stands.
  const std::string name = "Search" + std::to_string(getpid()) + ".MAP";
  // One bit per folder, in the order of the array below: bit f belongs to folders[f].
  enum : int { CURRENT = 1, PROGRAM = 2, DATA = 4 };
  const struct {
    int holders;           // the folders holding a copy of the map
    const char* expected;  // entry 1 as the copy that was read sets it
  } cases[] = {
      {CURRENT | PROGRAM | DATA, "(1, 1, 1)"},
      {CURRENT | DATA, "(1, 1, 1)"},
      {PROGRAM | DATA, "(2, 2, 2)"},
      {DATA, "(3, 3, 3)"},
      {0, nullptr},
  };
  const std::filesystem::path folders[] = {{}, executableFolder, dataFolder};
  for (const auto& c : cases) {
    for (int f = 0; f < 3; ++f) {
      const std::filesystem::path path =
          folders[f].empty() ? std::filesystem::path(name) : folders[f] / name;
      // Takes away the copy an earlier case left, so just the folders in holders have one.
      std::filesystem::remove(path);
      if ((c.holders & (1 << f)) != 0) {
        // The copy in folder f sets entry 1 to f + 1 three times, so the colour read back names
        // its folder. With PROGRAM | DATA the first copy found is in folder 1, giving (2, 2, 2).
        WriteIn(folders[f], name, "1=" + std::to_string(f + 1) + "," + std::to_string(f + 1) +
                                      "," + std::to_string(f + 1));
      }
    }
    FileFailures failures;
    InitToolkit(name, 0);
    if (c.expected != nullptr) {
      EXPECT_TRUE(failures.seen.empty()) << "holders " << c.holders;
      EXPECT_EQ(Text(DacRegisters()[1]), c.expected) << "holders " << c.holders;
      continue;
    }
    const std::string current = std::filesystem::current_path().string();
    ASSERT_EQ(failures.seen.size(), 1u);
    // The whole message is compared: the folders must be listed in the order in which they are
    // searched, each with its description.
    EXPECT_EQ(failures.seen[0], name + ": not found in " + current + " (the current folder), " +
                                    executableFolder.string() + " (the program's folder), " +
                                    dataFolder.string() + " (the data folder)");
  }
}

TEST_F(DataFileSearchTest, EveryStartUpFileAndPictureIsFoundInTheDataFolder) {
  // The fixture put one in the current folder; with it gone only the data folder holds a copy.
  std::remove("check.bsv");
  InDataFolder([] {
    WriteCheckFile();
    testing::WritePointerFile();
    WriteFile("Default.MAP", "1=7,7,7");
    WritePictureFile("Pu.bsv", SolidBlock(76, 51, 4));
  });

  FileFailures failures;
  InitToolkit("", 0);
  // Runs under the same handler as start-up, so one empty list covers the map, check.bsv and the
  // picture. The pointer shape needs its own check below.
  ShowPicture(100, 100, 75, 50, "P", 1);
  EXPECT_EQ(failures.seen, std::vector<std::string>{});
  EXPECT_EQ(Text(DacRegisters()[1]), "(7, 7, 7)");
  EXPECT_EQ(CurrentPointerShape().width, 8) << "Cursor.Cur";
  EXPECT_EQ(CheckImage(0)[0], testing::MARKER_SIZE) << "check.bsv";
  PointerCall(POINTER_HIDE);
  EXPECT_EQ(ReadPixel(100, 100), 4) << "Pu.bsv";
}

// A kept picture found in a later folder gives way to one put since in a
// folder searched before it.
TEST_F(DataFileSearchTest, APictureNewlyPutInAnEarlierFolderIsShownInstead) {
  InDataFolder([] { WritePictureFile("Pu.bsv", SolidBlock(76, 51, 4)); });
  ShowPicture(100, 100, 75, 50, "P", 1);
  PointerCall(POINTER_HIDE);
  ASSERT_EQ(ReadPixel(100, 100), 4);
  // Written to the current folder, which is searched before the data folder. The kept picture's
  // own file has not changed, so checking that file alone would miss this.
  WritePictureFile("Pu.bsv", SolidBlock(76, 51, 6));
  ShowPicture(100, 100, 75, 50, "P", 1);
  PointerCall(POINTER_HIDE);
  EXPECT_EQ(ReadPixel(100, 100), 6);
  // With the nearer copy gone the search has to fall through to the data folder again, and colour
  // 6 must not linger.
  std::filesystem::remove("Pu.bsv");
  ShowPicture(100, 100, 75, 50, "P", 1);
  PointerCall(POINTER_HIDE);
  EXPECT_EQ(ReadPixel(100, 100), 4) << "the data folder's again";
}

// Pictures pushed out of the keeping take nothing with them that the kept
// ones rely on: a picture put since in an earlier folder still wins.
TEST_F(DataFileSearchTest, APictureKeptPastOthersPushedOutStillGivesWayToANewerOne) {
  // One more than can be kept, so showing them all pushes at least one out.
  const int pictures = static_cast<int>(PICTURE_CACHE_CAPACITY) + 1;
  InDataFolder([pictures] {
    for (int n = 0; n < pictures; ++n) WritePictureFile("R" + std::to_string(n) + "u.bsv", SolidBlock(76, 51, 4));
  });
  for (int n = 0; n < pictures; ++n) ShowPicture(100, 100, 75, 50, "R" + std::to_string(n), 1);
  // An early picture and the latest one, both shown again first so that they are kept when the new
  // file appears.
  for (const int n : {1, pictures - 1}) {
    const std::string caption = "R" + std::to_string(n);
    ShowPicture(100, 100, 75, 50, caption, 1);
    // Goes into the current folder, ahead of the data folder where the kept copy came from.
    WritePictureFile(caption + "u.bsv", SolidBlock(76, 51, 6));
    ShowPicture(100, 100, 75, 50, caption, 1);
    PointerCall(POINTER_HIDE);
    EXPECT_EQ(ReadPixel(100, 100), 6) << caption;
  }
}

TEST_F(DataFileSearchTest, ADamagedFileIsReportedNotPassedOverForALaterFolder) {
  // Promises 300 bytes and holds 9. A sound copy waits in the data folder, but the first file
  // found is the one that counts, and its damage is reported.
  WriteFile("check.bsv", PictureBytes(300, "cut short"));
  WriteFile("Default.MAP", "");
  InDataFolder([] { WriteCheckFile(); });

  FileFailures failures;
  InitToolkit("", 0);
  EXPECT_EQ(failures.seen,
            std::vector<std::string>{"check.bsv: shorter than its length field says"});
}

TEST_F(DataFileSearchTest, AFolderThatIsAlsoAnEarlierOneIsLookedInOnce) {
  std::filesystem::current_path(executableFolder);
  // The added "/." makes the text differ from the executable's folder, so repeats have to be
  // recognised by the folder meant and not by comparing strings.
  SetDataFolder(executableFolder.string() + "/.");
  const std::vector<DataFolder> folders = DataFolders();
  ASSERT_EQ(folders.size(), 1u);
  // All three places are the same folder here, and the one entry kept is the first, the current
  // folder, written as an empty path.
  EXPECT_EQ(folders[0].path, "");
}

// As an installed program's "../share/sixteen": the folder is found from
// the executable's, not from the current one, and messages name it plainly.
TEST_F(DataFileSearchTest, ARelativeDataFolderIsTakenFromTheProgramsFolder) {
  // The path leading from the executable's folder to the data folder, checked below to start with
  // ".." as an installed program's would.
  const std::filesystem::path relative = std::filesystem::relative(dataFolder, executableFolder);
  ASSERT_TRUE(relative.is_relative()) << relative;
  ASSERT_EQ(relative.begin()->string(), "..") << relative;
  SetDataFolder(relative.string());
  const std::string name = "Relative" + std::to_string(getpid()) + ".MAP";
  InDataFolder([&] { WriteFile(name, "1=9,9,9"); });

  // The answer is the plain absolute path, with no ".." left in it. It is found although the
  // current folder is neither of the two.
  EXPECT_EQ(FindDataFile(name), (dataFolder / name).string());
  std::filesystem::remove(dataFolder / name);
  // The text after the last comma and space is the last folder searched, the data folder.
  EXPECT_EQ(NotFoundReason(name).substr(NotFoundReason(name).rfind(", ") + 2),
            dataFolder.string() + " (the data folder)");
}

TEST_F(DataFileSearchTest, APathFromTheRootIsTakenAsItStands) {
  const std::string absolute = (dataFolder / "Mine.MAP").string();
  WriteFile(absolute, "1=5,5,5");
  // A decoy of the same file name in the current folder. It must not be found for the absolute
  // path, not even once the real file is gone.
  WriteFile("Mine.MAP", "1=6,6,6");
  EXPECT_EQ(FindDataFile(absolute), absolute);
  std::filesystem::remove(absolute);
  EXPECT_EQ(FindDataFile(absolute), "");
  // No folders were searched for an absolute path, so the reason names none.
  EXPECT_EQ(NotFoundReason(absolute), "not found");
}

}  // namespace
}  // namespace sixteen

namespace sixteen {
namespace {

// A colour map written with DOS line ends reads as the same map written
// with Unix ones, the last line too.
TEST(ColourMapTest, LinesEndedTheDosWayReadAsLinesEndedTheUnixWay) {
  // Each line ends in \r\n, the last included, so a carriage return stays behind the last
  // component if only \n is taken off.
  const PaletteTable dos = Apply("Bright=10,20,30\r\n7=1,2,3\r\n8=4,5,6\r\n");
  const PaletteTable unix = Apply("Bright=10,20,30\n7=1,2,3\n8=4,5,6\n");
  for (std::size_t i = 0; i < dos.size(); ++i) {
    EXPECT_EQ(dos[i].red, unix[i].red) << "entry " << i;
    EXPECT_EQ(dos[i].green, unix[i].green) << "entry " << i;
    EXPECT_EQ(dos[i].blue, unix[i].blue) << "entry " << i;
  }
  // Fixed values as well, because two maps misread in the same way would still be equal. Blue is
  // checked as the component next to the line end.
  EXPECT_EQ(dos[16].blue, 30);
  EXPECT_EQ(dos[7].blue, 3);
  EXPECT_EQ(dos[8].blue, 6) << "the last line too";
}

// The data must hold the whole length: one byte short is truncated,
// exactly the length is loaded.
TEST(PictureFileTest, TheDataMustHoldTheWholeLengthToTheLastByte) {
  const struct {
    // Lengths of 10 and 16 with one byte missing and with none, so a comparison that is off by one
    // shows. 16 also fills the destination exactly, and 1 with no data is the smallest file that
    // can be cut short.
    uint16_t length;
    std::size_t data;  // bytes after the header
    PictureLoad outcome;
  } cases[] = {
      {10, 9, PictureLoad::Truncated},
      {10, 10, PictureLoad::Loaded},
      {16, 15, PictureLoad::Truncated},
      {16, 16, PictureLoad::Loaded},
      {1, 0, PictureLoad::Truncated},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> destination(16, 0);
    const PictureLoad outcome =
        LoadPictureBytes(PictureBytes(c.length, std::string(c.data, '\x42')), destination);
    // Compared as int, so that a failure prints the outcome as a number.
    EXPECT_EQ(static_cast<int>(outcome), static_cast<int>(c.outcome))
        << "length " << c.length << " with " << c.data << " bytes";
  }
}

// Every generated entry for bright colours whose components differ: entry
// 0 is bright x 20/63, entries 1 to 5 bright x 8n/63 + 20, each component
// from its own and rounded to the nearest; 6 to 15 are fixed whatever the
// bright colour is.
TEST(ColourMapTest, EveryGeneratedShadeFollowsItsOwnComponentOfTheBrightColour) {
  const PaletteEntry fixed[] = {{43, 20, 20}, {45, 45, 45}, {20, 20, 20}, {20, 20, 63}, {0, 55, 0},
                                {0, 63, 63},  {63, 20, 0},  {63, 16, 63}, {0, 0, 0},    {63, 0, 0}};
  const struct {
    const char* bright;
    PaletteEntry shades[6];  // entries 0 to 5
  } cases[] = {
      {"10,40,60", {{3, 13, 19}, {21, 25, 28}, {23, 30, 35}, {24, 35, 43}, {25, 40, 50}, {26, 45, 58}}},
      {"63,0,31", {{20, 0, 10}, {28, 20, 24}, {36, 20, 28}, {44, 20, 32}, {52, 20, 36}, {60, 20, 40}}},
      {"1,62,33", {{0, 20, 10}, {20, 28, 24}, {20, 36, 28}, {20, 44, 33}, {21, 51, 37}, {21, 59, 41}}},
  };
  for (const auto& c : cases) {
    std::string map = std::string("bright=") + c.bright + "\n";
    for (int n = 0; n < 16; ++n) map += std::to_string(n) + "=-1,-1,-1\n";
    const PaletteTable table = Apply(map);
    for (int n = 0; n < 16; ++n) {
      const PaletteEntry& expected = n < 6 ? c.shades[n] : fixed[n - 6];
      EXPECT_EQ(Text(table[static_cast<std::size_t>(n)]), Text(expected)) << "entry " << n << " from bright " << c.bright;
    }
  }
}

}  // namespace
}  // namespace sixteen
