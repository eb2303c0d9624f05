// The converter: text art and PNG into picture and pointer shape files and
// back into PNG, encoding and decoding through the graphics surface.
#include "tools/convert.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <ostream>

#include "hosts/shared/png/whole_file.h"
#include "platform/outside_files.h"
#include "platform/resource_formats.h"
#include "sixteen/version.h"

namespace sixteen {

namespace {

// Turns text art and PNG images into picture and pointer shape files, and those files back into
// PNG. RunConverter reads the command line, settles the palette and lets the output's ending
// choose between MakePictureFile, MakePointerFile and MakePng. Text art passes line by line
// through ParseArt, with ArtReading as the state between lines, while PNG pixels become indices in
// PngIndices. Both paths meet in Picture or PointerShape, which the encoders turn into bytes.
// Pictures are encoded and decoded by drawing on the shared graphics surface, so each such call
// overwrites its top left corner. Failures travel up as false with a message that RunConverter
// prints.
constexpr uint8_t CODE_TRANSPARENT = 2;  // pointer code of the matrix outside the art
constexpr int SIDE_BY_SIDE_GAP = 4;
// Codes run from 0 to 3, which is what the two bits per code in EncodePointerFile can hold.
constexpr int POINTER_CODES = 4;
constexpr int MESSAGE_QUOTE_LIMIT = 40;  // characters of a source line quoted in a message
// An inverting pixel has no colour of its own, so code 3 is shown as this fixed grey. In a PNG,
// RGB components from 128 to 131 match it, since each shifted right by two gives 32.
constexpr DacColour INVERT_VIEW_SHADE{32, 32, 32};
// Shape faults count the box, whose last column is never drawn.
constexpr const char* BOX_NOTE = " (a pointer's box is one column wider than its picture)";
constexpr std::string_view STANDARD_PALETTE_NAME = "the standard VGA palette";

std::string Size(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// A character of a source as a message shows it.
std::string Describe(unsigned char c) {
  if (c == ' ') return "a blank";
  if (c == '\t') return "a tab";
  // Only printable ASCII is shown as itself. Control characters and bytes from 0x7F up fall
  // through to the hex form, so a message never carries them raw.
  if (c > ' ' && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
  char hex[16];
  std::snprintf(hex, sizeof hex, "byte 0x%02X", c);
  return hex;
}

// A text of exactly 40 characters is quoted whole; one of 41 is cut to 40 and gets the dots.
std::string Quote(std::string_view text) {
  if (text.size() <= MESSAGE_QUOTE_LIMIT) return "'" + std::string(text) + "'";
  return "'" + std::string(text.substr(0, MESSAGE_QUOTE_LIMIT)) + "...'";
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The carriage return is dropped here and not in TrimStart, so lines ending in CR LF read like
// lines ending in LF, and a line holding just a carriage return counts as blank.
std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::string_view TrimStart(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// The words are views into the line, so they last only as long as the text behind it. A blank line
// gives an empty list, and callers that take the first word must rule that out beforehand.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  line = TrimStart(line);
  while (!line.empty()) {
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    words.push_back(line.substr(0, end));
    line = TrimStart(line.substr(end));
  }
  return words;
}

// A whole token as a decimal number.
bool ParseNumber(std::string_view token, int& value) {
  const char* last = token.data() + token.size();
  auto [end, failure] = std::from_chars(token.data(), last, value);
  // The whole token must be used up: "12x" stops at the x and fails, although value has by then
  // become 12. A leading plus sign or blank fails too, because from_chars accepts neither.
  return !token.empty() && failure == std::errc() && end == last;
}

bool ParseInt16(std::string_view token, int16_t& value) {
  int number = 0;
  // Reading into an int first lets 40000 be refused instead of wrapping to a negative number. The
  // caller's value is left alone on failure.
  if (!ParseNumber(token, number) || number < INT16_MIN || number > INT16_MAX) return false;
  value = static_cast<int16_t>(number);
  return true;
}

// Stores the low 16 bits, low byte first, and needs two writable bytes. A negative offset comes
// out in two's complement: -2 becomes FE FF.
void PutWord(uint8_t* at, int value) {
  at[0] = static_cast<uint8_t>(value & 0xFF);
  at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// The result is unsigned, 0 to 65535, so a size field is never negative. Both bytes must exist;
// the callers check the length first.
int Word(std::span<const uint8_t> bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}

// Reading text art -----------------------------------------------------------

enum class Section { None, Picture, Pointer };

// The legend lasts for the whole file, so pictures further down can use characters defined
// earlier, while the section, its rows and its cells start anew with each piece. The legend array
// has no initializer: it must be filled with -1 before the first line is read.
struct ArtReading {
  std::string_view fileName;          // for messages
  std::array<int, 256> legend;        // value per character, -1 when not in the legend
  std::array<int, 256> legendLine{};  // where each character entered the legend
  Section section = Section::None;    // the art whose rows are being read
  int sectionLine = 0;                // line of its "picture" or "pointer"
  std::string sectionName;            // the picture's name
  int16_t offsetX = 0;                // the pointer's offsets
  int16_t offsetY = 0;
  int width = 0;                      // of the first row; every row must match it
  int firstRowLine = 0;               // where that row stands
  int rows = 0;                       // rows read so far
  std::vector<uint8_t> cells;         // their values, row by row
  std::string error;                  // "file:line: message" once reading fails
};

std::string Place(const ArtReading& reading, int line) {
  return std::string(reading.fileName) + ":" + std::to_string(line);
}

// Always returns false, so that a reader can record the message and give up in one return
// statement.
bool Fail(ArtReading& reading, int line, const std::string& message) {
  reading.error = Place(reading, line) + ": " + message;
  return false;
}

std::string SectionLabel(const ArtReading& reading) {
  if (reading.section == Section::Pointer) return "the pointer";
  if (reading.sectionName.empty()) return "the picture";
  return "picture '" + reading.sectionName + "'";
}

// Takes one pixel row of the open section. The shape of the row is checked before its characters,
// so a row of the wrong width is reported as such and not as a wrong character. Cells are appended
// as they are checked, which is harmless because a failure ends the whole reading.
bool AddRow(ArtReading& reading, std::string_view row, int line) {
  const bool pointer = reading.section == Section::Pointer;
  const int widthLimit = pointer ? POINTER_ART_LIMIT : SCREEN_WIDTH;
  const int rowLimit = pointer ? POINTER_ART_LIMIT : SCREEN_HEIGHT;
  const int width = static_cast<int>(row.size());
  // There is a first word, because ReadLine passes on only rows that still hold something after
  // their end was trimmed.
  const std::string_view first = Words(row).front();
  const bool allInLegend = std::all_of(row.begin(), row.end(), [&](char c) {
    return reading.legend[static_cast<unsigned char>(c)] >= 0;
  });
  // A row that spells a keyword is accepted as pixels when all its characters are in the legend.
  // Only otherwise is it taken for a new line of instructions that lacks the blank line before it.
  if (!allInLegend && (first == "legend" || first == "picture" || first == "pointer")) {
    return Fail(reading, line,
                "the rows of " + SectionLabel(reading) + " (line " +
                    std::to_string(reading.sectionLine) +
                    ") end at a blank line, and a blank line must come before this '" +
                    std::string(first) + "' line");
  }
  if (width > widthLimit) {
    return Fail(reading, line,
                "this row is " + std::to_string(width) + " pixels wide; " +
                    (pointer ? "a pointer is at most 32 wide" : "a picture is at most 640 wide"));
  }
  // The first row fixes the width, and its line number is kept so that a later mismatch can point
  // back to it.
  if (reading.rows == 0) {
    reading.width = width;
    reading.firstRowLine = line;
  } else if (width != reading.width) {
    return Fail(reading, line,
                "this row is " + std::to_string(width) + " pixels wide, but the first row of " +
                    SectionLabel(reading) + " (line " + std::to_string(reading.firstRowLine) +
                    ") is " + std::to_string(reading.width) + "; all its rows must be as wide");
  }
  // Checked before the row is counted: a pointer's 32nd row arrives with rows at 31 and is
  // accepted, the 33rd finds 32 and is refused.
  if (reading.rows == rowLimit) {
    return Fail(reading, line,
                SectionLabel(reading) + " has more than " + std::to_string(rowLimit) + " rows; " +
                    (pointer ? "a pointer is at most 32 high" : "a picture is at most 480 high"));
  }
  for (int column = 0; column < width; ++column) {
    // The cast keeps bytes above 127 from becoming negative indices into the legend.
    const auto c = static_cast<unsigned char>(row[column]);
    const int value = reading.legend[c];
    const std::string where = Describe(c) + " at column " + std::to_string(column + 1);
    // Blanks at the start of a row are kept as pixels, but ReadLegend splits its line at blanks
    // and so can never define one. An indented row therefore fails here at column 1.
    if (value < 0) return Fail(reading, line, where + " is not in the legend");
    // The legend takes values up to 15 because it may stand before it is known what follows. A
    // value too large for a pointer is refused only where a row uses it.
    if (pointer && value >= POINTER_CODES) {
      return Fail(reading, line,
                  where + " stands for " + std::to_string(value) + " (line " +
                      std::to_string(reading.legendLine[c]) + "), but pointer codes are 0 to 3");
    }
    reading.cells.push_back(static_cast<uint8_t>(value));
  }
  ++reading.rows;
  return true;
}

// Closes the open piece and files it in art. Both a blank line and the end of the text lead here;
// with no section open it does nothing, so a text ending in a blank line is not closed twice.
bool FinishSection(ArtReading& reading, ArtSource& art) {
  if (reading.section == Section::None) return true;
  if (reading.rows == 0) {
    return Fail(reading, reading.sectionLine,
                SectionLabel(reading) +
                    " has no rows; they follow this line, one line per row, up to a blank line");
  }
  if (reading.section == Section::Picture) {
    art.pictures.push_back(Picture{Place(reading, reading.sectionLine), reading.sectionName,
                                   reading.width, reading.rows, std::move(reading.cells)});
  } else {
    PointerArt pointer{Place(reading, reading.sectionLine), {}};
    PointerShape& shape = pointer.shape;
    // The art may be smaller than the matrix, so every cell starts transparent and only the art's
    // own cells are overwritten.
    for (auto& row : shape.codes) row.fill(CODE_TRANSPARENT);
    for (int r = 0; r < reading.rows; ++r) {
      for (int c = 0; c < reading.width; ++c) {
        // AddRow has held every row to one width, so cell (r, c) lies at r times width plus c: in
        // art 5 wide, row 2, column 3 is cell 13.
        shape.codes[r][c] = reading.cells[static_cast<std::size_t>(r * reading.width + c)];
      }
    }
    // The last column of the image box is never drawn, so the box is one
    // column wider than the art.
    shape.width = static_cast<int16_t>(reading.width + 1);
    shape.height = static_cast<int16_t>(reading.rows);
    shape.offsetX = reading.offsetX;
    shape.offsetY = reading.offsetY;
    std::string fault;
    // The shape must survive the decoder that MakePng uses for pointer files, so a faulty one is
    // reported against its source line before anything is written.
    if (!CheckPointerShape(shape, fault)) {
      return Fail(reading, reading.sectionLine,
                  "this pointer cannot be loaded: " + fault + BOX_NOTE);
    }
    art.pointer = std::move(pointer);
  }
  reading.section = Section::None;
  // For a picture the cells were moved away, which leaves the vector in an unspecified state;
  // clearing it makes it usable for the next piece.
  reading.cells.clear();
  reading.rows = 0;
  return true;
}

// Adds one character to the legend. A character can be defined once per file; a second definition
// is an error that names the first, so the meaning of a row never depends on which definition came
// last.
bool ReadLegend(ArtReading& reading, const std::vector<std::string_view>& words, int line) {
  if (words.size() != 3) {
    return Fail(reading, line, "a legend line is 'legend CHARACTER VALUE', as in 'legend # 14'");
  }
  // The size is counted in bytes, so an accented letter in UTF-8 takes two or more and is refused
  // here.
  if (words[1].size() != 1) {
    return Fail(reading, line,
                "the legend character must be one ASCII character, not " + Quote(words[1]));
  }
  int value = 0;
  if (!ParseNumber(words[2], value) || value < 0 || value >= COLOUR_COUNT) {
    return Fail(reading, line,
                "a legend value is a colour from 0 to 15 (a pointer code from 0 to 3), not " +
                    Quote(words[2]));
  }
  const auto c = static_cast<unsigned char>(words[1][0]);
  if (reading.legend[c] >= 0) {
    return Fail(reading, line,
                Describe(c) + " is already in the legend (line " +
                    std::to_string(reading.legendLine[c]) + ")");
  }
  reading.legend[c] = value;
  reading.legendLine[c] = line;
  return true;
}

// The name is the whole rest of the line and may contain blanks or be empty. Since StartPointer
// makes the opposite check, a successfully read file never holds both kinds.
bool StartPicture(ArtReading& reading, const ArtSource& art, std::string_view rest, int line) {
  if (art.pointer) {
    return Fail(reading, line, "a file holds pictures or one pointer, and this one has a pointer");
  }
  reading.section = Section::Picture;
  reading.sectionLine = line;
  reading.sectionName = std::string(rest);
  return true;
}

bool StartPointer(ArtReading& reading, const ArtSource& art,
                  const std::vector<std::string_view>& words, int line) {
  if (!art.pictures.empty()) {
    return Fail(reading, line, "a file holds pictures or one pointer, and this one has pictures");
  }
  if (art.pointer) return Fail(reading, line, "a file holds one pointer, and this is a second");
  // Fresh zeros mean that a bare 'pointer' line has the offsets 0 and 0, and that reading is
  // changed only once both numbers have been accepted.
  int16_t offsetX = 0, offsetY = 0;
  if (words.size() == 3) {
    if (!ParseInt16(words[1], offsetX) || !ParseInt16(words[2], offsetY)) {
      return Fail(reading, line,
                  "the pointer's offsets are two whole numbers, as in 'pointer 0 0'");
    }
  } else if (words.size() != 1) {
    return Fail(reading, line, "a pointer line is 'pointer' or 'pointer OFFSET_X OFFSET_Y'");
  }
  reading.section = Section::Pointer;
  reading.sectionLine = line;
  reading.offsetX = offsetX;
  reading.offsetY = offsetY;
  return true;
}

// What a line means depends on whether a section is open. Inside one, a blank line closes it and
// everything else is a row, even a line beginning with '#', which makes that character usable as a
// pixel. Outside, the same line is a comment.
bool ReadLine(ArtReading& reading, ArtSource& art, std::string_view text, int line) {
  text = TrimEnd(text);
  if (reading.section != Section::None) {
    if (text.empty()) return FinishSection(reading, art);
    // Only the end has been trimmed: removing leading blanks would shift the columns of the row.
    return AddRow(reading, text, line);
  }
  const std::string_view content = TrimStart(text);
  if (content.empty() || content.front() == '#') return true;
  // The content is not empty at this point, so words[0] exists.
  const std::vector<std::string_view> words = Words(content);
  if (words[0] == "legend") return ReadLegend(reading, words, line);
  if (words[0] == "picture") {
    return StartPicture(reading, art, TrimStart(content.substr(words[0].size())), line);
  }
  if (words[0] == "pointer") return StartPointer(reading, art, words, line);
  return Fail(reading, line,
              "unknown line " + Quote(content) +
                  "; expected 'legend', 'picture', 'pointer', a comment beginning with '#' "
                  "or a blank line");
}

// Pixels ---------------------------------------------------------------------

// The palette entry an RGB colour is, compared at the DAC's 6 bits.
int MatchColour(const RgbColour& colour, const Palette& palette, int count) {
  // The first match wins, so a colour that stands twice in the palette gets the lower index.
  for (int i = 0; i < count; ++i) {
    const DacColour& entry = palette[i];
    // Shifting by two takes 8 bits to 6: 255 becomes 63 and 170 becomes 42. Four neighbouring
    // values therefore count as the same component.
    if (colour.red >> 2 == entry.red && colour.green >> 2 == entry.green &&
        colour.blue >> 2 == entry.blue) {
      return i;
    }
  }
  return -1;
}

std::string Hex(const RgbColour& colour) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

std::string PixelAt(int x, int y) {
  return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Indices of a PNG's pixels; limit bounds indexed values, count the palette
// entries RGB pixels may match.
bool PngIndices(const PngImage& image, const Palette& palette, int count,
                std::string_view paletteName, std::vector<uint8_t>& indices, std::string& error) {
  const std::size_t pixelCount = static_cast<std::size_t>(image.width) * image.height;
  indices.resize(pixelCount);
  for (std::size_t i = 0; i < pixelCount; ++i) {
    // Pixels run row by row: in an image 10 wide, pixel 23 is at x 3, y 2. The callers have
    // refused a width of 0, which would divide by zero here.
    const int x = static_cast<int>(i % image.width), y = static_cast<int>(i / image.width);
    if (image.indexed) {
      // In an indexed image the index itself is the result. The image's own colours are not
      // compared with the palette.
      if (image.pixels[i] >= count) {
        error = PixelAt(x, y) + " has the palette index " + std::to_string(image.pixels[i]) +
                "; only 0 to " + std::to_string(count - 1) + " can be used";
        return false;
      }
      indices[i] = image.pixels[i];
      continue;
    }
    // An image that is not indexed has three bytes per pixel, in the order red, green, blue.
    const RgbColour colour{image.pixels[3 * i], image.pixels[3 * i + 1], image.pixels[3 * i + 2]};
    const int index = MatchColour(colour, palette, count);
    if (index < 0) {
      error = PixelAt(x, y) + " has the colour " + Hex(colour) + ", which is none of the " +
              std::to_string(count) + " colours of " + std::string(paletteName);
      return false;
    }
    indices[i] = static_cast<uint8_t>(index);
  }
  return true;
}

// The command line -----------------------------------------------------------

enum class FileKind { Art, Png, PictureFile, PointerFile };

// Compares the text from the last dot on in lower case, so NAME.CUR and NAME.Cur are alike.
// Anything unknown is art, including a name without a dot and a dot in a folder name: "a.png/b"
// has the ending ".png/b".
FileKind KindOf(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  std::string extension(dot == std::string_view::npos ? "" : name.substr(dot));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".png") return FileKind::Png;
  if (extension == ".bsv") return FileKind::PictureFile;
  if (extension == ".cur") return FileKind::PointerFile;
  return FileKind::Art;
}

// ParseArguments fills everything but the palette and its name. RunConverter sets those
// afterwards, and it must do so before a maker runs.
struct ConverterRun {
  std::vector<std::string> sources;  // in the order given
  std::string output;                // its ending says what to make
  std::string map;                   // colour map file, or empty for the standard palette
  bool offsetGiven = false;          // --offset was given
  int16_t offsetX = 0;               // offsets of a pointer made from a PNG
  int16_t offsetY = 0;
  Palette palette{};                 // colours of PNG images
  std::string paletteName;           // how messages name it
};

// The most a source of each kind may hold.
std::size_t SourceLimit(FileKind kind) {
  switch (kind) {
    case FileKind::Art: return ART_FILE_LIMIT;
    case FileKind::Png: return PNG_FILE_LIMIT;
    case FileKind::PictureFile: return PICTURE_FILE_LIMIT;
    case FileKind::PointerFile: return POINTER_FILE_LIMIT;
  }
  // Each kind returns inside the switch, so this is reached only by a value outside the
  // enumeration.
  return 0;
}

bool ReadSource(const std::string& name, std::size_t limit, std::string& bytes,
                std::string& error) {
  const FileReading reading = ReadOutsideFile(name, limit, bytes);
  if (reading) return true;
  error = name + ": cannot be read: " + reading.reason;
  return false;
}

// An output is written whole or not at all: a failed run leaves the file
// that had the name as it was.
bool WriteOutput(const std::string& name, std::span<const uint8_t> bytes, std::string& error) {
  std::string reason;
  if (WriteWholeFile(name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, reason)) {
    return true;
  }
  error = name + ": cannot be written: " + reason;
  return false;
}

// A view without a copy: the text must outlive the span.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

bool ReadArt(const std::string& name, ArtSource& art, std::string& error) {
  std::string text;
  // The parser runs only after a successful read, and whichever step fails has already put the
  // file name into the error.
  return ReadSource(name, ART_FILE_LIMIT, text, error) && ParseArt(text, name, art, error);
}

bool ReadPngFile(const std::string& name, PngImage& image, std::string& error) {
  std::string bytes;
  if (!ReadSource(name, PNG_FILE_LIMIT, bytes, error)) return false;
  std::string reason;
  if (DecodePng(Bytes(bytes), image, reason)) return true;
  error = name + ": not a readable PNG: " + reason;
  return false;
}

// Gathers the pictures of all sources, in the order given, before it encodes any. Since writing
// comes last, a fault in the final source leaves the output untouched.
bool MakePictureFile(const ConverterRun& run, std::string& error) {
  std::vector<Picture> pictures;
  for (const std::string& source : run.sources) {
    switch (KindOf(source)) {
      case FileKind::Art: {
        ArtSource art;
        if (!ReadArt(source, art, error)) return false;
        if (art.pointer) {
          error = art.pointer->origin + ": this is a pointer; a pointer goes into a .Cur file";
          return false;
        }
        std::move(art.pictures.begin(), art.pictures.end(), std::back_inserter(pictures));
        break;
      }
      case FileKind::Png: {
        PngImage image;
        Picture picture;
        if (!ReadPngFile(source, image, error)) return false;
        if (!PictureFromPng(image, run.palette, run.paletteName, picture, error)) {
          // PictureFromPng knows only the image, so the file name is added here. ReadPngFile names
          // the file itself and its errors pass unchanged.
          error = source + ": " + error;
          return false;
        }
        picture.origin = source;
        pictures.push_back(std::move(picture));
        break;
      }
      case FileKind::PictureFile:
        error = source + ": this is a picture file already; to view it, convert it to .png";
        return false;
      case FileKind::PointerFile:
        error = source + ": a pointer shape file cannot become a picture file";
        return false;
    }
  }
  std::vector<uint8_t> file;
  // The list is not empty, as EncodePictureFile requires: there is at least one source, and each
  // either adds a picture or ends the run.
  return EncodePictureFile(pictures, file, error) && WriteOutput(run.output, file, error);
}

// Makes one shape from one source. The two accepted kinds take their offsets from different
// places: art from its 'pointer' line, a PNG from the command line, where they default to 0.
bool MakePointerFile(const ConverterRun& run, std::string& error) {
  if (run.sources.size() != 1) {
    error = "a pointer shape file is made from one source, and " +
            std::to_string(run.sources.size()) + " were given";
    return false;
  }
  const std::string& source = run.sources.front();
  PointerShape shape;
  switch (KindOf(source)) {
    case FileKind::Art: {
      // Refused rather than ignored, since the art carries its own offsets and the two could
      // contradict each other.
      if (run.offsetGiven) {
        error = source +
                ": --offset is for a pointer made from a PNG; text art gives its "
                "offsets on its 'pointer' line";
        return false;
      }
      ArtSource art;
      if (!ReadArt(source, art, error)) return false;
      if (!art.pointer) {
        // A successful ParseArt without a pointer has at least one picture, so front() is valid.
        error = art.pictures.front().origin + ": this is a picture; pictures go into a .bsv file";
        return false;
      }
      shape = art.pointer->shape;
      break;
    }
    case FileKind::Png: {
      PngImage image;
      if (!ReadPngFile(source, image, error)) return false;
      if (!PointerFromPng(image, run.palette, run.offsetX, run.offsetY, shape, error)) {
        error = source + ": " + error;
        return false;
      }
      break;
    }
    case FileKind::PictureFile:
      error = source + ": a picture file cannot become a pointer shape file";
      return false;
    case FileKind::PointerFile:
      error = source + ": this is a pointer shape file already; to view it, convert it to .png";
      return false;
  }
  // The encoded string is a temporary that lives until the end of this full expression, so the
  // view of it stays valid throughout the write.
  return WriteOutput(run.output, Bytes(EncodePointerFile(shape)), error);
}

bool MakePng(const ConverterRun& run, std::string& error) {
  if (run.sources.size() != 1) {
    error = "a PNG is made from one picture or pointer shape file, and " +
            std::to_string(run.sources.size()) + " were given";
    return false;
  }
  const std::string& source = run.sources.front();
  const FileKind kind = KindOf(source);
  if (kind == FileKind::Art || kind == FileKind::Png) {
    error = source +
            ": a PNG is made from a .bsv or .Cur file; turn a source into one of "
            "those first";
    return false;
  }
  std::string bytes;
  if (!ReadSource(source, SourceLimit(kind), bytes, error)) return false;
  Picture view;
  // A copy, because a pointer needs other colours for its codes while run stays unchanged.
  Palette palette = run.palette;
  if (kind == FileKind::PictureFile) {
    std::vector<Picture> pictures;
    if (!DecodePictureFile(Bytes(bytes), pictures, error)) {
      error = source + ": " + error;
      return false;
    }
    view = PicturesSideBySide(pictures);
  } else {
    PointerShape shape;
    std::string fault;
    if (!DecodePointerShape(bytes, shape, fault)) {
      error = source + ": not a usable pointer shape file: " + fault;
      return false;
    }
    // The view leaves out the last column of the box, so a width of 1 would give an image of width
    // 0.
    if (shape.width < 2) {
      error = source + ": the shape is 1 wide, so none of its columns is drawn";
      return false;
    }
    view = PointerCodes(shape);
    // The pixels of this view are codes from 0 to 3, so the first four palette entries have to be
    // the pointer shades.
    palette = PointerViewPalette(run.palette);
  }
  std::string reason;
  if (!WriteIndexedPng(run.output, view.width, view.height, view.pixels.data(), palette, &reason)) {
    error = run.output + ": cannot be written: " + reason;
    return false;
  }
  return true;
}

// Splits at the first comma, and both halves must be whole numbers: "3,-2" is accepted, while "3,
// -2" fails at the blank and "1,2,3" at the second half "2,3".
bool ParseOffset(std::string_view text, ConverterRun& run) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  run.offsetGiven = true;
  return ParseInt16(text.substr(0, comma), run.offsetX) &&
         ParseInt16(text.substr(comma + 1), run.offsetY);
}

// Every message begins with it, as the toolkit's programs' messages begin
// with theirs.
constexpr std::string_view PROGRAM = "sixteen-convert";

// Help and Version end the run with status 0, Invalid with 2; only Run leads on to the conversion.
enum class Parsed { Run, Help, Version, Invalid };

Parsed ParseArguments(std::span<const std::string> arguments, ConverterRun& run,
                      std::string& message) {
  // Arguments are judged from left to right and the first decisive one ends the parsing: --help
  // after an unknown option is not reached. When an option is repeated, its last value counts.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool takesValue = argument == "-o" || argument == "--output" || argument == "-m" ||
                            argument == "--map" || argument == "--offset";
    if (argument == "-h" || argument == "--help") return Parsed::Help;
    if (argument == "--version") return Parsed::Version;
    // Ensures that the ++i in the branches below stays inside the list. The value is taken
    // whatever it looks like, so in "-o -m" the output is named "-m".
    if (takesValue && i + 1 == arguments.size()) {
      message = "option '" + argument + "' needs a value";
      return Parsed::Invalid;
    }
    if (argument == "-o" || argument == "--output") {
      run.output = arguments[++i];
    } else if (argument == "-m" || argument == "--map") {
      run.map = arguments[++i];
    } else if (argument == "--offset") {
      if (!ParseOffset(arguments[++i], run)) {
        message = "option '--offset' takes two whole numbers X,Y, as in --offset 0,0";
        return Parsed::Invalid;
      }
    } else if (argument.size() > 1 && argument.front() == '-') {
      message = "unknown option '" + argument + "'";
      return Parsed::Invalid;
    } else {
      // A lone "-" also ends up here, as a source name, since an option needs at least two
      // characters.
      run.sources.push_back(argument);
    }
  }
  if (run.sources.empty()) {
    message = "no source given";
    return Parsed::Invalid;
  }
  if (run.output.empty()) {
    message = "no output given (-o FILE)";
    return Parsed::Invalid;
  }
  // Art is the kind given to every unknown ending, so this one test refuses all outputs that
  // cannot be made.
  if (KindOf(run.output) == FileKind::Art) {
    message = "the output " + run.output + " must end in .bsv, .Cur or .png";
    return Parsed::Invalid;
  }
  return Parsed::Run;
}

}  // namespace

// Cuts the text into lines and feeds them to ReadLine, then closes the last piece. The result is
// emptied first, but after a failure it may hold the pieces finished before the fault. Success
// means at least one picture or exactly one pointer.
bool ParseArt(std::string_view text, std::string_view fileName, ArtSource& art,
              std::string& error) {
  ArtReading reading;
  reading.fileName = fileName;
  reading.legend.fill(-1);
  art = ArtSource{};
  int line = 0;
  // The second condition lets an empty text pass through once as a blank line. A closing newline
  // adds no further line, because nothing remains after it.
  while (!text.empty() || line == 0) {
    ++line;
    const std::size_t end = text.find('\n');
    const std::string_view current = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!ReadLine(reading, art, current, line)) {
      error = reading.error;
      return false;
    }
  }
  // Art may run to the end of the text without a blank line, so its section can still be open.
  if (!FinishSection(reading, art)) {
    error = reading.error;
    return false;
  }
  if (art.pictures.empty() && !art.pointer) {
    error = std::string(fileName) + ": holds no 'picture' and no 'pointer'";
    return false;
  }
  return true;
}

// Draws the picture at the surface's top left corner and saves that area as a block. The surface
// must be usable, and its previous content there is lost. The sizes are a precondition guarded by
// assertions, which vanish when NDEBUG is defined, so callers have to check them beforehand.
ImageBlock EncodePicture(const Picture& picture) {
  assert(picture.width >= 1 && picture.width <= SCREEN_WIDTH && "picture wider than the surface");
  assert(picture.height >= 1 && picture.height <= SCREEN_HEIGHT &&
         "picture taller than the surface");
  assert(picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      SetPixel(static_cast<int16_t>(x), static_cast<int16_t>(y),
               picture.pixels[static_cast<std::size_t>(y * picture.width + x)]);
    }
  }
  // The corners are the first and last pixel of the area: a picture 20 wide runs from 0 to 19.
  return SaveBlock(0, 0, static_cast<int16_t>(picture.width - 1),
                   static_cast<int16_t>(picture.height - 1));
}

// Draws the block on the surface and reads the pixels back. The picture is changed only on
// success. Bytes after the block are allowed, because a slot is padded; a caller that minds them
// has to compare the sizes itself.
bool DecodePicture(std::span<const uint8_t> block, Picture& picture, std::string& error) {
  if (block.size() < 4) {
    error = "the block is shorter than its 4-byte size fields";
    return false;
  }
  const int width = Word(block, 0), height = Word(block, 2);
  const std::size_t size = ImageBlockSize(width, height);
  if (width == 0 || height == 0) {
    error = "the block is " + Size(width, height) + " and holds no pixels";
  } else if (width > SCREEN_WIDTH || height > SCREEN_HEIGHT) {
    error = "the block is " + Size(width, height) + ", larger than the 640 x 480 screen";
  } else if (size > block.size()) {
    // This test must precede the drawing, since first(size) requires that many bytes to be there.
    error = "a " + Size(width, height) + " block takes " + std::to_string(size) +
            " bytes, and only " + std::to_string(block.size()) + " are there";
  } else {
    PutBlock(0, 0, block.first(size));
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        picture.pixels[static_cast<std::size_t>(y * width + x)] =
            ReadPixel(static_cast<int16_t>(x), static_cast<int16_t>(y));
      }
    }
    return true;
  }
  return false;
}

