// The pointer: PointerCall in mouse and keyboard mode, the image drawn from
// the current shape over its save buffer, and the pointer shape file.
#include "sixteen/pointer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <span>

#include "platform/messages.h"
#include "platform/outside_files.h"
#include "platform/pointer_access.h"
#include "platform/stages.h"
#include "platform/surface_access.h"
#include "sixteen/machine.h"
#include "sixteen/surface.h"

namespace sixteen {

namespace {

// Pixel codes of a shape.
constexpr uint8_t CODE_COLOUR_14 = 0;
constexpr uint8_t CODE_COLOUR_15 = 1;
constexpr uint8_t CODE_CLEAR = 2;     // the surface shows through
constexpr uint8_t CODE_CONTRAST = 3;  // 15 over a lit pixel, 0 over colour 0

// A run of arrow keys accelerates while they come less than this apart.
constexpr double KEY_RUN_GAP = 0.5;

// The built-in arrow: 'X' outline (code 0), 'o' body (code 1), '.' clear.
// Its box is 12 x 18; the last column of a box is never drawn.
constexpr const char* ARROW_ART[] = {
    "X...........",
    "XX..........",
    "XoX.........",
    "XooX........",
    "XoooX.......",
    "XooooX......",
    "XoooooX.....",
    "XooooooX....",
    "XoooooooX...",
    "XooooooooX..",
    "XoooooXXXXX.",
    "XooXooX.....",
    "XoX.XooX....",
    "XX..XooX....",
    "X....XooX...",
    ".....XooX...",
    "......XX....",
    "............",
};
constexpr int ARROW_ROWS = sizeof ARROW_ART / sizeof ARROW_ART[0];

constexpr PointerShape MakeArrow() {
  PointerShape shape;
  for (auto& row : shape.codes) row.fill(CODE_CLEAR);
  int width = 0;
  for (int r = 0; r < ARROW_ROWS; ++r) {
    int c = 0;
    for (; ARROW_ART[r][c] != '\0'; ++c) {
      const char mark = ARROW_ART[r][c];
      shape.codes[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
          mark == 'X' ? CODE_COLOUR_14 : mark == 'o' ? CODE_COLOUR_15 : CODE_CLEAR;
    }
    width = c;
  }
  shape.width = static_cast<int16_t>(width);
  shape.height = static_cast<int16_t>(ARROW_ROWS);
  return shape;
}
constexpr PointerShape ARROW = MakeArrow();

// The largest image box a valid shape has, one byte a pixel: the box
// reaches one pixel past the shape's width and height.
constexpr int BOX_PIXELS = (SHAPE_MATRIX_SIZE + 2) * (SHAPE_MATRIX_SIZE + 1);

struct PointerArea {
  int16_t mousePresent = 0;      // non-zero: mouse mode
  bool modeFixed = false;        // the mode is set for the run, as InitToolkit sets it
  int16_t x = 0;                 // of the image (mouse), of the pointer itself (keyboard)
  int16_t y = 0;
  int16_t xMin = 0;              // keyboard pointer limits, xMin <= xMax
  int16_t xMax = 0;
  int16_t yMin = 0;              // yMin <= yMax
  int16_t yMax = 0;
  bool shown = false;            // the image is on the surface
  std::array<uint8_t, BOX_PIXELS> saveBuffer{};  // the pixels under the image, row after row
  int16_t keyboardButtons = 0;   // 0 none, 1 Enter (left), 2 Esc (right)
  int16_t motionX = 0;           // keyboard motion since the last POINTER_MOTION
  int16_t motionY = 0;
  double lastExtendedKey = 0;    // whole seconds since midnight
  int16_t keyCount = 0;          // keys in the current run
  int16_t step = 0;              // pixels per arrow key
  PointerShape shape = ARROW;    // the current shape
};
PointerArea state;

// Values for 16-bit fields saturate rather than wrap.
int16_t ToInt16(int value) {
  return static_cast<int16_t>(std::clamp<int>(value, INT16_MIN, INT16_MAX));
}

int BoxLeft() { return state.x + state.shape.offsetX; }
int BoxTop() { return state.y + state.shape.offsetY; }

// The box is kept as whole rows of pixels, not as an ImageBlock: nothing
// outside the pointer reads it, and row copies are what a pointer that
// moves on every poll can afford.
int BoxWidth() { return state.shape.width + 1; }
int BoxHeight() { return state.shape.height + 1; }

void SaveBox() {
  assert(BoxWidth() * BoxHeight() <= BOX_PIXELS && "pointer box larger than its save buffer");
  SavePixels(BoxLeft(), BoxTop(), BoxWidth(), BoxHeight(), state.saveBuffer);
}

void RestoreBox() { PutPixels(BoxLeft(), BoxTop(), BoxWidth(), BoxHeight(), state.saveBuffer); }

// Drawn over a copy of the box just saved, which holds the pixels under the
// image that the contrast code reads, and put back in one go: row copies
// instead of a call per pixel.
void DrawPointerImage() {
  const PointerShape& shape = state.shape;
  assert(shape.height <= SHAPE_MATRIX_SIZE && shape.width <= SHAPE_MATRIX_SIZE + 1);
  const int width = BoxWidth(), height = BoxHeight();
  std::array<uint8_t, BOX_PIXELS> image;
  std::copy_n(state.saveBuffer.begin(), width * height, image.begin());
  bool drawn = false;
  for (int i = 0; i < shape.height; ++i) {
    const int py = BoxTop() + i;
    if (py < 0 || py >= SCREEN_HEIGHT) continue;
    uint8_t* row = image.data() + i * width;
    const auto& codes = shape.codes[static_cast<std::size_t>(i)];
    for (int j = 0; j < shape.width - 1; ++j) {
      const int px = BoxLeft() + j;
      if (px < 0 || px >= SCREEN_WIDTH) continue;
      uint8_t& pixel = row[j];
      switch (codes[static_cast<std::size_t>(j)]) {
        case CODE_COLOUR_14: pixel = 14; break;
        case CODE_COLOUR_15: pixel = 15; break;
        case CODE_CONTRAST: pixel = pixel == 0 ? 0 : 15; break;
        default: continue;
      }
      drawn = true;
    }
  }
  // Nothing drawn leaves the surface, and its generation, as it was.
  if (drawn) PutPixels(BoxLeft(), BoxTop(), width, height, image);
}

void Show() {
  if (state.shown) return;
  SaveBox();
  DrawPointerImage();
  state.shown = true;
}

void Hide() {
  if (!state.shown) return;
  RestoreBox();
  state.shown = false;
}

// Takes the image from the old box to the new position.
void MoveImage(int16_t x, int16_t y) {
  RestoreBox();
  state.x = x;
  state.y = y;
  SaveBox();
  DrawPointerImage();
}

void DriverCall(int16_t& op, int16_t& b, int16_t& c, int16_t& d) {
  MouseRegisters registers;
  registers.ax = op;
  registers.bx = b;
  registers.cx = c;
  registers.dx = d;
  CurrentMachine().MouseInterrupt(registers);
  op = registers.ax;
  b = registers.bx;
  c = registers.cx;
  d = registers.dx;
}

// Mouse mode: the image follows the driver's position (nx, ny) while it is
// shown; then one key is read without waiting.
std::string TrackPointer(int16_t nx, int16_t ny) {
  if (state.shown && (nx != state.x || ny != state.y)) MoveImage(nx, ny);
  return CurrentMachine().ReadKey();
}

// The same after calls that do not report a position.
std::string TrackPointer() {
  int16_t op = POINTER_STATUS, b = 0, c = 0, d = 0;
  DriverCall(op, b, c, d);
  return TrackPointer(c, d);
}

// The new coordinate after one arrow key: a whole step while it stays short
// of the limit, else onto the limit, else no move.
int16_t StepTowardsMax(int16_t at, int step, int16_t limit) {
  if (at + step < limit) return static_cast<int16_t>(at + step);
  return at < limit ? limit : at;
}

int16_t StepTowardsMin(int16_t at, int step, int16_t limit) {
  if (at - step > limit) return static_cast<int16_t>(at - step);
  return at > limit ? limit : at;
}

std::string KeyboardPointerStep() {
  state.keyboardButtons = 0;
  const std::string key = CurrentMachine().ReadKey();
  const double now = CurrentMachine().TimeOfDay();
  const bool extended = key.size() == 2 && key[0] == '\0';
  if (extended) {
    state.lastExtendedKey = std::nearbyint(now);
  } else if (key.size() <= 1 && SecondsBetween(state.lastExtendedKey, now) >= KEY_RUN_GAP) {
    state.lastExtendedKey = std::nearbyint(now);
    state.keyCount = 0;
  }
  if (key.empty()) return {};

  state.keyCount = ToInt16(state.keyCount + 1);
  state.step = static_cast<int16_t>(state.keyCount / 3 + 1);

  if (key.size() == 1) {
    const auto code = static_cast<uint8_t>(key[0]);
    if (code == KEY_ENTER) {
      state.keyboardButtons = 1;
      return {};
    }
    if (code == KEY_ESC) {
      state.keyboardButtons = 2;
      return {};
    }
    return key;
  }
  if (!extended) return {};

  int16_t nx = state.x;
  int16_t ny = state.y;
  switch (static_cast<uint8_t>(key[1])) {
    case SCAN_RIGHT: nx = StepTowardsMax(state.x, state.step, state.xMax); break;
    case SCAN_LEFT: nx = StepTowardsMin(state.x, state.step, state.xMin); break;
    case SCAN_DOWN: ny = StepTowardsMax(state.y, state.step, state.yMax); break;
    case SCAN_UP: ny = StepTowardsMin(state.y, state.step, state.yMin); break;
    default: return {};
  }
  if (nx == state.x && ny == state.y) return {};
  state.motionX = static_cast<int16_t>(state.motionX + (nx - state.x));
  state.motionY = static_cast<int16_t>(state.motionY + (ny - state.y));
  if (state.shown) {
    MoveImage(nx, ny);
  } else {
    state.x = nx;
    state.y = ny;
  }
  return {};
}

// A range given the wrong way round is taken with its ends swapped.
void SetRange(int16_t from, int16_t to, int16_t& low, int16_t& high) {
  low = std::min(from, to);
  high = std::max(from, to);
}

int16_t ReadLittleEndian16(std::string_view bytes, std::size_t at) {
  const auto low = static_cast<uint8_t>(bytes[at]);
  const auto high = static_cast<uint8_t>(bytes[at + 1]);
  return static_cast<int16_t>(low | (high << 8));
}

}  // namespace

double SecondsBetween(double start, double now) {
  // A start rounded to the whole second may lie up to half a second ahead
  // of the clock: a start up to a second ahead gives a small negative time,
  // one further ahead was the day before.
  constexpr double AHEAD = 1.0;
  double elapsed = std::fmod(now - start, SECONDS_PER_DAY);
  if (elapsed < -AHEAD) elapsed += SECONDS_PER_DAY;
  if (elapsed >= SECONDS_PER_DAY - AHEAD) elapsed -= SECONDS_PER_DAY;
  return elapsed;
}

double SecondsSince(double start) { return SecondsBetween(start, CurrentMachine().TimeOfDay()); }

std::string PointerCall(int16_t& op, int16_t& b, int16_t& c, int16_t& d) {
  if (!Reached("PointerCall", Stage::Session)) return {};
  const bool mouse = state.mousePresent != 0;
  switch (op) {
    case POINTER_RESET:
      DriverCall(op, b, c, d);
      return mouse ? TrackPointer() : std::string{};
    case POINTER_SHOW:
      Show();
      return {};
    case POINTER_HIDE:
      DrawOwed();
      Hide();
      return {};
    case POINTER_STATUS:
      if (mouse) {
        // The position just read serves the tracking too: one driver read
        // per poll.
        DriverCall(op, b, c, d);
        return TrackPointer(c, d);
      }
      b = state.keyboardButtons;
      c = state.x;
      d = state.y;
      // The key after an Enter is swallowed with the press it made.
      if (state.keyboardButtons == 1) CurrentMachine().ReadKey();
      return KeyboardPointerStep();
    case POINTER_MOVE:
      if (mouse) {
        DriverCall(op, b, c, d);
        return {};
      }
      Hide();
      state.x = std::clamp(c, state.xMin, state.xMax);
      state.y = std::clamp(d, state.yMin, state.yMax);
      Show();
      return {};
    case POINTER_X_RANGE:
      if (mouse) {
        DriverCall(op, b, c, d);
        return TrackPointer();
      }
      SetRange(c, d, state.xMin, state.xMax);
      if (state.x < state.xMin) PointerCall(POINTER_MOVE, state.xMin, state.y);
      if (state.x > state.xMax) PointerCall(POINTER_MOVE, state.xMax, state.y);
      return {};
    case POINTER_Y_RANGE:
      if (mouse) {
        DriverCall(op, b, c, d);
        return TrackPointer();
      }
      SetRange(c, d, state.yMin, state.yMax);
      if (state.y < state.yMin) PointerCall(POINTER_MOVE, state.x, state.yMin);
      if (state.y > state.yMax) PointerCall(POINTER_MOVE, state.x, state.yMax);
      return {};
    case POINTER_MOTION:
      if (mouse) {
        DriverCall(op, b, c, d);
        return {};
      }
      c = state.motionX;
      d = state.motionY;
      state.motionX = 0;
      state.motionY = 0;
      return {};
    default:
      return {};
  }
}

std::string PointerCall(int16_t op, int16_t c, int16_t d) {
  if (!Reached("PointerCall", Stage::Session)) return {};
  int16_t b = 0;
  return PointerCall(op, b, c, d);
}

PointerState PointerStatus(std::string* key) {
  if (!Reached("PointerStatus", Stage::Session)) return {};
  int16_t op = POINTER_STATUS;
  PointerState status;
  std::string read = PointerCall(op, status.buttons, status.x, status.y);
  if (key != nullptr) *key = std::move(read);
  return status;
}

void HideCursorIfOver(int16_t x, int16_t y, int16_t w, int16_t h) {
  if (!Reached("HideCursorIfOver", Stage::Session)) return;
  const PointerState at = PointerStatus();
  const int left = at.x + state.shape.offsetX;
  const int top = at.y + state.shape.offsetY;
  const int right = left + state.shape.width;
  const int bottom = top + state.shape.height;
  auto inside = [&](int px, int py) { return px >= x && px <= x + w && py >= y && py <= y + h; };
  if (inside(left, top) || inside(right, top) || inside(right, bottom) || inside(left, bottom)) {
    PointerCall(POINTER_HIDE);
  }
}

int16_t MousePresent() { return state.mousePresent; }
void SetMousePresent(int16_t present) {
  state.mousePresent = present;
  state.modeFixed = true;
}

bool PointerModeFixed() { return state.modeFixed; }
bool PointerShown() { return state.shown; }
void SetKeyboardButtons(int16_t buttons) { state.keyboardButtons = buttons; }

bool DecodePointerShape(std::string_view bytes, PointerShape& shape, std::string& fault) {
  if (bytes.size() < static_cast<std::size_t>(SHAPE_FILE_SIZE)) {
    fault = "shorter than " + std::to_string(SHAPE_FILE_SIZE) + " bytes";
    return false;
  }
  PointerShape read;
  read.width = ReadLittleEndian16(bytes, 0);
  read.height = ReadLittleEndian16(bytes, 2);
  read.offsetX = ReadLittleEndian16(bytes, 4);
  read.offsetY = ReadLittleEndian16(bytes, 6);
  constexpr int BYTES_PER_ROW = SHAPE_MATRIX_SIZE / 4;
  for (int r = 0; r < SHAPE_MATRIX_SIZE; ++r) {
    for (int k = 0; k < BYTES_PER_ROW; ++k) {
      const std::size_t at = static_cast<std::size_t>(8 + r * BYTES_PER_ROW + k);
      const auto codes = static_cast<uint8_t>(bytes[at]);
      auto& row = read.codes[static_cast<std::size_t>(r)];
      for (int m = 0; m < 4; ++m) {
        row[static_cast<std::size_t>(4 * k + m)] = static_cast<uint8_t>((codes >> (6 - 2 * m)) & 3);
      }
    }
  }

  const int width = read.width;
  const int height = read.height;
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (height < 1 || height > SHAPE_MATRIX_SIZE) {
    fault = "height " + std::to_string(height) + " is outside 1 to 32";
  } else if (width < 1 || width > SHAPE_MATRIX_SIZE + 1) {
    fault = "width " + std::to_string(width) + " is outside 1 to 33";
  } else if (ImageBlockSize(width + 1, height + 1) > POINTER_SAVE_BUFFER_SIZE) {
    fault = "a " + size + " shape does not fit the 630-byte save buffer";
  } else if (read.offsetX < 0 || read.offsetY < 0) {
    fault = "negative offset";
  } else if (2 * read.offsetX + width + 1 >= SCREEN_WIDTH ||
             2 * read.offsetY + height + 1 >= SCREEN_HEIGHT) {
    // At its start position (offset + 1) the box must still end on the surface.
    fault = "offsets put a " + size + " shape off the screen";
  } else {
    shape = read;
    return true;
  }
  return false;
}

static_assert(POINTER_FILE_LIMIT == SHAPE_FILE_SIZE, "the reader takes a whole shape file");

void LoadPointerShape(std::string_view name) {
  if (!Reached("LoadPointerShape", Stage::Session)) return;
  PointerCall(POINTER_HIDE);
  std::string complete(name);
  if (complete.find('.') == std::string::npos) complete += ".Cur";

  std::string fault;
  const std::string file = FindDataFile(complete);
  if (file.empty()) {
    fault = NotFoundReason(complete);
  } else {
    std::string bytes;
    PointerShape shape;
    if (const FileReading reading = ReadOutsideFile(file, POINTER_FILE_LIMIT, bytes); !reading) {
      fault = reading.reason;
    } else if (DecodePointerShape(bytes, shape, fault)) {
      state.shape = shape;
    }
  }
  if (!fault.empty()) {
    PrintMessage((file.empty() ? complete : file) + ": " + fault + "; the pointer keeps its shape");
  }

  const PointerShape& shape = state.shape;
  state.x = static_cast<int16_t>(shape.offsetX + 1);
  state.y = static_cast<int16_t>(shape.offsetY + 1);
  PointerCall(POINTER_X_RANGE, shape.offsetX,
              static_cast<int16_t>(SCREEN_WIDTH - 1 - shape.width - shape.offsetX));
  PointerCall(POINTER_Y_RANGE, shape.offsetY,
              static_cast<int16_t>(SCREEN_HEIGHT - 1 - shape.height - shape.offsetY));
  PointerCall(POINTER_SHOW);
}

const PointerShape& CurrentPointerShape() { return state.shape; }
const PointerShape& BuiltInPointerShape() { return ARROW; }

void ResetPointer() { state = PointerArea{}; }

PointerState CurrentPointerPosition() { return PointerState{0, state.x, state.y}; }

}  // namespace sixteen
