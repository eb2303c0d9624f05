// What a press falls on, in words, for the comments of a session record.
#include <string>

#include "core/directory_rows.h"
#include "hosts/session/host.h"

namespace sixteen {

std::string DescribePress(int16_t x, int16_t y) {
  const WidgetId found = HitTest(x, y);
  if (found == 0) return "no widget";
  const bool disabled = (found & DISABLED_ID_BIT) != 0;
  const WidgetId id = static_cast<WidgetId>(found & ~DISABLED_ID_BIT);
  const int16_t row = FindWidget(id);
  const std::string kind = row != 0 ? KindName(DirectoryRow(row).kind) : "unknown kind";
  return std::to_string(id) + " (" + kind + (disabled ? ", disabled)" : ")");
}

}  // namespace sixteen
