// Push buttons: the raised button face, captions across or down, and the
// filled arrow glyph that the four reserved captions draw.
#include <array>
#include <optional>
#include <string>

#include "controls/controls_kind.h"
#include "core/directory_rows.h"
#include "core/interaction.h"
#include "core/kind_author.h"
#include "core/kind_records.h"
#include "platform/stages.h"
#include "platform/surface_access.h"
#include "sixteen/font.h"
#include "sixteen/pointer.h"

namespace sixteen {

namespace {

// The letter names the button's place in an arrow cluster, not where the
// arrow points: "aRRowR" sits on the left and points left.
std::optional<ArrowDirection> ReservedArrow(std::string_view caption) {
  if (caption == "aRRowR") return ArrowDirection::Left;
  if (caption == "aRRowL") return ArrowDirection::Right;
  if (caption == "aRRowU") return ArrowDirection::Up;
  if (caption == "aRRowD") return ArrowDirection::Down;
  return std::nullopt;
}

struct Vertex {
  int x = 0;
  int y = 0;
};

struct PushButtonState {
  KindRecords<PushButtonRecord> buttons;
};
PushButtonState state;

KindRecords<PushButtonRecord>& Table() { return state.buttons; }
using Records = TableOperations<PushButtonRecord, Table>;

void DrawPushButton(int16_t slot) {
  const PushButtonRecord& button = state.buttons.At(slot);
  const Rect& r = button.rect;
  const std::string_view caption = button.caption;
  const int n = static_cast<int>(caption.size());
  HideCursorIfOver(r.x, r.y, r.width, r.height);
  ButtonFace(r.x, r.y, r.width, r.height);
  if (std::optional<ArrowDirection> arrow = ReservedArrow(caption)) {
    ArrowGlyph(r.x, r.y, r.width, r.height, *arrow);
  } else if (button.captionDown) {
    DrawText(caption, r.x + r.width / 2 - 4, r.y + r.height / 2 - 4 * n, r.width, r.height,
             COLOUR_OUTLINE, -1, 1);
  } else {
    DrawText(caption, r.x + r.width / 2 - 4 * n, r.y + r.height / 2 - 3, r.width, r.height,
             COLOUR_OUTLINE, -1, 0);
  }
}

std::string PushButtonCaption(int16_t slot) { return state.buttons.At(slot).caption; }

// The caption keeps the direction it ran at creation.
void SetPushButtonCaption(int16_t slot, std::string_view caption) {
  state.buttons.At(slot).caption = std::string(caption);
  DrawPushButton(slot);
}

// Sunken while the pointer is over the button with a button held, raised
// again when it leaves and at the release; the face is not repainted.
int16_t PressPushButton(int16_t row) {
  const Rect r = WidgetRect(row);
  PointerCall(POINTER_HIDE);
  PointerCall(POINTER_SHOW);
  return TrackButtonPress(r) ? 1 : 0;
}

// Extended: Space or Enter shows the press for a moment and activates.
KeyOutcome PushButtonKey(int16_t row, std::string_view key) {
  if (!ActivationKey(key)) return KeyOutcome::Ignored;
  const Rect r = WidgetRect(row);
  PointerCall(POINTER_HIDE);
  SunkenBevel(r.x, r.y, r.width, r.height);
  PointerCall(POINTER_SHOW);
  HoldPressedLook();
  PointerCall(POINTER_HIDE);
  RaisedBevel(r.x, r.y, r.width, r.height);
  PointerCall(POINTER_SHOW);
  return KeyOutcome::Activated;
}

// Inside the two rows of the bevel, clear of a caption across or down.
constexpr int FOCUS_INSET = 4;

// What a reader hears for a caption: the reserved arrow captions draw an
// arrow, which is named by the caption's letter.
std::string PushButtonSpokenName(int16_t slot) {
  static constexpr struct {
    const char* caption;
    const char* spoken;
  } ARROWS[] = {{"aRRowU", "Up arrow"}, {"aRRowD", "Down arrow"}, {"aRRowL", "Left arrow"},
                {"aRRowR", "Right arrow"}};
  const std::string& caption = state.buttons.At(slot).caption;
  for (const auto& arrow : ARROWS) {
    if (caption == arrow.caption) return arrow.spoken;
  }
  return caption;
}

}  // namespace

void DrawFaceFocus(int16_t row, bool focused) {
  PointerCall(POINTER_HIDE);
  if (focused) {
    DrawFocusBox(WidgetRect(row), FOCUS_INSET);
  } else {
    RedrawResting(row);
  }
}

constinit const KindOperations PUSH_BUTTON_KIND{
    .kind = WidgetKind::PushButton,
    .name = "push button",
    .hitTestable = true,
    .press = PressPushButton,
    .caption = PushButtonCaption,
    .setCaption = SetPushButtonCaption,
    .draw = DrawPushButton,
    .erase = Records::EraseRect,
    .count = Records::Count,
    .takeSlot = Records::TakeSlot,
    .dropSlot = Records::DropSlot,
    .rect = Records::RectAt,
    .reset = Records::Reset,
    .key = PushButtonKey,
    .drawFocus = DrawFaceFocus,
    .role = "button",
    .spokenName = PushButtonSpokenName,
    .pressedWhole = true,
};

PushButtonRecord& PushButtonAt(int16_t slot) { return state.buttons.At(slot); }

void ButtonFace(int x, int y, int width, int height) {
  FillBox(x, y, x + width, y + height, COLOUR_FACE);
  DrawBox(x, y, x + width, y + height, COLOUR_OUTLINE);
  RaisedBevel(x, y, width, height);
}

void ArrowGlyph(int x, int y, int width, int height, ArrowDirection direction) {
  // Single precision throughout; every step is rounded on its own and added
  // to the vertex before it, already rounded. Each rounding is held to the
  // 16-bit range (28 / 0 is infinite); the sums are ints.
  const auto fx = static_cast<float>(x);
  const auto fy = static_cast<float>(y);
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  const float W = w - 4.0f;
  const float H = h - 4.0f;

  Vertex start;
  std::array<std::array<float, 2>, 5> steps{};
  Vertex point;
  switch (direction) {
    case ArrowDirection::Left:
      start = {NearestCoordinate(fx + 2.0f + 2.0f * W / 3.0f), NearestCoordinate(fy + 2.0f + 28.0f / h)};
      steps = {{{0, H / 3.0f}, {W / 5.0f, 0}, {0, H / 5.0f}, {-W / 5.0f, 0}, {0, H / 3.0f}}};
      point = {NearestCoordinate(fx + 4.0f), NearestCoordinate(fy + h / 2.0f)};
      break;
    case ArrowDirection::Right:
      start = {NearestCoordinate(fx + 2.0f + W / 3.0f), NearestCoordinate(fy + 2.0f + 28.0f / h)};
      steps = {{{0, H / 3.0f}, {-W / 5.0f, 0}, {0, H / 5.0f}, {W / 5.0f, 0}, {0, H / 3.0f}}};
      point = {NearestCoordinate(fx + w - 4.0f), NearestCoordinate(fy + h / 2.0f)};
      break;
    case ArrowDirection::Up:
      // The first step runs across but is a third of the height.
      start = {NearestCoordinate(fx + 2.0f + 28.0f / w), NearestCoordinate(fy + 2.0f + 2.0f * H / 3.0f)};
      steps = {{{H / 3.0f, 0}, {0, H / 5.0f}, {W / 5.0f, 0}, {0, -H / 5.0f}, {W / 3.0f, 0}}};
      point = {NearestCoordinate(fx + w / 2.0f), NearestCoordinate(fy + 4.0f)};
      break;
    case ArrowDirection::Down:
      start = {NearestCoordinate(fx + 2.0f + 28.0f / w), NearestCoordinate(fy + 2.0f + H / 3.0f)};
      steps = {{{H / 3.0f, 0}, {0, -H / 5.0f}, {W / 5.0f, 0}, {0, H / 5.0f}, {W / 3.0f, 0}}};
      point = {NearestCoordinate(fx + w / 2.0f), NearestCoordinate(fy + h - 4.0f)};
      break;
  }

  Vertex from = start;
  for (const auto& step : steps) {
    Vertex to{from.x + NearestCoordinate(step[0]), from.y + NearestCoordinate(step[1])};
    DrawLine(from.x, from.y, to.x, to.y, COLOUR_OUTLINE);
    from = to;
  }
  DrawLine(from.x, from.y, point.x, point.y, COLOUR_OUTLINE);
  DrawLine(point.x, point.y, start.x, start.y, COLOUR_OUTLINE);
  FloodFill(NearestCoordinate(fx + w / 2.0f), NearestCoordinate(fy + h / 2.0f), COLOUR_OUTLINE,
            COLOUR_OUTLINE);
}

Size CreatePushButton(int16_t x, int16_t y, int16_t width, int16_t height,
                      std::string_view caption, WidgetId id) {
  if (!Reached("CreatePushButton", Stage::Toolkit)) return {};
  if (!CanRegister("CreatePushButton", WidgetKind::PushButton, id)) return {};
  const int across = 8 * static_cast<int>(caption.size()) + 20;
  // Down the face when a given width is too narrow for the caption across.
  const bool down = width != 0 && width < across;
  const bool sized = down ? height == 0 : width == 0;
  if (down) {
    if (height == 0) height = NearestCoordinate(across);
  } else {
    if (width == 0) width = NearestCoordinate(across);
    if (height == 0) height = 20;
  }
  ReportNegativeSize("CreatePushButton", id, width, height);
  if (!ReservedArrow(caption)) {
    ReportCaptionRoom("CreatePushButton", id, caption.size(), down ? height : width);
    if (sized) {
      ReportCaptionPastScreen("CreatePushButton", id, caption.size(), down ? y + height : x + width,
                              down ? SCREEN_HEIGHT - 1 : SCREEN_WIDTH - 1);
    }
  }

  const int16_t slot = RegisterWidget(id, WidgetKind::PushButton);
  SIXTEEN_EXPECT(slot != 0, "a creation that CanRegister allowed gets a slot");
  PushButtonAt(slot) = {{x, y, width, height}, std::string(caption), down};
  DrawPushButton(slot);
  PointerCall(POINTER_SHOW);
  return {width, height};
}

}  // namespace sixteen
