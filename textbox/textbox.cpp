// Text boxes: creation, the keyboard focus (a press, a new box, Tab) and
// the typed characters that the focused box takes.
#include "textbox/textbox_kind.h"

#include <algorithm>
#include <string>

#include "core/directory_rows.h"
#include "core/interaction.h"
#include "core/kind_author.h"
#include "core/kind_records.h"
#include "core/text_editing.h"
#include "platform/glyphs.h"
#include "platform/pointer_access.h"
#include "platform/stages.h"
#include "platform/surface_access.h"
#include "sixteen/events.h"
#include "sixteen/keys.h"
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
  LastPress lastPress;       // Extended: the box pressed last, to tell a double press
  // The row the focused box had when it took the focus: asked first, and
  // trusted only while it still holds a box with the focus mark (a
  // removal renumbers rows).
  int16_t focusedRowHint = 0;
};
TextBoxState state;

KindRecords<TextBoxRecord>& Table() { return state.boxes; }
using Records = TableOperations<TextBoxRecord, Table>;

TextBoxRecord& BoxInRow(int16_t row) { return TextBoxAt(DirectoryRow(row).slot); }

// Extended: the selection's ends in text order, within the text; first ==
// end when nothing is selected.
struct Selection {
  int first = 0;
  int end = 0;
};
Selection SelectionOf(const TextBoxRecord& box, int length) {
  const int caret = std::clamp<int>(box.caret, 0, length);
  const int anchor = std::clamp<int>(box.anchor, 0, length);
  return {std::min(caret, anchor), std::max(caret, anchor)};
}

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
  const std::string_view shown(box.text.data() + scroll, box.text.size() - scroll);
  DrawTextOverBackground(shown, pen.x, pen.y, pen.width, pen.height, TEXT_COLOUR, INTERIOR_COLOUR);
  const Rect& r = box.rect;
  // The selected characters inverted, cut at the interior's edges.
  const Selection selected = SelectionOf(box, static_cast<int>(FieldText(box.text).size()));
  const int from = std::max<int>(selected.first, box.scroll);
  if (from < selected.end) {
    const int left = pen.x + CHARACTER_WIDTH * (from - box.scroll);
    const int right = std::min(left + CHARACTER_WIDTH * (selected.end - from), r.x + r.width) - 1;
    const int bottom = std::min(pen.y + CHARACTER_WIDTH, r.y + r.height) - 1;
    if (left <= right) {
      FillBox(left, pen.y, right, bottom, TEXT_COLOUR);
      DrawTextOverBackground(shown.substr(static_cast<std::size_t>(from - box.scroll),
                                          static_cast<std::size_t>(selected.end - from)),
                             left, pen.y, right - left + 1, pen.height, INTERIOR_COLOUR, TEXT_COLOUR);
    }
  }
  if (box.focusMark != FOCUS_MARK || !state.caretShown) return;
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
  box.anchor = static_cast<int16_t>(std::clamp<int>(box.anchor, 0, length));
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
  // A new text set whole is the program's, not an edit to take back; the
  // same text set again (a box taking the focus) keeps the history.
  if (FieldText(box.text) != text) {
    box.changes.clear();
    box.done = 0;
    box.runOpen = false;
  }
  if (!StoreTextField(box.text, text)) {
    ReportCutText("SetWidgetText", id, WidgetKind::TextBox, TEXT_BOX_MAX_TEXT, text.size());
  }
  // Under Extended a text set whole puts the caret after it, nothing
  // selected.
  if (ExtendedInteraction()) {
    box.caret = box.anchor = TEXT_BOX_MAX_TEXT;
    FitScroll(box);
  }
  DrawTextBox(slot);
}

std::string TextBoxText(int16_t slot) { return FieldText(state.boxes.At(slot).text); }

