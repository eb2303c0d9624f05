// Tests of the converter: text art into picture and pointer shape files,
// round trips through PNG, refused sources, and the data files the build
// makes from data/.
#include "tools/convert.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/shared/png/png.h"
#include "platform/outside_files.h"
#include "platform/pointer_access.h"
#include "platform/resource_formats.h"
#include "sixteen/surface.h"
#include "sixteen/version.h"

namespace sixteen {
namespace {

// A picture file read and loaded as the toolkit loads one.
PictureLoad LoadPictureFrom(const std::string& path, std::span<uint8_t> dest) {
  // The string is viewed as raw bytes without a copy, so it has to live until LoadPicture returns.
  // EXPECT is used because ASSERT needs a function that returns void. After a failed read the load
  // therefore still runs, on whatever bytes holds.
  std::string bytes;
  EXPECT_TRUE(ReadOutsideFile(path, PICTURE_FILE_LIMIT, bytes)) << path;
  return LoadPicture({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, dest);
}

namespace fs = std::filesystem;

// Every colour once: the legend makes the hex digits stand for themselves.
std::string HexLegend() {
  // Builds sixteen lines, from "legend 0 0" to "legend f 15"; for i = 10 the line is "legend a
  // 10". The count matters to tests that expect line numbers, because this text stands in front of
  // the art.
  std::string text;
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    text += std::string("legend ") + "0123456789abcdef"[i] + " " + std::to_string(i) + "\n";
  }
  return text;
}

const std::string TWO_PICTURES = HexLegend() + R"(
picture first
0123
4567
89ab
cdef

picture second
f0f
0f0
)";

// The 'picture' line carries no name here, which the parser accepts. With one picture the encoder
// writes no slots, so this source and TWO_PICTURES cover both layouts of a picture file.
const std::string ONE_PICTURE = HexLegend() + R"(
picture
0123
4567
89ab
cdef
)";

// The numbers after 'pointer' are the offsets, x = 2 and y = 3. They differ from each other and
// from the 4 x 3 size, except that the height is also 3, so most swapped fields would show up in
// the header bytes.
const std::string POINTER = R"(# codes as digits
legend 0 0
legend 1 1
legend 2 2
legend 3 3
pointer 2 3
0123
0112
0222
)";

// Turns expected pixels written as hex digits into numbers: '7' gives 7 and 'c' gives 12. Digits
// come before letters in ASCII, which is what the comparison with '9' relies on. Nothing is
// checked, so callers pass only 0-9 and a-f.
std::vector<uint8_t> Indices(std::string_view digits) {
  std::vector<uint8_t> indices;
  for (char c : digits) indices.push_back(static_cast<uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10));
  return indices;
}

// Binary mode keeps line ends and other bytes unchanged. A file that cannot be opened gives an
// empty string and no error, so callers check the converter's status or the size of the result as
// well.
std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The span points into the string and owns nothing, so it may be used only while the string is
// alive and unchanged.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// For art that is expected to be good. The name "t.art" is what origins and messages begin with,
// as in "t.art:18". A parse failure is reported with its reason, but the caller still gets the
// ArtSource and goes on.
ArtSource Parse(const std::string& text) {
  ArtSource art;
  std::string error;
  EXPECT_TRUE(ParseArt(text, "t.art", art, error)) << error;
  return art;
}

