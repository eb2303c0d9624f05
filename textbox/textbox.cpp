// Text boxes: creation, the keyboard focus (a press, a new box, Tab) and
// the typed characters that the focused box takes.
#include "textbox/textbox_kind.h"

#include <string>

#include "core/directory_rows.h"
#include "core/kind_records.h"
#include "core/kind_author.h"
#include "sixteen/machine.h"
#include "platform/glyphs.h"
#include "sixteen/pointer.h"
#include "platform/surface_access.h"

namespace sixteen {

namespace {

constexpr char FOCUS_MARK = 1;
constexpr uint8_t INTERIOR_COLOUR = COLOUR_DARK;
constexpr uint8_t TEXT_COLOUR = COLOUR_LIGHT;
constexpr uint8_t FOCUS_FRAME_COLOUR = COLOUR_LIGHT;
constexpr uint8_t UNFOCUSED_OUTLINE_COLOUR = COLOUR_OUTLINE;

constexpr unsigned char FIRST_PRINTABLE = 32;

struct TextBoxState {
  KindRecords<TextBoxRecord> boxes;
};
TextBoxState state;

KindRecords<TextBoxRecord>& Table() { return state.boxes; }
using Records = TableOperations<TextBoxRecord, Table>;

TextBoxRecord& BoxInRow(int16_t row) { return TextBoxAt(DirectoryRow(row).slot); }

// The interior and the text, and the focus frame while focused; the
// outermost ring of pixels otherwise keeps its colour, the box's border.
void DrawTextBox(int16_t slot) {
  const TextBoxRecord& box = state.boxes.At(slot);
  const Rect& r = box.rect;
  HideCursorIfOver(r.x, r.y, r.width, r.height);
  FillBox(r.x + 1, r.y + 1, r.x + r.width - 1, r.y + r.height - 1, INTERIOR_COLOUR);
  if (box.focusMark == FOCUS_MARK) DrawBox(r.x, r.y, r.x + r.width, r.y + r.height, FOCUS_FRAME_COLOUR);
  const TextPen pen = FieldPen(r);
  DrawTextOverBackground(std::string_view(box.text.data(), box.text.size()), pen.x, pen.y,
                         pen.width, pen.height, TEXT_COLOUR, INTERIOR_COLOUR);
}

void SetTextBoxText(WidgetId id, int16_t slot, std::string_view text) {
  if (!StoreTextField(state.boxes.At(slot).text, text)) {
    ReportCutText("SetWidgetText", id, WidgetKind::TextBox, TEXT_BOX_MAX_TEXT, text.size());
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

// The last text-box row carrying the id, 0 when there is none.
int16_t TextBoxRowOf(WidgetId id) {
  int16_t found = 0;
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const WidgetEntry& entry = DirectoryRow(row);
    if (entry.kind == WidgetKind::TextBox && entry.id == id) found = row;
  }
  return found;
}

// The text box that Tab moves to from this row: the next one in directory
// order, wrapping to the first; 0 when the box is the only one.
int16_t NextTextBoxRow(int16_t from) {
  for (int16_t row = from + 1; row <= DirectoryCount(); ++row) {
    if (DirectoryRow(row).kind == WidgetKind::TextBox) return row;
  }
  for (int16_t row = 1; row < from; ++row) {
    if (DirectoryRow(row).kind == WidgetKind::TextBox) return row;
  }
  return 0;
}

void LoseFocus(TextBoxRecord& box) {
  box.focusMark = 0;
  const Rect& r = box.rect;
  DrawBox(r.x, r.y, r.x + r.width, r.y + r.height, UNFOCUSED_OUTLINE_COLOUR);
}

// The dispatcher hands presses on a text box here; the press always counts
// as an activation.
int16_t PressTextBox(int16_t row) {
  ClickTextBox(DirectoryRow(row).id);
  return 1;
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
};

TextBoxRecord& TextBoxAt(int16_t slot) { return state.boxes.At(slot); }

Size CreateTextBox(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view text,
                   WidgetId id) {
  if (!CanRegister("CreateTextBox", WidgetKind::TextBox, id)) return {};
  if (width == 0) width = NearestCoordinate(8.0 * static_cast<double>(text.size()) + 2);
  if (height == 0) height = 20;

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
    for (int16_t row = 1; row <= DirectoryCount(); ++row) {
      if (row == target || DirectoryRow(row).kind != WidgetKind::TextBox) continue;
      TextBoxRecord& other = BoxInRow(row);
      if (other.focusMark == FOCUS_MARK) LoseFocus(other);
    }
    TextBoxRecord& box = BoxInRow(target);
    if (box.focusMark != FOCUS_MARK) {
      box.focusMark = FOCUS_MARK;
      SetWidgetText(id, FieldText(box.text));
    }
  }
  PointerCall(POINTER_SHOW);
}

void TextBoxKey(std::string_view key) {
  if (key.size() != 1) return;
  const int16_t row = FocusedTextBoxRow();
  if (row == 0) return;
  const WidgetId id = DirectoryRow(row).id;
  const TextBoxRecord& box = BoxInRow(row);
  std::string text = FieldText(box.text);

  const auto code = static_cast<unsigned char>(key[0]);
  if (code == KEY_BACKSPACE) {
    if (text.empty()) return;
    text.pop_back();
    SetWidgetText(id, text);
  } else if (code == KEY_TAB) {
    PassFocusOn(row, true);
  } else if (code >= FIRST_PRINTABLE) {
    // A full box refuses the key: the field could not hold the text and
    // its end mark together.
    if (text.size() >= TEXT_BOX_MAX_TEXT) return;
    text.push_back(key[0]);
    SetWidgetText(id, text);
  }
}

void SetFocus(WidgetId id) {
  if (TextBoxRowOf(id) == 0) {
    ReportMisuse("SetFocus", id, "no text box has the id");
    return;
  }
  ClickTextBox(id);
}

WidgetId FocusedWidget() {
  const int16_t row = FocusedTextBoxRow();
  return row != 0 ? DirectoryRow(row).id : 0;
}

int16_t FocusedTextBoxRow() {
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    if (DirectoryRow(row).kind == WidgetKind::TextBox && BoxInRow(row).focusMark == FOCUS_MARK) {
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
