// The JSON state dump: the directory rows with their records, the pointer,
// the DAC and how the program ended.
#include <cstdio>
#include <optional>
#include <string>
#include <variant>

#include "core/directory_rows.h"
#include "core/interaction.h"
#include "core/kinds.h"
#include "core/overlays.h"
#ifndef __EMSCRIPTEN__
#include "hosts/headless/headless_host.h"
#endif
#include "hosts/shared/session/host.h"
#include "platform/pointer_access.h"
#include "platform/surface_access.h"
#include "sixteen/session.h"

namespace sixteen {

namespace {

std::string Field(std::string_view name, const std::string& value) {
  return ", \"" + std::string(name) + "\": " + value;
}
std::string Field(std::string_view name, int value) { return Field(name, std::to_string(value)); }

// Each kind names its own fields, in the order they are written. Under
// Extended the widget with the focus says so, whatever its kind, when its
// kind's fields do not already.
std::string KindFields(int16_t row) {
  const WidgetEntry& entry = DirectoryRow(row);
  const KindOperations& kind = KindOf(entry.kind);
  StateFields fields;
  if (kind.stateFields != nullptr) kind.stateFields(entry.slot, fields);
  const auto named = [&fields](std::string_view name) {
    for (const StateField& field : fields) {
      if (field.name == name) return true;
    }
    return false;
  };
  if (ExtendedInteraction() && row == FocusRow() && !named("focus")) fields.push_back({"focus", 1});
  std::string out;
  for (const StateField& field : fields) {
    if (const int* number = std::get_if<int>(&field.value)) {
      out += Field(field.name, *number);
    } else {
      out += Field(field.name, DumpString(std::get<std::string>(field.value)));
    }
  }
  return out;
}

std::string Row(int16_t row) {
  const WidgetEntry& entry = DirectoryRow(row);
  const Rect rect = WidgetRect(row);
  const std::string box = "{\"x\": " + std::to_string(rect.x) + ", \"y\": " + std::to_string(rect.y) +
                          ", \"width\": " + std::to_string(rect.width) +
                          ", \"height\": " + std::to_string(rect.height) + "}";
  return "{\"row\": " + std::to_string(row) + Field("id", entry.id) +
         Field("kind", static_cast<int>(entry.kind)) + Field("kindName", DumpString(KindName(entry.kind))) +
         Field("slot", entry.slot) + Field("disabled", entry.disabled) + Field("rect", box) +
         (entry.hidden != 0 ? Field("hidden", 1) : std::string()) + KindFields(row) + "}";
}

// {"role", "id", "title", "text", "over", "parts"}
std::string OverlayJson(const Overlay& overlay) {
  return "{\"role\": " + DumpString(overlay.role) + Field("id", overlay.id) + Field("title", DumpString(overlay.title)) +
         Field("text", DumpString(overlay.text)) + Field("over", overlay.over) + Field("parts", PartsJson(overlay.parts)) +
         "}";
}

}  // namespace

std::string PartsJson(const MirrorParts& parts) {
  std::string out;
  for (const MirrorPart& part : parts) {
    out += (out.empty() ? "{" : ", {") + std::string("\"text\": ") + DumpString(part.text) +
           Field("enabled", part.enabled ? "true" : "false") + Field("x", part.x) + Field("y", part.y) +
           Field("parts", PartsJson(part.parts)) + (part.id != 0 ? Field("id", part.id) : "") + "}";
  }
  return "[" + out + "]";
}

std::string DumpString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string ComposeStateDump(std::string_view ending, int status) {
  std::string out = "{\n";
  out += "  \"ended\": " + DumpString(ending) + ",\n";
  out += "  \"status\": " + std::to_string(status) + ",\n";

  const PointerState pointer = CurrentPointerPosition();
  out += "  \"pointer\": {\"x\": " + std::to_string(pointer.x) + ", \"y\": " + std::to_string(pointer.y) +
         ", \"shown\": " + (PointerShown() ? "true" : "false") +
         ", \"mode\": " + (MousePresent() != 0 ? "\"mouse\"" : "\"keyboard\"") + "},\n";

  out += "  \"dac\": [";
  const auto& dac = DacRegisters();
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    out += i == 0 ? "\n" : ",\n";
    const DacColour& entry = dac[static_cast<std::size_t>(i)];
    out += "    {\"index\": " + std::to_string(i) + ", \"red\": " + std::to_string(entry.red) +
           ", \"green\": " + std::to_string(entry.green) + ", \"blue\": " + std::to_string(entry.blue) +
           "}";
  }
  out += "\n  ],\n";

  out += "  \"widgets\": [";
  const int16_t count = DirectoryCount();
  for (int16_t row = 1; row <= count; ++row) {
    out += row == 1 ? "\n    " : ",\n    ";
    out += Row(row);
  }
  out += count == 0 ? "]" : "\n  ]";
  // What a modal loop shows over the form, only while one does, so that a
  // dump of the form alone is as it always was.
  const std::span<const Overlay> overlays = Overlays();
  if (!overlays.empty()) {
    out += ",\n  \"open\": [";
    for (std::size_t i = 0; i < overlays.size(); ++i) out += (i == 0 ? "\n    " : ",\n    ") + OverlayJson(overlays[i]);
    out += "\n  ]";
  }
#ifndef __EMSCRIPTEN__
  // Only once something was copied, so that other dumps stay as they were;
  // the page has no headless host, and copies nothing out yet.
  if (const std::optional<std::string>& copied = HeadlessCopiedText()) out += ",\n  \"copied\": " + DumpString(*copied);
#endif
  out += "\n}\n";
  return out;
}

}  // namespace sixteen
