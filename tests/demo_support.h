// Runs the demonstration headless with a script and reads back what it
// left: the exit status, the JSON state dump and the final screenshot.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "hosts/shared/png/png.h"
#include "platform/outside_files.h"

namespace sixteen::testing {

struct DemoRun {
  int status = -1;          // the program's exit status
  nlohmann::json state;     // the final state dump
  PngImage screenshot;      // the final screen, colour indices
  std::string stderrText;   // what the program wrote on stderr

  // The directory row of the widget with this id (the last one, as lookups take it).
  const nlohmann::json& Widget(int id) const {
    const nlohmann::json* found = nullptr;
    for (const auto& row : state.at("widgets")) {
      if (row.at("id") == id) found = &row;
    }
    if (found == nullptr) throw std::runtime_error("no widget " + std::to_string(id));
    return *found;
  }
  std::string Text(int id) const { return Widget(id).at("text").get<std::string>(); }
  int State(int id) const { return Widget(id).at("state").get<int>(); }
  int Value(int id) const { return Widget(id).at("value").get<int>(); }
  int PointerX() const { return state.at("pointer").at("x").get<int>(); }
  int PointerY() const { return state.at("pointer").at("y").get<int>(); }
  std::string Ended() const { return state.at("ended").get<std::string>(); }
  uint8_t Pixel(int x, int y) const {
    return screenshot.pixels.at(static_cast<std::size_t>(y * screenshot.width + x));
  }
};

// A folder of its own per test, holding the script and what the run writes.
// The process id keeps apart runs of the same test from other checkouts on
// the machine, which share the temporary folder.
inline std::filesystem::path TestFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "sixteen-demo" /
                                 (std::string(info->test_suite_name()) + "." + info->name() +
                                  "." + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::string bytes;
  ReadOutsideFile(path.string(), SCRIPT_FILE_LIMIT, bytes);
  return bytes;
}

// A headless run ends within seconds; one still running after this long
// hangs, and is ended so that its test fails rather than holds the suite.
inline constexpr int RUN_BOUND_SECONDS = 30;

// Runs the program with the script, in its data folder unless another is
// named; extra options are added after the headless ones.
inline DemoRun RunProgram(const std::string& program, const std::string& script,
                          const std::string& extraOptions = "",
                          const std::string& workingFolder = SIXTEEN_DATA_DIR) {
  std::filesystem::path folder = TestFolder();
  std::ofstream(folder / "script.txt") << script;
  std::string command = "cd '" + workingFolder + "' && timeout -s KILL " +
                        std::to_string(RUN_BOUND_SECONDS) + " '" + program + "' --headless --script '" +
                        (folder / "script.txt").string() + "' --state '" +
                        (folder / "state.json").string() + "' --screenshot '" +
                        (folder / "screen.png").string() + "' " + extraOptions + " 2> '" +
                        (folder / "stderr.txt").string() + "'";
  DemoRun run;
  int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.stderrText = ReadWhole(folder / "stderr.txt");
  if (std::filesystem::exists(folder / "state.json")) {
    run.state = nlohmann::json::parse(ReadWhole(folder / "state.json"));
  }
  std::string error;
  if (std::filesystem::exists(folder / "screen.png")) ReadPng((folder / "screen.png").string(), run.screenshot, error);
  return run;
}

inline DemoRun RunDemo(const std::string& script, const std::string& extraOptions = "") {
  return RunProgram(SIXTEEN_DEMO, script, extraOptions);
}

// Where the keyboard pointer stands after the script.
inline std::pair<int, int> KeyboardPointerAfter(const std::string& script) {
  DemoRun run = RunDemo(script, "--keyboard");
  return {run.PointerX(), run.PointerY()};
}

// Extends the script with arrow keys until the keyboard pointer stands at
// (x, y). Keys come in bursts after a pause that resets the acceleration,
// each burst short enough never to overshoot, and the run after each burst
// tells where the pointer really went.
inline std::string MoveKeyboardPointer(std::string script, int x, int y) {
  for (int round = 0; round < 40; ++round) {
    auto [px, py] = KeyboardPointerAfter(script);
    int distance = px != x ? x - px : y - py;
    if (px == x && py == y) return script;
    const char* key = px != x ? (distance > 0 ? "Right" : "Left") : (distance > 0 ? "Down" : "Up");
    script += "wait 1500\n";
    int travelled = 0;
    for (int count = 1;; ++count) {
      int step = count / 3 + 1;
      if (travelled + step > std::abs(distance)) break;
      travelled += step;
      script += std::string("key ") + key + "\n";
    }
  }
  ADD_FAILURE() << "the keyboard pointer did not reach " << x << "," << y;
  return script;
}

}  // namespace sixteen::testing
