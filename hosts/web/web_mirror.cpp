// What the page's mirror of the form is built from: the state dump, and
// the captions that the records do not keep (push buttons, check boxes,
// option buttons), read back from the screen with the font they were
// drawn in.
#include "hosts/web/web_mirror.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "core/directory_internal.h"
#include "hosts/session/session.h"
#include "platform/font_internal.h"
#include "platform/pointer.h"
#include "platform/pointer_internal.h"
#include "platform/surface_internal.h"

namespace sixteen {

namespace {

// Captions and arrow glyphs are drawn in this colour.
constexpr uint8_t CAPTION_INK = 14;
constexpr int CELL = 8;
// The pointer's image reaches this far from its position; a caption under
// it cannot be read.
constexpr int POINTER_REACH = 32;

struct MirrorState {
  // The ink of each glyph with some ink, eight rows of eight bits, and its code.
  std::unordered_map<uint64_t, char> glyphs;
  // A caption once read, by row, with the id and kind it was read for.
  struct Caption {
    WidgetId id = 0;
    WidgetKind kind = WidgetKind::None;
    std::string text;
  };
  std::array<Caption, DIRECTORY_CAPACITY + 1> captions{};
};
MirrorState state;

void BuildGlyphs() {
  if (!state.glyphs.empty()) return;
  const auto& font = RomFont();
  for (int code = 0x21; code < GLYPH_COUNT; ++code) {
    if (code == 0x7F) continue;
    uint64_t key = 0;
    for (int row = 0; row < GLYPH_ROWS; ++row) key = key << 8 | font[code * GLYPH_ROWS + row];
    // Of glyphs that look alike the lowest code stands for them.
    if (key != 0) state.glyphs.emplace(key, static_cast<char>(code));
  }
}

// The ink of the 8x8 cell at (x, y), which lies on the surface.
uint64_t CellInk(int x, int y) {
  const uint8_t* pixels = SurfacePixels();
  uint64_t key = 0;
  for (int row = 0; row < GLYPH_ROWS; ++row) {
    const uint8_t* line = pixels + (y + row) * SCREEN_WIDTH + x;
    uint8_t bits = 0;
    for (int bit = 0; bit < CELL; ++bit) bits = static_cast<uint8_t>(bits << 1 | (line[bit] == CAPTION_INK));
    key = key << 8 | bits;
  }
  return key;
}

uint8_t Ink(int x, int y) {
  if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) return 0;
  return SurfacePixels()[y * SCREEN_WIDTH + x] == CAPTION_INK;
}

// Text drawn from the cell (x, y) on: glyphs eight pixels apart across or
// down, a blank cell between words, within the box whose far corner is
// (right, bottom). cells: how many cells up to its last glyph.
std::string TextFrom(int x, int y, bool down, int right, int bottom, int& cells) {
  std::string text;
  int blanks = 0;
  cells = 0;
  for (int n = 0;; ++n) {
    const int cx = down ? x : x + n * CELL;
    const int cy = down ? y + n * CELL : y;
    if (cx + CELL - 1 > right || cy + GLYPH_ROWS - 1 > bottom) break;
    const uint64_t ink = CellInk(cx, cy);
    if (ink == 0) {
      if (++blanks > 1) break;
      continue;
    }
    const auto glyph = state.glyphs.find(ink);
    if (glyph == state.glyphs.end()) break;
    if (blanks > 0) text += ' ';
    blanks = 0;
    text += glyph->second;
    cells = n + 1;
  }
  return text;
}

// Whether the cells' bounding box has no ink on the ring around it: what
// looks like a glyph inside a larger drawing (an arrow) is not text.
bool Isolated(int x, int y, bool down, int cells) {
  const int width = down ? CELL : cells * CELL;
  const int height = down ? cells * CELL : GLYPH_ROWS;
  for (int i = -1; i <= width; ++i) {
    if (Ink(x + i, y - 1) || Ink(x + i, y + height)) return false;
  }
  for (int i = 0; i < height; ++i) {
    if (Ink(x - 1, y + i) || Ink(x + width, y + i)) return false;
  }
  return true;
}

// The longest text drawn in the box, across or, where a caption is too wide
// for its button, down; empty when there is none.
std::string ReadCaption(const Rect& box) {
  const int left = std::max<int>(box.x, 0);
  const int top = std::max<int>(box.y, 0);
  const int right = std::min(box.x + box.width, SCREEN_WIDTH - 1);
  const int bottom = std::min(box.y + box.height, SCREEN_HEIGHT - 1);
  std::string best;
  for (int y = top; y + GLYPH_ROWS - 1 <= bottom; ++y) {
    for (int x = left; x + CELL - 1 <= right; ++x) {
      if (state.glyphs.count(CellInk(x, y)) == 0) continue;
      for (const bool down : {false, true}) {
        int cells = 0;
        std::string text = TextFrom(x, y, down, right, bottom, cells);
        if (text.size() > best.size() && Isolated(x, y, down, cells)) best = std::move(text);
      }
    }
  }
  return best;
}

bool UnderPointer(const Rect& box) {
  if (!PointerShown()) return false;
  const PointerState pointer = CurrentPointerPosition();
  return pointer.x + POINTER_REACH >= box.x && pointer.x - POINTER_REACH <= box.x + box.width &&
         pointer.y + POINTER_REACH >= box.y && pointer.y - POINTER_REACH <= box.y + box.height;
}

// A kind whose record keeps no text of its own.
bool CaptionOnlyDrawn(WidgetKind kind) {
  return kind == WidgetKind::PushButton || kind == WidgetKind::CheckBox || kind == WidgetKind::OptionButton;
}

// As the state dump writes strings: Latin-1 bytes, plain ASCII out.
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
  BuildGlyphs();
  std::string captions;
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const WidgetEntry& entry = DirectoryRow(row);
    if (!CaptionOnlyDrawn(entry.kind)) continue;
    MirrorState::Caption& caption = state.captions[static_cast<std::size_t>(row)];
    if (caption.id != entry.id || caption.kind != entry.kind) {
      const Rect box = WidgetRect(row);
      if (UnderPointer(box)) continue;
      caption = {entry.id, entry.kind, ReadCaption(box)};
    }
    captions += captions.empty() ? "" : ", ";
    captions += "\"" + std::to_string(row) + "\": " + Quoted(caption.text);
  }
  // The pointer moves far more often than the form changes; the mirror
  // has no use for it.
  std::string dump = ComposeStateDump("", 0);
  const std::size_t pointer = dump.find("  \"pointer\"");
  if (pointer != std::string::npos) dump.erase(pointer, dump.find('\n', pointer) + 1 - pointer);
  return "{\"dump\": " + dump + ", \"captions\": {" + captions + "}}";
}

}  // namespace sixteen
