// Start-up (InitToolkit), the colour map file, picture files with
// ShowPicture, and the check-mark pictures loaded once at start-up.
#include "sixteen/resources.h"

#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/magic.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/messages.h"
#include "platform/outside_files.h"
#include "platform/pointer_access.h"
#include "platform/resource_formats.h"
#include "platform/stages.h"
#include "platform/surface_access.h"

namespace sixteen {

namespace {

constexpr int CHECK_IMAGES_SIZE = 2 * CHECK_IMAGE_SLOT_SIZE;
constexpr int PALETTE_BRIGHT = 16;
constexpr int16_t DAC_MAX = 63;

// What tells one version of a file from another without reading it. A file
// rewritten in place with the same size within one tick of the file
// system's clock looks the same; one replaced by a rename does not.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanoseconds = 0;
  int64_t changedSeconds = 0;
  int64_t changedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

// A picture file as ShowPicture loaded it, kept so that showing it again
// opens no file: one stat of where it was found says whether it is still
// the same, and one of each folder searched before whether a file has
// appeared there since that would now be found first. While the system
// watches the file and those folders and has reported nothing since that
// check, the check would find the same and is not made.
struct CachedPicture {
  std::string name;                 // caption and suffix, as looked for
  std::string path;                 // where it was found
  std::vector<std::string> before;  // the paths searched before it, all empty then
  FileIdentity identity;            // of the file at path when it was read
  std::size_t bufferBytes = 0;      // the load buffer it was read into
  // The watches on the file and on the folders of path and before; none
  // when one of them could not be set, and then every show checks.
  std::vector<int> watches;
  uint64_t checkedAt = 0;  // the watch's reports when the check last passed
  // What PutBlock of that buffer draws, a byte a pixel, row after row: the
  // planes are taken apart once, not at every show.
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> pixels;
};

struct ResourceState {
  std::array<uint8_t, CHECK_IMAGES_SIZE> checkImages{};  // slot 0 clear, slot 1 marked
  std::array<CachedPicture, PICTURE_CACHE_CAPACITY> pictures;  // empty name: a free entry
  std::size_t nextPicture = 0;  // the entry a new picture takes, in turn
  int watch = -1;               // the system's watch on kept pictures, -1 for none yet
  uint64_t watchReports = 0;    // rises whenever the watch has reported anything
};
ResourceState state;

// Installed by the host; kept across resets like the machine.
FileFailureHandler fileFailureHandler;

void FileFailed(std::string_view name, std::string_view reason) {
  if (fileFailureHandler) {
    fileFailureHandler(name, reason);
  } else {
    ShowFileNotFound(name, reason);
  }
}

// Entries 6-15 of a generated colour do not depend on the bright colour.
constexpr PaletteEntry FIXED_COLOURS[] = {
    {43, 20, 20}, {45, 45, 45}, {20, 20, 20}, {20, 20, 63}, {0, 55, 0},
    {0, 63, 63},  {63, 20, 0},  {63, 16, 63}, {0, 0, 0},    {63, 0, 0},
};
constexpr int FIRST_FIXED_ENTRY = 6;

// Numbers beyond this are all alike to a 6-bit DAC and a 17-entry table.
constexpr int64_t NUMBER_LIMIT = 1'000'000;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number at the start of the text, blanks skipped, taken to the
// nearest whole number (halves to the even one); 0 when there is none.
int ReadWholeNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t whole = 0;
  bool anyDigit = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    whole = std::min(whole * 10 + (text[i] - '0'), NUMBER_LIMIT);
    anyDigit = true;
  }
  // The fraction is looked at only as far as rounding needs: its first
  // digit, and whether anything non-zero follows it.
  int firstFraction = 0;
  bool restNonZero = false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (i < text.size() && IsDigit(text[i])) {
      firstFraction = text[i++] - '0';
      anyDigit = true;
    }
    for (; i < text.size() && IsDigit(text[i]); ++i) restNonZero = restNonZero || text[i] != '0';
  }
  if (!anyDigit) return 0;
  const bool up = firstFraction > 5 || (firstFraction == 5 && (restNonZero || whole % 2 == 1));
  if (up) whole = std::min(whole + 1, NUMBER_LIMIT);
  return static_cast<int>(negative ? -whole : whole);
}

// Stored components stay within the DAC's 6 bits.
PaletteEntry HeldEntry(int red, int green, int blue) {
  auto hold = [](int value) { return static_cast<int16_t>(std::clamp<int>(value, 0, DAC_MAX)); };
  return {hold(red), hold(green), hold(blue)};
}

