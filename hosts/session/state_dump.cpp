// The JSON state dump: the directory rows with their records, the pointer,
// the DAC and how the program ended.
#include <cstdio>
#include <string>

#include "core/directory_internal.h"
#include "core/widgets_internal.h"
#include "hosts/session/session.h"
#include "platform/pointer_internal.h"
#include "platform/surface_internal.h"

namespace sixteen {

namespace {

// Strings are byte strings in Latin-1: each byte is the code point of the
// same number, so bytes from 128 on are written as \u00XX like control
// characters, and the dump stays plain ASCII.
std::string Quoted(std::string_view text) {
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

// The leading comma means a field can only follow a member already written. The value goes in as
// it stands, so the caller passes finished JSON: Field("slot", 3) ends up as , "slot": 3 by way of
// the int overload.
std::string Field(std::string_view name, const std::string& value) {
  return ", \"" + std::string(name) + "\": " + value;
}
std::string Field(std::string_view name, int value) { return Field(name, std::to_string(value)); }

// The picture button's caption without the blanks that pad it.
std::string Caption(const std::array<char, PICTURE_CAPTION_SIZE>& caption) {
  std::string_view text(caption.data(), caption.size());
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

std::string KindFields(const WidgetEntry& entry) {
  switch (entry.kind) {
    case WidgetKind::PictureButton:
      return Field("text", Quoted(Caption(PictureButtonAt(entry.slot).caption)));
    case WidgetKind::CheckBox:
      return Field("state", CheckBoxAt(entry.slot).state);
    case WidgetKind::OptionButton: {
      const OptionButtonRecord& record = OptionButtonAt(entry.slot);
      return Field("group", record.group) + Field("state", record.state);
    }
    case WidgetKind::ScrollBar: {
      const ScrollBarRecord& record = ScrollBarAt(entry.slot);
      return Field("value", record.value) + Field("minimum", record.minimum) +
             Field("maximum", record.maximum) + Field("step", record.step) +
             Field("link", record.linkId);
    }
    case WidgetKind::Label:
      return Field("text", Quoted(FieldText(LabelAt(entry.slot).text)));
    case WidgetKind::TextBox: {
      const TextBoxRecord& record = TextBoxAt(entry.slot);
      return Field("text", Quoted(FieldText(record.text))) + Field("focus", record.focusMark);
    }
    case WidgetKind::PushButton:
    case WidgetKind::None:
      break;
  }
  return {};
}

std::string Row(int16_t row) {
  const WidgetEntry& entry = DirectoryRow(row);
  const Rect rect = WidgetRect(row);
  const std::string box = "{\"x\": " + std::to_string(rect.x) + ", \"y\": " + std::to_string(rect.y) +
                          ", \"width\": " + std::to_string(rect.width) +
                          ", \"height\": " + std::to_string(rect.height) + "}";
  return "{\"row\": " + std::to_string(row) + Field("id", entry.id) +
         Field("kind", static_cast<int>(entry.kind)) + Field("kindName", Quoted(KindName(entry.kind))) +
         Field("slot", entry.slot) + Field("disabled", entry.disabled) + Field("rect", box) +
         KindFields(entry) + "}";
}

}  // namespace

std::string ComposeStateDump(std::string_view ending, int status) {
  std::string out = "{\n";
  out += "  \"ended\": " + Quoted(ending) + ",\n";
  out += "  \"status\": " + std::to_string(status) + ",\n";

  const PointerState pointer = CurrentPointerPosition();
  out += "  \"pointer\": {\"x\": " + std::to_string(pointer.x) + ", \"y\": " + std::to_string(pointer.y) +
         ", \"shown\": " + (PointerShown() ? "true" : "false") +
         ", \"mode\": " + (MousePresent() != 0 ? "\"mouse\"" : "\"keyboard\"") + "},\n";

  out += "  \"dac\": [";
  const auto& dac = DacRegisters();
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    out += i == 0 ? "\n" : ",\n";
    out += "    {\"index\": " + std::to_string(i) + ", \"red\": " + std::to_string(dac[i].red) +
           ", \"green\": " + std::to_string(dac[i].green) + ", \"blue\": " + std::to_string(dac[i].blue) +
           "}";
  }
  out += "\n  ],\n";

  out += "  \"widgets\": [";
  const int16_t count = DirectoryCount();
  for (int16_t row = 1; row <= count; ++row) {
    out += row == 1 ? "\n    " : ",\n    ";
    out += Row(row);
  }
  out += count == 0 ? "]\n" : "\n  ]\n";
  out += "}\n";
  return out;
}

}  // namespace sixteen