// Writes a header and then the blocks. A single picture is stored without padding and may use the
// whole data area; several each get a slot of fixed size, which lets the decoder find them by
// position.
bool EncodePictureFile(std::span<const Picture> pictures, std::vector<uint8_t>& file,
                       std::string& error) {
  assert(!pictures.empty() && "a picture file needs a picture");
  const bool slotted = pictures.size() > 1;
  if (slotted &&
      pictures.size() * PICTURE_SLOT_SIZE > static_cast<std::size_t>(PICTURE_DATA_LIMIT)) {
    // With 256-byte slots, 255 pictures take 65280 bytes and fit under 65535, while 256 would take
    // 65536. The first picture too many is thus number 256, at index 255, and it exists whenever
    // this branch is taken.
    error = pictures[255].origin + ": a picture file holds at most 255 pictures in slots";
    return false;
  }
  std::vector<uint8_t> data;
  for (const Picture& picture : pictures) {
    const ImageBlock block = EncodePicture(picture);
    const std::string label =
        picture.name.empty() ? "the picture" : "picture '" + picture.name + "'";
    const std::string taking = label + " is " + Size(picture.width, picture.height) +
                               " and takes " + std::to_string(block.size()) + " bytes";
    if (slotted && block.size() > static_cast<std::size_t>(PICTURE_SLOT_SIZE)) {
      error = picture.origin + ": " + taking +
              ", more than the 256-byte slot each picture of a file of several gets "
              "(a 20 x 20 picture takes 244)";
      return false;
    }
    if (block.size() > static_cast<std::size_t>(PICTURE_DATA_LIMIT)) {
      error = picture.origin + ": " + taking + "; a picture file holds at most 65535";
      return false;
    }
    data.insert(data.end(), block.begin(), block.end());
    // Fills the slot with zeros, so that the next block starts at a multiple of the slot size: a
    // block of 244 bytes is followed by 12.
    if (slotted) data.resize(data.size() + PICTURE_SLOT_SIZE - block.size(), 0);
  }
  // The header is the marker byte followed by three words, at bytes 1, 3 and 5.
  file.assign(PICTURE_HEADER_SIZE, 0);
  file[0] = PICTURE_MARKER;
  PutWord(&file[1], PICTURE_SEGMENT);
  PutWord(&file[3], 0);
  // The length fits the 16-bit field because the checks above hold the data to PICTURE_DATA_LIMIT.
  // DecodePictureFile compares it with the bytes that follow.
  PutWord(&file[5], static_cast<int>(data.size()));
  file.insert(file.end(), data.begin(), data.end());
  return true;
}