// A folder of its own for each test that writes files.
class ConverterFiles : public ::testing::Test {
 protected:
  // The name joins the test's name and the process id, so tests run at the same time in separate
  // processes do not write into each other's folder.
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() /
             ("sixteen-convert-" + std::string(test->name()) + "-" + std::to_string(getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string Path(const std::string& name) const { return (folder / name).string(); }

  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the path is returned. The converter can therefore read it at once.
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }

  // Runs the command line; its messages are kept in errors.
  int Run(std::vector<std::string> arguments) {
    // The arguments start after the program's name. Both strings are replaced on each call, so a
    // test has to look at output and errors before the next Run.
    std::ostringstream out, err;
    const int status = RunConverter(arguments, out, err);
    output = out.str();
    errors = err.str();
    return status;
  }

  fs::path folder;
  std::string output;
  std::string errors;
};

// Also fixes what origin holds: the source name and the line of the 'picture' word, which messages
// about a picture use later.
TEST(ConvertArt, EachCharacterOfARowIsTheColourItsLegendGives) {
  const ArtSource art = Parse(TWO_PICTURES);
  ASSERT_EQ(art.pictures.size(), 2u);
  const Picture& first = art.pictures[0];
  EXPECT_EQ(first.name, "first");
  EXPECT_EQ(first.origin, "t.art:18");
  EXPECT_EQ(first.width, 4);
  EXPECT_EQ(first.height, 4);
  EXPECT_EQ(first.pixels, Indices("0123456789abcdef"));
  EXPECT_EQ(art.pictures[1].width, 3);
  EXPECT_EQ(art.pictures[1].pixels, Indices("f0f0f0"));
}

TEST(ConvertPictureFile, OnePictureFollowsTheHeaderWithTheScreenSegmentAndItsLength) {
  std::vector<uint8_t> file;
  std::string error;
  ASSERT_TRUE(EncodePictureFile(Parse(ONE_PICTURE).pictures, file, error)) << error;
  // A block is two 16-bit words for width and height, then four bit planes whose rows are rounded
  // up to whole bytes. For 4 x 4 that is 4 + 4 planes x 1 byte x 4 rows = 20 bytes, so the length
  // fits in its low byte and the cast below loses nothing.
  const std::size_t block = ImageBlockSize(4, 4);
  ASSERT_EQ(file.size(), PICTURE_HEADER_SIZE + block);
  // Eleven bytes are the 7-byte header and the first four of the block. Words are stored low byte
  // first, so segment A000h reads 00 A0.
  const std::vector<uint8_t> header(file.begin(), file.begin() + 11);
  const std::vector<uint8_t> expected{0xFD, 0x00, 0xA0, 0x00, 0x00, static_cast<uint8_t>(block),
                                      0x00, 4,    0,    4,    0};
  EXPECT_EQ(header, expected) << "marker, segment A000h, offset 0, length, then the block's size";
}

TEST(ConvertPictureFile, SeveralPicturesTakeA256ByteSlotEach) {
  std::vector<uint8_t> file;
  std::string error;
  ASSERT_TRUE(EncodePictureFile(Parse(TWO_PICTURES).pictures, file, error)) << error;
  ASSERT_EQ(file.size(), PICTURE_HEADER_SIZE + 2u * PICTURE_SLOT_SIZE);
  // The length counts whole slots and leaves out the header: two slots are 512 bytes, stored as 00
  // 02. The blocks themselves are much smaller, and the rest of each slot is still part of the
  // file.
  EXPECT_EQ(file[5] | (file[6] << 8), 512);
  // The second block begins at file byte 7 + 256 = 263, however short the first one is. Its first
  // four bytes are width 3 and height 2.
  const uint8_t* second = file.data() + PICTURE_HEADER_SIZE + PICTURE_SLOT_SIZE;
  EXPECT_EQ(std::vector<uint8_t>(second, second + 4), (std::vector<uint8_t>{3, 0, 2, 0}))
      << "the second block starts at data byte 256";
}

TEST(ConvertPictureFile, DecodingGivesBackEveryIndexOfEveryPicture) {
  // One source goes through the layout without slots and the other through the layout with them.
  // Only sizes and pixels are compared, not names or origins.
  for (const std::string& source : {ONE_PICTURE, TWO_PICTURES}) {
    const ArtSource art = Parse(source);
    std::vector<uint8_t> file;
    std::vector<Picture> decoded;
    std::string error;
    ASSERT_TRUE(EncodePictureFile(art.pictures, file, error)) << error;
    ASSERT_TRUE(DecodePictureFile(file, decoded, error)) << error;
    ASSERT_EQ(decoded.size(), art.pictures.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
      EXPECT_EQ(decoded[i].width, art.pictures[i].width) << "picture " << i;
      EXPECT_EQ(decoded[i].height, art.pictures[i].height) << "picture " << i;
      EXPECT_EQ(decoded[i].pixels, art.pictures[i].pixels) << "picture " << i;
    }
  }
}

TEST(ConvertPictureFile, ASlotHoldsAt21By21AndRefusesMore) {
  // Makes the rows of a filled picture, each with its line break. The extra "\n" that follows a
  // block in the sources below is the blank line that ends the picture.
  auto block = [](int width, int height) {
    std::string rows;
    for (int i = 0; i < height; ++i) rows += std::string(width, '.') + "\n";
    return rows;
  };
  std::vector<uint8_t> file;
  std::string error;
  // 21 pixels need 3 bytes in each of four planes, so a row takes 12 bytes and 21 rows take 252.
  // The 4 bytes of width and height bring it to exactly 256. The tiny second picture is there
  // because slots are used only when a file has more than one.
  const ArtSource fits = Parse("legend . 1\npicture a\n" + block(21, 21) + "\npicture b\n.\n");
  EXPECT_TRUE(EncodePictureFile(fits.pictures, file, error)) << "256 bytes fill a slot: " << error;

  // 25 pixels need 4 bytes a plane, so 20 rows take 4 x 4 x 20 = 320 bytes, and 324 with the size
  // words.
  const ArtSource wide = Parse("legend . 1\npicture wide\n" + block(25, 20) + "\npicture b\n.\n");
  EXPECT_FALSE(EncodePictureFile(wide.pictures, file, error));
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // message begins with the text.
  EXPECT_EQ(error.rfind("t.art:2: picture 'wide' is 25 x 20 and takes 324 bytes, more than the "
                        "256-byte slot",
                        0),
            0u)
      << error;
  EXPECT_TRUE(EncodePictureFile(std::span(wide.pictures).first(1), file, error))
      << "alone, the same picture needs no slot: " << error;
}

TEST(ConvertPictureFile, BrokenFilesAreRefusedWithTheReason) {
  // Puts a good header in front of the data. The length is passed apart from the data so that a
  // case can promise more or fewer bytes than follow.
  auto file = [](std::vector<uint8_t> data, int length) {
    const uint8_t header[] = {0xFD, 0x00, 0xA0, 0x00, 0x00, static_cast<uint8_t>(length & 0xFF),
                              static_cast<uint8_t>(length >> 8)};
    std::vector<uint8_t> bytes(sizeof header + data.size());
    std::copy(std::begin(header), std::end(header), bytes.begin());
    std::copy(data.begin(), data.end(), bytes.begin() + sizeof header);
    return bytes;
  };
  // 300 data bytes are more than one slot, so the decoder goes on to a second block at data byte
  // 256. That one stays all zeros and reads as 0 x 0.
  std::vector<uint8_t> twoSlots = file(std::vector<uint8_t>(300, 0), 300);
  twoSlots[7] = 8, twoSlots[9] = 1;  // an 8 x 1 block in slot 0, nothing in slot 1
  // The block itself is a complete 1 x 1 picture, 4 bytes of size and one byte for each plane, so
  // the marker is the only thing left to refuse.
  std::vector<uint8_t> wrongMarker = file({1, 0, 1, 0, 0, 0, 0, 0}, 8);
  wrongMarker[0] = 0xFE;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // The sizes are low byte first: 0x81, 2 is a width of 641, one more than the screen has. A 9 x 1
  // block needs 2 bytes in each plane, hence 4 + 8 = 12 bytes where only 8 are given.
  const Case cases[] = {
      {"a short header", {0xFD, 0, 0xA0, 0, 0, 8}, "shorter than the 7-byte header"},
      {"another marker", wrongMarker, "does not begin with the picture marker"},
      {"fewer bytes than promised", file({1, 0, 1, 0}, 8), "promises 8 data bytes, and 4 follow"},
      {"more bytes than promised", file({1, 0, 1, 0, 0, 0, 0, 0, 9}, 8), "and 9 follow"},
      {"an empty block", file({0, 0, 1, 0}, 4), "holds no pixels"},
      {"a block wider than the screen", file({0x81, 2, 1, 0}, 4), "larger than the 640 x 480"},
      {"a block longer than its data", file({9, 0, 1, 0, 0, 0, 0, 0}, 8), "takes 12 bytes"},
      {"bytes after the picture", file({1, 0, 1, 0, 0, 0, 0, 0, 0}, 9), "not in 256-byte slots"},
      {"an empty second slot", twoSlots, "slot 1: the block is 0 x 0 and holds no pixels"},
  };
  for (const Case& c : cases) {
    std::vector<Picture> pictures;
    std::string error;
    EXPECT_FALSE(DecodePictureFile(c.bytes, pictures, error)) << c.what;
    // The reason may stand anywhere in the message, so the text around it can change without
    // breaking the cases.
    EXPECT_NE(error.find(c.reason), std::string::npos)
        << c.what << ": expected a reason with \"" << c.reason << "\", got \"" << error << "\"";
  }
}

TEST(ConvertPictureFile, TruncatedAndRandomFilesAreRefusedWithoutFault) {
  std::vector<uint8_t> file;
  std::string error;
  ASSERT_TRUE(EncodePictureFile(Parse(TWO_PICTURES).pictures, file, error)) << error;
  std::vector<Picture> pictures;
  // Cuts the file at every length from 0 to one byte short. The header still promises all 512 data
  // bytes, so even a cut inside the padding of the last slot must be refused.
  for (std::size_t size = 0; size < file.size(); ++size) {
    EXPECT_FALSE(DecodePictureFile(std::span(file).first(size), pictures, error)) << size;
  }
  // A fixed seed gives the same bytes on every run, so a round that fails can be repeated.
  std::mt19937 random(7);
  // The results are not checked, because random bytes may happen to be acceptable. The rounds only
  // have to finish without a crash, which a build with memory checks makes stricter.
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> bytes(random() % 600);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
    // Random bytes would nearly always be refused at the marker or the length. Setting both, for
    // example 593 as 51h 02h for 600 bytes, takes the decoder on to the random block sizes.
    if (bytes.size() >= 7) {  // a header that lets the blocks be read
      bytes[0] = PICTURE_MARKER;
      bytes[5] = static_cast<uint8_t>((bytes.size() - 7) & 0xFF);
      bytes[6] = static_cast<uint8_t>((bytes.size() - 7) >> 8);
    }
    DecodePictureFile(bytes, pictures, error);
    ArtSource art;
    ParseArt(std::string(bytes.begin(), bytes.end()), "random.art", art, error);
    // Text close to art reaches the rows.
    std::string text = round % 2 ? "legend . 1\nlegend # 2\npicture\n" : "legend . 2\npointer\n";
    // Picks one of six characters, with '.' twice as likely as the others. Line breaks and blanks
    // are among them, so rows come out ragged, broken or ended early. The remainder is at most 5
    // and never reaches the string's final zero.
    for (uint8_t byte : bytes) text += "..#\n x"[byte % 6];
    ParseArt(text, "random.art", art, error);
  }
}

