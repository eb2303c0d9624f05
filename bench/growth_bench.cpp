// Growth benchmarks: what one widget (a push button, a text box) costs to create, to find by id and
// to find under a press, as the form grows from 203 widgets to 16,383
// (every id a press can reach). The program ends with the growth table:
// each figure's time per widget or call at every size beside its time at
// the smallest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "sixteen/sixteen.h"
#include "tests/support/test_machine.h"

namespace sixteen {
namespace {

constexpr int FIRST_SIZE = 203;
constexpr int LAST_SIZE = LAST_WIDGET_ID;

// Small push buttons at a 16 x 12 pitch over the screen, a layer of 1600,
// further layers over the first: the corner of the widget with this id.
constexpr int16_t PITCH_X = 16, PITCH_Y = 12, WIDTH = 14, HEIGHT = 10;
constexpr int PER_ROW = SCREEN_WIDTH / PITCH_X;
constexpr int PER_LAYER = PER_ROW * (SCREEN_HEIGHT / PITCH_Y);
int16_t CornerX(int id) { return static_cast<int16_t>((id - 1) % PER_LAYER % PER_ROW * PITCH_X); }
int16_t CornerY(int id) { return static_cast<int16_t>((id - 1) % PER_LAYER / PER_ROW * PITCH_Y); }

void PushButtonAt(int id) {
  CreatePushButton(CornerX(id), CornerY(id), WIDTH, HEIGHT, "", static_cast<WidgetId>(id));
}

// Each new box takes the focus from the one before it.
void TextBoxAt(int id) { CreateTextBox(CornerX(id), CornerY(id), WIDTH, HEIGHT, "", static_cast<WidgetId>(id)); }

void MakeForm(int count, void (*create)(int id) = PushButtonAt) {
  for (int id = 1; id <= count; ++id) create(id);
}

// The time of one widget's creation in a form of range(0) widgets, each
// form built on a toolkit just reset (the reset is not timed).
template <void (*Create)(int id)>
void CreateWidgets(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  testing::ToolkitFixture toolkit(false);
  for (auto _ : state) {
    state.PauseTiming();
    toolkit.Reset();
    state.ResumeTiming();
    MakeForm(count, Create);
  }
  state.counters["per_widget"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CreateWidget(benchmark::State& state) { CreateWidgets<PushButtonAt>(state); }
void BM_CreateTextBox(benchmark::State& state) { CreateWidgets<TextBoxAt>(state); }

// One lookup by id (GetWidgetState, which finds the row and asks its
// kind), the ids taken in turn.
void BM_FindById(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  testing::ToolkitFixture toolkit(false);
  MakeForm(count);
  int id = 0;
  for (auto _ : state) {
    id = id % count + 1;
    benchmark::DoNotOptimize(GetWidgetState(static_cast<WidgetId>(id)));
  }
  state.counters["per_widget"] =
      benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One HitTest at the middle of a widget of the first layer, which a press
// there finds, the widgets taken in turn.
void BM_HitTestPress(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  testing::ToolkitFixture toolkit(false);
  MakeForm(count);
  HitTest(0, 0);  // the index is made by the first press
  int id = 0;
  for (auto _ : state) {
    id = id % std::min(count, PER_LAYER) + 1;
    benchmark::DoNotOptimize(HitTest(static_cast<int16_t>(CornerX(id) + WIDTH / 2),
                                     static_cast<int16_t>(CornerY(id) + HEIGHT / 2)));
  }
  state.counters["per_widget"] =
      benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  for (int size : {FIRST_SIZE, 1024, 4096, LAST_SIZE}) benchmark->Arg(size);
}

BENCHMARK(BM_CreateWidget)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateTextBox)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindById)->Apply(Sizes);
BENCHMARK(BM_HitTestPress)->Apply(Sizes);

// The console output, keeping each figure's fastest time per widget over
// its repetitions at every size (on a shared machine the fastest run is
// the one least disturbed), and the growth table at the end.
class GrowthReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) failed_ = true;
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const auto counter = run.counters.find("per_widget");
      if (counter == run.counters.end()) continue;
      const double nanoseconds = counter->second.value * 1e9;
      double& fastest = fastest_[run.run_name.function_name][std::stoi(run.run_name.args)];
      if (fastest == 0 || nanoseconds < fastest) fastest = nanoseconds;
    }
    ConsoleReporter::ReportRuns(runs);
    GetOutputStream().flush();
  }

  bool PrintGrowth() const {
    std::printf("\n%-20s %8s %14s %16s\n", "figure", "widgets", "ns a widget", "/ at the fewest");
    for (const auto& [figure, sizes] : fastest_) {
      const double first = sizes.begin()->second;
      for (const auto& [size, nanoseconds] : sizes) {
        std::printf("%-20s %8d %14.1f %15.2fx\n", figure.c_str(), size, nanoseconds, nanoseconds / first);
      }
    }
    std::fflush(stdout);
    return !failed_;
  }

 private:
  std::map<std::string, std::map<int, double>> fastest_;
  bool failed_ = false;
};

}  // namespace
}  // namespace sixteen

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  sixteen::GrowthReporter reporter;
  const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  const bool whole = reporter.PrintGrowth();
  benchmark::Shutdown();
  if (ran == 0) {
    std::fprintf(stderr, "sixteen-growth-bench: no benchmark ran\n");
    return 1;
  }
  return whole ? 0 : 1;
}
