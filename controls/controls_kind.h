// What the controls' own files, the kinds table, the scroll bars and the
// tests use: the controls' records and kind records, the picture button's
// press tracking, the button face and the arrow glyphs. Not installed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sixteen/controls.h"
#include "core/directory_rows.h"
#include "core/kinds.h"

namespace sixteen {

struct PushButtonRecord {
  Rect rect;                 // after automatic sizing
  std::string caption;       // kept so that the one drawer can redraw the face
  bool captionDown = false;  // the caption runs down the face, not across
};

struct PictureButtonRecord {
  Rect rect;                                       // the reacting rectangle
  std::array<char, PICTURE_CAPTION_SIZE> caption;  // file stem, blank-padded
};

struct CheckBoxRecord {
  Rect rect;            // the face; the marker lies left of it
  int16_t state = 0;    // 0 clear, 1 set
  std::string caption;  // kept so that the one drawer can redraw the face
};

struct OptionButtonRecord {
  Rect rect;            // the face; the marker lies left of it
  int16_t group = 0;    // buttons of one group clear each other
  int16_t state = 0;    // 0 clear, 1 selected
  std::string caption;  // kept so that the one drawer can redraw the face
};

struct LabelRecord {
  Rect rect;                               // the box
  std::array<char, LABEL_TEXT_SIZE> text;  // text, end mark, blanks
};

// Each kind's table, slots 1 .. 30; slot 0 is the empty record.
PushButtonRecord& PushButtonAt(int16_t slot);
PictureButtonRecord& PictureButtonAt(int16_t slot);
CheckBoxRecord& CheckBoxAt(int16_t slot);
OptionButtonRecord& OptionButtonAt(int16_t slot);
LabelRecord& LabelAt(int16_t slot);

extern const KindOperations PUSH_BUTTON_KIND;
extern const KindOperations PICTURE_BUTTON_KIND;
extern const KindOperations CHECK_BOX_KIND;
extern const KindOperations OPTION_BUTTON_KIND;
extern const KindOperations LABEL_KIND;

enum class ArrowDirection { Left, Right, Up, Down };

// 1 when the press ended over the picture button.
int16_t TrackPictureButton(WidgetId id);

// Extended: the focus mark of a button face, a dotted box inside the
// bevel, drawn or taken away again by drawing the button at rest.
void DrawFaceFocus(int16_t row, bool focused);

// Face colour 3, outline 14, raised bevel. Ints, so that sums cannot wrap.
void ButtonFace(int x, int y, int width, int height);
// The filled arrow of arrow buttons and scroll bars.
void ArrowGlyph(int x, int y, int width, int height, ArrowDirection direction);

}  // namespace sixteen
