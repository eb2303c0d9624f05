// The widget directory as the toolkit's areas see it: one row per widget
// in creation order, each naming its kind and the slot of its record in
// that kind's table (kept in the kind's own folder), registration with its
// misuse reports, and removal. Not installed.
#pragma once

#include <cstdint>
#include <string_view>

#include "sixteen/directory.h"
#include "core/kinds.h"

namespace sixteen {

struct WidgetEntry {
  WidgetId id = 0;                     // chosen by the application
  WidgetKind kind = WidgetKind::None;  // which kind's table holds the record
  int16_t slot = 0;                    // index in that table, from 1
  int16_t disabled = 0;                // 0 enabled, 1 disabled
  int16_t unfocusable = 0;             // 1: the program made it take no focus
  int16_t hidden = 0;                  // 1: not drawn, hit, focused or mirrored
};

// The toolkit answers misuse with no error code but with one line on
// stderr naming the operation, the id and what is wrong.
void ReportMisuse(std::string_view operation, WidgetId id, std::string_view fault);
// Creations that are still made as given, each said on stderr: a negative
// width or height, which spans the widget back from its x or y; a caption
// of 8 pixels a character that needs more than the room its face gives it
// along the way it runs; and one that a face sized for it carries past the
// screen's edge, where far is that face's far edge.
void ReportNegativeSize(std::string_view operation, WidgetId id, int width, int height);
void ReportCaptionRoom(std::string_view operation, WidgetId id, std::size_t characters, int room);
void ReportCaptionPastScreen(std::string_view operation, WidgetId id, std::size_t characters, int far,
                             int screenEdge);

// Every creation operation asks before it draws anything. False (and
// reported) when the kind's table or the directory is full. An id that is
// registered already, or one outside FIRST_WIDGET_ID .. LAST_WIDGET_ID, is
// reported too, but the widget may still be created.
bool CanRegister(std::string_view operation, WidgetKind kind, WidgetId id);
// Appends a row and takes the kind's next slot, emptied, which is
// returned; 0 (and reported) when the tables are full, nothing being
// stored then.
int16_t RegisterWidget(WidgetId id, WidgetKind kind);
// The last row with the id, or 0; at once, however many rows there are.
int16_t FindWidget(WidgetId id);
// The point HitTest was last asked about: where the press that a kind's
// press operation tracks began, which the pointer may have left by the
// time the kind first polls it.
void LastHitPoint(int16_t& x, int16_t& y);

// How messages and the state dump name a kind.
const char* KindName(WidgetKind kind);

int16_t MaxInt(int16_t a, int16_t b);
int16_t MinInt(int16_t a, int16_t b);

// Rows 1 .. DirectoryCount(); row 0 is the empty entry.
int16_t DirectoryCount();
const WidgetEntry& DirectoryRow(int16_t row);
// Marks the row hidden or shown, and nothing more: HideWidget and
// ShowWidget draw.
void SetRowHidden(int16_t row, bool hidden);
int16_t KindCount(WidgetKind kind);
// The Rect of the widget in a row (all zero for row 0).
Rect WidgetRect(int16_t row);

// Removal: a row leaves the directory and its record its table; later
// records of that kind move down a slot and their rows follow.
void UnregisterRow(int16_t row);
// Every row and every record of every installed kind goes; counts back
// to 0.
void ClearDirectory();

}  // namespace sixteen
