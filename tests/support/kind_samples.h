// One sample widget of every kind, made as a program makes it, for the
// tests that walk the kinds table: a kind joins them by its sample alone,
// and a kind of the table without one fails KindSamples.EveryKindHasOne.
#pragma once

#include <vector>

#include "core/kinds.h"
#include "sixteen/sixteen.h"
#include "support/widget_files.h"
#include "toolkit/kinds.h"

namespace sixteen::testing {

// Every sample fits a cell this big from its corner, so that a form of
// one of each can be laid out as a grid below the menu bar.
inline constexpr int16_t SAMPLE_CELL_WIDTH = 210;
inline constexpr int16_t SAMPLE_CELL_HEIGHT = 90;

struct KindSample {
  WidgetKind kind;
  // The creation operation as its misuse line names it, and the call
  // alone, with the corner of its cell (a kind with a place of its own,
  // such as the menu bar, keeps it).
  const char* creation;
  void (*create)(int16_t x, int16_t y, WidgetId id);
  // The files the creation reads, written into the working directory
  // first; nullptr when it reads none.
  void (*files)();
  // What fills the widget after its creation, as a program would (items,
  // menus); nullptr when nothing does.
  void (*furnish)(WidgetId id);
  // Whether Tab reaches it under Extended when it is enabled: a kind that
  // takes the focus must have the focus operations.
  bool takesFocus;
};

inline void WriteSamplePictures() {
  WritePictureFile("Pictu.bsv", SolidBlock(40, 30, 11));
  WritePictureFile("Pictd.bsv", SolidBlock(40, 30, 12));
}

// In code order, one line per kind of the kinds table.
inline constexpr KindSample KIND_SAMPLES[] = {
    {WidgetKind::PushButton, "CreatePushButton",
     [](int16_t x, int16_t y, WidgetId id) { CreatePushButton(x, y, 0, 0, "Across", id); }, nullptr,
     nullptr, true},
    {WidgetKind::PictureButton, "CreatePictureButton",
     [](int16_t x, int16_t y, WidgetId id) { CreatePictureButton(x, y, 40, 30, "Pict", id); },
     WriteSamplePictures, nullptr, true},
    {WidgetKind::CheckBox, "CreateCheckBox",
     [](int16_t x, int16_t y, WidgetId id) { CreateCheckBox(static_cast<int16_t>(x + 25), y, 0, 0, "Check", 1, id); },
     nullptr, nullptr, true},
    {WidgetKind::OptionButton, "CreateOptionButton",
     [](int16_t x, int16_t y, WidgetId id) {
       CreateOptionButton(static_cast<int16_t>(x + 25), y, 0, 0, "Opt", 2, id, id);
     },
     nullptr, nullptr, true},
    {WidgetKind::ScrollBar, "CreateScrollBar",
     [](int16_t x, int16_t y, WidgetId id) { CreateScrollBar(x, y, 200, 20, 0, 10, 1, 4, 0, "%%%", id); },
     nullptr, nullptr, true},
    {WidgetKind::Label, "CreateLabel",
     [](int16_t x, int16_t y, WidgetId id) { CreateLabel(x, y, 0, 0, "Label text", id); }, nullptr, nullptr,
     false},
    {WidgetKind::TextBox, "CreateTextBox",
     [](int16_t x, int16_t y, WidgetId id) { CreateTextBox(x, y, 150, 20, "Typed", id); }, nullptr, nullptr,
     true},
    {WidgetKind::ProgressBar, "CreateProgressBar",
     [](int16_t x, int16_t y, WidgetId id) { CreateProgressBar(x, y, 200, 20, 0, 10, id); }, nullptr,
     [](WidgetId id) { SetWidgetState(id, 4); }, false},
    {WidgetKind::ListBox, "CreateListBox",
     [](int16_t x, int16_t y, WidgetId id) { CreateListBox(x, y, 200, 60, id); }, nullptr,
     [](WidgetId id) {
       for (const char* item : {"one", "two", "three", "four", "five", "six", "seven", "eight"}) {
         AddListItem(id, item);
       }
       SetWidgetState(id, 2);
     },
     true},
    {WidgetKind::MenuBar, "CreateMenuBar", [](int16_t, int16_t, WidgetId id) { CreateMenuBar(id); },
     nullptr,
     [](WidgetId id) {
       AddMenu(id, "File", 900);
       AddMenuItem(900, "Open", 901);
       AddMenuItem(900, "Quit", 902);
       AddMenu(id, "Help", 910);
       AddMenuItem(910, "About", 911);
     },
     true},
    {WidgetKind::TextArea, "CreateTextArea",
     [](int16_t x, int16_t y, WidgetId id) {
       CreateTextArea(x, y, 200, 60, "First line\nsecond line\n\nfourth\nfifth\nsixth\nseventh", false, id);
     },
     nullptr, nullptr, true},
};

// The sample of a kind; nullptr when it has none.
inline const KindSample* SampleOf(WidgetKind kind) {
  for (const KindSample& sample : KIND_SAMPLES) {
    if (sample.kind == kind) return &sample;
  }
  return nullptr;
}

// The kinds of the table, in code order, without the codes that are none.
inline std::vector<const KindOperations*> TableKinds() {
  std::vector<const KindOperations*> kinds;
  for (const KindLine& line : KINDS) {
    if (line.kind != WidgetKind::None) kinds.push_back(line.operations);
  }
  return kinds;
}

// A kind of the table and its sample.
struct SampledKind {
  const KindOperations* kind;
  const KindSample* sample;
};

// The kinds of the table that have a sample, in code order: the tests that
// walk the table walk these, and KindSamples.EveryKindOfTheTableHasOne
// fails for the others.
inline std::vector<SampledKind> SampledKinds() {
  std::vector<SampledKind> kinds;
  for (const KindOperations* kind : TableKinds()) {
    if (const KindSample* sample = SampleOf(kind->kind)) kinds.push_back({kind, sample});
  }
  return kinds;
}

// The sample made whole: its files, its creation, what fills it.
inline void MakeSample(const KindSample& sample, int16_t x, int16_t y, WidgetId id) {
  if (sample.files != nullptr) sample.files();
  sample.create(x, y, id);
  if (sample.furnish != nullptr) sample.furnish(id);
}

// The id a form of every sample gives the widget of a kind.
inline WidgetId SampleFormId(WidgetKind kind) { return static_cast<WidgetId>(100 + static_cast<int>(kind)); }

// One sample of every kind of the table that has one, each in its own cell
// of a grid below the menu bar.
inline void MakeSampleForm() {
  int cell = 0;
  for (const auto& [kind, sample] : SampledKinds()) {
    const auto x = static_cast<int16_t>(10 + (cell % 3) * SAMPLE_CELL_WIDTH);
    const auto y = static_cast<int16_t>(30 + (cell / 3) * SAMPLE_CELL_HEIGHT);
    MakeSample(*sample, x, y, SampleFormId(kind->kind));
    ++cell;
  }
}

}  // namespace sixteen::testing
