// The machine underneath the toolkit: what the PC's BIOS, keyboard and
// mouse driver provided. The toolkit talks only to this interface; the
// window host and the headless host implement it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sixteen {

// Registers of one software-interrupt call to the mouse driver. The driver
// reads AX (function), BX, CX, DX and writes all four back.
struct MouseRegisters {
  int16_t ax = 0;  // function in, status out
  int16_t bx = 0;  // buttons or button count
  int16_t cx = 0;  // x or lower limit
  int16_t dx = 0;  // y or upper limit
};

// Keys as the PC keyboard gives them: control characters for some, and for
// extended keys code 0 followed by the scan code.
inline constexpr uint8_t KEY_BACKSPACE = 8;
inline constexpr uint8_t KEY_TAB = 9;
inline constexpr uint8_t KEY_ENTER = 13;
inline constexpr uint8_t KEY_ESC = 27;
enum ScanCode : uint8_t {
  SCAN_F1 = 59,  // F2 to F10 follow in order
  SCAN_F10 = 68,
  SCAN_HOME = 71,
  SCAN_UP = 72,
  SCAN_PAGE_UP = 73,
  SCAN_LEFT = 75,
  SCAN_RIGHT = 77,
  SCAN_END = 79,
  SCAN_DOWN = 80,
  SCAN_PAGE_DOWN = 81,
  SCAN_INSERT = 82,
  SCAN_DELETE = 83,
  SCAN_F11 = 133,
  SCAN_F12 = 134,
};
inline std::string ExtendedKey(uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }

// Ticks of the BIOS clock per second (1193180 / 65536).
inline constexpr double TICKS_PER_SECOND = 1193180.0 / 65536.0;
inline constexpr double SECONDS_PER_DAY = 86400.0;

// Notches of the mouse wheel turned over a surface pixel; positive notches
// turn the wheel towards the user.
struct WheelTurn {
  int16_t x = 0;
  int16_t y = 0;
  int16_t notches = 0;
};

class Machine {
 public:
  virtual ~Machine() = default;

  // Seconds since midnight, with the fraction.
  virtual double TimeOfDay() = 0;
  // The low byte of the BIOS tick count (which restarts at midnight).
  virtual uint8_t TickByte() = 0;
  // One key without waiting: empty, one character, or code 0 followed by
  // the PC scan code for an extended key.
  virtual std::string ReadKey() = 0;
  // Software interrupt 33h.
  virtual void MouseInterrupt(MouseRegisters& registers) = 0;
  // True once the user has closed the window (or the script has ended):
  // the program then ends as its own exit would end it.
  virtual bool QuitRequested() = 0;
  // The oldest wheel turn the program has not taken; false when none waits.
  // A machine without a wheel never has one.
  virtual bool TakeWheelTurn(WheelTurn& /*turn*/) { return false; }

  // Closes the program answers itself. The event loop of a program that
  // hears closes (HearCloses, sixteen/event_loop.h) says so while it runs;
  // a close then waits for the loop (TakeClose, true once for each) instead
  // of making QuitRequested true, and the program's answer says whether
  // it ends. A machine whose user cannot close it never has one.
  virtual void SetClosesHeard(bool /*heard*/) {}
  virtual bool TakeClose() { return false; }
  virtual void AnswerClose(bool /*ends*/) {}

  // Text copied or cut out of a text widget, for other programs: the
  // host's clipboard takes it. A machine without one lets it go.
  virtual void CopyText(std::string_view /*latin1*/) {}
};

// The machine every toolkit call uses; the program entry installs it.
void InstallMachine(Machine* machine);
// The installed machine. Before one is installed, a machine that has no
// input, whose clock stands at midnight and that asks to quit, after one
// misuse line on stderr.
Machine& CurrentMachine();
bool MachineInstalled();

// How the program ends, named for the state dump ("exit", "file not found",
// ...). The session installs its ending, which writes the final files and
// closes the host; with none installed the process just exits.
using ProgramEnding = void (*)(int status, std::string_view ending);
void InstallProgramEnding(ProgramEnding ending);
[[noreturn]] void EndProgram(int status, std::string_view ending);

// Between the event loop's passes the hosts for people wait for input.
// What changes without input says when it is next due (WakeBy, a time of
// day: a timer's event, the caret's blink) each time it looks. While the
// event loop asks the machine itself, the earliest of those asked for
// in its previous pass is in force (BeginInputWait, at each pass); it is
// out of force (EndInputWait) before the loop hands anything to a widget
// or the program, which may be waiting on the clock, and in the pass
// after that, which has not heard from all that may now be due: their
// waits stay short.
void WakeBy(double timeOfDay);
void BeginInputWait();
void EndInputWait();
// For the hosts: true while a wait for input may last until the time of
// day given (infinity: until input comes).
bool InputWaitUntil(double& timeOfDay);
void ResetInputWaits();

// The tick byte as the BIOS derives it from the time of day.
uint8_t TickByteAt(double timeOfDay);

// The seedable random source: numbers in [0, 1).
void SeedRandom(double seed);
double NextRandom();

}  // namespace sixteen
