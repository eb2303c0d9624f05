// Text areas: creation, the lines and the view on them, the one drawer,
// presses, keys, the wheel, the caret's blink and the state dump's fields.
#include "textarea/textarea_kind.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/interaction.h"
#include "core/kind_author.h"
#include "core/kind_records.h"
#include "platform/pointer_access.h"
#include "platform/stages.h"
#include "platform/surface_access.h"
#include "sixteen/events.h"
#include "sixteen/font.h"
#include "sixteen/machine.h"
#include "sixteen/pointer.h"

namespace sixteen {

namespace {

constexpr int ROW_HEIGHT = 8;
constexpr int CHARACTER_WIDTH = 8;
// The outline and bevel take this much on each side of the rows, as in a
// list box.
constexpr int INSET = 3;
constexpr int WHEEL_LINES = 3;
constexpr unsigned char FIRST_PRINTABLE = 32;
constexpr unsigned char DELETE_CHARACTER = 127;
// The PC keyboard's codes for Ctrl with Home and End.
constexpr uint8_t SCAN_CTRL_HOME = 119;
constexpr uint8_t SCAN_CTRL_END = 117;
// The caret is on for half of this and off for the other half, starting
// on at every edit or caret move.
constexpr double CARET_BLINK_SECONDS = 1.0;

// A place in the text: a line and the characters of it before the place.
struct TextPlace {
  int line = 0;
  int column = 0;
  bool operator==(const TextPlace&) const = default;
};

struct TextAreaState {
  KindRecords<TextAreaRecord> areas;
  double blinkStart = 0;  // when the caret last turned on or off, time of day
  bool caretOn = false;   // the key target's caret is in the shown half of its blink
  LastPress lastPress;    // the area pressed last, to tell a double press
};
TextAreaState state;

KindRecords<TextAreaRecord>& Table() { return state.areas; }
using Records = TableOperations<TextAreaRecord, Table>;

TextAreaRecord& AreaInRow(int16_t row) { return state.areas.At(DirectoryRow(row).slot); }

int16_t RowOfSlot(int16_t slot) {
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const WidgetEntry& entry = DirectoryRow(row);
    if (entry.kind == WidgetKind::TextArea && entry.slot == slot) return row;
  }
  return 0;
}

void RestartBlink() {
  state.blinkStart = CurrentMachine().TimeOfDay();
  state.caretOn = true;
}

int LineLength(const TextAreaRecord& area, int line) {
  return static_cast<int>(LineAt(area.lines, line).size());
}

TextPlace CaretPlace(const TextAreaRecord& area) { return {area.caretLine, area.caretColumn}; }
TextPlace AnchorPlace(const TextAreaRecord& area) { return {area.anchorLine, area.anchorColumn}; }

bool Before(const TextPlace& a, const TextPlace& b) {
  return a.line < b.line || (a.line == b.line && a.column < b.column);
}

bool HasSelection(const TextAreaRecord& area) { return !(CaretPlace(area) == AnchorPlace(area)); }

// The selection's first and last places, in text order.
void SelectionEnds(const TextAreaRecord& area, TextPlace& first, TextPlace& last) {
  first = CaretPlace(area);
  last = AnchorPlace(area);
  if (Before(last, first)) std::swap(first, last);
}

// The columns [from, to) of a line the selection covers; a line it runs
// on past covers one more, its end. from == to: none.
void SelectedColumns(const TextAreaRecord& area, int line, int& from, int& to) {
  from = to = 0;
  TextPlace first, last;
  SelectionEnds(area, first, last);
  if (!HasSelection(area) || line < first.line || line > last.line) return;
  from = line == first.line ? first.column : 0;
  to = line == last.line ? last.column : LineLength(area, line) + 1;
}

Rect BarRect(const TextAreaRecord& area) { return FieldBarRect(area.rect); }

// A wrapping area keeps the bar's room whether or not the bar is there, so
// that its lines never wrap anew as the bar comes and goes.
bool BarRoomKept(const TextAreaRecord& area) { return area.wrap || TextAreaHasBar(area); }

int TextLeft(const TextAreaRecord& area) { return area.rect.x + INSET + 1; }

int RowsRight(const TextAreaRecord& area) {
  return BarRoomKept(area) ? BarRect(area).x - 1 : area.rect.x + area.rect.width - INSET;
}

// The screen rows a line takes: one a line unless it wraps.
int Segments(const TextAreaRecord& area, int line) {
  if (!area.wrap) return 1;
  const int columns = TextAreaColumns(area);
  return std::max(1, (LineLength(area, line) + columns - 1) / columns);
}

int CaretSegment(const TextAreaRecord& area) {
  if (!area.wrap) return 0;
  return std::min(area.caretColumn / TextAreaColumns(area), Segments(area, area.caretLine) - 1);
}

// The last line the first row may show: the view then ends with the last
// line. Found from the end, so it costs the rows shown, never the text.
int LastTop(const TextAreaRecord& area) {
  const int count = LineCount(area.lines);
  const int rows = TextAreaRows(area);
  if (!area.wrap) return std::max(0, count - rows);
  int used = 0;
  int line = count - 1;
  while (line >= 0 && used + Segments(area, line) <= rows) used += Segments(area, line--);
  return std::clamp(line + 1, 0, count - 1);
}

// The bar carries 16-bit values: a text of more lines than that moves it
// in proportion.
int BarMaximum(const TextAreaRecord& area) { return std::min(LastTop(area), int{INT16_MAX}); }

int TopOfBarValue(const TextAreaRecord& area, int value) {
  const int maximum = BarMaximum(area);
  return maximum == 0 ? 0 : static_cast<int>(int64_t{value} * LastTop(area) / maximum);
}

// The view held within the text and the bar rebuilt to match it.
void SyncBar(TextAreaRecord& area) {
  const int lastTop = LastTop(area);
  area.top = std::clamp(area.top, 0, lastTop);
  area.topSegment = std::clamp(area.topSegment, 0, Segments(area, area.top) - 1);
  if (TextAreaHasBar(area)) {
    const int maximum = BarMaximum(area);
    const auto value = static_cast<int16_t>(int64_t{area.top} * maximum / lastTop);
    area.bar = BarInside(BarRect(area), 0, static_cast<int16_t>(maximum), value);
  } else {
    area.bar = ScrollBarRecord{};
  }
}

// Scrolls as little as brings the caret into view. Walks at most the rows
// shown, from the top or back from the caret.
void FitView(TextAreaRecord& area) {
  const int rows = std::max(1, TextAreaRows(area));
  if (!area.wrap) {
    area.top = std::clamp(area.top, area.caretLine - rows + 1, area.caretLine);
    area.left = std::clamp(area.left, area.caretColumn - TextAreaColumns(area), area.caretColumn);
    SyncBar(area);
    return;
  }
  const int caretSegment = CaretSegment(area);
  if (area.caretLine < area.top || (area.caretLine == area.top && caretSegment < area.topSegment)) {
    area.top = area.caretLine;
    area.topSegment = caretSegment;
    SyncBar(area);
    return;
  }
  int above = 0;
  for (int line = area.top; line < area.caretLine && above < rows; ++line) {
    above += Segments(area, line) - (line == area.top ? area.topSegment : 0);
  }
  above += caretSegment - (area.caretLine == area.top ? area.topSegment : 0);
  if (above < rows) {
    SyncBar(area);
    return;
  }
  // The caret's row becomes the last shown.
  int used = caretSegment + 1;
  if (used >= rows) {
    area.top = area.caretLine;
    area.topSegment = caretSegment - rows + 1;
    SyncBar(area);
    return;
  }
  int line = area.caretLine - 1;
  while (line >= 0 && used + Segments(area, line) <= rows) used += Segments(area, line--);
  if (line >= 0 && used < rows) {
    area.top = line;
    area.topSegment = Segments(area, line) - (rows - used);
  } else {
    area.top = line + 1;
    area.topSegment = 0;
  }
  SyncBar(area);
}

// The characters of a line a screen row shows, from its first column.
std::string_view RowText(const TextAreaRecord& area, int line, int segment, int& firstColumn) {
  const std::string_view text = LineAt(area.lines, line);
  const int columns = TextAreaColumns(area);
  firstColumn = area.wrap ? segment * columns : area.left;
  const auto from = std::min(text.size(), static_cast<std::size_t>(firstColumn));
  // Not wrapping, a column more is drawn, cut where the rows end.
  return text.substr(from, static_cast<std::size_t>(area.wrap ? columns : columns + 1));
}

// One screen row: its field, the part of the line it shows (none below
// the text) and the caret when it is on and there.
void DrawRow(const TextAreaRecord& area, int row, int line, int segment, bool caretShown) {
  const Rect& r = area.rect;
  const int textLeft = TextLeft(area), right = RowsRight(area);
  const int rowY = r.y + INSET + row * ROW_HEIGHT;
  FillBox(r.x + INSET, rowY, right, rowY + ROW_HEIGHT - 1, COLOUR_DARK);
  if (line >= LineCount(area.lines)) return;
  int firstColumn = 0;
  const std::string_view shown = RowText(area, line, segment, firstColumn);
  DrawText(shown, textLeft, rowY, right - textLeft + 1, ROW_HEIGHT, COLOUR_LIGHT, -1, 0);
  // The selected part inverted: light field, dark text.
  int from = 0, to = 0;
  SelectedColumns(area, line, from, to);
  from = std::max(from, firstColumn);
  to = std::min(to, firstColumn + (area.wrap ? TextAreaColumns(area) : TextAreaColumns(area) + 1));
  if (from < to) {
    const int x = textLeft + CHARACTER_WIDTH * (from - firstColumn);
    FillBox(x, rowY, std::min(right, x + CHARACTER_WIDTH * (to - from) - 1), rowY + ROW_HEIGHT - 1, COLOUR_LIGHT);
    const auto inShown = static_cast<std::size_t>(from - firstColumn);
    DrawText(shown.substr(std::min(inShown, shown.size()), static_cast<std::size_t>(to - from)), x, rowY,
             right - x + 1, ROW_HEIGHT, COLOUR_DARK, -1, 0);
  }
  if (caretShown && line == area.caretLine && segment == CaretSegment(area)) {
    const int x = textLeft + CHARACTER_WIDTH * (area.caretColumn - firstColumn) - 1;
    if (x >= r.x + INSET && x <= right) DrawLine(x, rowY, x, rowY + ROW_HEIGHT - 1, COLOUR_LIGHT);
  }
}

// The rows shown, and the caret while it is on; the caller hides the
// pointer over the area. Only the rows in view are read.
void DrawRows(TextAreaRecord& area, bool caretShown) {
  const Rect& r = area.rect;
  const int rows = TextAreaRows(area);
  // Below the last whole row, what is left of the field.
  const int restTop = r.y + INSET + rows * ROW_HEIGHT, restBottom = r.y + r.height - INSET;
  if (restTop <= restBottom) FillBox(r.x + INSET, restTop, RowsRight(area), restBottom, COLOUR_DARK);
  const int count = LineCount(area.lines);
  int line = area.top, segment = area.topSegment;
  for (int row = 0; row < rows; ++row) {
    DrawRow(area, row, line, segment, caretShown);
    if (line < count && ++segment >= Segments(area, line)) {
      segment = 0;
      ++line;
    }
  }
  area.caretDrawn = caretShown;
}

// Whether the area in this row shows its caret now: it hears the keys,
// is enabled and the blink is on.
bool CaretShownInRow(int16_t row) {
  return row != 0 && row == FocusRow() && DirectoryRow(row).disabled == 0 && state.caretOn;
}

// The whole area: field, rows, caret and, when the lines do not fit, the
// bar.
void DrawTextArea(int16_t slot) {
  TextAreaRecord& area = state.areas.At(slot);
  const Rect& r = area.rect;
  HideCursorIfOver(r.x, r.y, r.width, r.height);
  FillBox(r.x, r.y, r.x + r.width, r.y + r.height, COLOUR_DARK);
  DrawBox(r.x, r.y, r.x + r.width, r.y + r.height, COLOUR_OUTLINE);
  SunkenBevel(r.x, r.y, r.width, r.height);
  DrawRows(area, CaretShownInRow(RowOfSlot(slot)));
  if (TextAreaHasBar(area)) DrawScrollBar(area.bar);
}

bool SameBar(const ScrollBarRecord& a, const ScrollBarRecord& b) {
  return a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.width == b.rect.width &&
         a.rect.height == b.rect.height && a.maximum == b.maximum && a.value == b.value;
}

// Redrawn after a change, with its marks again under Extended.
void Redraw(int16_t row) {
  const bool wasShown = PointerShown();
  DrawTextArea(DirectoryRow(row).slot);
  RestoreMarks(row);
  if (wasShown) PointerCall(POINTER_SHOW);
}

// What a redraw after a key or a blink compares with: the bar and the
// view as they were drawn.
struct DrawnView {
  ScrollBarRecord bar;
  int top = 0, topSegment = 0, left = 0;
  int lines = 0;
  int caretLine = 0;
  bool selected = false;  // a selection was drawn
};

DrawnView ViewOf(const TextAreaRecord& area) {
  return {area.bar, area.top, area.topSegment, area.left, LineCount(area.lines), area.caretLine, HasSelection(area)};
}

// The screen row of a line while the view does not wrap; -1 out of view.
int RowOfLine(const TextAreaRecord& area, int line) {
  const int row = line - area.top;
  return row >= 0 && row < TextAreaRows(area) ? row : -1;
}

// The same as Redraw, but drawing no more than changed, so that a key or
// a blink costs the rows it touched: while the bar and the view stay, the
// caret's rows before and after; while the bar stays, the rows.
void RedrawChanged(int16_t row, const DrawnView& before) {
  TextAreaRecord& area = AreaInRow(row);
  if (!SameBar(area.bar, before.bar)) {
    Redraw(row);
    return;
  }
  const bool wasShown = PointerShown();
  const bool caretShown = CaretShownInRow(row);
  HideCursorIfOver(area.rect.x, area.rect.y, area.rect.width, area.rect.height);
  const bool viewKept = !area.wrap && before.top == area.top && before.left == area.left &&
                        before.lines == LineCount(area.lines) && !before.selected && !HasSelection(area);
  if (viewKept) {
    for (const int line : {before.caretLine, area.caretLine}) {
      if (const int shown = RowOfLine(area, line); shown >= 0) DrawRow(area, shown, line, 0, caretShown);
      if (before.caretLine == area.caretLine) break;
    }
    area.caretDrawn = caretShown;
  } else {
    DrawRows(area, caretShown);
  }
  RestoreMarks(row);
  if (wasShown) PointerCall(POINTER_SHOW);
}

// The caret moved, the anchor staying: the selection runs between them.
void ExtendCaret(TextAreaRecord& area, int line, int column) {
  area.caretLine = std::clamp(line, 0, LineCount(area.lines) - 1);
  area.caretColumn = std::clamp(column, 0, LineLength(area, area.caretLine));
  area.goalColumn = area.caretColumn;
}

// The caret moved with the anchor: nothing is selected.
void PutCaret(TextAreaRecord& area, int line, int column) {
  ExtendCaret(area, line, column);
  area.anchorLine = area.caretLine;
  area.anchorColumn = area.caretColumn;
}

// Up and Down keep aiming for the column the caret last took across.
void PutCaretOnLine(TextAreaRecord& area, int line) {
  const int goal = area.goalColumn;
  PutCaret(area, line, goal);
  area.goalColumn = goal;
}

// The character edge nearest a point of the field, in the row under it
// (the last line's end below the text).
TextPlace PlaceAt(const TextAreaRecord& area, int16_t px, int16_t py) {
  const int rows = std::max(1, TextAreaRows(area));
  const int wanted = std::clamp((py - (area.rect.y + INSET)) / ROW_HEIGHT, 0, rows - 1);
  const int count = LineCount(area.lines);
  int line = area.top, segment = area.topSegment;
  for (int row = 0; row < wanted; ++row) {
    if (++segment < Segments(area, line)) continue;
    segment = 0;
    if (++line >= count) return {count - 1, LineLength(area, count - 1)};
  }
  int firstColumn = 0;
  const std::string_view shown = RowText(area, line, segment, firstColumn);
  const int along = NearestInt((px - TextLeft(area)) / double{CHARACTER_WIDTH});
  int last = firstColumn + static_cast<int>(shown.size());
  // A caret at the end of a wrapped row would stand at the next row's start.
  if (area.wrap && segment < Segments(area, line) - 1) last -= 1;
  return {line, std::clamp(firstColumn + along, firstColumn, last)};
}

// The run of one class of characters around the caret: a word.
void SelectWord(TextAreaRecord& area) {
  const WordRun word = WordAt(LineAt(area.lines, area.caretLine), static_cast<std::size_t>(area.caretColumn));
  if (word.first == word.end) return;
  PutCaret(area, area.caretLine, static_cast<int>(word.first));
  ExtendCaret(area, area.caretLine, static_cast<int>(word.end));
}

void SelectAll(TextAreaRecord& area) {
  const int last = LineCount(area.lines) - 1;
  PutCaret(area, 0, 0);
  ExtendCaret(area, last, LineLength(area, last));
}


// The places one character before and after a place, across line ends;
// the place itself at the text's ends.
TextPlace PlaceBefore(const TextAreaRecord& area, const TextPlace& place) {
  if (place.column > 0) return {place.line, place.column - 1};
  if (place.line == 0) return place;
  return {place.line - 1, LineLength(area, place.line - 1)};
}

TextPlace PlaceAfter(const TextAreaRecord& area, const TextPlace& place) {
  if (place.column < LineLength(area, place.line)) return {place.line, place.column + 1};
  if (place.line == LineCount(area.lines) - 1) return place;
  return {place.line + 1, 0};
}

// The text from first to last, lines joined with "\n".
std::string TextBetween(const TextAreaRecord& area, const TextPlace& first, const TextPlace& last) {
  std::string text;
  for (int line = first.line; line <= last.line; ++line) {
    const std::string& whole = LineAt(area.lines, line);
    const auto from = static_cast<std::size_t>(line == first.line ? first.column : 0);
    const std::size_t to = line == last.line ? static_cast<std::size_t>(last.column) : whole.size();
    text += whole.substr(from, to - from);
    if (line < last.line) text.push_back('\n');
  }
  return text;
}

// The text from first to last taken out and the text put in its place;
// the caret goes after what was put in. A character touches its line
// alone; each line taken out or put in is erased or inserted where the
// store's gap already is.
void Replace(TextAreaRecord& area, const TextPlace& first, const TextPlace& last, std::string_view text) {
  std::string& firstLine = LineAt(area.lines, first.line);
  std::string tail = LineAt(area.lines, last.line).substr(static_cast<std::size_t>(last.column));
  firstLine.resize(static_cast<std::size_t>(first.column));
  for (int line = first.line + 1; line <= last.line; ++line) EraseLine(area.lines, first.line + 1);
  TextPlace end = first;
  std::size_t start = 0;
  while (true) {
    const std::size_t next = text.find('\n', start);
    const std::string_view piece = text.substr(start, next == std::string_view::npos ? text.npos : next - start);
    if (end.line == first.line && start == 0) {
      LineAt(area.lines, end.line) += piece;
    } else {
      InsertLine(area.lines, end.line, std::string(piece));
    }
    end.column = static_cast<int>(LineAt(area.lines, end.line).size());
    if (next == std::string_view::npos) break;
    start = next + 1;
    ++end.line;
  }
  LineAt(area.lines, end.line) += tail;
  PutCaret(area, end.line, end.column);
}

// Where a text put in at a place ends.
TextPlace EndOf(TextPlace end, std::string_view text) {
  for (const char c : text) {
    if (c == '\n') end = {end.line + 1, 0};
    else ++end.column;
  }
  return end;
}

TextPlace InsertedEnd(const TextAreaChange& change) { return EndOf({change.line, change.column}, change.inserted); }

// Kept for undo: joined to the last change when it continues its run,
// else a change of its own, after which redo has nothing left.
void Remember(TextAreaRecord& area, const TextPlace& first, std::string removed, std::string_view inserted,
              uint8_t run) {
  area.changes.resize(area.done);
  if (area.runOpen && run != 0 && !area.changes.empty() && area.changes.back().run == run) {
    TextAreaChange& last = area.changes.back();
    if (run == TYPING_RUN && InsertedEnd(last) == first) {
      last.inserted += inserted;
      return;
    }
    // An erasure before the last one, as Backspace goes, or at the same
    // place, as Delete goes.
    const TextPlace lastAt{last.line, last.column};
    const bool before = Before(first, lastAt);
    if (run == ERASING_RUN && (before || first == lastAt)) {
      last.removed = before ? removed + last.removed : last.removed + removed;
      if (before) last.line = first.line, last.column = first.column;
      return;
    }
  }
  if (area.changes.size() == TEXT_AREA_UNDO_STEPS) area.changes.pop_front();
  area.changes.push_back({first.line, first.column, std::move(removed), std::string(inserted), area.caretLine,
                          area.caretColumn, run});
  area.done = area.changes.size();
  area.runOpen = run != 0;
}

// A change by a key: what lies from first to last becomes the text; false
// when nothing changed.
bool Edit(TextAreaRecord& area, const TextPlace& first, const TextPlace& last, std::string_view text,
          uint8_t run) {
  if (first == last && text.empty()) return false;
  Remember(area, first, TextBetween(area, first, last), text, run);
  Replace(area, first, last, text);
  return true;
}

// The key's text put in place of the selection, or at the caret.
bool TypeOverSelection(TextAreaRecord& area, std::string_view text, uint8_t run) {
  TextPlace first, last;
  SelectionEnds(area, first, last);
  // Typing over a selection starts a run of its own.
  if (HasSelection(area)) area.runOpen = false;
  return Edit(area, first, last, text, run);
}

// Backspace and Delete: the selection, else the character before or
// after the caret (a line end joins two lines).
bool Erase(TextAreaRecord& area, bool forwards) {
  if (HasSelection(area)) {
    area.runOpen = false;
    return TypeOverSelection(area, "", 0);
  }
  const TextPlace caret = CaretPlace(area);
  if (forwards) return Edit(area, caret, PlaceAfter(area, caret), "", ERASING_RUN);
  return Edit(area, PlaceBefore(area, caret), caret, "", ERASING_RUN);
}

// Undo takes the last change made back, redo makes the next one again;
// false when there is none.
bool Undo(TextAreaRecord& area) {
  if (area.done == 0) return false;
  const TextAreaChange& change = area.changes[--area.done];
  Replace(area, {change.line, change.column}, InsertedEnd(change), change.removed);
  PutCaret(area, change.caretLine, change.caretColumn);
  area.runOpen = false;
  return true;
}

bool Redo(TextAreaRecord& area) {
  if (area.done == area.changes.size()) return false;
  const TextAreaChange& change = area.changes[area.done++];
  const TextPlace at{change.line, change.column};
  Replace(area, at, EndOf(at, change.removed), change.inserted);
  area.runOpen = false;
  return true;
}

// The caret moved by an extended key; false when the key is not the
// area's. Without a mouse the arrows move the pointer.
bool MoveCaret(TextAreaRecord& area, uint8_t scan) {
  const int last = LineCount(area.lines) - 1;
  const int page = std::max(1, TextAreaRows(area) - 1);
  const int column = area.caretColumn, line = area.caretLine;
  switch (scan) {
    case SCAN_LEFT:
      if (MousePresent() == 0) return false;
      if (column > 0) PutCaret(area, line, column - 1);
      else if (line > 0) PutCaret(area, line - 1, LineLength(area, line - 1));
      break;
    case SCAN_RIGHT:
      if (MousePresent() == 0) return false;
      if (column < LineLength(area, line)) PutCaret(area, line, column + 1);
      else if (line < last) PutCaret(area, line + 1, 0);
      break;
    case SCAN_UP:
      if (MousePresent() == 0) return false;
      PutCaretOnLine(area, line - 1);
      break;
    case SCAN_DOWN:
      if (MousePresent() == 0) return false;
      PutCaretOnLine(area, line + 1);
      break;
    case SCAN_PAGE_UP:
      area.top -= page;
      PutCaretOnLine(area, line - page);
      break;
    case SCAN_PAGE_DOWN:
      area.top += page;
      PutCaretOnLine(area, line + page);
      break;
    case SCAN_HOME: PutCaret(area, line, 0); break;
    case SCAN_END: PutCaret(area, line, LineLength(area, line)); break;
    case SCAN_CTRL_HOME: PutCaret(area, 0, 0); break;
    case SCAN_CTRL_END: PutCaret(area, last, LineLength(area, last)); break;
    default: return false;
  }
  return true;
}

int16_t LinesForEvent(const TextAreaRecord& area) {
  return static_cast<int16_t>(std::min(LineCount(area.lines), int{INT16_MAX}));
}

// The keys of the area that hears them, in either interaction: the
// caret's moves, Enter, Backspace, Delete and printable characters, and
// Ctrl+C and Ctrl+X, which copy and cut the selection to the host's
// clipboard; the rest go on along the route. An edit posts Changed.
KeyOutcome TextAreaKey(int16_t row, std::string_view key) {
  const WidgetEntry& entry = DirectoryRow(row);
  if (entry.disabled != 0) return KeyOutcome::Ignored;
  TextAreaRecord& area = AreaInRow(row);
  const DrawnView before = ViewOf(area);
  bool edited = false;
  if (key.size() == 1) {
    const auto code = static_cast<unsigned char>(key[0]);
    // Typing and Enter replace the selection; Backspace removes it.
    if (code == KEY_BACKSPACE) {
      edited = Erase(area, false);
    } else if (code == KEY_ENTER) {
      edited = TypeOverSelection(area, "\n", 0);
    } else if (code == CTRL_A) {
      SelectAll(area);
      area.runOpen = false;
    } else if (code == CTRL_C || code == CTRL_X) {
      // With nothing selected the clipboard keeps what it held.
      if (!HasSelection(area)) return KeyOutcome::Taken;
      CurrentMachine().CopyText(SelectedText(area));
      if (code == CTRL_X) edited = Erase(area, false);
    } else if (code == CTRL_Z) {
      edited = Undo(area);
    } else if (code == CTRL_Y) {
      edited = Redo(area);
    } else if (code >= FIRST_PRINTABLE && code != DELETE_CHARACTER) {
      edited = TypeOverSelection(area, key, TYPING_RUN);
    } else {
      return KeyOutcome::Ignored;
    }
  } else if (key.size() == 2 && key[0] == '\0') {
    const auto scan = static_cast<uint8_t>(key[1]);
    if (scan == SCAN_DELETE) {
      edited = Erase(area, true);
    } else if (MoveCaret(area, scan)) {
      area.runOpen = false;
    } else {
      return KeyOutcome::Ignored;
    }
  } else {
    return KeyOutcome::Ignored;
  }
  FitView(area);
  RestartBlink();
  RedrawChanged(row, before);
  if (edited) PostEvent({entry.id, EventKind::Changed, LinesForEvent(area)});
  return KeyOutcome::Taken;
}

// A press on the bar scrolls the rows with it; one on the rows puts the
// caret there, a second one soon after on the same place selects the word
// there, and a drag selects from where the press began to the pointer.
// None is an activation. Under Classic, with a mouse (without one the
// arrows move the pointer), the area takes the keys until the next press.
int16_t PressTextArea(int16_t row) {
  TextAreaRecord& area = AreaInRow(row);
  if (MousePresent() != 0) TakeKeysUntilNextPress(row);
  const PointerState at = PointerStatus();
  if (TextAreaHasBar(area) && RectCovers(area.bar.rect, at.x, at.y)) {
    TrackBarRecord(area.bar, false, [&area] {
      area.top = TopOfBarValue(area, area.bar.value);
      area.topSegment = 0;
      HideCursorIfOver(area.rect.x, area.rect.y, area.rect.width, area.rect.height);
      DrawRows(area, area.caretDrawn);
    });
    PointerCall(POINTER_SHOW);
    return 0;
  }
  const TextPlace pressed = PlaceAt(area, at.x, at.y);
  PutCaret(area, pressed.line, pressed.column);
  area.runOpen = false;
  if (SecondPress(state.lastPress, DirectoryRow(row).id, pressed.line, pressed.column)) SelectWord(area);
  FitView(area);
  RestartBlink();
  Redraw(row);
  if (MousePresent() == 0) return 0;
  // The selection runs from the anchor the press set (a word's start after
  // a double press) once the pointer has left the place pressed.
  PointerState now = at;
  bool dragged = false;
  while (now.buttons != 0) {
    now = PointerStatus();
    const TextPlace reached = PlaceAt(area, now.x, now.y);
    dragged = dragged || !(reached == pressed);
    if (!dragged || reached == CaretPlace(area)) continue;
    const DrawnView before = ViewOf(area);
    ExtendCaret(area, reached.line, reached.column);
    FitView(area);
    RedrawChanged(row, before);
  }
  return 0;
}

// The wheel scrolls WHEEL_LINES lines a notch, the caret staying where it
// is.
KeyOutcome WheelTextArea(int16_t row, int16_t, int16_t, int16_t notches) {
  TextAreaRecord& area = AreaInRow(row);
  const int top = std::clamp(area.top + WHEEL_LINES * notches, 0, LastTop(area));
  if (top != area.top || area.topSegment != 0) {
    area.top = top;
    area.topSegment = 0;
    SyncBar(area);
    Redraw(row);
  }
  return KeyOutcome::Taken;
}

// A text set whole puts the caret and the view at its start.
void SetTextAreaText(WidgetId, int16_t slot, std::string_view text) {
  TextAreaRecord& area = state.areas.At(slot);
  AssignLines(area.lines, text);
  // A text set whole is the program's, not an edit to take back.
  area.changes.clear();
  area.done = 0;
  area.runOpen = false;
  PutCaret(area, 0, 0);
  area.top = area.topSegment = area.left = 0;
  SyncBar(area);
  DrawTextArea(slot);
}

std::string TextAreaText(int16_t slot) { return JoinedLines(state.areas.At(slot).lines); }

void TextAreaFields(int16_t slot, StateFields& fields) {
  const TextAreaRecord& area = state.areas.At(slot);
  fields.push_back({"lines", LineCount(area.lines)});
  fields.push_back({"caretLine", area.caretLine});
  fields.push_back({"caretColumn", area.caretColumn});
  fields.push_back({"top", area.top});
  fields.push_back({"wrap", area.wrap ? 1 : 0});
  fields.push_back({"anchorLine", area.anchorLine});
  fields.push_back({"anchorColumn", area.anchorColumn});
  fields.push_back({"selected", SelectedText(area)});
  fields.push_back({"text", TextAreaText(slot)});
}

// The caret of the area that hears the keys blinks with the machine's
// clock; an area that stopped hearing them (a press elsewhere under
// Classic) loses its caret on the next pass.
void BlinkCarets() {
  const int16_t target = FocusRow();
  const bool areaTarget = target != 0 && DirectoryRow(target).kind == WidgetKind::TextArea;
  // Half a period after the last change, however late the loop comes
  // round.
  if (areaTarget && SecondsSince(state.blinkStart) >= CARET_BLINK_SECONDS / 2) {
    state.blinkStart = CurrentMachine().TimeOfDay();
    state.caretOn = !state.caretOn;
  }
  // A host that waits for input between idle passes wakes for the blink.
  if (areaTarget) WakeBy(state.blinkStart + CARET_BLINK_SECONDS / 2);
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    if (DirectoryRow(row).kind != WidgetKind::TextArea) continue;
    const TextAreaRecord& area = AreaInRow(row);
    if (area.caretDrawn != CaretShownInRow(row)) RedrawChanged(row, ViewOf(area));
  }
}

