// The boundary between a program and the window module (sixteen-window.so):
// one C entry, the table of services the program hands the module and the
// table of the window's operations the module hands back, in plain C
// functions and data. The module holds no toolkit of its own and finds
// nothing in the program by name: what it needs of the program is here.
// Any change to these tables raises WINDOW_MODULE_ABI. Not installed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sixteen/machine.h"
#include "platform/surface_access.h"

extern "C" {

// The version of the tables below.
inline constexpr uint32_t WINDOW_MODULE_ABI = 7;

// What the module uses of the program. The mouse driver is the module's
// own, so that a poll of the mouse crosses the boundary once.
struct SixteenWindowServices {
  // The surface and the DAC, as surface_internal.h gives them.
  const uint8_t* (*pixels)();
  uint64_t (*generation)();
  const sixteen::SurfaceChanges* (*changes)();
  void (*clearChanges)();
  const sixteen::DacColour* (*dac)();  // COLOUR_COUNT registers
  // The BIOS tick byte at a time of day.
  uint8_t (*tickByteAt)(double timeOfDay);
  // Whether the event loop's wait for input is in force, and until when
  // (sixteen/machine.h's InputWaitUntil): 1 or 0.
  int (*inputWaitUntil)(double* timeOfDay);
  // Writes width x height indices as an indexed PNG with the COLOUR_COUNT
  // colours, whole or not at all; newOnly takes only a name nothing has,
  // not even a link. 0 when the file cannot be written, with the cause in
  // error as far as errorSize allows.
  int (*writePng)(const char* path, int width, int height, const uint8_t* pixels,
                  const sixteen::DacColour* palette, int newOnly, char* error, size_t errorSize);
  // A key's name in the script language (code, bytes), written into name
  // with its terminator as far as size allows; returns its length, 0 for
  // a key without a name.
  size_t (*keyName)(const char* code, size_t length, char* name, size_t size);
  // The widget under a press, for the record's comments, the same way;
  // null when the program gives none.
  size_t (*describePress)(int16_t x, int16_t y, char* text, size_t size);
  // For the record's steps by widget: the widget a click at (x, y) acts on
  // alike wherever on it the click falls (0 for none), the widget under
  // (x, y) whatever its kind (0 for none), and the text box with the focus
  // (0 for none); null when the program gives none.
  int16_t (*clickTarget)(int16_t x, int16_t y);
  int16_t (*widgetUnder)(int16_t x, int16_t y);
  int16_t (*focusedBox)();
  // Writes "NAME: text" to stderr, the program's name first.
  void (*printMessage)(const char* text, size_t length);
  // Ends the program (its final files, the host closed); does not return.
  void (*end)(int status, const char* ending, size_t length);
};

// How the window is to be opened.
struct SixteenWindowOptions {
  const char* title;
  int scale;        // 0 picks the largest that fits, at most 2
  int fullscreen;   // fill the screen, keeping the picture's shape
  int mouse;        // 0: the mouse driver answers "no mouse"
  int hostKeys;     // F11, Alt+Enter, F12 and Ctrl+V act on the window
  const char* record;  // the file the session is recorded into; empty for none
};

// The window's operations, on the host the module made.
struct SixteenWindowHost {
  void* host;  // null when the window could not be opened
  double (*timeOfDay)(void* host);
  uint8_t (*tickByte)(void* host);
  // One key into key (none, one byte, or 0 and the scan code); its length.
  size_t (*readKey)(void* host, char key[2]);
  void (*mouseInterrupt)(void* host, sixteen::MouseRegisters* registers);
  int (*quitRequested)(void* host);
  int (*takeWheelTurn)(void* host, sixteen::WheelTurn* turn);
  // The closes the program hears (Machine::SetClosesHeard, TakeClose,
  // AnswerClose); ends is 1 when the program ends at the close.
  void (*setClosesHeard)(void* host, int hears);
  int (*takeClose)(void* host);
  void (*answerClose)(void* host, int ends);
  // Latin-1 text, length bytes of it, for the clipboard (Machine::CopyText).
  void (*copyText)(void* host, const char* latin1, size_t length);
  void (*close)(void* host);
};

inline constexpr size_t WINDOW_MODULE_ERROR_SIZE = 512;

struct SixteenWindowCall {
  const SixteenWindowServices* services;  // in; kept for the module's life
  const SixteenWindowOptions* options;    // in
  SixteenWindowHost window;               // out
  char error[WINDOW_MODULE_ERROR_SIZE];   // out: why there is no window, with its terminator
};

// The entry, by this name. It returns the module's WINDOW_MODULE_ABI and
// opens the window only when that is the abi asked for; otherwise it
// touches nothing.
inline constexpr const char* WINDOW_MODULE_ENTRY = "SixteenWindowOpen";
using SixteenWindowEntry = uint32_t (*)(uint32_t abi, SixteenWindowCall* call);

}  // extern "C"

namespace sixteen {

// In the module: the services its sources reach through the toolkit's own
// functions (window_services.cpp).
void UseWindowServices(const SixteenWindowServices* services);
const SixteenWindowServices& WindowServices();

}  // namespace sixteen