// The file does not say how many pictures it holds, so that is worked out from the sizes. The
// first block is decoded; if it fills the data exactly, it is the only one, and otherwise the data
// must be made of slots.
bool DecodePictureFile(std::span<const uint8_t> file, std::vector<Picture>& pictures,
                       std::string& error) {
  if (file.size() < static_cast<std::size_t>(PICTURE_HEADER_SIZE)) {
    error = "it is shorter than the 7-byte header of a picture file";
    return false;
  }
  if (file[0] != PICTURE_MARKER) {
    error = "it does not begin with the picture marker FDh";
    return false;
  }
  const std::size_t length = static_cast<std::size_t>(Word(file, 5));
  // Cannot wrap below zero, because shorter files were refused above.
  const std::size_t following = file.size() - PICTURE_HEADER_SIZE;
  if (length != following) {
    error = "its header promises " + std::to_string(length) + " data bytes, and " +
            std::to_string(following) + " follow";
    return false;
  }
  const std::span<const uint8_t> data = file.subspan(PICTURE_HEADER_SIZE);
  pictures.assign(1, Picture{});
  if (!DecodePicture(data, pictures[0], error)) return false;
  const std::size_t first = ImageBlockSize(pictures[0].width, pictures[0].height);
  if (first == length) return true;
  // Example: a 20 x 20 block takes 244 bytes. With 512 data bytes it is not alone, fits a slot,
  // and the data is read as two slots. With 250 data bytes there is no full slot, and the file is
  // refused.
  if (first > static_cast<std::size_t>(PICTURE_SLOT_SIZE) ||
      length < static_cast<std::size_t>(PICTURE_SLOT_SIZE)) {
    error = "its " + Size(pictures[0].width, pictures[0].height) + " picture takes " +
            std::to_string(first) + " of its " + std::to_string(length) +
            " data bytes, and the rest is not in 256-byte slots";
    return false;
  }
  // The first picture is decoded again in the loop, which gives it an origin like the others.
  pictures.clear();
  for (std::size_t at = 0; at < length; at += PICTURE_SLOT_SIZE) {
    Picture picture;
    const std::size_t slot = at / PICTURE_SLOT_SIZE;
    picture.origin = "slot " + std::to_string(slot);
    // The last slot may be short: 500 data bytes are read as 256 and 244. DecodePicture still
    // refuses it if its block is incomplete.
    if (!DecodePicture(data.subspan(at, std::min<std::size_t>(PICTURE_SLOT_SIZE, length - at)),
                       picture, error)) {
      error = "slot " + std::to_string(slot) + ": " + error;
      return false;
    }
    pictures.push_back(std::move(picture));
  }
  return true;
}

