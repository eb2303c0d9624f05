// What the controls' own files, the scroll bars and the tests use: the
// picture button's press tracking, the button face and the arrow glyphs.
// Not installed.
#pragma once

#include <cstdint>

#include "controls/controls.h"
#include "core/directory_internal.h"

namespace sixteen {

enum class ArrowDirection { Left, Right, Up, Down };

// 1 when the press ended over the picture button.
int16_t TrackPictureButton(WidgetId id);

// Face colour 3, outline 14, raised bevel. Ints, so that sums cannot wrap.
void ButtonFace(int x, int y, int width, int height);
// The filled arrow of arrow buttons and scroll bars.
void ArrowGlyph(int x, int y, int width, int height, ArrowDirection direction);

}  // namespace sixteen