// No areas, no blink and no press to pair with.
void ResetTextAreas() { state = TextAreaState{}; }

// Extended: the focus mark, the outline drawn in dots of the light colour,
// and the caret, which shows while the area has the focus.
void DrawTextAreaFocus(int16_t row, bool focused) {
  TextAreaRecord& area = AreaInRow(row);
  const Rect& r = area.rect;
  HideCursorIfOver(r.x, r.y, r.width, r.height);
  // The mark is drawn again after every redraw: only its coming restarts
  // the blink.
  if (focused && !area.focusShown) RestartBlink();
  area.focusShown = focused;
  if (area.caretDrawn != CaretShownInRow(row)) DrawRows(area, CaretShownInRow(row));
  DrawBox(r.x, r.y, r.x + r.width, r.y + r.height, COLOUR_OUTLINE);
  if (focused) DrawBox(r.x, r.y, r.x + r.width, r.y + r.height, COLOUR_LIGHT, FOCUS_DOTS);
}

}  // namespace

constinit const KindOperations TEXT_AREA_KIND{
    .kind = WidgetKind::TextArea,
    .name = "text area",
    .hitTestable = true,
    .press = PressTextArea,
    .text = TextAreaText,
    .setText = SetTextAreaText,
    .draw = DrawTextArea,
    .erase = Records::EraseRect,
    .stateFields = TextAreaFields,
    .count = Records::Count,
    .takeSlot = Records::TakeSlot,
    .dropSlot = Records::DropSlot,
    .rect = Records::RectAt,
    .reset = ResetTextAreas,
    .key = TextAreaKey,
    .drawFocus = DrawTextAreaFocus,
    .role = "textbox",
    .labelledAbove = true,
    .takesTyping = true,
    .wheel = WheelTextArea,
    .eachPass = BlinkCarets,
};

