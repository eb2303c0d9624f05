// Placing widgets in rows a gap apart: where each next widget goes, with
// automatic sizes and the room markers need.
#include "sixteen/placement.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "sixteen/controls.h"
#include "support/test_machine.h"

namespace sixteen {
namespace {

// A Size counts to the last pixel, so each advance adds one more: 40 + 83 + 10 = 133. The row
// height keeps the plain maximum, 35, and NextRow adds the extra pixel, giving y = 30 + 36 + 10 =
// 76.
TEST(Placement, WidgetsInARowStandAGapApartAndRowsBelowTheTallest) {
  Placement place = StartPlacement(40, 30, 10);
  Advance(place, Size{82, 20});
  EXPECT_EQ(place.x, 40 + 83 + 10);  // a width of 82 covers 83 pixels
  Advance(place, Size{50, 35});
  Advance(place, Size{20, 12});
  EXPECT_EQ(place.rowHeight, 35);
  NextRow(place);
  EXPECT_EQ(place.x, 40);
  EXPECT_EQ(place.y, 30 + 36 + 10);
  EXPECT_EQ(place.rowHeight, 0);
}

// MARKER_ROOM is counted once, before the control: MarkedX reports the x to create it at, and
// AdvanceMarked adds the same room again to place.x.
TEST(Placement, MarkedControlsLeaveTheirMarkerRoomOnTheLeft) {
  Placement place = StartPlacement(40, 30, 10);
  EXPECT_EQ(MarkedX(place), 40 + MARKER_ROOM);
  AdvanceMarked(place, Size{60, 20});
  EXPECT_EQ(place.x, 40 + MARKER_ROOM + 61 + 10);
}

// 620 - 40 - 10 leaves 570. From 615 the sum would be -5, which is reported as 0.
TEST(Placement, RemainingWidthStopsAGapShortOfTheRightEdgeAndNeverGoesNegative) {
  Placement place = StartPlacement(40, 30, 10);
  EXPECT_EQ(RemainingWidth(place, 620), 570);
  place.x = 615;
  EXPECT_EQ(RemainingWidth(place, 620), 0);
}

// 32000 + 32001 + 10 is 64011, which would wrap to a negative value in 16 bits; both axes stop at
// 32767 instead.
TEST(Placement, CoordinatesAreHeldAtTheEdgeOfSixteenBits) {
  Placement place = StartPlacement(32000, 32000, 10);
  Advance(place, Size{32000, 32000});
  NextRow(place);
  Advance(place, Size{32000, 32000});
  EXPECT_EQ(place.x, 32767);
  EXPECT_EQ(place.y, 32767);
}

TEST(Placement, AutomaticSizesFromCreationPlaceTheNextWidgetBesideTheFirst) {
  testing::ToolkitFixture toolkit;
  Placement place = StartPlacement(40, 40, 20);
  const Size label = CreateLabel(place.x, place.y, 0, 0, "Your name:", 1);
  Advance(place, label);
  const Size button = CreatePushButton(place.x, place.y, 0, 0, "Go", 2);
  // Ten characters give 80, and 2 more for the border make 82.
  EXPECT_EQ(label.width, 82);  // "Your name:" at 8 pixels a character, and the border
  Advance(place, button);
  EXPECT_EQ(place.x, 40 + label.width + 1 + 20 + button.width + 1 + 20);
  NextRow(place);
  EXPECT_EQ(place.y, 40 + std::max(label.height, button.height) + 1 + 20);
}

}  // namespace
}  // namespace sixteen
