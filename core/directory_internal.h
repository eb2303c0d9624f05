// The widget directory as the toolkit's areas see it: one row per widget
// in creation order, the kind tables holding each kind's records,
// registration with its misuse reports, and removal. Not installed.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/directory.h"

namespace sixteen {

enum class WidgetKind : uint8_t {
  None = 0,
  PushButton = 2,
  PictureButton = 3,
  CheckBox = 4,
  OptionButton = 5,
  ScrollBar = 6,
  Label = 7,
  TextBox = 8,
};

struct WidgetEntry {
  WidgetId id = 0;                     // chosen by the application
  WidgetKind kind = WidgetKind::None;  // which table holds the record
  int16_t slot = 0;                    // index in that table, 1 .. 30
  int16_t disabled = 0;                // 0 enabled, 1 disabled
};

struct PushButtonRecord {
  Rect rect;  // after automatic sizing
};

struct PictureButtonRecord {
  Rect rect;                                       // the reacting rectangle
  std::array<char, PICTURE_CAPTION_SIZE> caption;  // file stem, blank-padded
};

struct CheckBoxRecord {
  Rect rect;          // the face; the marker lies left of it
  int16_t state = 0;  // 0 clear, 1 set
};

struct OptionButtonRecord {
  Rect rect;          // the face; the marker lies left of it
  int16_t group = 0;  // buttons of one group clear each other
  int16_t state = 0;  // 0 clear, 1 selected
};

struct ScrollBarRecord {
  Rect rect;                                            // the whole bar
  int16_t minimum = 0;                                  // smallest value
  int16_t maximum = 0;                                  // largest value, > minimum
  int16_t value = 0;                                    // within minimum .. maximum
  int16_t step = 0;                                     // arrow step and drag snap
  double scale = 0;                                     // thumb pixels per unit of value
  WidgetId linkId = 0;                                  // widget showing the caption, 0 none
  std::array<char, CAPTION_FORMAT_SIZE> captionFormat;  // "%%%" stands for the value
};

struct LabelRecord {
  Rect rect;                                // the box
  std::array<char, LABEL_TEXT_SIZE> text;   // text, end mark, blanks
};

struct TextBoxRecord {
  Rect rect;                                  // the box, border included
  char focusMark = 0;                         // 1 while focused, else 0
  std::array<char, TEXT_BOX_TEXT_SIZE> text;  // text, end mark, blanks
};

// The toolkit answers misuse with no error code but with one line on
// stderr naming the operation, the id and what is wrong.
void ReportMisuse(std::string_view operation, WidgetId id, std::string_view fault);

// Every creation operation asks before it draws anything. False (and
// reported) when the kind's table or the directory is full. An id that is
// registered already, or one outside FIRST_WIDGET_ID .. LAST_WIDGET_ID, is
// reported too, but the widget may still be created.
bool CanRegister(std::string_view operation, WidgetKind kind, WidgetId id);
// Appends a row and takes the kind's next slot, which is returned; 0 (and
// reported) when the tables are full, nothing being stored then.
int16_t RegisterWidget(WidgetId id, WidgetKind kind);
// The last row with the id, or 0.
int16_t FindWidget(WidgetId id);

// How messages and the state dump name a kind.
const char* KindName(WidgetKind kind);

int16_t MaxInt(int16_t a, int16_t b);
int16_t MinInt(int16_t a, int16_t b);

// Rows 1 .. DirectoryCount(); row 0 is the empty entry.
int16_t DirectoryCount();
const WidgetEntry& DirectoryRow(int16_t row);
int16_t KindCount(WidgetKind kind);
// The Rect of the widget in a row (all zero for row 0).
Rect WidgetRect(int16_t row);

// The kind tables, slots 1 .. 30; slot 0 is the empty record.
PushButtonRecord& PushButtonAt(int16_t slot);
PictureButtonRecord& PictureButtonAt(int16_t slot);
CheckBoxRecord& CheckBoxAt(int16_t slot);
OptionButtonRecord& OptionButtonAt(int16_t slot);
ScrollBarRecord& ScrollBarAt(int16_t slot);
LabelRecord& LabelAt(int16_t slot);
TextBoxRecord& TextBoxAt(int16_t slot);

// Removal: a row leaves the directory and its record its table; later
// records of that kind move down a slot and their rows follow.
void UnregisterRow(int16_t row);
// Every row and every record goes; counts back to 0.
void ClearDirectory();

// Back to the state at program start (for tests).
void ResetDirectory();

}  // namespace sixteen