// Lays out four words, width, height and the two offsets, and then the whole matrix, including the
// cells outside the box.
std::string EncodePointerFile(const PointerShape& shape) {
  std::string bytes(SHAPE_FILE_SIZE, '\0');
  auto* at = reinterpret_cast<uint8_t*>(bytes.data());
  PutWord(at + 0, shape.width);
  PutWord(at + 2, shape.height);
  PutWord(at + 4, shape.offsetX);
  PutWord(at + 6, shape.offsetY);
  constexpr int BYTES_PER_ROW = SHAPE_MATRIX_SIZE / 4;
  for (int r = 0; r < SHAPE_MATRIX_SIZE; ++r) {
    for (int k = 0; k < BYTES_PER_ROW; ++k) {
      // Packs four codes into a byte with the leftmost in the top two bits: the codes 0, 1, 2, 3
      // give binary 00011011, or 1Bh.
      uint8_t codes = 0;
      for (int m = 0; m < 4; ++m)
        codes |= static_cast<uint8_t>((shape.codes[r][4 * k + m] & 3) << (6 - 2 * m));
      at[8 + r * BYTES_PER_ROW + k] = codes;
    }
  }
  return bytes;
}

bool CheckPointerShape(const PointerShape& shape, std::string& fault) {
  PointerShape decoded;
  // Passes the shape through its file form, so the loader's own rules decide and need not be
  // repeated here. The decoded copy is discarded.
  return DecodePointerShape(EncodePointerFile(shape), decoded, fault);
}

