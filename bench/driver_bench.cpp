// The test driver's click on the demonstration's Transfer Data, beside the
// same click played from a script by the headless host in the same
// process: the reference is all a click costs without the driver, so the
// ratio is the driver's own share (the handovers between the test and the
// program, and finding the widget).
#include <benchmark/benchmark.h>

#include <string>

#include "app/demo.h"
#include "core/directory_rows.h"
#include "sixteen/toolkit.h"
#include "hosts/headless/headless_host.h"
#include "sixteen/sixteen.h"
#include "sixteen/testing.h"

namespace sixteen {
namespace {

constexpr WidgetId TRANSFER = 102;

// The form without the start-up message, whose wait is no part of a click.
void Form() {
  SetGraphicsMode();
  InitToolkit("", 0);
  BuildForm();
  RunEventLoop(React);
}

void BM_DriverClick(benchmark::State& state) {
  SetDataFolder(SIXTEEN_DATA_DIR);
  testing::Driver driver(Form);
  if (driver.Ended()) {
    state.SkipWithError(("the form ended: " + driver.Ending()).c_str());
    return;
  }
  for (auto _ : state) {
    if (!driver.Click(TRANSFER)) state.SkipWithError("the click failed");
  }
}
BENCHMARK(BM_DriverClick);

// One script of as many clicks as the run has iterations, played through
// the loop at its first: the run's time over its iterations is one click's.
void BM_ScriptedClick(benchmark::State& state) {
  SetDataFolder(SIXTEEN_DATA_DIR);
  const std::unique_ptr<Machine> start = CreateHeadlessHost(Script{}, false, {});
  InstallMachine(start.get());
  ResetToolkit();
  SetGraphicsMode();
  InitToolkit("", 0);
  BuildForm();
  const Rect button = WidgetRect(FindWidget(TRANSFER));
  const std::string click = "click " + std::to_string(button.x + button.width / 2) + " " +
                            std::to_string(button.y + button.height / 2) + "\n";
  std::string lines;
  for (benchmark::IterationCount i = 0; i < state.max_iterations; ++i) lines += click;
  Script script;
  std::string error;
  ParseScript(std::move(lines), "clicks", script, error);
  const std::unique_ptr<Machine> host = CreateHeadlessHost(std::move(script), false, {});
  InstallMachine(host.get());
  bool played = false;
  for (auto _ : state) {
    if (!played) RunEventLoop(React);
    played = true;
  }
  InstallMachine(nullptr);
}
BENCHMARK(BM_ScriptedClick);

}  // namespace
}  // namespace sixteen