TEST(ConvertPointer, ArtBecomesA264ByteShapeOneColumnWiderThanTheArt) {
  const ArtSource art = Parse(POINTER);
  ASSERT_TRUE(art.pointer.has_value());
  const std::string bytes = EncodePointerFile(art.pointer->shape);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(SHAPE_FILE_SIZE));
  // Four words come first, then the codes at two bits each with the first code in the highest
  // bits: 0, 1, 2, 3 is 00 01 10 11, or 1Bh. With 32 x 32 codes that makes 8 + 256 = 264 bytes.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 9),
            (std::vector<uint8_t>{5, 0, 3, 0, 2, 0, 3, 0, 0x1B}))
      << "width 4 + 1, height 3, offsets 2 and 3, then the codes 0 1 2 3 in one byte";
  PointerShape shape;
  std::string fault;
  ASSERT_TRUE(DecodePointerShape(bytes, shape, fault)) << fault;
  const char* rows[] = {"0123", "0112", "0222"};
  // Walks the whole matrix and not just the stored size, so the added fifth column and everything
  // past the art must hold the transparent code 2.
  for (int r = 0; r < SHAPE_MATRIX_SIZE; ++r) {
    for (int c = 0; c < SHAPE_MATRIX_SIZE; ++c) {
      const int expected = r < 3 && c < 4 ? rows[r][c] - '0' : 2;
      ASSERT_EQ(shape.codes[r][c], expected)
          << "row " << r << ", column " << c << " (outside the art: transparent)";
    }
  }
}