// Fills the size and pixels only; the caller sets the origin. The size is checked first, which
// also keeps PngIndices from a zero width. After a failure the picture may be partly filled.
bool PictureFromPng(const PngImage& image, const Palette& palette, std::string_view paletteName,
                    Picture& picture, std::string& error) {
  if (image.width < 1 || image.height < 1 || image.width > SCREEN_WIDTH ||
      image.height > SCREEN_HEIGHT) {
    error = "the image is " + Size(image.width, image.height) + "; a picture is at most 640 x 480";
    return false;
  }
  picture.width = image.width;
  picture.height = image.height;
  return PngIndices(image, palette, COLOUR_COUNT, paletteName, picture.pixels, error);
}

bool PointerFromPng(const PngImage& image, const Palette& palette, int16_t offsetX, int16_t offsetY,
                    PointerShape& shape, std::string& error) {
  if (image.width < 1 || image.height < 1 || image.width > POINTER_ART_LIMIT ||
      image.height > POINTER_ART_LIMIT) {
    error = "the image is " + Size(image.width, image.height) + "; a pointer is at most 32 x 32";
    return false;
  }
  std::vector<uint8_t> codes;
  // The image is matched against the four viewing shades, so the index found is the pointer code
  // itself. A PNG made from a pointer by MakePng uses the same shades.
  if (!PngIndices(image, PointerViewPalette(palette), POINTER_CODES, "the pointer shades", codes,
                  error)) {
    return false;
  }
  PointerShape made;
  for (auto& row : made.codes) row.fill(CODE_TRANSPARENT);
  for (int r = 0; r < image.height; ++r) {
    for (int c = 0; c < image.width; ++c) {
      made.codes[r][c] = codes[static_cast<std::size_t>(r * image.width + c)];
    }
  }
  // The box includes a last column that is never drawn: an image 32 wide gives a box 33 wide, and
  // PointerCodes subtracts the column again.
  made.width = static_cast<int16_t>(image.width + 1);
  made.height = static_cast<int16_t>(image.height);
  made.offsetX = offsetX;
  made.offsetY = offsetY;
  std::string fault;
  if (!CheckPointerShape(made, fault)) {
    error = "this pointer cannot be loaded: " + fault + BOX_NOTE;
    return false;
  }
  // The caller's shape is replaced only after the check has passed.
  shape = made;
  return true;
}