int16_t Rounded(double value) { return static_cast<int16_t>(std::nearbyint(value)); }

// Entry n generated from the bright colour; false for keys with no rule.
bool GeneratedColour(int n, const PaletteEntry& bright, PaletteEntry& entry) {
  if (n == 0) {
    entry = {Rounded(bright.red * 20 / 63.0), Rounded(bright.green * 20 / 63.0),
             Rounded(bright.blue * 20 / 63.0)};
    return true;
  }
  if (n >= 1 && n < FIRST_FIXED_ENTRY) {
    auto grey = [n](int16_t component) { return Rounded(component * 8.0 * n / 63.0 + 20); };
    entry = {grey(bright.red), grey(bright.green), grey(bright.blue)};
    return true;
  }
  if (n >= FIRST_FIXED_ENTRY && n < PALETTE_BRIGHT) {
    entry = FIXED_COLOURS[n - FIRST_FIXED_ENTRY];
    return true;
  }
  return false;
}

void ApplyColourLine(std::string_view line, PaletteTable& table) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  std::string key(line.substr(0, equals));
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // red "," green "," blue; components a line leaves out read as 0.
  std::string_view rest = line.substr(equals + 1);
  auto takeField = [&rest]() {
    const std::size_t comma = rest.find(',');
    const std::string_view field = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    return field;
  };
  const int red = ReadWholeNumber(takeField());
  const int green = ReadWholeNumber(takeField());
  const int blue = ReadWholeNumber(rest);

  if (key == "bright") {
    table[PALETTE_BRIGHT] = HeldEntry(red, green, blue);
    return;
  }
  const int n = ReadWholeNumber(key);
  if (red == -1 && green == -1 && blue == -1) {
    PaletteEntry generated;
    if (GeneratedColour(n, table[PALETTE_BRIGHT], generated)) {
      table[static_cast<std::size_t>(n)] = generated;
    }
    return;
  }
  // Keys outside the table have no entry to set.
  if (n >= 0 && n < PALETTE_ENTRIES) {
    table[static_cast<std::size_t>(n)] = HeldEntry(red, green, blue);
  }
}

std::string PictureFault(PictureLoad outcome, std::size_t destination) {
  switch (outcome) {
    case PictureLoad::TooLong:
      return "its length field exceeds the " + std::to_string(destination) + "-byte destination";
    case PictureLoad::Truncated: return "shorter than its length field says";
    case PictureLoad::Loaded: break;
  }
  return {};
}

// Loads a data file's picture the program cannot run without; false (the
// failure handed on) when it is missing or unusable.
bool LoadRequiredPicture(const std::string& name, std::span<uint8_t> dest) {
  const std::string path = FindDataFile(name);
  if (path.empty()) {
    FileFailed(name, NotFoundReason(name));
    return false;
  }
  std::string bytes;
  const FileReading reading = ReadOutsideFile(path, PICTURE_FILE_LIMIT, bytes);
  if (!reading) {
    FileFailed(path, reading.reason);
    return false;
  }
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const PictureLoad outcome = LoadPicture({data, bytes.size()}, dest);
  if (outcome == PictureLoad::Loaded) return true;
  FileFailed(path, PictureFault(outcome, dest.size()));
  return false;
}

// The identity of what is at path; false when nothing can be stat'ed there.
bool IdentityOf(const std::string& path, FileIdentity& identity) {
  struct stat about {};
  if (::stat(path.c_str(), &about) != 0) return false;
  identity = {about.st_dev,          about.st_ino,          about.st_size,
              about.st_mtim.tv_sec,  about.st_mtim.tv_nsec, about.st_ctim.tv_sec,
              about.st_ctim.tv_nsec};
  return true;
}

