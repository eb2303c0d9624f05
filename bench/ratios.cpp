// The benchmark program: every benchmark, then each figure beside the
// reference it is measured against in the same run, as a ratio of times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Pairing {
  const char* figure;     // benchmark measured
  const char* reference;  // benchmark it is compared with
  const char* what;       // the row of the table in docs/performance.md
};

// Each figure's time per iteration divided by its reference's.
constexpr Pairing PAIRINGS[] = {
    {"BM_FillBoxScreen", "BM_MemsetScreen", "FillBox, whole screen / memset"},
    {"BM_FloodFillScreen", "BM_MemsetScreen", "FloodFill, whole screen, fill = border / memset"},
    {"BM_FloodFillScreenOtherColour", "BM_MemsetScreen",
     "FloodFill, whole screen, fill != border / memset"},
    {"BM_FloodFillArrowGlyph", "BM_MemsetArrowGlyphSpans",
     "FloodFill, arrow glyph interior / memset of its spans"},
    {"BM_PointerSaveRestore", "BM_MemcpyPointerBox",
     "pointer box save + restore / memcpy of the box"},
    {"BM_SaveBlockPutBlockPointerBox", "BM_MemcpyPointerBox",
     "SaveBlock + PutBlock of the pointer box / memcpy of the box"},
    {"BM_LabelCaption", "BM_FillBoxLabel", "label caption / FillBox of its rectangle"},
    {"BM_ScrollBarArrowStep", "BM_MemsetScreen", "scroll-bar arrow step / memset of the screen"},
};

// The console output as usual, keeping each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions, the mean of them stands for the benchmark.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
      if (run.run_type != Run::RT_Iteration && !mean) continue;
      if (mean || !means_.contains(run.run_name.function_name)) {
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
      if (mean) means_.insert(run.run_name.function_name);
    }
  }

  void PrintRatios() const {
    std::printf("\n%-64s %12s\n", "figure / reference", "ratio");
    for (const Pairing& pairing : PAIRINGS) {
      const auto figure = times_.find(pairing.figure);
      const auto reference = times_.find(pairing.reference);
      if (figure == times_.end() || reference == times_.end() || reference->second <= 0) continue;
      std::printf("%-64s %11.2fx\n", pairing.what, figure->second / reference->second);
    }
  }

 private:
  std::map<std::string, double> times_;
  std::set<std::string> means_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