// Sets the pictures in one row, aligned at the top, with a gap between neighbours. It needs at
// least one picture, because the gaps are counted as one fewer than the pictures.
Picture PicturesSideBySide(std::span<const Picture> pictures) {
  Picture view;
  for (const Picture& picture : pictures) {
    view.width += picture.width;
    view.height = std::max(view.height, picture.height);
  }
  // Widths of 20 and 10 give 20 + 10 + 4 = 34, and the second picture starts at column 24.
  view.width += SIDE_BY_SIDE_GAP * static_cast<int>(pictures.size() - 1);
  // Index 0 fills the gaps and the room below pictures that are lower than the highest.
  view.pixels.assign(static_cast<std::size_t>(view.width) * view.height, 0);
  int left = 0;
  for (const Picture& picture : pictures) {
    for (int y = 0; y < picture.height; ++y) {
      std::copy_n(picture.pixels.begin() + y * picture.width, picture.width,
                  view.pixels.begin() + y * view.width + left);
    }
    left += picture.width + SIDE_BY_SIDE_GAP;
  }
  return view;
}

// Takes only the drawn columns, so the shape has to be at least 2 wide for a usable image.
Picture PointerCodes(const PointerShape& shape) {
  Picture view;
  view.width = shape.width - 1;
  view.height = shape.height;
  for (int r = 0; r < view.height; ++r) {
    for (int c = 0; c < view.width; ++c) view.pixels.push_back(shape.codes[r][c]);
  }
  return view;
}

