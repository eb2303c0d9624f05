// Widget removal: every widget at once, or one by id, erased to colour 0
// by its kind and dropped from the directory and its kind's table.
#include "sixteen/controls.h"

#include "core/directory_rows.h"
#include "core/kinds.h"
#include "sixteen/pointer.h"

namespace sixteen {

namespace {

void EraseWidget(int16_t row) {
  const WidgetEntry& entry = DirectoryRow(row);
  const KindOperations& kind = KindOf(entry.kind);
  if (kind.erase != nullptr) kind.erase(entry.slot);
}

}  // namespace

void RemoveWidget(WidgetId id) {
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

}  // namespace sixteen