// A selection is given only while there is one, so that the fields of
// every box without one stay as they were.
void TextBoxFields(int16_t slot, StateFields& fields) {
  fields.push_back({"text", TextBoxText(slot)});
  fields.push_back({"focus", static_cast<int>(state.boxes.At(slot).focusMark)});
  if (std::string selected = SelectedBoxText(state.boxes.At(slot)); !selected.empty()) {
    fields.push_back({"selected", std::move(selected)});
  }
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

// Extended: the character edge of the text nearest a column of the
// screen.
int16_t CaretAt(const TextBoxRecord& box, int16_t x) {
  const double along = (x - FieldPen(box.rect).x) / double{CHARACTER_WIDTH};
  const int length = static_cast<int>(FieldText(box.text).size());
  return static_cast<int16_t>(std::clamp(box.scroll + NearestInt(along), 0, length));
}

// The dispatcher hands presses on a text box here; the press always counts
// as an activation. Under Extended it places the caret at the character
// edge nearest the pointer, a second press there soon after selects the
// word, and a drag selects from where the press began to the pointer.
int16_t PressTextBox(int16_t row) {
  // A box made to take no focus leaves it where it was.
  if (!FocusableRow(row)) return 1;
  ClickTextBox(DirectoryRow(row).id);
  if (!ExtendedInteraction()) return 1;
  TextBoxRecord& box = BoxInRow(row);
  box.caret = box.anchor = CaretAt(box, CurrentPointerPosition().x);
  box.runOpen = false;
  FitScroll(box);
  const int16_t pressed = box.caret;
  if (SecondPress(state.lastPress, DirectoryRow(row).id, 0, pressed)) {
    const WordRun word = WordAt(FieldText(box.text), static_cast<std::size_t>(box.caret));
    box.anchor = static_cast<int16_t>(word.first);
    box.caret = static_cast<int16_t>(word.end);
  }
  RedrawEdited(row);
  if (MousePresent() == 0) return 1;
  // The selection runs from the anchor the press set (a word's start after
  // a double press) once the pointer has left the place pressed.
  bool dragged = false;
  PointerState now;
  do {
    std::string key;
    now = PointerStatus(&key);
    // A key typed during the drag ends it and goes where the loop would
    // have sent it: the box has the keys now.
    if (!key.empty()) {
      const RoutedKey routed = RouteKey(key);
      if (routed.activated != 0) PostEvent({routed.activated, EventKind::Activated, 0});
      if (routed.unheard) PostEvent({0, EventKind::Key, KeyNumber(key)});
      break;
    }
    const int16_t reached = CaretAt(box, now.x);
    dragged = dragged || reached != pressed;
    if (!dragged || reached == box.caret) continue;
    box.caret = reached;
    FitScroll(box);
    RedrawEdited(row);
  } while (now.buttons != 0);
  return 1;
}

// Extended: kept for undo, joined to the last change when it continues
// its run (typing on at its end, Backspace just before it, Delete at its
// place), else a change of its own, after which redo has nothing left.
void Remember(TextBoxRecord& box, int at, std::string removed, std::string_view inserted, uint8_t run) {
  box.changes.resize(box.done);
  if (box.runOpen && run != 0 && !box.changes.empty() && box.changes.back().run == run) {
    TextBoxChange& last = box.changes.back();
    const int lastEnd = last.at + static_cast<int>(last.inserted.size());
    if (run == TYPING_RUN && lastEnd == at) {
      last.inserted += inserted;
      return;
    }
    if (run == ERASING_RUN && at + static_cast<int>(removed.size()) == last.at) {
      last.removed = removed + last.removed;
      last.at = static_cast<int16_t>(at);
      return;
    }
    if (run == ERASING_RUN && at == last.at) {
      last.removed += removed;
      return;
    }
  }
  if (box.changes.size() == TEXT_BOX_UNDO_STEPS) box.changes.pop_front();
  box.changes.push_back({static_cast<int16_t>(at), std::move(removed), std::string(inserted), box.caret, run});
  box.done = box.changes.size();
  box.runOpen = run != 0;
}

// Extended: the characters [first, end) of the text become the inserted
// ones, the caret after them; false when nothing changed.
bool EditBox(TextBoxRecord& box, std::string& text, Selection part, std::string_view inserted, uint8_t run) {
  if (part.first == part.end && inserted.empty()) return false;
  const auto first = static_cast<std::size_t>(part.first);
  const auto count = static_cast<std::size_t>(part.end - part.first);
  Remember(box, part.first, text.substr(first, count), inserted, run);
  text.replace(first, count, inserted);
  box.caret = box.anchor = static_cast<int16_t>(part.first + static_cast<int>(inserted.size()));
  return true;
}

// Extended: Backspace and Delete take the selection, else the character
// before or after the caret.
bool EraseInBox(TextBoxRecord& box, std::string& text, bool forwards) {
  const int length = static_cast<int>(text.size());
  const Selection selected = SelectionOf(box, length);
  if (selected.first != selected.end) {
    box.runOpen = false;
    return EditBox(box, text, selected, "", 0);
  }
  const int caret = selected.first;
  if (forwards) return EditBox(box, text, {caret, std::min(length, caret + 1)}, "", ERASING_RUN);
  return EditBox(box, text, {std::max(0, caret - 1), caret}, "", ERASING_RUN);
}

// Extended: undo takes the last change back, the caret where it stood;
// redo makes the next one again, the caret after it. False when there is
// none.
bool UndoInBox(TextBoxRecord& box, std::string& text) {
  if (box.done == 0) return false;
  const TextBoxChange& change = box.changes[--box.done];
  text.replace(static_cast<std::size_t>(change.at), change.inserted.size(), change.removed);
  box.caret = box.anchor = change.caret;
  box.runOpen = false;
  return true;
}

bool RedoInBox(TextBoxRecord& box, std::string& text) {
  if (box.done == box.changes.size()) return false;
  const TextBoxChange& change = box.changes[box.done++];
  text.replace(static_cast<std::size_t>(change.at), change.removed.size(), change.inserted);
  box.caret = box.anchor = static_cast<int16_t>(change.at + static_cast<int>(change.inserted.size()));
  box.runOpen = false;
  return true;
}

// Extended: the caret moved, nothing selected after it; Left and Right
// with a selection go to its start and its end.
void MoveBoxCaret(TextBoxRecord& box, int length, uint8_t scan) {
  const Selection selected = SelectionOf(box, length);
  const bool any = selected.first != selected.end;
  const int caret = std::clamp<int>(box.caret, 0, length);
  int moved = caret;
  switch (scan) {
    case SCAN_LEFT: moved = any ? selected.first : std::max(0, caret - 1); break;
    case SCAN_RIGHT: moved = any ? selected.end : std::min(length, caret + 1); break;
    case SCAN_HOME: moved = 0; break;
    default: moved = length; break;
  }
  box.caret = box.anchor = static_cast<int16_t>(moved);
  box.runOpen = false;
}

// Extended: the keys of the focused box, at the caret: typing replaces
// the selection, Backspace and Delete remove it, Ctrl+A selects the whole
// text, Ctrl+Z and Ctrl+Y undo and redo, Ctrl+C copies the selection to
// the host's clipboard and Ctrl+X cuts it there.
KeyOutcome TextBoxKeyAtCaret(int16_t row, std::string_view key) {
  TextBoxRecord& box = BoxInRow(row);
  std::string text = FieldText(box.text);
  const int length = static_cast<int>(text.size());
  const Selection before = SelectionOf(box, length);
  const int16_t caretBefore = box.caret;
  bool edited = false;
  if (key.size() == 1) {
    const auto code = static_cast<unsigned char>(key[0]);
    if (code == KEY_BACKSPACE) {
      edited = EraseInBox(box, text, false);
    } else if (code == KEY_ENTER) {
      // As under Classic: only a reaction that hears events learns of it.
      PostEvent({DirectoryRow(row).id, EventKind::Entered, static_cast<int16_t>(length)});
      return KeyOutcome::Taken;
    } else if (code == CTRL_A) {
      box.anchor = 0;
      box.caret = static_cast<int16_t>(length);
      box.runOpen = false;
    } else if (code == CTRL_C || code == CTRL_X) {
      // With nothing selected there is nothing to copy, and the clipboard
      // keeps what it held.
      if (before.first == before.end) return KeyOutcome::Taken;
      CurrentMachine().CopyText(std::string_view(text).substr(static_cast<std::size_t>(before.first),
                                                              static_cast<std::size_t>(before.end - before.first)));
      if (code == CTRL_C) return KeyOutcome::Taken;
      box.runOpen = false;
      edited = EditBox(box, text, before, "", 0);
    } else if (code == CTRL_Z) {
      edited = UndoInBox(box, text);
    } else if (code == CTRL_Y) {
      edited = RedoInBox(box, text);
    } else if (code >= FIRST_PRINTABLE) {
      // A full box refuses the key, as under Classic, unless it replaces
      // a selection.
      if (length - (before.end - before.first) >= TEXT_BOX_MAX_TEXT) return KeyOutcome::Taken;
      // Typing over a selection starts a run of its own.
      if (before.first != before.end) box.runOpen = false;
      edited = EditBox(box, text, before, key, TYPING_RUN);
    } else {
      return KeyOutcome::Ignored;
    }
  } else if (key.size() == 2 && key[0] == '\0') {
    const auto scan = static_cast<uint8_t>(key[1]);
    if (scan == SCAN_DELETE) {
      edited = EraseInBox(box, text, true);
    } else if (scan == SCAN_LEFT || scan == SCAN_RIGHT || scan == SCAN_HOME || scan == SCAN_END) {
      MoveBoxCaret(box, length, scan);
    } else {
      return KeyOutcome::Ignored;
    }
  } else {
    return KeyOutcome::Ignored;
  }
  const Selection after = SelectionOf(box, static_cast<int>(text.size()));
  const bool selectionKept = after.first == before.first && after.end == before.end;
  if (!edited && box.caret == caretBefore && selectionKept) return KeyOutcome::Taken;
  if (edited) StoreTextField(box.text, text);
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

// No boxes, no press to pair with and no focused row to remember.
void ResetTextBoxes() {
  Records::Reset();
  state.lastPress = LastPress{};
  state.focusedRowHint = 0;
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
    .reset = ResetTextBoxes,
    .key = TextBoxTargetKey,
    .drawFocus = DrawTextBoxFocus,
    .role = "textbox",
    .labelledAbove = true,
    .takesTyping = true,
    .pressedWhole = true,
    .eachPass = BlinkCaret,
};

TextBoxRecord& TextBoxAt(int16_t slot) { return state.boxes.At(slot); }

std::string SelectedBoxText(const TextBoxRecord& box) {
  const std::string text = FieldText(box.text);
  const Selection selected = SelectionOf(box, static_cast<int>(text.size()));
  return text.substr(static_cast<std::size_t>(selected.first), static_cast<std::size_t>(selected.end - selected.first));
}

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
  // A slot used before keeps nothing of its last box: no caret, no history.
  box = TextBoxRecord{};
  box.rect = Rect{x, y, width, height};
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