TextAreaRecord& TextAreaAt(int16_t slot) { return state.areas.At(slot); }

int TextAreaRows(const TextAreaRecord& area) {
  return std::max(0, (area.rect.height - 2 * INSET + 1) / ROW_HEIGHT);
}

int TextAreaColumns(const TextAreaRecord& area) {
  return std::max(1, (RowsRight(area) - TextLeft(area) + 1) / CHARACTER_WIDTH);
}

bool TextAreaHasBar(const TextAreaRecord& area) {
  // A vertical bar must be higher than wide.
  if (area.rect.height - 4 <= FIELD_BAR_WIDTH) return false;
  if (!area.wrap) return LineCount(area.lines) > TextAreaRows(area);
  return LastTop(area) > 0;
}

std::string SelectedText(const TextAreaRecord& area) {
  TextPlace first, last;
  SelectionEnds(area, first, last);
  return TextBetween(area, first, last);
}

Size CreateTextArea(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view text, bool wrap,
                    WidgetId id) {
  if (!Reached("CreateTextArea", Stage::Toolkit)) return {};
  TextAreaRecord probe;
  probe.rect = {x, y, width, height};
  const int narrowest = 2 * INSET + 1 + CHARACTER_WIDTH + FIELD_BAR_WIDTH;
  if (TextAreaRows(probe) < 1 || width < narrowest) {
    ReportMisuse("CreateTextArea", id,
                 "text area not created: " + std::to_string(width) + " x " + std::to_string(height) +
                     " has no room for a row of text beside a scroll bar (at least " +
                     std::to_string(narrowest) + " x " + std::to_string(2 * INSET - 1 + ROW_HEIGHT) + ")");
    return {};
  }
  if (!CanRegister("CreateTextArea", WidgetKind::TextArea, id)) return {};
  const int16_t slot = RegisterWidget(id, WidgetKind::TextArea);
  SIXTEEN_EXPECT(slot != 0, "a creation that CanRegister allowed gets a slot");
  TextAreaRecord& area = TextAreaAt(slot);
  area.rect = probe.rect;
  area.wrap = wrap;
  AssignLines(area.lines, text);
  SyncBar(area);
  DrawTextArea(slot);
  PointerCall(POINTER_SHOW);
  return {width, height};
}

}  // namespace sixteen
