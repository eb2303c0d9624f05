// The gap buffer of a text area's lines.
#include "textarea/line_store_internal.h"

#include <algorithm>
#include <utility>

#include "core/expect.h"

namespace sixteen {

namespace {

// The room a full store grows by, at least.
constexpr std::size_t MIN_GAP = 16;

std::size_t GapSize(const LineStore& store) { return store.gapEnd - store.gapStart; }

std::size_t SlotOf(const LineStore& store, int line) {
  SIXTEEN_EXPECT(line >= 0 && line < LineCount(store), "a text area's line lies within its store");
  const auto at = static_cast<std::size_t>(line);
  return at < store.gapStart ? at : at + GapSize(store);
}

// The gap starts before this line; the lines in between cross it.
void MoveGap(LineStore& store, std::size_t to) {
  // Without a gap every line is in its place already, and a line moved
  // onto itself would be lost.
  if (GapSize(store) == 0) {
    store.gapStart = store.gapEnd = to;
    return;
  }
  while (store.gapStart > to) store.slots[--store.gapEnd] = std::move(store.slots[--store.gapStart]);
  while (store.gapStart < to) store.slots[store.gapStart++] = std::move(store.slots[store.gapEnd++]);
}

// Doubles the slots when the gap is used up, so that growing costs
// constant time per line over many insertions.
void Widen(LineStore& store) {
  if (GapSize(store) > 0) return;
  const std::size_t after = store.slots.size() - store.gapEnd;
  const std::size_t grown = std::max(MIN_GAP, store.slots.size());
  store.slots.insert(store.slots.begin() + static_cast<std::ptrdiff_t>(store.gapStart), grown, std::string());
  store.gapEnd = store.slots.size() - after;
}

}  // namespace

int LineCount(const LineStore& store) { return static_cast<int>(store.slots.size() - GapSize(store)); }

std::string& LineAt(LineStore& store, int line) { return store.slots[SlotOf(store, line)]; }

const std::string& LineAt(const LineStore& store, int line) { return store.slots[SlotOf(store, line)]; }

void InsertLine(LineStore& store, int line, std::string text) {
  SIXTEEN_EXPECT(line >= 0 && line <= LineCount(store), "a new line goes within the store or after it");
  MoveGap(store, static_cast<std::size_t>(line));
  Widen(store);
  store.slots[store.gapStart++] = std::move(text);
}

void EraseLine(LineStore& store, int line) {
  SIXTEEN_EXPECT(LineCount(store) > 1, "a text area keeps one line at least");
  MoveGap(store, static_cast<std::size_t>(line));
  SIXTEEN_EXPECT(line >= 0 && store.gapEnd < store.slots.size(), "an erased line lies within the store");
  store.slots[store.gapEnd++] = std::string();
}

void AssignLines(LineStore& store, std::string_view text) {
  store.slots.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    store.slots.emplace_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  store.gapStart = store.slots.size();
  store.slots.resize(store.slots.size() + MIN_GAP);
  store.gapEnd = store.slots.size();
}

std::string JoinedLines(const LineStore& store) {
  std::string text;
  const int count = LineCount(store);
  for (int line = 0; line < count; ++line) {
    if (line > 0) text.push_back('\n');
    text += LineAt(store, line);
  }
  return text;
}

}  // namespace sixteen
