// Widget removal: every widget at once, or one by id, erased to colour 0
// by its kind and dropped from the directory and its kind's table.
#include <array>

#include "controls/removal.h"
#include "core/directory_rows.h"
#include "core/kinds.h"
#include "platform/stages.h"
#include "sixteen/controls.h"
#include "sixteen/events.h"
#include "sixteen/pointer.h"

namespace sixteen {

namespace {

// Removals that wait for the end of a press. A removal of all widgets
// makes those before it moot, so more than the directory's rows never wait.
struct RemovalState {
  std::array<WidgetId, DIRECTORY_CAPACITY + 1> deferred{};  // ids in the order asked
  int count = 0;                                            // ids waiting
};
RemovalState state;

void Defer(WidgetId id) {
  if (id == REMOVE_ALL) state.count = 0;
  if (state.count == static_cast<int>(state.deferred.size())) {
    ReportMisuse("RemoveWidget", id,
                 "more removals wait for the press to end than the directory has rows; this one is dropped");
    return;
  }
  state.deferred[static_cast<std::size_t>(state.count++)] = id;
}

// A hidden widget is off the screen already: what shows there is others'.
void EraseWidget(int16_t row) {
  const WidgetEntry& entry = DirectoryRow(row);
  const KindOperations& kind = KindOf(entry.kind);
  if (kind.erase != nullptr && entry.hidden == 0) kind.erase(entry.slot);
}

}  // namespace

void RemoveWidget(WidgetId id) {
  if (!Reached("RemoveWidget", Stage::Toolkit)) return;
  // The widget's own code may still hold its record.
  if (HearingEvents()) {
    Defer(id);
    return;
  }
  PointerCall(POINTER_HIDE);
  if (id == REMOVE_ALL) {
    for (int16_t row = 1; row <= DirectoryCount(); ++row) EraseWidget(row);
    PointerCall(POINTER_SHOW);
    ClearDirectory();
    return;
  }

  const int16_t row = FindWidget(id);
  if (row != 0) {
    EraseWidget(row);
    const KindOperations& kind = KindOf(DirectoryRow(row).kind);
    if (kind.removing != nullptr) kind.removing(row);
    UnregisterRow(row);
  }
  PointerCall(POINTER_SHOW);
}

void RemoveDeferredWidgets() {
  if (HearingEvents()) return;
  for (int i = 0; i < state.count; ++i) RemoveWidget(state.deferred[static_cast<std::size_t>(i)]);
  state.count = 0;
}

void ResetDeferredRemovals() { state = RemovalState{}; }

}  // namespace sixteen
