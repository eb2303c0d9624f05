// A machine for unit tests, paced by virtual time as the headless host is:
// every call to the machine takes a little time, mouse frames last a given
// time, keys arrive when they are due. However often the code reads the
// mouse, it sees what a person would have done by then.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <vector>

#include "sixteen/directory.h"
#include "sixteen/toolkit.h"
#include "sixteen/widgets.h"
#include "sixteen/machine.h"
#include "platform/mouse_driver.h"
#include "platform/pointer_access.h"
#include "platform/resource_formats.h"
#include "sixteen/surface.h"

namespace sixteen::testing {

// Long enough for any tracker to take in a frame many times over.
inline constexpr double MOUSE_FRAME_MS = 5.0;

struct MouseFrame {
  int16_t buttons = 0;
  int16_t x = 0;
  int16_t y = 0;
  double ms = MOUSE_FRAME_MS;  // how long the mouse stays so; the last frame stays
};

class TestMachine : public Machine {
 public:
  explicit TestMachine(bool mouse = true) : driver(mouse) {}

  double TimeOfDay() override {
    Advance();
    return now;
  }
  uint8_t TickByte() override {
    Advance();
    return TickByteAt(now);
  }
  std::string ReadKey() override {
    Advance();
    if (keys.empty() || keys.front().due > elapsed) return {};
    std::string key = std::move(keys.front().key);
    keys.pop_front();
    return key;
  }
  void MouseInterrupt(MouseRegisters& registers) override {
    Advance();
    ApplyFrame();
    driver.Interrupt(registers);
  }
  bool QuitRequested() override {
    Advance();
    return quit || (quitAt >= 0 && elapsed >= quitAt);
  }
  void CopyText(std::string_view latin1) override { copies.emplace_back(latin1); }
  std::vector<std::string> copies;  // what was copied to the clipboard, in order

  // The mouse from now on: each frame for its time, the last one for good.
  void Frames(std::span<const MouseFrame> list) {
    frames.clear();
    double start = elapsed;
    for (const MouseFrame& frame : list) {
      frames.push_back({start, frame});
      start += frame.ms / 1000.0;
    }
    applied = -1;
  }
  void Frames(std::initializer_list<MouseFrame> list) {
    Frames(std::span<const MouseFrame>(list.begin(), list.size()));
  }
  // The frame in effect now; the mouse at rest at (0, 0) before any.
  MouseFrame Current() const {
    const int index = FrameIndex();
    return index < 0 ? MouseFrame{} : frames[static_cast<std::size_t>(index)].frame;
  }
  // A key typed now, or after ms of virtual time.
  void Key(std::string key, double ms = 0) {
    keys.push_back({elapsed + ms / 1000.0, std::move(key)});
  }
  // The program is asked to end once ms of virtual time have passed.
  void QuitAfter(double ms) { quitAt = elapsed + ms / 1000.0; }
  // Virtual seconds since the machine was made; unlike the time of day
  // it never wraps and tests do not set it.
  double Elapsed() const { return elapsed; }

  double now = 43200.0;    // the time of day; starts at noon
  double timeStep = 1e-4;  // seconds each call to the machine takes
  MouseDriver driver;
  bool quit = false;

 private:
  struct TimedFrame {
    double start;  // elapsed seconds
    MouseFrame frame;
  };
  struct TimedKey {
    double due;  // elapsed seconds
    std::string key;
  };

  void Advance() {
    elapsed += timeStep;
    now += timeStep;
    if (now >= SECONDS_PER_DAY) now -= SECONDS_PER_DAY;
  }
  int FrameIndex() const {
    int index = -1;
    for (std::size_t i = 0; i < frames.size() && frames[i].start <= elapsed; ++i) {
      index = static_cast<int>(i);
    }
    return index;
  }
  // The device changes when a frame begins, not at every read, so a
  // position the program sets stays until the mouse moves again.
  void ApplyFrame() {
    const int index = FrameIndex();
    if (index < 0 || index == applied) return;
    applied = index;
    const MouseFrame& frame = frames[static_cast<std::size_t>(index)].frame;
    driver.DeviceMovedTo(frame.x, frame.y);
    driver.SetButtons(frame.buttons);
  }

  double elapsed = 0;
  std::vector<TimedFrame> frames;
  int applied = -1;  // the frame the driver was last given
  std::deque<TimedKey> keys;
  double quitAt = -1;
};

// A machine with a wheel: its turns wait until the loop takes them.
class WheelMachine : public TestMachine {
 public:
  bool TakeWheelTurn(WheelTurn& turn) override {
    if (turns.empty()) return false;
    turn = turns.front();
    turns.pop_front();
    return true;
  }
  std::deque<WheelTurn> turns;
};

// Installs a fresh machine and clears every area's state; the surface is
// in graphics mode and cleared, the pointer mode that of the machine.
class ToolkitFixture {
 public:
  explicit ToolkitFixture(bool mouse = true) : machine(mouse) { Reset(); }
  ~ToolkitFixture() { InstallMachine(nullptr); }

  void Reset() {
    InstallMachine(&machine);
    ResetToolkit();
    SetGraphicsMode();
    // The mode a start-up reset would find on this machine.
    SetMousePresent(machine.driver.Installed() ? -1 : 0);
  }

  TestMachine machine;
};

}  // namespace sixteen::testing