// As FindDataFile counts it: anything but a missing name is there.
bool SomethingAt(const std::string& path) {
  struct stat about {};
  return ::stat(path.c_str(), &about) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// The paths FindDataFile looks at for the name before the one it found.
std::vector<std::string> SearchedBefore(std::string_view name, const std::string& found) {
  std::vector<std::string> before;
  const std::filesystem::path file(name);
  if (file.is_absolute()) return before;
  for (const DataFolder& folder : DataFolders()) {
    const std::string path =
        folder.path.empty() ? file.string() : (std::filesystem::path(folder.path) / file).string();
    if (path == found) break;
    before.push_back(path);
  }
  return before;
}

// The watch: the system reports every change to a watched file or to what
// a watched folder holds as it is made, so a show that finds no report
// waiting knows that no kept picture's check could fail. Where there is no
// such watch, or a file system whose changes may come from elsewhere (a
// network's), every show checks.
void ReleaseWatches(const std::vector<int>& watches);

#ifdef __linux__

constexpr uint32_t WATCHED_CHANGES = IN_ATTRIB | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MODIFY |
                                     IN_MOVE_SELF | IN_MOVED_FROM | IN_MOVED_TO;

// Whether every change to what is at path is made through this system,
// which then reports it: a network file system's server does not.
bool ChangedOnlyHere(const std::string& path) {
  struct statfs about {};
  if (::statfs(path.c_str(), &about) != 0) return false;
  switch (static_cast<uint32_t>(about.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
      return true;
    default:
      return false;
  }
}

// A child forked from the program would share the watch and take in the
// reports the program waits for: it checks at every show instead.
void LeaveWatchInChild() {
  if (state.watch < 0) return;
  ::close(state.watch);
  state.watch = -1;
  for (CachedPicture& picture : state.pictures) picture.watches.clear();
}

// The watch descriptor for the file or folder at path; -1 when it cannot
// be watched.
int Watch(const std::string& path) {
  if (state.watch < 0) {
    static const bool forkHandled = ::pthread_atfork(nullptr, nullptr, LeaveWatchInChild) == 0;
    if (!forkHandled) return -1;
    state.watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (state.watch < 0) return -1;
  }
  if (!ChangedOnlyHere(path)) return -1;
  return ::inotify_add_watch(state.watch, path.c_str(), WATCHED_CHANGES);
}

void StopWatching(int watch) { ::inotify_rm_watch(state.watch, watch); }

// A dropped watch (its file or folder gone) no longer vouches for the
// pictures that relied on it.
void WatchDropped(int watch) {
  for (CachedPicture& picture : state.pictures) {
    if (std::find(picture.watches.begin(), picture.watches.end(), watch) != picture.watches.end()) {
      ReleaseWatches(std::exchange(picture.watches, {}));
    }
  }
}

// The watch's reports so far, any waiting taken in first. A report of any
// kind, or a failure to ask, counts: the kept pictures are checked again.
uint64_t WatchReports() {
  if (state.watch < 0) return state.watchReports;
  int waiting = 0;
  if (::ioctl(state.watch, FIONREAD, &waiting) == 0 && waiting == 0) return state.watchReports;
  alignas(inotify_event) char reports[4096];
  for (;;) {
    const ssize_t got = ::read(state.watch, reports, sizeof reports);
    if (got <= 0) break;
    for (std::size_t at = 0; at + sizeof(inotify_event) <= static_cast<std::size_t>(got);) {
      inotify_event report;
      std::memcpy(&report, reports + at, sizeof report);
      if ((report.mask & IN_IGNORED) != 0) WatchDropped(report.wd);
      at += sizeof report + report.len;
    }
  }
  return ++state.watchReports;
}

void CloseWatch() {
  if (state.watch >= 0) ::close(state.watch);
}

#else

int Watch(const std::string&) { return -1; }
void StopWatching(int) {}
uint64_t WatchReports() { return state.watchReports; }
void CloseWatch() {}

#endif

// The watches a picture found at path needs; none when one cannot be set.
std::vector<int> WatchesFor(const std::string& path, const std::vector<std::string>& before) {
  std::vector<int> watches;
  const auto add = [&watches](const std::string& what) {
    const int watch = Watch(what);
    if (watch >= 0) watches.push_back(watch);
    return watch >= 0;
  };
  const auto folderOf = [](const std::string& file) {
    const std::string folder = std::filesystem::path(file).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
  };
  bool all = add(path) && add(folderOf(path));
  for (const std::string& searched : before) all = all && add(folderOf(searched));
  if (!all) ReleaseWatches(std::exchange(watches, {}));
  return watches;
}

// Stops the watches no kept picture relies on.
void ReleaseWatches(const std::vector<int>& watches) {
  for (const int watch : watches) {
    const bool held = std::any_of(state.pictures.begin(), state.pictures.end(), [watch](const CachedPicture& p) {
      return std::find(p.watches.begin(), p.watches.end(), watch) != p.watches.end();
    });
    if (!held) StopWatching(watch);
  }
}

bool StillTheSame(const CachedPicture& picture) {
  for (const std::string& path : picture.before) {
    if (SomethingAt(path)) return false;
  }
  FileIdentity identity;
  return IdentityOf(picture.path, identity) && identity == picture.identity;
}

// The pixels of a loaded buffer as PutBlock puts them: the rows its header
// promises as far as the buffer holds them.
void TakePlanesApart(std::span<const uint8_t> block, CachedPicture& picture) {
  const int width = block[0] | block[1] << 8;
  const int height = block[2] | block[3] << 8;
  const std::size_t planeBytes = static_cast<std::size_t>((width + 7) / 8);
  const std::size_t rowBytes = 4 * planeBytes;
  const std::size_t stored = rowBytes == 0 ? 0 : (block.size() - 4) / rowBytes;
  picture.width = width;
  picture.rows = static_cast<int>(std::min(static_cast<std::size_t>(height), stored));
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.rows), 0);
  for (int row = 0; row < picture.rows; ++row) {
    const uint8_t* planes = block.data() + 4 + static_cast<std::size_t>(row) * rowBytes;
    uint8_t* to = picture.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    for (int px = 0; px < width; ++px) {
      const std::size_t byte = static_cast<std::size_t>(px / 8);
      const int bit = 7 - px % 8;
      uint8_t colour = 0;
      for (std::size_t plane = 0; plane < 4; ++plane) {
        colour = static_cast<uint8_t>(colour | ((planes[plane * planeBytes + byte] >> bit) & 1) << plane);
      }
      to[px] = colour;
    }
  }
}

