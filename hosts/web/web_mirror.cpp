// What the page's mirror of the form is built from: the state dump, and
// what the dump does not hold: the captions of push buttons, check boxes
// and option buttons, the items of list boxes and the menus of the bar.
#include "hosts/web/web_mirror.h"

#include <string>

#include "core/directory_rows.h"
#include "hosts/shared/session/host.h"
#include "listbox/listbox_kind.h"
#include "menu/menu_kind.h"
#include "sixteen/session.h"
#include "sixteen/widgets.h"

namespace sixteen {

namespace {

// A kind whose record keeps its caption apart from the state dump.
bool HasCaption(WidgetKind kind) {
  return kind == WidgetKind::PushButton || kind == WidgetKind::CheckBox || kind == WidgetKind::OptionButton;
}

// What a reader hears for a caption: the reserved arrow captions draw an
// arrow, which is named for its direction.
std::string SpokenCaption(const std::string& caption) {
  static constexpr struct {
    const char* caption;
    const char* spoken;
  } ARROWS[] = {{"aRRowU", "Up arrow"}, {"aRRowD", "Down arrow"}, {"aRRowL", "Left arrow"},
                {"aRRowR", "Right arrow"}};
  for (const auto& arrow : ARROWS) {
    if (caption == arrow.caption) return arrow.spoken;
  }
  return caption;
}

// ["item", ...]: the box's items in order.
std::string ListItems(int16_t slot) {
  const ListBoxRecord& box = ListBoxAt(slot);
  std::string items;
  for (int i = 0; i < box.count; ++i) items += (i == 0 ? "" : ", ") + DumpString(ListItemText(box, i));
  return "[" + items + "]";
}

std::string Point(int x, int y) { return "\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y); }

// [{"title", x, y (the title's centre), "items": [{"text", "enabled", x,
// y}, ...]}, ...]: the bar's menus, with the points a press takes them at.
std::string Menus() {
  std::string menus;
  for (int m = 0; m < MenuCount(); ++m) {
    const MenuView view = ViewMenu(m);
    std::string items;
    for (const MenuItemView& item : view.items) {
      items += (items.empty() ? "{" : ", {") + std::string("\"text\": ") + DumpString(item.text) +
               ", \"enabled\": " + (item.enabled ? "true" : "false") + ", " + Point(item.x, item.y) + "}";
    }
    menus += (m == 0 ? "{" : ", {") + std::string("\"title\": ") + DumpString(view.title) + ", " +
             Point(view.cell.x + view.cell.width / 2, view.cell.y + view.cell.height / 2) +
             ", \"items\": [" + items + "]}";
  }
  return "[" + menus + "]";
}

}  // namespace

bool OnTextBox(int x, int y) {
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    if (DirectoryRow(row).kind != WidgetKind::TextBox) continue;
    const Rect box = WidgetRect(row);
    if (x >= box.x && x <= box.x + box.width && y >= box.y && y <= box.y + box.height) return true;
  }
  return false;
}

std::string ComposeMirrorData() {
  std::string captions, lists, menus;
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const WidgetEntry& entry = DirectoryRow(row);
    const std::string key = "\"" + std::to_string(row) + "\": ";
    if (entry.kind == WidgetKind::ListBox) lists += (lists.empty() ? "" : ", ") + key + ListItems(entry.slot);
    if (entry.kind == WidgetKind::MenuBar) menus += (menus.empty() ? "" : ", ") + key + Menus();
    if (!HasCaption(entry.kind)) continue;
    captions += captions.empty() ? "" : ", ";
    const std::string caption = SpokenCaption(GetWidgetCaption(entry.id));
    captions += "\"" + std::to_string(row) + "\": " + DumpString(caption);
  }
  // The pointer moves far more often than the form changes; the mirror
  // has no use for it.
  std::string dump = ComposeStateDump("", 0);
  const std::size_t pointer = dump.find("  \"pointer\"");
  if (pointer != std::string::npos) dump.erase(pointer, dump.find('\n', pointer) + 1 - pointer);
  return "{\"dump\": " + dump + ", \"captions\": {" + captions + "}, \"lists\": {" + lists +
         "}, \"menus\": {" + menus + "}}";
}

}  // namespace sixteen
