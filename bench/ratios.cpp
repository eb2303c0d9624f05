// The benchmark program: every benchmark, then each figure beside the
// reference it is measured against in the same run, as a ratio of times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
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
    {"BM_PointerSaveRestore", "BM_MemcpyPointerRows",
     "pointer box save + restore / memcpy of its rows out and in"},
    {"BM_SaveBlockPutBlockPointerBox", "BM_MemcpyPointerBox",
     "SaveBlock + PutBlock of the pointer box / memcpy of the box"},
    {"BM_LabelCaption", "BM_FillBoxLabel", "label caption / FillBox of its rectangle"},
    {"BM_FillBoxLabel", "BM_MemsetLabelRows", "FillBox, 201 x 21 / memset of its rows"},
    {"BM_PictureButtonDraw", "BM_PushButtonDraw", "picture button redraw / push button drawing"},
    {"BM_ScrollBarArrowStep", "BM_MemsetScreen", "scroll-bar arrow step / memset of the screen"},
    {"BM_FrameConvert", "BM_SdlBlitFrame", "frame conversion to ARGB8888 / SDL_BlitSurface from INDEX8"},
    {"BM_FramePointerMove", "BM_SdlBlitFrame", "pointer move found and converted / SDL_BlitSurface"},
    {"BM_DriverClick", "BM_ScriptedClick", "a click by the test driver / the click from a script"},
    {"BM_FrameConvert", "BM_FrameStoreOnly", "frame conversion / store-only write of its output"},
    {"BM_FrameConvert", "BM_FrameOneLookup", "frame conversion / plain one-lookup-a-pixel loop"},
    {"BM_FramePointerMove", "BM_MemcmpScreen", "pointer move found and converted / memcmp of the screen"},
    {"BM_ListInsert/100", "BM_FillBoxList", "list insert, 10^2 items, drawn / FillBox of the box"},
    {"BM_ListInsert/1000", "BM_FillBoxList", "list insert, 10^3 items, drawn / FillBox of the box"},
    {"BM_ListInsert/10000", "BM_FillBoxList", "list insert, 10^4 items, drawn / FillBox of the box"},
    {"BM_ListInsert/100000", "BM_FillBoxList", "list insert, 10^5 items, drawn / FillBox of the box"},
    {"BM_ListRemove/100", "BM_FillBoxList", "list removal, 10^2 items, drawn / FillBox of the box"},
    {"BM_ListRemove/1000", "BM_FillBoxList", "list removal, 10^3 items, drawn / FillBox of the box"},
    {"BM_ListRemove/10000", "BM_FillBoxList", "list removal, 10^4 items, drawn / FillBox of the box"},
    {"BM_ListRemove/100000", "BM_FillBoxList", "list removal, 10^5 items, drawn / FillBox of the box"},
    {"BM_ListScrollOneRow/100", "BM_FillBoxList", "list one-row scroll, 10^2 items, drawn / FillBox of the box"},
    {"BM_ListScrollOneRow/1000", "BM_FillBoxList", "list one-row scroll, 10^3 items, drawn / FillBox of the box"},
    {"BM_ListScrollOneRow/10000", "BM_FillBoxList", "list one-row scroll, 10^4 items, drawn / FillBox of the box"},
    {"BM_ListScrollOneRow/100000", "BM_FillBoxList", "list one-row scroll, 10^5 items, drawn / FillBox of the box"},
    {"BM_ListRedraw/100", "BM_FillBoxList", "list redraw, 10^2 items, drawn / FillBox of the box"},
    {"BM_ListRedraw/1000", "BM_FillBoxList", "list redraw, 10^3 items, drawn / FillBox of the box"},
    {"BM_ListRedraw/10000", "BM_FillBoxList", "list redraw, 10^4 items, drawn / FillBox of the box"},
    {"BM_ListRedraw/100000", "BM_FillBoxList", "list redraw, 10^5 items, drawn / FillBox of the box"},
    {"BM_ListFill4000", "BM_MemsetScreen", "4000 items added and drawn once / memset of the screen"},
    {"BM_ListRedraw/1000", "BM_MemsetScreen", "the drawing a fill owes, one redraw / memset of the screen"},
    {"BM_TextAreaKey/100", "BM_TextAreaKey/10", "text area key, 100 lines / 10 lines"},
    {"BM_TextAreaKey/1000", "BM_TextAreaKey/10", "text area key, 1,000 lines / 10 lines"},
    {"BM_TextAreaKey/10000", "BM_TextAreaKey/10", "text area key, 10,000 lines / 10 lines"},
    {"BM_TextAreaKey/100000", "BM_TextAreaKey/10", "text area key, 100,000 lines / 10 lines"},
    {"BM_TextAreaEnter/100000", "BM_TextAreaEnter/10", "text area Enter, 100,000 lines / 10 lines"},
    {"BM_TextAreaKey/10", "BM_TextBoxKey", "text area key, 10 lines / text box key"},
};

// The console output, keeping each benchmark's fastest time per
// iteration over its repetitions: on a machine shared with other work the
// fastest run is the one least disturbed. With repetitions the console
// shows only their mean, median and spread.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    const bool aggregated = std::any_of(runs.begin(), runs.end(), [](const Run& run) {
      return run.run_type == Run::RT_Aggregate;
    });
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.error_occurred) {
        failed_ = true;
        shown.push_back(run);
        continue;
      }
      if (run.run_type == Run::RT_Iteration) {
        const std::string& name = run.run_name.function_name;
        const double time = run.GetAdjustedRealTime();
        const auto known = fastest_.find(name);
        if (known == fastest_.end() || time < known->second) fastest_[name] = time;
      }
      if (!aggregated || run.run_type == Run::RT_Aggregate) shown.push_back(run);
    }
    ConsoleReporter::ReportRuns(shown);
    // With random interleaving a benchmark is reported once all of its
    // repetitions have run, most of them near the end: each report goes out
    // as it comes, not when a pipe's buffer happens to fill.
    GetOutputStream().flush();
  }

  // The table, a row for every pairing: one whose figure or reference did
  // not run (filtered out, or failed) says so rather than leaving its row
  // out. False when a benchmark failed.
  bool PrintRatios() const {
    std::printf("\n%-64s %12s\n", "figure / reference (fastest runs)", "ratio");
    for (const Pairing& pairing : PAIRINGS) {
      const auto figure = fastest_.find(pairing.figure);
      const auto reference = fastest_.find(pairing.reference);
      if (figure == fastest_.end() || reference == fastest_.end() || reference->second <= 0) {
        std::printf("%-64s %12s\n", pairing.what, "not run");
        continue;
      }
      std::printf("%-64s %11.2fx\n", pairing.what, figure->second / reference->second);
    }
    std::fflush(stdout);
    return !failed_;
  }

 private:
  std::map<std::string, double> fastest_;
  bool failed_ = false;  // a benchmark reported an error
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  const bool whole = reporter.PrintRatios();
  benchmark::Shutdown();
  if (ran == 0) {
    std::fprintf(stderr, "sixteen-bench: no benchmark ran\n");
    return 1;
  }
  return whole ? 0 : 1;
}