// The picture file name as read into a load buffer of bufferBytes, read
// when it is not kept or has changed; null (the failure handed on) when
// the file is missing or unusable.
const CachedPicture* PictureFor(const std::string& name, std::size_t bufferBytes) {
  const uint64_t reports = WatchReports();
  CachedPicture* stale = nullptr;
  for (CachedPicture& picture : state.pictures) {
    if (picture.name != name || picture.bufferBytes != bufferBytes) continue;
    if (!picture.watches.empty() && picture.checkedAt == reports) return &picture;
    if (StillTheSame(picture)) {
      picture.checkedAt = reports;
      return &picture;
    }
    // The version read now takes its place, so that no later show checks
    // the old one again.
    stale = &picture;
    break;
  }
  const std::string path = FindDataFile(name);
  std::vector<std::string> before;
  std::vector<int> watches;
  if (!path.empty()) {
    before = SearchedBefore(name, path);
    // Set before the identity is taken: a change after it is reported.
    watches = WatchesFor(path, before);
  }
  // Taken before the file is read: a change while it is read is then seen
  // at the next show rather than kept.
  FileIdentity identity;
  const bool known = !path.empty() && IdentityOf(path, identity);
  std::vector<uint8_t> buffer(bufferBytes);
  if (!LoadRequiredPicture(name, buffer)) {
    ReleaseWatches(watches);
    return nullptr;
  }
  CachedPicture* entry = stale;
  if (entry == nullptr) {
    entry = &state.pictures[state.nextPicture];
    state.nextPicture = (state.nextPicture + 1) % state.pictures.size();
  }
  CachedPicture& picture = *entry;
  const std::vector<int> released = std::move(picture.watches);
  // A file whose identity could not be taken is not kept: it is read again.
  picture = CachedPicture{};
  if (known) {
    picture.name = name;
    picture.path = path;
    picture.before = std::move(before);
    picture.identity = identity;
    picture.bufferBytes = bufferBytes;
    picture.watches = std::move(watches);
    picture.checkedAt = reports;
  } else {
    ReleaseWatches(watches);
  }
  ReleaseWatches(released);
  if (buffer.size() >= 4) TakePlanesApart(buffer, picture);
  return &picture;
}

}  // namespace