TEST(ConvertPng, RgbPixelsAreTheColoursTheyMatchAtTheDacsSixBits) {
  PngImage image;
  image.width = 3;
  image.height = 1;
  // The palette has 6-bit components, so the lowest two bits are dropped before comparing: 168,
  // 170 and 171 all become 42. Two slightly different purples therefore both match colour 5.
  image.pixels = {170, 0, 170, 168, 0, 171, 255, 255, 255};  // 42,0,42 twice; 63,63,63
  Picture picture;
  std::string error;
  ASSERT_TRUE(PictureFromPng(image, StandardPalette(), "the standard VGA palette", picture, error))
      << error;
  EXPECT_EQ(picture.pixels, Indices("55f"));

  // Changes the red of the second pixel only. 100 becomes 25 in six bits, which no standard colour
  // has, and the message names the pixel by column and row with its full 8-bit colour.
  image.pixels[3] = 100;
  EXPECT_FALSE(
      PictureFromPng(image, StandardPalette(), "the standard VGA palette", picture, error));
  EXPECT_EQ(error,
            "pixel (1, 0) has the colour #6400ab, which is none of the 16 colours of the "
            "standard VGA palette");
}

TEST(ConvertPng, PaletteImagesGiveTheirIndicesWithinTheirRange) {
  PngImage image;
  image.width = 2;
  image.height = 2;
  image.indexed = true;
  // One image serves both limits. Read row by row, 16 at (1, 1) is the first index too high for a
  // picture, and 15 at (0, 1) is the first too high for a pointer code.
  image.pixels = {0, 3, 15, 16};
  Picture picture;
  PointerShape shape;
  std::string error;
  EXPECT_FALSE(PictureFromPng(image, StandardPalette(), "", picture, error));
  EXPECT_EQ(error, "pixel (1, 1) has the palette index 16; only 0 to 15 can be used");
  EXPECT_FALSE(PointerFromPng(image, StandardPalette(), 0, 0, shape, error));
  EXPECT_EQ(error, "pixel (0, 1) has the palette index 15; only 0 to 3 can be used");
}

