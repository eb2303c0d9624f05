// The table of one kind's records, which each kind keeps in its own folder,
// and the table operations of its KindOperations record. Not installed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "sixteen/directory.h"
#include "core/expect.h"
#include "platform/surface_access.h"

namespace sixteen {

// Slot 0 stays empty; slots 1 .. count hold records in creation order.
// The table grows as widgets are made. A deque, because appending keeps
// every record where it was: a kind may hold a reference to its record
// across a post whose reaction creates widgets.
template <typename Record>
struct KindRecords {
  std::deque<Record> records = std::deque<Record>(1);  // slot 0 never a widget
  int16_t count = 0;                                   // slots in use

  Record& At(int16_t slot) {
    SIXTEEN_EXPECT(slot >= 0 && slot <= count, "a slot lies within its kind's table");
    return records[static_cast<std::size_t>(slot)];
  }
};

// The operations a KindOperations record needs of its table, for a kind
// whose Table() returns its records.
template <typename Record, KindRecords<Record>& (*Table)()>
struct TableOperations {
  static int16_t Count() { return Table().count; }

  static int16_t TakeSlot() {
    KindRecords<Record>& table = Table();
    SIXTEEN_EXPECT(table.count < KIND_CAPACITY, "a kind's table is not full when a slot is taken");
    table.records.emplace_back();
    return ++table.count;
  }

  static void DropSlot(int16_t slot) {
    KindRecords<Record>& table = Table();
    SIXTEEN_EXPECT(slot >= 1 && slot <= table.count, "a slot that leaves is in use");
    for (int16_t s = slot; s < table.count; ++s) table.At(s) = table.At(static_cast<int16_t>(s + 1));
    table.records.pop_back();
    --table.count;
  }

  static Rect RectAt(int16_t slot) { return Table().At(slot).rect; }

  // The widget's Rect in the colour of the cleared screen, for kinds whose
  // area is their Rect.
  static void EraseRect(int16_t slot) {
    const Rect r = RectAt(slot);
    FillBox(r.x, r.y, r.x + r.width, r.y + r.height, COLOUR_SCREEN);
  }

  static void Reset() { Table() = KindRecords<Record>{}; }
};

}  // namespace sixteen
