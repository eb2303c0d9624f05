// Scroll bar records: creation with the first caption, the value caption,
// and the geometry in bar coordinates that drawing and tracking share.
#include "scrollbar/scrollbar_kind.h"

#include <string>

#include "core/directory_rows.h"
#include "core/interaction.h"
#include "core/kind_author.h"
#include "core/kind_records.h"
#include "platform/stages.h"
#include "sixteen/pointer.h"

namespace sixteen {

namespace {

constexpr std::string_view VALUE_MARK = "%%%";

struct ScrollBarState {
  KindRecords<ScrollBarRecord> bars;
};
ScrollBarState state;

KindRecords<ScrollBarRecord>& Table() { return state.bars; }
using Records = TableOperations<ScrollBarRecord, Table>;

bool IsHorizontal(const ScrollBarRecord& bar) { return bar.rect.width > bar.rect.height; }

// The dispatcher's hand-over: the orientation picks the tracker, and the
// press counts as activated whatever it did.
int16_t PressScrollBar(int16_t row) {
  const WidgetEntry& entry = DirectoryRow(row);
  if (IsHorizontal(state.bars.At(entry.slot))) {
    TrackHorizontalScrollBar(entry.id);
  } else {
    TrackVerticalScrollBar(entry.id);
  }
  return 1;
}

// With the pointer hidden over the bar.
void DrawBar(int16_t slot) {
  const ScrollBarRecord& bar = state.bars.At(slot);
  HideCursorIfOver(bar.rect.x, bar.rect.y, bar.rect.width, bar.rect.height);
  DrawScrollBar(bar);
}

int16_t ScrollBarValue(int16_t slot) { return state.bars.At(slot).value; }

// Held within the range. The whole bar is drawn again, so that it looks
// as a bar created with the value would; the caption follows, as after a
// step.
void SetScrollBarValue(int16_t row, int16_t value) {
  const int16_t slot = DirectoryRow(row).slot;
  ScrollBarRecord& bar = state.bars.At(slot);
  bar.value = MinInt(bar.maximum, MaxInt(value, bar.minimum));
  DrawBar(slot);
  RefreshScrollCaption(slot);
}

// Extended: the mark on the bar, or the bar drawn at rest again.
void DrawScrollBarFocus(int16_t row, bool focused) {
  PointerCall(POINTER_HIDE);
  if (focused) {
    DrawBarFocus(state.bars.At(DirectoryRow(row).slot));
  } else {
    RedrawResting(row);
  }
}

void ScrollBarFields(int16_t slot, StateFields& fields) {
  const ScrollBarRecord& bar = state.bars.At(slot);
  fields.push_back({"value", bar.value});
  fields.push_back({"minimum", bar.minimum});
  fields.push_back({"maximum", bar.maximum});
  fields.push_back({"step", bar.step});
  fields.push_back({"link", bar.linkId});
}

}  // namespace

constinit const KindOperations SCROLL_BAR_KIND{
    .kind = WidgetKind::ScrollBar,
    .name = "scroll bar",
    .hitTestable = true,
    .press = PressScrollBar,
    .state = ScrollBarValue,
    .setState = SetScrollBarValue,
    .draw = DrawBar,
    .erase = Records::EraseRect,
    .stateFields = ScrollBarFields,
    .count = Records::Count,
    .takeSlot = Records::TakeSlot,
    .dropSlot = Records::DropSlot,
    .rect = Records::RectAt,
    .reset = Records::Reset,
    .key = ScrollBarKey,
    .drawFocus = DrawScrollBarFocus,
    .role = "slider",
    .wheel = WheelScrollBar,
};

ScrollBarRecord& ScrollBarAt(int16_t slot) { return state.bars.At(slot); }

int BarLength(const ScrollBarRecord& bar) {
  return IsHorizontal(bar) ? bar.rect.width : bar.rect.height;
}

int BarThickness(const ScrollBarRecord& bar) {
  return IsHorizontal(bar) ? bar.rect.height : bar.rect.width;
}

int AlongOffset(const ScrollBarRecord& bar, int16_t px, int16_t py) {
  return IsHorizontal(bar) ? px - bar.rect.x : py - bar.rect.y;
}

bool HasThumb(const ScrollBarRecord& bar) { return 3 * BarThickness(bar) <= BarLength(bar); }

Size CreateScrollBar(int16_t x, int16_t y, int16_t width, int16_t height, int16_t minimum,
                     int16_t maximum, int16_t step, int16_t value, WidgetId linkId,
                     std::string_view captionFormat, WidgetId id) {
  if (!Reached("CreateScrollBar", Stage::Toolkit)) return {};
  if (minimum >= maximum) {
    ReportMisuse("CreateScrollBar", id,
                 "scroll bar not created: minimum " + std::to_string(minimum) +
                     " is not below maximum " + std::to_string(maximum));
    return {};
  }
  if (width == height) {
    ReportMisuse("CreateScrollBar", id,
                 "scroll bar not created: a square bar (" + std::to_string(width) + " x " +
                     std::to_string(height) + ") runs neither across nor down");
    return {};
  }
  if (!CanRegister("CreateScrollBar", WidgetKind::ScrollBar, id)) return {};
  ReportNegativeSize("CreateScrollBar", id, width, height);

  const int16_t slot = RegisterWidget(id, WidgetKind::ScrollBar);
  SIXTEEN_EXPECT(slot != 0, "a creation that CanRegister allowed gets a slot");
  ScrollBarRecord& bar = ScrollBarAt(slot);
  bar.rect = {x, y, width, height};
  // Still created: its arrows work, the end one winning where they overlap.
  if (BarLength(bar) < 2 * BarThickness(bar)) {
    ReportMisuse("CreateScrollBar", id,
                 "the arrows overlap and leave no track: the length " +
                     std::to_string(BarLength(bar)) + " is less than twice the thickness " +
                     std::to_string(BarThickness(bar)));
  }
  bar.minimum = minimum;
  bar.maximum = maximum;
  bar.value = MinInt(maximum, MaxInt(value, minimum));
  // A step below 1 would leave the arrows idle and the drag snap undefined.
  bar.step = MaxInt(step, 1);
  // Both differences in 32 bits, so a range wider than 32767 keeps its sign.
  const int travel = BarLength(bar) - 3 * BarThickness(bar);
  const int range = static_cast<int>(maximum) - minimum;
  bar.scale = static_cast<double>(travel) / range;
  bar.linkId = linkId;
  if (!StorePadded(bar.captionFormat, captionFormat)) {
    ReportMisuse("CreateScrollBar", id,
                 "a caption format of " + std::to_string(captionFormat.size()) +
                     " characters is kept as its first " + std::to_string(CAPTION_FORMAT_SIZE) +
                     ", which the captions after the first are made from");
  }

  DrawBar(slot);
  PointerCall(POINTER_SHOW);
  // The first caption uses the format as given, which may be longer than
  // the stored copy, and the value as stored.
  if (linkId != 0) SetWidgetText(linkId, FormatValueCaption(captionFormat, bar.value));
  return {width, height};
}

ScrollBarRecord BarInside(const Rect& rect, int16_t minimum, int16_t maximum, int16_t value) {
  ScrollBarRecord bar;
  bar.rect = rect;
  bar.minimum = minimum;
  bar.maximum = maximum;
  bar.value = MinInt(maximum, MaxInt(value, minimum));
  bar.step = 1;
  const int range = static_cast<int>(maximum) - minimum;
  bar.scale = static_cast<double>(BarLength(bar) - 3 * BarThickness(bar)) / range;
  StorePadded(bar.captionFormat, "");
  return bar;
}

std::string FormatValueCaption(std::string_view format, int16_t value) {
  const std::size_t at = format.find(VALUE_MARK);
  if (at == std::string_view::npos) return {};
  std::string caption(format.substr(0, at));
  caption += std::to_string(value);
  caption += format.substr(at + VALUE_MARK.size());
  // Only blanks go: the stored format is padded with them.
  const std::size_t last = caption.find_last_not_of(' ');
  caption.erase(last == std::string::npos ? 0 : last + 1);
  return caption;
}

void RefreshScrollCaption(int16_t slot) {
  const ScrollBarRecord& bar = ScrollBarAt(slot);
  if (bar.linkId == 0) return;
  const std::string_view format(bar.captionFormat.data(), bar.captionFormat.size());
  SetWidgetText(bar.linkId, FormatValueCaption(format, bar.value));
}

}  // namespace sixteen