TEST(ConvertArt, MalformedArtIsRefusedNamingFileAndLine) {
  // Each of these goes just past a limit: 641 columns against 640, and 481 rows against 480. The
  // 32 x 32 block passes the row checks for a pointer but becomes 33 wide with the added
  // transparent column.
  const std::string wide(641, '.');
  std::string tall;
  for (int i = 0; i < 481; ++i) tall += ".\n";
  std::string full;
  for (int i = 0; i < 32; ++i) full += std::string(32, '.') + "\n";
  struct Case {
    std::string what;
    std::string text;
    std::string message;  // the start of the message
  };
  const Case cases[] = {
      {"an unknown character", "legend . 1\npicture\n..\n.x\n",
       "t.art:4: 'x' at column 2 is not in the legend"},
      {"a blank inside a row", "legend . 1\npicture\n. .\n",
       "t.art:3: a blank at column 2 is not in the legend"},
      {"ragged rows", "legend . 1\npicture p\n...\n..\n",
       "t.art:4: this row is 2 pixels wide, but the first row of picture 'p' (line 3) is 3"},
      {"a row wider than the screen", "legend . 1\npicture\n" + wide + "\n",
       "t.art:3: this row is 641 pixels wide; a picture is at most 640 wide"},
      {"more rows than the screen", "legend . 1\npicture\n" + tall,
       "t.art:483: the picture has more than 480 rows"},
      {"a pointer wider than the matrix", "legend . 2\npointer\n" + std::string(33, '.') + "\n",
       "t.art:3: this row is 33 pixels wide; a pointer is at most 32 wide"},
      {"a pointer too big to save under", "legend . 2\npointer\n" + full,
       "t.art:2: this pointer cannot be loaded: a 33 x 32 shape does not fit the 630-byte"},
      {"a colour as pointer code", "legend x 4\npointer\nx\n",
       "t.art:3: 'x' at column 1 stands for 4 (line 1), but pointer codes are 0 to 3"},
      {"a negative offset", "legend x 0\npointer -1 0\nx\n",
       "t.art:2: this pointer cannot be loaded: negative offset"},
      {"a colour past 15", "legend # 16\n", "t.art:1: a legend value is a colour from 0 to 15"},
      {"a character in the legend twice", "legend # 1\nlegend # 2\n",
       "t.art:2: '#' is already in the legend (line 1)"},
      {"a legend of two characters", "legend ## 1\n",
       "t.art:1: the legend character must be one ASCII character, not '##'"},
      {"no blank line after the rows", "legend . 1\npicture a\n.\npicture b\n.\n",
       "t.art:4: the rows of picture 'a' (line 2) end at a blank line, and a blank line must "
       "come before this 'picture' line"},
      {"an unknown line", "colour . 1\n", "t.art:1: unknown line 'colour . 1'"},
      {"a picture without rows", "legend . 1\npicture empty\n\n",
       "t.art:2: picture 'empty' has no rows"},
      {"pictures and a pointer", "legend . 1\npicture\n.\n\npointer\n.\n",
       "t.art:5: a file holds pictures or one pointer, and this one has pictures"},
      {"nothing to make", "# only a comment\n", "t.art: holds no 'picture' and no 'pointer'"},
  };
  for (const Case& c : cases) {
    ArtSource art;
    std::string error;
    EXPECT_FALSE(ParseArt(c.text, "t.art", art, error)) << c.what;
    // Compares only as many characters as the case gives, so a message may go on with further
    // detail.
    EXPECT_EQ(error.substr(0, c.message.size()), c.message)
        << c.what << ": got \"" << error << "\"";
  }
}

TEST(ConvertArt, CommentsBlankLinesAndWindowsLineEndsAreAllowedAroundTheArt) {
  // '#' starts a comment on the first line, yet it is also a legend character, and inside a
  // picture a line of '#' is a row of pixels. The blanks after the first "##" must be dropped, or
  // the two rows would differ in width.
  const ArtSource art = Parse("# a comment\r\n\r\n  legend # 14\r\npicture\r\n##  \r\n##\r\n");
  ASSERT_EQ(art.pictures.size(), 1u);
  EXPECT_EQ(art.pictures[0].width, 2) << "blanks at the end of a row are not pixels";
  EXPECT_EQ(art.pictures[0].pixels, std::vector<uint8_t>(4, 14));
}

