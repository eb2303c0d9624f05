// A machine for unit tests: a clock that advances a little on every query,
// keys from a queue and mouse frames taken one per status poll.
#pragma once

#include <deque>
#include <string>

#include "core/directory.h"
#include "core/toolkit.h"
#include "core/widgets.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/pointer_internal.h"
#include "platform/resources_internal.h"
#include "platform/surface.h"

namespace sixteen::testing {

struct MouseFrame {
  int16_t buttons = 0;
  int16_t x = 0;
  int16_t y = 0;
};

class TestMachine : public Machine {
 public:
  explicit TestMachine(bool mouse = true) : driver(mouse) {}

  double TimeOfDay() override {
    now += timeStep;
    if (now >= SECONDS_PER_DAY) now -= SECONDS_PER_DAY;
    return now;
  }
  uint8_t TickByte() override { return TickByteAt(TimeOfDay()); }
  std::string ReadKey() override {
    ++keyReads;
    if (keys.empty()) return {};
    std::string key = keys.front();
    keys.pop_front();
    return key;
  }
  void MouseInterrupt(MouseRegisters& registers) override {
    if (registers.ax == 3 && !frames.empty()) {
      const MouseFrame frame = frames.front();
      if (frames.size() > 1) frames.pop_front();
      driver.DeviceMovedTo(frame.x, frame.y);
      driver.SetButtons(frame.buttons);
    }
    if (registers.ax == 3) ++statusPolls;
    driver.Interrupt(registers);
  }
  bool QuitRequested() override {
    return quit || (quitAfterPolls >= 0 && statusPolls >= quitAfterPolls);
  }

  // Queues mouse frames; the last one stays for every later poll.
  void Frames(std::initializer_list<MouseFrame> list) {
    frames.assign(list.begin(), list.end());
  }
  void Key(std::string key) { keys.push_back(std::move(key)); }

  double now = 43200.0;    // noon
  double timeStep = 1e-4;  // seconds per query
  std::deque<std::string> keys;
  std::deque<MouseFrame> frames;
  MouseDriver driver;
  bool quit = false;
  int quitAfterPolls = -1;  // ask to quit once this many status polls ran
  int statusPolls = 0;
  int keyReads = 0;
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