void InitToolkit(std::string_view mapName, int16_t printFlag) {
  if (!Reached("InitToolkit", Stage::Graphics)) return;
  int16_t op = POINTER_RESET, b = 0, c = 0, d = 0;
  PointerCall(op, b, c, d);
  SetMousePresent(op);

  SetTextCursor(1, 1);
  if (printFlag != 0) {
    PrintText(MousePresent() != 0 ? "Mouse found. " : "Mouse not found. Using keyboard.");
    PrintText("\n");
  }

  LoadPointerShape("Cursor.Cur");
  // Markers half loaded from a damaged file would draw noise.
  if (!LoadRequiredPicture("check.bsv", state.checkImages)) state.checkImages.fill(0);

  PaletteTable table{};
  table[PALETTE_BRIGHT] = {DAC_MAX, DAC_MAX, DAC_MAX};
  std::string name(mapName.empty() ? std::string_view{"Default.MAP"} : mapName);
  if (name.find('.') == std::string::npos) name += ".MAP";
  const std::string path = FindDataFile(name);
  std::string text;
  FileReading reading;
  if (path.empty()) {
    FileFailed(name, NotFoundReason(name));
  } else if (!(reading = ReadOutsideFile(path, COLOUR_MAP_FILE_LIMIT, text))) {
    FileFailed(path, reading.reason);
  } else {
    ApplyColourMap(text, table);
    WritePalette(table);
  }

  PointerCall(POINTER_SHOW);
  PointerCall(POINTER_MOVE, 320, 240);
}

void ApplyColourMap(std::string_view text, PaletteTable& table) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Lines ended the DOS way read as lines ended the Unix way.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ApplyColourLine(line, table);
  }
}

void WritePalette(const PaletteTable& table) {
  for (int m = 0; m < COLOUR_COUNT; ++m) {
    OutPort(DAC_WRITE_INDEX_PORT, static_cast<uint8_t>(m));
    const PaletteEntry& entry = table[static_cast<std::size_t>(m)];
    OutPort(DAC_DATA_PORT, static_cast<uint8_t>(entry.red & 0xFF));
    OutPort(DAC_DATA_PORT, static_cast<uint8_t>(entry.green & 0xFF));
    OutPort(DAC_DATA_PORT, static_cast<uint8_t>(entry.blue & 0xFF));
  }
}

std::span<const uint8_t> CheckImage(int16_t marker) {
  const std::size_t slot = marker == 0 ? 0 : 1;
  return std::span<const uint8_t>(state.checkImages).subspan(slot * CHECK_IMAGE_SLOT_SIZE,
                                                             CHECK_IMAGE_SLOT_SIZE);
}

PictureLoad LoadPicture(std::span<const uint8_t> file, std::span<uint8_t> dest) {
  if (file.size() < static_cast<std::size_t>(PICTURE_HEADER_SIZE)) return PictureLoad::Truncated;
  // The marker, segment and offset are not examined; only the length counts.
  const std::size_t length = file[5] | static_cast<std::size_t>(file[6]) << 8;
  if (length > dest.size()) return PictureLoad::TooLong;
  if (file.size() - PICTURE_HEADER_SIZE < length) return PictureLoad::Truncated;
  std::copy_n(file.begin() + PICTURE_HEADER_SIZE, length, dest.begin());
  return PictureLoad::Loaded;
}

int PictureBufferWords(int16_t w, int16_t h) {
  const double u = std::nearbyint((w + 8) * (h + 1) / 4.0 + 1);
  return std::max(0, static_cast<int>(u) + 1);
}

void ShowPicture(int16_t x, int16_t y, int16_t w, int16_t h, std::string_view caption,
                 int16_t up) {
  const std::string name = std::string(caption) + (up == 1 ? "u.bsv" : "d.bsv");
  // No picture file can hold more than its 16-bit length field allows, so
  // a buffer for a huge button need not be bigger than that.
  constexpr std::size_t LARGEST_PICTURE = 0xFFFF;
  const auto words = static_cast<std::size_t>(PictureBufferWords(w, h));
  const CachedPicture* picture = PictureFor(name, std::min(words * 2, LARGEST_PICTURE + 1));
  if (picture == nullptr) return;
  PointerCall(POINTER_HIDE);
  // PutBlock's pixels, put as rows of bytes; a block of no pixels puts none.
  if (picture->width > 0 && picture->rows > 0) PutPixels(x, y, picture->width, picture->rows, picture->pixels);
  PointerCall(POINTER_SHOW);
}

void SetFileFailureHandler(FileFailureHandler handler) {
  fileFailureHandler = std::move(handler);
}

void ShowFileNotFound(std::string_view name, std::string_view reason) {
  // Printed at the text cursor, below the mode message rather than over it.
  PointerCall(POINTER_HIDE);
  PrintText("File not found");
  PrintMessage(std::string(name) + ": " + std::string(reason));
}

void ResetResources() {
  CloseWatch();
  state = ResourceState{};
}

}  // namespace sixteen