TEST_F(ConverterFiles, ArtThroughPictureFileAndPngKeepsEveryIndex) {
  // The first run makes the picture file that the second one reads, so each has to succeed before
  // the next step means anything.
  const std::string art = Write("two.art", TWO_PICTURES);
  ASSERT_EQ(Run({art, "-o", Path("two.bsv")}), 0) << errors;
  ASSERT_EQ(Run({Path("two.bsv"), "-o", Path("two.png")}), 0) << errors;

  PngImage image;
  std::string error;
  ASSERT_TRUE(ReadPng(Path("two.png"), image, error)) << error;
  ASSERT_TRUE(image.indexed);
  ASSERT_EQ(image.width, 4 + 4 + 3) << "side by side, 4 pixels apart";
  ASSERT_EQ(image.height, 4);
  const std::string expected =  // the gap and the space under the second are colour 0
      "01230000f0f"
      "456700000f0"
      "89ab0000000"
      "cdef0000000";
  EXPECT_EQ(image.pixels, Indices(expected));
  // The pixels alone would not show wrong colours, so the palette is checked too: full size, and
  // one entry as the standard colour widened to 8 bits.
  ASSERT_EQ(image.palette.size(), static_cast<std::size_t>(COLOUR_COUNT));
  EXPECT_EQ(image.palette[14], DacTo8Bit(StandardPalette()[14]));
}

TEST_F(ConverterFiles, APngMakesTheSamePictureFileAsTheArtItShows) {
  // The two picture files are compared byte for byte, which covers the header and the plane layout
  // as well as the pixels.
  ASSERT_EQ(Run({Write("one.art", ONE_PICTURE), "-o", Path("art.bsv")}), 0) << errors;
  ASSERT_EQ(Run({Path("art.bsv"), "-o", Path("one.png")}), 0) << errors;
  ASSERT_EQ(Run({Path("one.png"), "-o", Path("png.bsv")}), 0) << errors;
  EXPECT_EQ(ReadBytes(Path("png.bsv")), ReadBytes(Path("art.bsv")));
}

TEST_F(ConverterFiles, APointerSurvivesTheTripThroughPng) {
  ASSERT_EQ(Run({Write("arrow.art", POINTER), "-o", Path("arrow.Cur")}), 0) << errors;
  ASSERT_EQ(Run({Path("arrow.Cur"), "-o", Path("arrow.png")}), 0) << errors;
  PngImage image;
  std::string error;
  ASSERT_TRUE(ReadPng(Path("arrow.png"), image, error)) << error;
  EXPECT_EQ(image.pixels, Indices("012301120222")) << "the drawn 4 x 3 codes";
  // The offset is passed to match "pointer 2 3" in the art. Without the same offset the header
  // words would differ and the files could not be equal. The transparent column is left out of the
  // PNG and has to be added again here.
  ASSERT_EQ(Run({Path("arrow.png"), "--offset", "2,3", "-o", Path("again.Cur")}), 0) << errors;
  EXPECT_EQ(ReadBytes(Path("again.Cur")), ReadBytes(Path("arrow.Cur")));
}

TEST_F(ConverterFiles, PngColoursComeFromTheColourMapGiven) {
  // After a title line, each line gives a colour number and its red, green and blue on the 0 to 63
  // scale of the DAC. Only 0 and 14 are set, so colour 15 shows what the others become: black, not
  // the standard colour.
  const std::string map = Write("grey.MAP", "grey\n0=10,10,10\n14=50,40,30\n");
  ASSERT_EQ(Run({Write("one.art", ONE_PICTURE), "-o", Path("one.bsv")}), 0) << errors;
  ASSERT_EQ(Run({Path("one.bsv"), "--map", map, "-o", Path("one.png")}), 0) << errors;
  PngImage image;
  std::string error;
  ASSERT_TRUE(ReadPng(Path("one.png"), image, error)) << error;
  ASSERT_EQ(image.palette.size(), static_cast<std::size_t>(COLOUR_COUNT));
  EXPECT_EQ(image.palette[0], DacTo8Bit(DacColour{10, 10, 10}));
  EXPECT_EQ(image.palette[14], DacTo8Bit(DacColour{50, 40, 30}));
  EXPECT_EQ(image.palette[15], DacTo8Bit(DacColour{0, 0, 0})) << "a colour the map leaves out";
}

