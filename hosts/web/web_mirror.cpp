// What the page's mirror of the form is built from: the state dump, and
// the captions of push buttons, check boxes and option buttons, which the
// dump does not hold.
#include "hosts/web/web_mirror.h"

#include <string>

#include "core/directory_rows.h"
#include "core/directory_rows.h"
#include "sixteen/widgets.h"
#include "hosts/session/host.h"
#include "sixteen/session.h"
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
  std::string captions;
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const WidgetEntry& entry = DirectoryRow(row);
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
  return "{\"dump\": " + dump + ", \"captions\": {" + captions + "}}";
}

}  // namespace sixteen
