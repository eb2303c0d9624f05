// The line field of the dialogs and what their boxes hear.
#include <algorithm>
#include <utility>

#include "core/interaction.h"
#include "core/kind_author.h"
#include "dialogs/dialogs_internal.h"
#include "platform/glyphs.h"
#include "platform/surface_access.h"
#include "sixteen/keys.h"
#include "sixteen/machine.h"
#include "sixteen/pointer.h"
#include "sixteen/surface.h"

namespace sixteen {

namespace {

constexpr int CHARACTER_WIDTH = 8;
constexpr unsigned char FIRST_PRINTABLE = 32;
constexpr unsigned char LAST_PRINTABLE = 126;

// Characters the field shows at once, room for the caret kept.
int VisibleCharacters(const LineField& field) {
  return std::max(1, (FieldPen(field.rect).width - 1) / CHARACTER_WIDTH);
}

// The caret held within the text and the view scrolled as little as keeps
// it in sight.
void FitScroll(LineField& field) {
  const int length = static_cast<int>(field.text.size());
  field.caret = std::clamp(field.caret, 0, length);
  const int visible = VisibleCharacters(field);
  int scroll = std::clamp(field.scroll, 0, length);
  if (field.caret < scroll) scroll = field.caret;
  if (field.caret > scroll + visible) scroll = field.caret - visible;
  field.scroll = std::min(scroll, std::max(0, length - visible));
}

}  // namespace

bool SetLineFieldText(LineField& field, std::string_view text) {
  field.text = std::string(text.substr(0, field.capacity));
  field.caret = static_cast<int>(field.text.size());
  FitScroll(field);
  return field.text.size() == text.size();
}

bool EditLineField(LineField& field, std::string_view key) {
  const bool extended = ExtendedInteraction();
  if (!extended) field.caret = static_cast<int>(field.text.size());
  const auto at = static_cast<std::size_t>(std::clamp(field.caret, 0, static_cast<int>(field.text.size())));
  if (key.size() == 1) {
    const auto code = static_cast<unsigned char>(key[0]);
    if (code == KEY_BACKSPACE) {
      if (at > 0) {
        field.text.erase(at - 1, 1);
        --field.caret;
      }
    } else if (code >= FIRST_PRINTABLE && code <= LAST_PRINTABLE) {
      // A full field refuses the key.
      if (field.text.size() < field.capacity) {
        field.text.insert(at, 1, key[0]);
        ++field.caret;
      }
    } else {
      return false;
    }
  } else if (extended && key.size() == 2 && key[0] == '\0') {
    switch (static_cast<uint8_t>(key[1])) {
      case SCAN_LEFT: --field.caret; break;
      case SCAN_RIGHT: ++field.caret; break;
      case SCAN_HOME: field.caret = 0; break;
      case SCAN_END: field.caret = static_cast<int>(field.text.size()); break;
      case SCAN_DELETE:
        if (at < field.text.size()) field.text.erase(at, 1);
        break;
      default: return false;
    }
  } else {
    return false;
  }
  FitScroll(field);
  return true;
}

void PlaceLineFieldCaret(LineField& field, int16_t x) {
  if (!ExtendedInteraction()) return;
  const double along = (x - FieldPen(field.rect).x) / double{CHARACTER_WIDTH};
  field.caret = field.scroll + NearestInt(along);
  FitScroll(field);
}

void DrawLineField(const LineField& field) {
  const Rect& r = field.rect;
  HideCursorIfOver(r.x, r.y, r.width, r.height);
  FillBox(r.x + 1, r.y + 1, r.x + r.width - 1, r.y + r.height - 1, COLOUR_DARK);
  DrawBox(r.x, r.y, r.x + r.width, r.y + r.height, field.focused ? COLOUR_LIGHT : COLOUR_OUTLINE);
  const TextPen pen = FieldPen(r);
  const auto scroll = static_cast<std::size_t>(std::clamp(field.scroll, 0, static_cast<int>(field.text.size())));
  DrawTextOverBackground(PrintableText(std::string_view(field.text).substr(scroll)), pen.x, pen.y, pen.width,
                         pen.height, COLOUR_LIGHT, COLOUR_DARK);
  if (!field.focused) return;
  const int x = pen.x + CHARACTER_WIDTH * (field.caret - field.scroll) - 1;
  const int top = std::max(pen.y - 1, r.y + 1);
  const int bottom = std::min(pen.y + CHARACTER_WIDTH, r.y + r.height - 1);
  if (x >= r.x + 1 && x <= r.x + r.width - 1) DrawLine(x, top, x, bottom, COLOUR_LIGHT);
}

MirrorPart DialogPart(const Rect& rect, std::string text, WidgetId id) {
  MirrorPart part{std::move(text), true, static_cast<int16_t>(rect.x + rect.width / 2),
                  static_cast<int16_t>(rect.y + rect.height / 2), {}};
  part.id = id;
  return part;
}

DialogOverlay::DialogOverlay(Overlay overlay) { ShowOverlay(std::move(overlay)); }

DialogOverlay::~DialogOverlay() { CloseOverlay(); }

// The top one is this box's: any box shown over it has closed by now.
void DialogOverlay::Renew(Overlay overlay) {
  CloseOverlay();
  ShowOverlay(std::move(overlay));
}

std::string PrintableText(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    const auto code = static_cast<unsigned char>(c);
    if (code < FIRST_PRINTABLE || code > LAST_PRINTABLE) c = '?';
  }
  return shown;
}

bool BoxListener::Next(BoxInput& input) {
  while (!CurrentMachine().QuitRequested()) {
    input = BoxInput{};
    for (WheelTurn turn; CurrentMachine().TakeWheelTurn(turn);) {
      input.notches = static_cast<int16_t>(input.notches + turn.notches);
      input.x = turn.x;
      input.y = turn.y;
    }
    std::string key;
    const PointerState status = PointerStatus(&key);
    if (!key.empty()) {
      input.name = KeyName(key);
      input.key = std::move(key);
      return true;
    }
    if (input.notches != 0) return true;
    if (status.buttons == 0) {
      latched_ = false;
      continue;
    }
    if (latched_) continue;
    latched_ = true;
    if (MousePresent() == 0 && status.buttons == 2) {
      input.name = "Esc";
      return true;
    }
    if ((status.buttons & 1) == 0) continue;
    input.pressed = true;
    input.x = status.x;
    input.y = status.y;
    return true;
  }
  return false;
}

}  // namespace sixteen