TEST_F(ConverterFiles, BadInputEndsWithStatus1TheFileAndLineAndNoOutput) {
  const std::string art = Write("bad.art", "legend . 1\npicture\n.?\n");
  EXPECT_EQ(Run({art, "-o", Path("bad.bsv")}), 1);
  EXPECT_EQ(errors, "sixteen-convert: " + art + ":3: '?' at column 2 is not in the legend\n");
  EXPECT_FALSE(fs::exists(Path("bad.bsv")));

  EXPECT_EQ(Run({Path("missing.art"), "-o", Path("x.bsv")}), 1);
  EXPECT_EQ(errors, "sixteen-convert: " + Path("missing.art") +
                        ": cannot be read: No such file or directory\n");
  // The source still has its bad '?', but the message expected here is about the kind of file that
  // a PNG can be made from.
  EXPECT_EQ(Run({art, "-o", Path("bad.png")}), 1);
  EXPECT_NE(errors.find("a PNG is made from a .bsv or .Cur file"), std::string::npos) << errors;
}

TEST_F(ConverterFiles, WrongUsageEndsWithStatus2AndHelpWith0) {
  // In turn: nothing at all, no output, an output of unknown kind, an unknown option, an offset
  // with one number instead of two, and -o without a name. The test writes none of these files;
  // the status must be 2 for wrong usage, not 1 for bad input.
  const std::vector<std::vector<std::string>> wrong = {{},
                                                       {"a.art"},
                                                       {"a.art", "-o", "a.txt"},
                                                       {"--bogus", "a.art", "-o", "a.bsv"},
                                                       {"a.png", "--offset", "1", "-o", "a.Cur"},
                                                       {"a.art", "-o"}};
  for (const auto& arguments : wrong) {
    EXPECT_EQ(Run(arguments), 2) << "with " << arguments.size() << " arguments: " << errors;
    // One line saying what is wrong, and the way to the help.
    const std::string tryHelp = "Try 'sixteen-convert --help'.\n";
    EXPECT_EQ(errors.rfind("sixteen-convert: ", 0), 0u) << errors;
    EXPECT_TRUE(errors.ends_with("\n" + tryHelp)) << errors;
    // Exactly two line breaks mean one line for the reason and one for the hint, so the full help
    // text is not printed on a mistake.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
  }
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_EQ(output, ConverterUsage());
  // --version is answered even beside a source without an output, which would otherwise be wrong
  // usage.
  EXPECT_EQ(Run({"a.art", "--version"}), 0);
  EXPECT_EQ(output, "sixteen-convert (Sixteen) " + std::string(VERSION) + "\n");
}

// The data files the build makes ---------------------------------------------

const std::string DATA = SIXTEEN_DATA_DIR;

std::vector<Picture> DataPictures(const std::string& name) {
  std::vector<Picture> pictures;
  std::string error;
  // The string from ReadBytes is a temporary that lives until the end of this statement, so the
  // span into it stays valid for the whole decode. A missing file arrives as empty data and is
  // reported as a decoding failure.
  EXPECT_TRUE(DecodePictureFile(Bytes(ReadBytes(DATA + "/" + name)), pictures, error))
      << name << ": " << error;
  return pictures;
}

TEST(DataFiles, CheckMarksAreTwoPicturesOfAbout20By20InTheirSlots) {
  const std::vector<Picture> marks = DataPictures("check.bsv");
  ASSERT_EQ(marks.size(), 2u) << "slot 0 clear, slot 1 set";
  for (const Picture& mark : marks) {
    EXPECT_GE(mark.width, 16) << mark.origin;
    // 21 is the largest square size that fits a 256-byte slot, as 21 x 21 takes exactly 256 bytes.
    // The block size is still checked on its own below.
    EXPECT_LE(mark.width, 21) << mark.origin;
    EXPECT_GE(mark.height, 16) << mark.origin;
    EXPECT_LE(mark.height, 21) << mark.origin;
    EXPECT_LE(ImageBlockSize(mark.width, mark.height),
              static_cast<std::size_t>(CHECK_IMAGE_SLOT_SIZE));
  }
  EXPECT_NE(marks[0].pixels, marks[1].pixels) << "the clear and the set mark look different";
  // The buffer has room for exactly two slots, so the load also shows that the file needs no more
  // than that.
  std::vector<uint8_t> checkImages(2 * CHECK_IMAGE_SLOT_SIZE);
  EXPECT_EQ(LoadPictureFrom(DATA + "/check.bsv", checkImages), PictureLoad::Loaded);
}

