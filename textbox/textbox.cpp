// Text boxes: creation, the keyboard focus (a press, a new box, Tab) and
// the typed characters that the focused box takes.
#include "textbox/textbox_kind.h"

#include <algorithm>
#include <string>

#include "core/directory_rows.h"
#include "core/interaction.h"
#include "core/kind_author.h"
#include "core/kind_records.h"
#include "platform/glyphs.h"
#include "platform/pointer_access.h"
#include "platform/stages.h"
#include "platform/surface_access.h"
#include "sixteen/events.h"
#include "sixteen/machine.h"
#include "sixteen/pointer.h"

namespace sixteen {

namespace {

constexpr char FOCUS_MARK = 1;
constexpr uint8_t INTERIOR_COLOUR = COLOUR_DARK;
constexpr uint8_t TEXT_COLOUR = COLOUR_LIGHT;
constexpr uint8_t FOCUS_FRAME_COLOUR = COLOUR_LIGHT;
constexpr uint8_t UNFOCUSED_OUTLINE_COLOUR = COLOUR_OUTLINE;

constexpr unsigned char FIRST_PRINTABLE = 32;

constexpr int CHARACTER_WIDTH = 8;

struct TextBoxState {
  KindRecords<TextBoxRecord> boxes;
  double blinkStart = 0;     // Extended: when the caret last turned on or off, time of day
  bool caretShown = false;   // Extended: the focused box is drawn with its caret
  // The row the focused box had when it took the focus: asked first, and
  // trusted only while it still holds a box with the focus mark (a
  // removal renumbers rows).
  int16_t focusedRowHint = 0;
};
TextBoxState state;

KindRecords<TextBoxRecord>& Table() { return state.boxes; }
using Records = TableOperations<TextBoxRecord, Table>;

TextBoxRecord& BoxInRow(int16_t row) { return TextBoxAt(DirectoryRow(row).slot); }

void RestartBlink() {
  state.blinkStart = CurrentMachine().TimeOfDay();
  state.caretShown = true;
}

// Extended: the field from its first unscrolled character, and the caret, a
// line just left of the character it stands before, while the box has the
// focus and the blink is on. The clock is read only where the blink is
// decided, so that a redraw cannot land in the other half of the period.
void DrawScrolledText(const TextBoxRecord& box, const TextPen& pen) {
  const auto scroll = static_cast<std::size_t>(std::clamp<int>(box.scroll, 0, TEXT_BOX_MAX_TEXT));
  DrawTextOverBackground(std::string_view(box.text.data() + scroll, box.text.size() - scroll),
                         pen.x, pen.y, pen.width, pen.height, TEXT_COLOUR, INTERIOR_COLOUR);
  if (box.focusMark != FOCUS_MARK || !state.caretShown) return;
  const Rect& r = box.rect;
  const int x = pen.x + CHARACTER_WIDTH * (box.caret - box.scroll) - 1;
  const int top = std::max(pen.y - 1, r.y + 1);
  const int bottom = std::min(pen.y + CHARACTER_WIDTH, r.y + r.height - 1);
  if (x >= r.x + 1 && x <= r.x + r.width - 1) DrawLine(x, top, x, bottom, TEXT_COLOUR);
}

// The interior and the text, and the focus frame while focused; the
// outermost ring of pixels otherwise keeps its colour, the box's border.
void DrawTextBox(int16_t slot) {
  const TextBoxRecord& box = state.boxes.At(slot);
  const Rect& r = box.rect;
  HideCursorIfOver(r.x, r.y, r.width, r.height);
  FillBox(r.x + 1, r.y + 1, r.x + r.width - 1, r.y + r.height - 1, INTERIOR_COLOUR);
  if (box.focusMark == FOCUS_MARK) DrawBox(r.x, r.y, r.x + r.width, r.y + r.height, FOCUS_FRAME_COLOUR);
  const TextPen pen = FieldPen(r);
  if (ExtendedInteraction()) {
    DrawScrolledText(box, pen);
    return;
  }
  DrawTextOverBackground(std::string_view(box.text.data(), box.text.size()), pen.x, pen.y,
                         pen.width, pen.height, TEXT_COLOUR, INTERIOR_COLOUR);
}

// Extended: the caret held within the text and the view scrolled as little
// as keeps it in sight, with no blank room on the right while characters
// are scrolled out on the left.
void FitScroll(TextBoxRecord& box) {
  const int length = static_cast<int>(FieldText(box.text).size());
  const int caret = std::clamp<int>(box.caret, 0, length);
  const int visible = std::max(0, (box.rect.width - 2) / CHARACTER_WIDTH);
  int scroll = std::clamp<int>(box.scroll, 0, length);
  if (caret < scroll) scroll = caret;
  if (caret > scroll + visible) scroll = caret - visible;
  scroll = std::min(scroll, std::max(0, length - visible));
  box.caret = static_cast<int16_t>(caret);
  box.scroll = static_cast<int16_t>(scroll);
}

// Extended: the focused box in this row drawn again after its caret or
// text changed, the blink starting over.
void RedrawEdited(int16_t row) {
  RestartBlink();
  DrawTextBox(DirectoryRow(row).slot);
  RestoreMarks(row);
  PointerCall(POINTER_SHOW);
}

void SetTextBoxText(WidgetId id, int16_t slot, std::string_view text) {
  TextBoxRecord& box = state.boxes.At(slot);
  if (!StoreTextField(box.text, text)) {
    ReportCutText("SetWidgetText", id, WidgetKind::TextBox, TEXT_BOX_MAX_TEXT, text.size());
  }
  // Under Extended a text set whole puts the caret after it.
  if (ExtendedInteraction()) {
    box.caret = TEXT_BOX_MAX_TEXT;
    FitScroll(box);
  }
  DrawTextBox(slot);
}

std::string TextBoxText(int16_t slot) { return FieldText(state.boxes.At(slot).text); }

void TextBoxFields(int16_t slot, StateFields& fields) {
  fields.push_back({"text", TextBoxText(slot)});
  fields.push_back({"focus", static_cast<int>(state.boxes.At(slot).focusMark)});
}

// A removed box that has the focus passes it on, drawing nothing over its
// erased area.
void RemovingTextBox(int16_t row) {
  if (row == FocusedTextBoxRow()) PassFocusOn(row, false);
}

// The last text-box row carrying the id, 0 when there is none: the last
// row with the id, unless a widget of another kind took the id after it.
int16_t TextBoxRowOf(WidgetId id) {
  for (int16_t row = FindWidget(id); row >= 1; --row) {
    const WidgetEntry& entry = DirectoryRow(row);
    if (entry.kind == WidgetKind::TextBox && entry.id == id) return row;
  }
  return 0;
}

// The text box that Tab moves to from this row: the next one in directory
// order, wrapping to the first; 0 when the box is the only one.
int16_t NextTextBoxRow(int16_t from) {
  const auto takes = [](int16_t row) {
    return DirectoryRow(row).kind == WidgetKind::TextBox && FocusableRow(row);
  };
  for (int16_t row = from + 1; row <= DirectoryCount(); ++row) {
    if (takes(row)) return row;
  }
  for (int16_t row = 1; row < from; ++row) {
    if (takes(row)) return row;
  }
  return 0;
}

// Under Extended the interior is drawn again too, which takes the caret
// away.
void LoseFocus(int16_t row) {
  TextBoxRecord& box = BoxInRow(row);
  box.focusMark = 0;
  const Rect& r = box.rect;
  if (ExtendedInteraction()) DrawTextBox(DirectoryRow(row).slot);
  DrawBox(r.x, r.y, r.x + r.width, r.y + r.height, UNFOCUSED_OUTLINE_COLOUR);
  RestoreMarks(row);
}

// The dispatcher hands presses on a text box here; the press always counts
// as an activation. Under Extended it places the caret at the character
// edge nearest the pointer.
int16_t PressTextBox(int16_t row) {
  // A box made to take no focus leaves it where it was.
  if (!FocusableRow(row)) return 1;
  ClickTextBox(DirectoryRow(row).id);
  if (ExtendedInteraction()) {
    TextBoxRecord& box = BoxInRow(row);
    const double along = (CurrentPointerPosition().x - FieldPen(box.rect).x) / double{CHARACTER_WIDTH};
    box.caret = static_cast<int16_t>(std::clamp(box.scroll + NearestInt(along), 0, TEXT_BOX_MAX_TEXT));
    FitScroll(box);
    RedrawEdited(row);
  }
  return 1;
}

// Extended: the keys of the focused box, at the caret.
KeyOutcome TextBoxKeyAtCaret(int16_t row, std::string_view key) {
  TextBoxRecord& box = BoxInRow(row);
  std::string text = FieldText(box.text);
  const int length = static_cast<int>(text.size());
  const int caret = std::clamp<int>(box.caret, 0, length);
  int moved = caret;
  const auto at = static_cast<std::size_t>(caret);
  if (key.size() == 1) {
    const auto code = static_cast<unsigned char>(key[0]);
    if (code == KEY_BACKSPACE) {
      if (caret == 0) return KeyOutcome::Taken;
      text.erase(at - 1, 1);
      moved = caret - 1;
    } else if (code == KEY_ENTER) {
      // As under Classic: only a reaction that hears events learns of it.
      PostEvent({DirectoryRow(row).id, EventKind::Entered, static_cast<int16_t>(length)});
      return KeyOutcome::Taken;
    } else if (code >= FIRST_PRINTABLE) {
      // A full box refuses the key, as under Classic.
      if (length >= TEXT_BOX_MAX_TEXT) return KeyOutcome::Taken;
      text.insert(at, 1, key[0]);
      moved = caret + 1;
    } else {
      return KeyOutcome::Ignored;
    }
  } else if (key.size() == 2 && key[0] == '\0') {
    switch (static_cast<uint8_t>(key[1])) {
      case SCAN_LEFT: moved = std::max(0, caret - 1); break;
      case SCAN_RIGHT: moved = std::min(length, caret + 1); break;
      case SCAN_HOME: moved = 0; break;
      case SCAN_END: moved = length; break;
      case SCAN_DELETE:
        if (caret < length) text.erase(at, 1);
        break;
      default: return KeyOutcome::Ignored;
    }
  } else {
    return KeyOutcome::Ignored;
  }
  const bool edited = static_cast<int>(text.size()) != length;
  if (moved == caret && !edited) return KeyOutcome::Taken;
  StoreTextField(box.text, text);
  box.caret = static_cast<int16_t>(moved);
  FitScroll(box);
  RedrawEdited(row);
  if (edited) PostEvent({DirectoryRow(row).id, EventKind::Changed, static_cast<int16_t>(text.size())});
  return KeyOutcome::Taken;
}

// Classic: one typed character for the focused box in this row. Enter
// posts Entered; a key that changes the text posts Changed.
KeyOutcome TypedCharacter(int16_t row, std::string_view key) {
  if (key.size() != 1) return KeyOutcome::Ignored;
  const WidgetId id = DirectoryRow(row).id;
  std::string text = FieldText(BoxInRow(row).text);
  const auto code = static_cast<unsigned char>(key[0]);
  if (code == KEY_BACKSPACE) {
    if (text.empty()) return KeyOutcome::Taken;
    text.pop_back();
    SetWidgetText(id, text);
  } else if (code == KEY_TAB) {
    PassFocusOn(row, true);
    return KeyOutcome::Taken;
  } else if (code == KEY_ENTER) {
    // Nothing to draw: only a reaction that hears events learns of it.
    PostEvent({id, EventKind::Entered, static_cast<int16_t>(text.size())});
    return KeyOutcome::Taken;
  } else if (code >= FIRST_PRINTABLE) {
    // A full box refuses the key: the field could not hold the text and
    // its end mark together.
    if (text.size() >= TEXT_BOX_MAX_TEXT) return KeyOutcome::Taken;
    text.push_back(key[0]);
    SetWidgetText(id, text);
  } else {
    return KeyOutcome::Ignored;
  }
  PostEvent({id, EventKind::Changed, static_cast<int16_t>(text.size())});
  return KeyOutcome::Taken;
}

// The key target's keys: at the caret under Extended, appended under
// Classic.
KeyOutcome TextBoxTargetKey(int16_t row, std::string_view key) {
  return ExtendedInteraction() ? TextBoxKeyAtCaret(row, key) : TypedCharacter(row, key);
}

// Extended: the focused box's caret turns on or off with the machine's
// clock, once a pass of the event loop.
void BlinkCaret() {
  if (!ExtendedInteraction()) return;
  const int16_t row = FocusedTextBoxRow();
  // Half a period after the last change, however late the loop comes
  // round: a host that sleeps between idle passes still shows a blink.
  if (row == 0) return;
  if (SecondsSince(state.blinkStart) >= CARET_BLINK_SECONDS / 2) {
    state.blinkStart = CurrentMachine().TimeOfDay();
    state.caretShown = !state.caretShown;
    DrawTextBox(DirectoryRow(row).slot);
    RestoreMarks(row);
    PointerCall(POINTER_SHOW);
  }
  WakeBy(state.blinkStart + CARET_BLINK_SECONDS / 2);
}

// Extended: the focus mark of a text box is its focus frame.
void DrawTextBoxFocus(int16_t row, bool focused) {
  const bool hasIt = BoxInRow(row).focusMark == FOCUS_MARK;
  if (focused && !hasIt) ClickTextBox(DirectoryRow(row).id);
  if (!focused && hasIt) {
    PointerCall(POINTER_HIDE);
    LoseFocus(row);
  }
}

}  // namespace

constinit const KindOperations TEXT_BOX_KIND{
    .kind = WidgetKind::TextBox,
    .name = "text box",
    .hitTestable = true,
    .press = PressTextBox,
    .text = TextBoxText,
    .setText = SetTextBoxText,
    .draw = DrawTextBox,
    .erase = Records::EraseRect,
    .removing = RemovingTextBox,
    .stateFields = TextBoxFields,
    .count = Records::Count,
    .takeSlot = Records::TakeSlot,
    .dropSlot = Records::DropSlot,
    .rect = Records::RectAt,
    .reset = Records::Reset,
    .key = TextBoxTargetKey,
    .drawFocus = DrawTextBoxFocus,
    .role = "textbox",
    .labelledAbove = true,
    .takesTyping = true,
    .pressedWhole = true,
    .eachPass = BlinkCaret,
};

TextBoxRecord& TextBoxAt(int16_t slot) { return state.boxes.At(slot); }

Size CreateTextBox(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view text,
                   WidgetId id) {
  if (!Reached("CreateTextBox", Stage::Toolkit)) return {};
  if (!CanRegister("CreateTextBox", WidgetKind::TextBox, id)) return {};
  if (width == 0) width = NearestCoordinate(8.0 * static_cast<double>(text.size()) + 2);
  if (height == 0) height = 20;
  ReportNegativeSize("CreateTextBox", id, width, height);

  HideCursorIfOver(x, y, width, height);
  FillBox(x, y, x + width, y + height, INTERIOR_COLOUR);
  PointerCall(POINTER_SHOW);

  const int16_t slot = RegisterWidget(id, WidgetKind::TextBox);
  SIXTEEN_EXPECT(slot != 0, "a creation that CanRegister allowed gets a slot");
  TextBoxRecord& box = TextBoxAt(slot);
  box.rect = Rect{x, y, width, height};
  box.focusMark = 0;
  if (!StoreTextField(box.text, text)) {
    ReportCutText("CreateTextBox", id, WidgetKind::TextBox, TEXT_BOX_MAX_TEXT, text.size());
  }

  ClickTextBox(id);
  return {width, height};
}

void ClickTextBox(WidgetId id) {
  PointerCall(POINTER_HIDE);
  const int16_t target = TextBoxRowOf(id);
  if (target != 0) {
    // The focus is the target's before any box loses it, so that no box
    // losing it is given it back.
    NoteFocus(DirectoryRow(target).id);
    // One box at most has the focus mark.
    if (const int16_t had = FocusedTextBoxRow(); had != 0 && had != target) LoseFocus(had);
    state.focusedRowHint = target;
    TextBoxRecord& box = BoxInRow(target);
    if (box.focusMark != FOCUS_MARK) {
      box.focusMark = FOCUS_MARK;
      if (ExtendedInteraction()) RestartBlink();
      SetWidgetText(id, FieldText(box.text));
    }
  }
  PointerCall(POINTER_SHOW);
}

void TextBoxKey(std::string_view key) {
  if (!Reached("TextBoxKey", Stage::Toolkit)) return;
  const int16_t row = FocusedTextBoxRow();
  if (row != 0) TypedCharacter(row, key);
}

void SetFocus(WidgetId id) {
  if (!Reached("SetFocus", Stage::Toolkit)) return;
  // The widget with the id is the last registered with it, as for every
  // operation by id.
  const int16_t row = FindWidget(id);
  if (DirectoryRow(row).kind != WidgetKind::TextBox) {
    ReportMisuse("SetFocus", id, "no text box has the id");
    return;
  }
  if (DirectoryRow(row).hidden != 0) {
    ReportMisuse("SetFocus", id, "the text box is hidden; it takes no focus");
    return;
  }
  ClickTextBox(id);
}

int16_t FocusedTextBoxRow() {
  const int16_t hint = state.focusedRowHint;
  if (hint >= 1 && hint <= DirectoryCount() && DirectoryRow(hint).kind == WidgetKind::TextBox &&
      BoxInRow(hint).focusMark == FOCUS_MARK) {
    return hint;
  }
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    if (DirectoryRow(row).kind == WidgetKind::TextBox && BoxInRow(row).focusMark == FOCUS_MARK) {
      state.focusedRowHint = row;
      return row;
    }
  }
  return 0;
}

void PassFocusOn(int16_t row, bool outlineLeaving) {
  if (row == 0) return;
  // Cleared here, the leaving box is not among those ClickTextBox outlines
  // in colour 14.
  if (!outlineLeaving) BoxInRow(row).focusMark = 0;
  const int16_t next = NextTextBoxRow(row);
  if (next != 0) ClickTextBox(DirectoryRow(next).id);
}

}  // namespace sixteen
