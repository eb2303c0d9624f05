// What the core knows of a widget kind: one constant record of operations,
// defined in the kind's own folder next to the kind's table of records,
// and the table of every kind, which the toolkit installs at start-up.
// Not installed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sixteen/directory.h"

namespace sixteen {

// The codes are stored in the directory and shown by messages and the
// state dump. Count comes last: it sizes the kinds table.
enum class WidgetKind : uint8_t {
  None = 0,
  PushButton = 2,
  PictureButton = 3,
  CheckBox = 4,
  OptionButton = 5,
  ScrollBar = 6,
  Label = 7,
  TextBox = 8,
  ProgressBar = 9,
  ListBox = 10,
  MenuBar = 11,
  TextArea = 12,
  Count,
};
inline constexpr std::size_t KIND_CODES = static_cast<std::size_t>(WidgetKind::Count);

// One field of a widget's line in the state dump: a number or a text.
struct StateField {
  std::string_view name;              // the key
  std::variant<int, std::string> value;  // written as a number or a string
};
using StateFields = std::vector<StateField>;

// What a widget made of a key (or of a wheel turn over it).
enum class KeyOutcome : uint8_t {
  Ignored,    // not the widget's key: it goes on along the route
  Taken,      // the widget used it; nothing to report
  Activated,  // as a press released inside: the widget's reaction runs
};

// One part a widget shows inside it, for the page's mirror: an item of a
// list, a menu of a bar with its items.
struct MirrorPart {
  std::string text;               // what a reader hears
  bool enabled = true;            // false: shown, but refused as a disabled widget is
  int16_t x = 0;                  // where a press takes it, when one does
  int16_t y = 0;
  std::vector<MirrorPart> parts;  // its own parts: a menu's items
  WidgetId id = 0;                // the id a test presses it by; 0 for a part pressed by place alone
};
using MirrorParts = std::vector<MirrorPart>;

// A kind's operations. The core calls them with the row or the slot of a
// widget of this kind; an operation a kind does not have is nullptr, and
// the core then answers as for a widget without text or state.
struct KindOperations {
  WidgetKind kind = WidgetKind::None;  // the code this record is for
  const char* name = "none";           // as messages and the state dump name it
  bool hitTestable = false;            // whether HitTest finds it, so presses reach it
  // A press that HitTest found on the widget in this row, tracked until
  // release; DispatchClick's answer: 1 activated, 0 not.
  int16_t (*press)(int16_t row) = nullptr;
  int16_t (*state)(int16_t slot) = nullptr;                       // GetWidgetState
  std::string (*text)(int16_t slot) = nullptr;                    // GetWidgetText
  // SetWidgetText: stores and redraws; the core restores the pointer.
  void (*setText)(WidgetId id, int16_t slot, std::string_view text) = nullptr;
  // SetWidgetState for the widget in this row: stores and redraws, hiding
  // the pointer over what it draws; the core restores the pointer.
  void (*setState)(int16_t row, int16_t value) = nullptr;
  std::string (*caption)(int16_t slot) = nullptr;  // GetWidgetCaption
  // SetWidgetCaption: stores and redraws the face in its rectangle; the
  // core shows the pointer afterwards, as creation does.
  void (*setCaption)(int16_t slot, std::string_view caption) = nullptr;
  // The resting look from the record, with the pointer hidden over it and
  // left hidden: creation and every redraw go through it.
  void (*draw)(int16_t slot) = nullptr;
  // Paints the widget's area in colour 0; the pointer is hidden already.
  void (*erase)(int16_t slot) = nullptr;
  // Called for one widget removed by id, after its erasing and before its
  // row goes.
  void (*removing)(int16_t row) = nullptr;
  void (*stateFields)(int16_t slot, StateFields& fields) = nullptr;  // the dump's fields
  // The kind's table: records in use, the next slot (emptied), a slot that
  // leaves (later records move down one), the Rect in a slot, and back to
  // no records at all.
  int16_t (*count)() = nullptr;
  int16_t (*takeSlot)() = nullptr;
  void (*dropSlot)(int16_t slot) = nullptr;
  Rect (*rect)(int16_t slot) = nullptr;
  void (*reset)() = nullptr;
  // A key for the widget in this row while it is the key target, under
  // either interaction (the kind answers as the interaction asks); under
  // Extended, Tab and Shift+Tab never come here.
  KeyOutcome (*key)(int16_t row, std::string_view key) = nullptr;
  // Extended: draws the focus mark (true) or takes it away again (false),
  // leaving the pointer hidden; nullptr for kinds that take no focus.
  void (*drawFocus)(int16_t row, bool focused) = nullptr;
  // A key the key target did not take, offered in directory order to each
  // widget whose kind has this (menu shortcuts and mnemonics), before the
  // program hears it.
  KeyOutcome (*shortcut)(int16_t row, std::string_view key) = nullptr;
  // What the hosts and the session ask of a kind, so that none of them
  // names one. The page's mirror: the ARIA role (nullptr: a group named
  // after the kind and the id), whether the widget is named by the label
  // just above it as a form reads, the name a reader hears when the
  // record keeps it apart from the state dump (a caption), and the parts
  // shown inside it.
  const char* role = nullptr;
  bool labelledAbove = false;
  std::string (*spokenName)(int16_t slot) = nullptr;
  void (*mirrorParts)(int16_t slot, MirrorParts& parts) = nullptr;
  // Whether it takes typed text, so that a script's type-into and the
  // page's on-screen keyboard are for it.
  bool takesTyping = false;
  // Whether a press anywhere on it acts alike, so that a session record
  // may name the widget pressed rather than the place.
  bool pressedWhole = false;
  // The mouse wheel turned notches (towards the user when positive) over
  // (x, y), where a press would reach the enabled widget in this row.
  // Ignored: nothing there scrolls; Activated: counted as a press on it.
  KeyOutcome (*wheel)(int16_t row, int16_t x, int16_t y, int16_t notches) = nullptr;
  // Once every pass of the event loop, for the kind as a whole: looks that
  // change with the clock (the caret's blink).
  void (*eachPass)() = nullptr;
};

// The record of codes that are no kind (0, 1): nothing answers.
extern const KindOperations NO_KIND;

// One line of the kinds table: the code and its record.
struct KindLine {
  WidgetKind kind = WidgetKind::None;
  const KindOperations* operations = nullptr;
};
using KindTable = std::array<KindLine, KIND_CODES>;

// Every code has its line, in code order, code 1 (never a kind) that of
// None. A kind added to the enum without its line leaves an empty line at
// the end, whose kind is None, which fails this. (Whether each line has a
// record is checked as the table is installed: some builds cannot compare
// an object's address in a constant expression.)
constexpr bool LinesInCodeOrder(const KindTable& table) {
  for (std::size_t code = 0; code < table.size(); ++code) {
    const std::size_t expected = code == 1 ? 0 : code;
    if (static_cast<std::size_t>(table[code].kind) != expected) return false;
  }
  return true;
}

// Installs the table; every later lookup goes through it. Aborts when a
// line's record is for another kind.
void InstallKindTable(const KindTable& table);
// The record of a code; NO_KIND for codes outside the table or not yet
// installed.
const KindOperations& KindOf(WidgetKind kind);

}  // namespace sixteen
