// Progress bars: creation, the one drawer, the value and the caption.
#include "progressbar/progressbar_kind.h"

#include <algorithm>
#include <string>

#include "core/directory_rows.h"
#include "core/kind_author.h"
#include "core/kind_records.h"
#include "platform/stages.h"
#include "platform/surface_access.h"
#include "sixteen/font.h"
#include "sixteen/pointer.h"

namespace sixteen {

namespace {

// The bevel takes three pixels on each side of the outline's inside.
constexpr int TRACK_INSET = 3;

// The single table that every function here reads and writes; a slot number picks the record.
struct ProgressBarState {
  KindRecords<ProgressBarRecord> bars;
};
ProgressBarState state;

// Handed to TableOperations as a template argument, so that the shared count, slot, rect and reset
// operations work on this same table.
KindRecords<ProgressBarRecord>& Table() { return state.bars; }
using Records = TableOperations<ProgressBarRecord, Table>;

// A square bar counts as horizontal.
bool IsVertical(const ProgressBarRecord& bar) { return bar.rect.height > bar.rect.width; }

// The outline and the sunken bevel of a field, the track dark, the filled
// part in the face colour, and the caption over both.
void DrawProgressBar(int16_t slot) {
  // Redraws the whole bar from its record, so a smaller value or a caption turned off needs no
  // erasing first: the dark fill covers what was there.
  const ProgressBarRecord& bar = state.bars.At(slot);
  const Rect& r = bar.rect;
  HideCursorIfOver(r.x, r.y, r.width, r.height);
  FillBox(r.x, r.y, r.x + r.width, r.y + r.height, COLOUR_DARK);
  DrawBox(r.x, r.y, r.x + r.width, r.y + r.height, COLOUR_OUTLINE);
  SunkenBevel(r.x, r.y, r.width, r.height);
  // Both ends are inclusive, as the outline lies on x and on x + width. A bar 106 wide has its
  // track from x + 3 to x + 103, 101 pixels; one 6 wide keeps a single column.
  const int left = r.x + TRACK_INSET, top = r.y + TRACK_INSET;
  const int right = r.x + r.width - TRACK_INSET, bottom = r.y + r.height - TRACK_INSET;
  if (IsVertical(bar)) {
    const int fill = ProgressFill(bar, bottom - top + 1);
    // Grows upwards from the bottom row. An empty bar is skipped, since a fill of 0 would give a
    // box whose corners are reversed.
    if (fill > 0) FillBox(left, bottom - fill + 1, right, bottom, COLOUR_FACE);
  } else {
    const int fill = ProgressFill(bar, right - left + 1);
    if (fill > 0) FillBox(left, top, left + fill - 1, bottom, COLOUR_FACE);
  }
  if (bar.showPercent) {
    const std::string caption = std::to_string(ProgressPercent(bar)) + "%";
    const int n = static_cast<int>(caption.size());
    // Each character counts as 8 pixels, so half the caption is 4 * n: "100%" starts 16 pixels
    // left of the middle. The background of -1 leaves the track and its fill visible between the
    // strokes.
    DrawText(caption, r.x + r.width / 2 - 4 * n, r.y + r.height / 2 - 3, r.width, r.height,
             COLOUR_OUTLINE, -1, 0);
  }
}

void SetProgressValue(int16_t row, int16_t value) {
  // Takes a directory row, unlike the drawer and the getter, which take a slot of this table.
  const int16_t slot = DirectoryRow(row).slot;
  ProgressBarRecord& bar = state.bars.At(slot);
  // Values out of range are held at the nearer end, which keeps the fill within the track and the
  // percentage within 0 to 100.
  bar.value = std::clamp(value, bar.minimum, bar.maximum);
  DrawProgressBar(slot);
}

int16_t ProgressValue(int16_t slot) { return state.bars.At(slot).value; }

void ProgressFields(int16_t slot, StateFields& fields) {
  const ProgressBarRecord& bar = state.bars.At(slot);
  fields.push_back({"value", bar.value});
  fields.push_back({"minimum", bar.minimum});
  fields.push_back({"maximum", bar.maximum});
  fields.push_back({"percentShown", bar.showPercent ? 1 : 0});
}

}  // namespace

constinit const KindOperations PROGRESS_BAR_KIND{
    .kind = WidgetKind::ProgressBar,
    .name = "progress bar",
    .hitTestable = false,
    .state = ProgressValue,
    .setState = SetProgressValue,
    .draw = DrawProgressBar,
    .erase = Records::EraseRect,
    .stateFields = ProgressFields,
    .count = Records::Count,
    .takeSlot = Records::TakeSlot,
    .dropSlot = Records::DropSlot,
    .rect = Records::RectAt,
    .reset = Records::Reset,
    .role = "progressbar",
};

ProgressBarRecord& ProgressBarAt(int16_t slot) { return state.bars.At(slot); }

int ProgressFill(const ProgressBarRecord& bar, int trackLength) {
  // In 32 bits: the range may be wider than 16 bits hold.
  const int range = static_cast<int>(bar.maximum) - bar.minimum;
  // The product is taken in double before dividing, so no fraction is lost: 50 of 0 .. 100 on 101
  // pixels gives 50.5, which rounds to the even 50. The range must not be 0, which creation
  // ensures by refusing minimum >= maximum.
  return NearestInt(static_cast<double>(trackLength) * (bar.value - bar.minimum) / range);
}

int ProgressPercent(const ProgressBarRecord& bar) {
  const int range = static_cast<int>(bar.maximum) - bar.minimum;
  // Rounded, not cut off, so 999 of 0 .. 1000 already reads 100 before the bar is at its maximum.
  return NearestInt(100.0 * (bar.value - bar.minimum) / range);
}

Size CreateProgressBar(int16_t x, int16_t y, int16_t width, int16_t height, int16_t minimum,
                       int16_t maximum, WidgetId id) {
  if (!Reached("CreateProgressBar", Stage::Toolkit)) return {};
  if (minimum >= maximum) {
    ReportMisuse("CreateProgressBar", id,
                 "progress bar not created: minimum " + std::to_string(minimum) +
                     " is not below maximum " + std::to_string(maximum));
    return {};
  }
  if (width < MIN_PROGRESS_SIDE || height < MIN_PROGRESS_SIDE) {
    ReportMisuse("CreateProgressBar", id,
                 "progress bar not created: " + std::to_string(width) + " x " + std::to_string(height) +
                     " leaves no track inside the bevel (each side at least " +
                     std::to_string(MIN_PROGRESS_SIDE) + ")");
    return {};
  }
  if (!CanRegister("CreateProgressBar", WidgetKind::ProgressBar, id)) return {};
  const int16_t slot = RegisterWidget(id, WidgetKind::ProgressBar);
  SIXTEEN_EXPECT(slot != 0, "a creation that CanRegister allowed gets a slot");
  // Replaces the whole record, so nothing from an earlier user of the slot remains; the bar starts
  // empty, at its minimum, without a caption.
  ProgressBarAt(slot) = {{x, y, width, height}, minimum, maximum, minimum, false};
  DrawProgressBar(slot);
  PointerCall(POINTER_SHOW);
  return {width, height};
}

void ShowProgressPercent(WidgetId id, bool shown) {
  if (!Reached("ShowProgressPercent", Stage::Toolkit)) return;
  const WidgetEntry& entry = DirectoryRow(FindWidget(id));
  if (entry.kind != WidgetKind::ProgressBar) {
    ReportMisuse("ShowProgressPercent", id, "no progress bar has this id");
    return;
  }
  ProgressBarRecord& bar = ProgressBarAt(entry.slot);
  if (bar.showPercent == shown) return;
  // Read before drawing, because the drawer may hide the pointer; a pointer that was already
  // hidden stays so.
  const bool wasShown = PointerShown();
  bar.showPercent = shown;
  DrawProgressBar(entry.slot);
  if (wasShown) PointerCall(POINTER_SHOW);
}

}  // namespace sixteen
