// What the page's mirror of the form is built from: the state dump, and
// what each kind's record tells of its widgets beyond it.
#include "hosts/web/web_mirror.h"

#include <string>

#include "core/directory_rows.h"
#include "core/kinds.h"
#include "hosts/shared/session/host.h"
#include "sixteen/session.h"

namespace sixteen {

namespace {

std::string Flag(bool value) { return value ? "true" : "false"; }

// {"role", "labelledAbove", and "name" and "parts" where the kind has them}
std::string RowFacts(const WidgetEntry& entry) {
  const KindOperations& kind = KindOf(entry.kind);
  std::string facts = "{\"role\": " + (kind.role != nullptr ? DumpString(kind.role) : std::string("null")) +
                      ", \"labelledAbove\": " + Flag(kind.labelledAbove);
  if (kind.spokenName != nullptr) facts += ", \"name\": " + DumpString(kind.spokenName(entry.slot));
  if (kind.mirrorParts != nullptr) {
    MirrorParts parts;
    kind.mirrorParts(entry.slot, parts);
    facts += ", \"parts\": " + PartsJson(parts);
  }
  return facts + "}";
}

}  // namespace

bool OnTextBox(int x, int y) {
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const WidgetEntry& entry = DirectoryRow(row);
    if (!KindOf(entry.kind).takesTyping || entry.hidden != 0) continue;
    const Rect box = WidgetRect(row);
    if (x >= box.x && x <= box.x + box.width && y >= box.y && y <= box.y + box.height) return true;
  }
  return false;
}

std::string ComposeMirrorData() {
  std::string rows;
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    rows += (row == 1 ? "\"" : ", \"") + std::to_string(row) + "\": " + RowFacts(DirectoryRow(row));
  }
  // The pointer moves far more often than the form changes; the mirror
  // has no use for it.
  std::string dump = ComposeStateDump("", 0);
  const std::size_t pointer = dump.find("  \"pointer\"");
  if (pointer != std::string::npos) dump.erase(pointer, dump.find('\n', pointer) + 1 - pointer);
  return "{\"dump\": " + dump + ", \"rows\": {" + rows + "}}";
}

}  // namespace sixteen
