// The basic controls: push buttons with the button face and arrow glyphs,
// check boxes, option buttons, labels, frames, picture buttons, removal.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/directory.h"

namespace sixteen {

inline constexpr WidgetId REMOVE_ALL = -1;

enum class ArrowDirection { Left, Right, Up, Down };

// Width or height 0 asks for the automatic size; each returns the size the
// widget was given, {0, 0} when it was refused.
Size CreatePushButton(int16_t x, int16_t y, int16_t width, int16_t height,
                      std::string_view caption, WidgetId id);
Size CreateCheckBox(int16_t x, int16_t y, int16_t width, int16_t height,
                    std::string_view caption, int16_t state, WidgetId id);
Size CreateOptionButton(int16_t x, int16_t y, int16_t width, int16_t height,
                        std::string_view caption, int16_t group, WidgetId initial,
                        WidgetId id);
Size CreateLabel(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view text,
                 WidgetId id);
// Frames are drawn, never registered: the given size comes back.
Size CreateFrame(int16_t x, int16_t y, int16_t width, int16_t height);
Size CreatePictureButton(int16_t x, int16_t y, int16_t width, int16_t height,
                         std::string_view caption, WidgetId id);

// 1 when the press ended over the picture button.
int16_t TrackPictureButton(WidgetId id);

// Face colour 3, outline 14, raised bevel. Ints, so that sums cannot wrap.
void ButtonFace(int x, int y, int width, int height);
// The filled arrow of arrow buttons and scroll bars.
void ArrowGlyph(int x, int y, int width, int height, ArrowDirection direction);

// One widget by id, or REMOVE_ALL.
void RemoveWidget(WidgetId id);

}  // namespace sixteen