TEST(DataFiles, AboutPicturesAre76By51AndFitTheButtonsLoadBuffer) {
  const std::vector<Picture> up = DataPictures("Aboutu.bsv");
  const std::vector<Picture> down = DataPictures("Aboutd.bsv");
  ASSERT_EQ(up.size(), 1u);
  ASSERT_EQ(down.size(), 1u);
  // Pointers are listed so that the loop does not copy the pictures.
  for (const Picture* picture : {&up[0], &down[0]}) {
    EXPECT_EQ(picture->width, 76);
    EXPECT_EQ(picture->height, 51);
  }
  EXPECT_NE(up[0].pixels, down[0].pixels) << "pressed looks different from resting";
  // The function counts in words, hence the doubling to bytes. It is given 75 and 50, one less
  // than the picture's width and height, and the same buffer then has to hold each of the two
  // pictures.
  std::vector<uint8_t> buffer(2 * static_cast<std::size_t>(PictureBufferWords(75, 50)));
  EXPECT_EQ(LoadPictureFrom(DATA + "/Aboutu.bsv", buffer), PictureLoad::Loaded);
  EXPECT_EQ(LoadPictureFrom(DATA + "/Aboutd.bsv", buffer), PictureLoad::Loaded);
}

TEST(DataFiles, CursorIsAnArrowWhoseTipIsThePointerPosition) {
  const std::string bytes = ReadBytes(DATA + "/Cursor.Cur");
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(SHAPE_FILE_SIZE));
  PointerShape shape;
  std::string fault;
  ASSERT_TRUE(DecodePointerShape(bytes, shape, fault)) << fault;
  EXPECT_EQ(shape.offsetX, 0);
  EXPECT_EQ(shape.offsetY, 0);
  // The stored width includes the transparent column added by the converter, so the drawn arrow is
  // 11 to 16 pixels wide.
  EXPECT_GE(shape.width, 12);
  EXPECT_LE(shape.width, 17);
  EXPECT_EQ(shape.codes[0][0], 0) << "the tip is drawn in the outline colour";
  EXPECT_EQ(shape.codes[0][1], 2) << "and only the tip in the top row";
}

// Contrast of two DAC colours as the ratio of their relative luminances.
double Contrast(const DacColour& a, const DacColour& b) {
  // Each component is widened to 8 bits, scaled to 0 to 1 and made linear before the weighted sum.
  // The weights add up to 1, so black gives 0 and full white gives 1.
  auto luminance = [](const DacColour& colour) {
    auto linear = [](uint8_t component) {
      const double value = DacTo8Bit(component) / 255.0;
      return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
  };
  const double la = luminance(a), lb = luminance(b);
  // Taking the larger over the smaller makes the order of the arguments irrelevant. The ratio runs
  // from 1 for equal colours to 1.05 / 0.05 = 21 for white on black, and the added 0.05 keeps
  // black from dividing by zero.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(DataFiles, DefaultMapSetsAll16ColoursAndKeepsTheRolesReadable) {
  const std::string text = ReadBytes(DATA + "/Default.MAP");
  PaletteTable table;
  // -99 cannot be a colour component, so an entry that still has it after the map is applied was
  // left out of the file.
  table.fill(PaletteEntry{-99, -99, -99});
  table[16] = PaletteEntry{63, 63, 63};
  ApplyColourMap(text, table);
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    EXPECT_NE(table[i].red, -99) << "colour " << i << " is not set";
  }
  const Palette colours = ColourMapPalette(text);
  // Two colour numbers and the lowest contrast allowed between them. Text pairs ask for 4.5 and
  // outlines for 3.0; the role is printed when a pair falls short.
  struct Pair {
    int ink, ground;
    double least;
    const char* role;
  };
  const Pair pairs[] = {
      {14, 3, 4.5, "captions on the face"},
      {14, 1, 3.0, "outlines on the text background"},
      {5, 1, 4.5, "label text on its background"},
      {15, 0, 4.5, "the start-up message on the screen"},
  };
  for (const Pair& pair : pairs) {
    EXPECT_GE(Contrast(colours[pair.ink], colours[pair.ground]), pair.least) << pair.role;
  }
  // The pointer is drawn in colours 14 and 15, so on each background it is enough that one of the
  // two stands out. Changing a colour in the map can therefore fail here even when every pair
  // above still holds.
  for (int ground : {0, 1, 3}) {
    const double best =
        std::max(Contrast(colours[14], colours[ground]), Contrast(colours[15], colours[ground]));
    EXPECT_GE(best, 3.0) << "the pointer on colour " << ground;
  }
}

}  // namespace
}  // namespace sixteen
