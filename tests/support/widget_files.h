// A toolkit started for widget tests in a temporary working directory that
// holds the files it reads: check.bsv with two solid markers, a pointer
// shape, a colour map and picture files; plus screen and look helpers.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/screen.h"
#include "support/test_machine.h"

namespace sixteen::testing {

// The markers check.bsv holds: solid squares of these colours.
inline constexpr uint8_t CLEAR_MARKER = 9;
inline constexpr uint8_t SET_MARKER = 10;
inline constexpr int MARKER_SIZE = 20;

// An ImageBlock of one colour, built byte by byte in the file layout.
inline ImageBlock SolidBlock(int width, int height, uint8_t colour) {
  ImageBlock block(ImageBlockSize(width, height), 0);
  block[0] = static_cast<uint8_t>(width & 0xFF);
  block[1] = static_cast<uint8_t>(width >> 8);
  block[2] = static_cast<uint8_t>(height & 0xFF);
  block[3] = static_cast<uint8_t>(height >> 8);
  const int planeBytes = (width + 7) / 8;
  for (int row = 0; row < height; ++row) {
    for (int plane = 0; plane < 4; ++plane) {
      if (((colour >> plane) & 1) == 0) continue;
      for (int px = 0; px < width; ++px) {
        const std::size_t at = 4 + (row * 4 + plane) * planeBytes + px / 8;
        block[at] |= static_cast<uint8_t>(0x80 >> (px % 8));
      }
    }
  }
  return block;
}

// A picture file: the FDh marker, segment, offset and length words, data.
inline void WritePictureFile(const std::string& name, const std::vector<uint8_t>& data) {
  std::ofstream out(name, std::ios::binary);
  const auto length = static_cast<uint16_t>(data.size());
  const char header[PICTURE_HEADER_SIZE] = {
      static_cast<char>(PICTURE_MARKER), 0, 0, 0, 0, static_cast<char>(length & 0xFF),
      static_cast<char>(length >> 8)};
  out.write(header, sizeof header);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// check.bsv: the clear marker at data byte 0, the set marker at byte 256.
inline void WriteCheckFile() {
  std::vector<uint8_t> data(2 * CHECK_IMAGE_SLOT_SIZE, 0);
  ImageBlock clear = SolidBlock(MARKER_SIZE, MARKER_SIZE, CLEAR_MARKER);
  ImageBlock set = SolidBlock(MARKER_SIZE, MARKER_SIZE, SET_MARKER);
  std::copy(clear.begin(), clear.end(), data.begin());
  std::copy(set.begin(), set.end(), data.begin() + CHECK_IMAGE_SLOT_SIZE);
  WritePictureFile("check.bsv", data);
}

// Cursor.Cur: an 8 x 8 square of colour 15, which no widget uses.
inline void WritePointerFile() {
  std::string bytes(SHAPE_FILE_SIZE, '\0');
  bytes[0] = 8;
  bytes[2] = 8;
  for (std::size_t i = 8; i < bytes.size(); ++i) bytes[i] = 0x55;  // codes 1, 1, 1, 1
  std::ofstream("Cursor.Cur", std::ios::binary) << bytes;
}

// Makes a fresh temporary directory the working directory for its lifetime.
class TemporaryWorkingDirectory {
 public:
  TemporaryWorkingDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sixteen-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~TemporaryWorkingDirectory() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
  TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// The toolkit started as a program starts it (so the pointer mode and the
// markers are set), then a cleared screen with the pointer parked in the
// bottom-right corner, away from the widgets under test.
class WidgetFixture : public ToolkitFixture {
 public:
  static constexpr int16_t PARK_X = 600;
  static constexpr int16_t PARK_Y = 440;

  explicit WidgetFixture(bool mouse = true) : ToolkitFixture(mouse) {
    WriteCheckFile();
    WritePointerFile();
    std::ofstream("Default.MAP") << "; every colour black\n";
    Start();
  }

  // The toolkit reset and started again as the fixture starts it, with the
  // files it wrote.
  void Restart() {
    Reset();
    Start();
  }

 private:
  void Start() {
    InitToolkit("", 0);
    PointerCall(POINTER_HIDE);
    ClearScreen();
    PointerCall(POINTER_MOVE, PARK_X, PARK_Y);
    PointerCall(POINTER_SHOW);
    // With a mouse the image follows the move at the next poll.
    PointerStatus();
  }

  TemporaryWorkingDirectory directory_;
};

// What a cleared screen shows once `draw` has drawn on it; the screen is
// left that way, so take the actual screen first.
template <typename Draw>
std::vector<uint8_t> ExpectedScreen(Draw draw) {
  PointerCall(POINTER_HIDE);
  ClearScreen();
  draw();
  return Screen();
}

// Passes every call on to a test machine and runs a probe at every key
// read, which each status poll makes once, after the pointer has moved.
class ProbingMachine : public Machine {
 public:
  ProbingMachine(TestMachine& inner, std::function<void()> probe)
      : inner_(inner), probe_(std::move(probe)) {}
  double TimeOfDay() override { return inner_.TimeOfDay(); }
  uint8_t TickByte() override { return inner_.TickByte(); }
  std::string ReadKey() override {
    probe_();
    return inner_.ReadKey();
  }
  void MouseInterrupt(MouseRegisters& registers) override { inner_.MouseInterrupt(registers); }
  bool QuitRequested() override { return inner_.QuitRequested(); }

 private:
  TestMachine& inner_;
  std::function<void()> probe_;
};

// The looks a widget shows at the status polls of a call, repeats merged,
// ending with its look after the call. Probe pixels the pointer, which
// sits at the press point, does not cover.
template <typename Call, typename Look>
std::vector<std::string> LooksDuring(TestMachine& machine, Call call, Look look) {
  std::vector<std::string> looks;
  auto note = [&] {
    std::string now = look();
    if (looks.empty() || looks.back() != now) looks.push_back(now);
  };
  ProbingMachine probing(machine, note);
  InstallMachine(&probing);
  call();
  InstallMachine(&machine);
  note();
  return looks;
}

}  // namespace sixteen::testing
