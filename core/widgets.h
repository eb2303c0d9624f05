// Click dispatch with press tracking, and reading or replacing a widget's
// text and state by id.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/directory.h"

namespace sixteen {

// Tracks a press on the widget with this id (as HitTest returned it) until
// release; 1 when the widget was activated, 0 otherwise.
int16_t DispatchClick(WidgetId id);

int16_t GetWidgetState(WidgetId id);
std::string GetWidgetText(WidgetId id);
void SetWidgetText(WidgetId id, std::string_view text);
// Sets the state of a kind that takes one, as that kind says; nothing is
// activated. Any other kind, or an id no row has, is reported.
void SetWidgetState(WidgetId id, int16_t value);

}  // namespace sixteen
