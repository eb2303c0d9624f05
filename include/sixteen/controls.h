// The basic controls: push buttons (among them arrow buttons), check boxes,
// option buttons, labels, frames, picture buttons, and removal.
#pragma once

#include <cstdint>
#include <string_view>

#include "sixteen/directory.h"

namespace sixteen {

inline constexpr WidgetId REMOVE_ALL = -1;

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

// One widget by id, or REMOVE_ALL. Asked for while the event loop's
// reaction hears an event during a press (or a key, or a wheel turn), the
// removal waits until the press ends, when the removals asked for take
// effect in order.
void RemoveWidget(WidgetId id);

}  // namespace sixteen