Palette PointerViewPalette(const Palette& palette) {
  Palette view = palette;
  // Reads from the argument and not from the copy, because entry 0 is overwritten here and its old
  // colour is still needed for entry 2. Entries from 4 on keep their colours.
  view[0] = palette[14];
  view[1] = palette[15];
  view[2] = palette[0];
  view[3] = INVERT_VIEW_SHADE;
  return view;
}

Palette ColourMapPalette(std::string_view text) {
  PaletteTable table{};
  table[16] = PaletteEntry{63, 63, 63};
  ApplyColourMap(text, table);
  Palette palette;
  auto component = [](int16_t value) {
    // Holds each component to the 6 bits of the DAC: 70 becomes 63 and -5 becomes 0. Without the
    // clamp the cast to a byte would wrap such values.
    return static_cast<uint8_t>(std::clamp<int>(value, 0, 63));
  };
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    palette[i] =
        DacColour{component(table[i].red), component(table[i].green), component(table[i].blue)};
  }
  return palette;
}

// The limits, endings and option names in this text are written out by hand, so a change to
// ParseArguments, KindOf or the pointer shades has to be made here as well.
std::string ConverterUsage() {
  return R"(Usage: sixteen-convert [options] SOURCE... -o OUTPUT

Makes the picture files (.bsv) and pointer shape files (.Cur) that Sixteen
reads, from text art or PNG images, and turns them back into PNG images for
viewing. What is made follows from the names:

  ART or PNG ...  -o NAME.bsv   a picture file; with two or more pictures,
                                each in a 256-byte slot (as check.bsv)
  ART or PNG      -o NAME.Cur   a pointer shape file
  NAME.bsv        -o NAME.png   the file's pictures side by side
  NAME.Cur        -o NAME.png   the pointer's drawn codes, one per pixel

Sources ending in .png are PNG images; any other source is text art.

Options:
  -o, --output FILE   the file to write
  -m, --map FILE      a colour map (.MAP) for the colours of PNG images,
                      instead of the standard VGA palette
      --offset X,Y    offsets of a pointer made from a PNG (default 0,0)
  -h, --help          this text
      --version       the version of Sixteen

Text art: '#' begins a comment line; 'legend C N' makes the character C
stand for N (a colour 0-15 in pictures, a code 0-3 in a pointer);
'picture [NAME]' or 'pointer [OFFSET_X OFFSET_Y]' begins a piece of art
whose rows follow, one line per pixel row, up to a blank line or the end.
A file holds pictures or one pointer. Pointer codes: 0 outline (colour 14),
1 fill (colour 15), 2 transparent, 3 inverting.

PNG images: a palette image gives its indices (pictures 0-15, pointers 0-3);
any other image gives its colours, each of which must be one of the 16
colours of the palette (pictures) or of the four pointer shades (colours
14, 15 and 0, and mid grey for code 3), compared at the DAC's 6 bits.

Errors name the file and line (or pixel) and make the exit status 1;
a wrong command line makes it 2.

Documentation: docs/converter.md in the source tree, installed in
share/doc/sixteen under the installation's prefix (/usr/share/doc/sixteen
from the Debian package); the manual page sixteen-convert(1).
)";
}

// The result is the exit status: 0 for success, help and version, 1 for a failed conversion or an
// unreadable colour map, 2 for a wrong command line. Only help and version write to out; messages
// go to err.
int RunConverter(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  ConverterRun run;
  std::string message;
  switch (ParseArguments(arguments, run, message)) {
    case Parsed::Help:
      out << ConverterUsage();
      return 0;
    case Parsed::Version:
      out << "sixteen-convert (Sixteen) " << VERSION << "\n";
      return 0;
    case Parsed::Invalid:
      err << PROGRAM << ": " << message << "\nTry '" << PROGRAM << " --help'.\n";
      return 2;
    case Parsed::Run:
      break;
  }
  std::string error;
  if (run.map.empty()) {
    run.palette = StandardPalette();
    // The name goes into messages about colours that match nothing, so it has to tell which
    // palette was in force; with a colour map it is the name of that file.
    run.paletteName = STANDARD_PALETTE_NAME;
  } else {
    std::string text;
    if (!ReadSource(run.map, COLOUR_MAP_FILE_LIMIT, text, error)) {
      err << PROGRAM << ": " << error << "\n";
      return 1;
    }
    run.palette = ColourMapPalette(text);
    run.paletteName = run.map;
  }
  // ParseArguments has refused every other kind of output.
  const FileKind output = KindOf(run.output);
  // With art already ruled out, the last branch can only mean a PNG.
  const bool made = output == FileKind::PictureFile   ? MakePictureFile(run, error)
                    : output == FileKind::PointerFile ? MakePointerFile(run, error)
                                                      : MakePng(run, error);
  if (!made) {
    err << PROGRAM << ": " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace sixteen
