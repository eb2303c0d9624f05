// Text boxes: creation and look, the keyboard focus, typed characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sixteen/controls.h"
#include "sixteen/events.h"
#include "core/directory_rows.h"
#include "core/kind_author.h"
#include "platform/glyphs.h"
#include "support/screen.h"
#include "support/test_machine.h"
#include "textbox/textbox_kind.h"

namespace sixteen {
namespace {

using testing::FirstDifference;
using testing::Picture;
using testing::Screen;

// The tests create text boxes, send them keys, clicks and focus calls, then check the stored text,
// the widget directory and single pixels. A newly created box takes the focus, so the order of the
// Box calls decides which box the next key reaches. The pixel checks share one colour scheme: 5
// for glyph ink and the focused outline, 14 for an outline without the focus, 1 for the interior.
// Expected positions are worked out by hand from each box's rectangle, so a change to the text
// inset or outline means changing those numbers too.
constexpr char BACKSPACE = KEY_BACKSPACE;
constexpr char TAB = KEY_TAB;

// GoogleTest builds a new fixture for each test, and the tests count on starting with no widgets
// and no focus.
class TextBoxTest : public ::testing::Test {
 protected:
  // The pointer rests in the bottom-right corner, away from every box.
  TextBoxTest() { toolkit.machine.Frames({{0, 620, 460}}); }

  // The helpers can be static because widgets, focus and screen are reached through free
  // functions, not through the toolkit member.
  static void Box(int16_t x, int16_t y, int16_t w, int16_t h, std::string_view text, WidgetId id) {
    CreateTextBox(x, y, w, h, text, id);
  }
  // The one-character string is built by count, so even code 0 is sent as a key of length one.
  static void Key(char c) { TextBoxKey(std::string(1, c)); }
  static void Type(std::string_view text) {
    for (char c : text) Key(c);
  }
  // With no text box present this must come out as 0, which the last case of
  // KeysThatChangeNothingDrawNothing checks.
  static WidgetId FocusedId() { return DirectoryRow(FocusedTextBoxRow()).id; }
  // Counts the marks in the box records themselves, independently of FocusedTextBoxRow, so a mark
  // left behind on an earlier box shows up as 2. Directory rows start at 1, as row 0 means "not
  // found". The kind is tested first because the slot of another kind's row does not index the
  // text boxes.
  static int FocusedCount() {
    int count = 0;
    for (int16_t row = 1; row <= DirectoryCount(); ++row) {
      const WidgetEntry& entry = DirectoryRow(row);
      if (entry.kind == WidgetKind::TextBox && TextBoxAt(entry.slot).focusMark == 1) ++count;
    }
    return count;
  }
  // The colours of the one-pixel ring from (x1, y1) to (x2, y2) that are
  // not the given colour, as a message; empty when the ring is all of it.
  static std::string RingNotIn(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
    // Both corners are inclusive: a box at x 200 with width 150 has its right edge at x 350, not
    // 349.
    for (int16_t x = x1; x <= x2; ++x) {
      for (int16_t y = y1; y <= y2; ++y) {
        // A point on none of the four edges is interior and is skipped.
        if (x != x1 && x != x2 && y != y1 && y != y2) continue;
        if (ReadPixel(x, y) != colour) {
          return "outline pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                 std::to_string(ReadPixel(x, y)) + ", expected " + std::to_string(colour);
        }
      }
    }
    return {};
  }
  // Checks glyph columns 1-7 (bits 7-1; bit 0 is shared with the next
  // cell) of every character, rows 0 .. rows - 1 inked and the rows below
  // left in the interior colour.
  static void ExpectGlyphs(std::string_view text, int16_t penX, int16_t penY, int rows) {
    // Cells are 8 pixels wide and ink starts one pixel right of and below the pen. With the pen at
    // (202, 256), the second character covers x 211 to 217 and y 257 to 264.
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto code = static_cast<unsigned char>(text[i]);
      for (int r = 0; r < GLYPH_ROWS; ++r) {
        const uint8_t bits = RomFont()[code * GLYPH_ROWS + r];
        for (int bit = 7; bit >= 1; --bit) {
          const int16_t x = static_cast<int16_t>(penX + 8 * i + 8 - bit);
          const int16_t y = static_cast<int16_t>(penY + r + 1);
          // Rows from the given count on must show the interior colour even where the font has
          // ink, which is how clipped and blank cells are checked.
          const uint8_t expected = (r < rows && (bits >> bit & 1)) ? 5 : 1;
          // A failed ASSERT leaves this helper only; the calling test carries on with its next
          // line.
          ASSERT_EQ(ReadPixel(x, y), expected)
              << "character " << i << " row " << r << " bit " << bit << " at (" << x << ", " << y
              << ")";
        }
      }
    }
  }

  // As a member it is ready before the constructor body queues the pointer frame on its machine.
  testing::ToolkitFixture toolkit;
};

// The record is registered and filled by hand, so CreateTextBox does not run; a click must still
// find the kind's press handling and move the focus.
TEST_F(TextBoxTest, PressesReachABoxThoughNoneWasCreatedSinceTheReset) {
  TextBoxRecord& box = TextBoxAt(RegisterWidget(7, WidgetKind::TextBox));
  box.rect = {100, 100, 50, 20};
  StoreTextField(box.text, "");
  EXPECT_EQ(DispatchClick(7), 1);
  EXPECT_EQ(FocusedId(), 7);
}

// The automatic width is 8 pixels per character plus 2: "Hello" gives 5 * 8 + 2 = 42, and an empty
// text leaves 2. The returned size must also be the one stored for the widget.
TEST_F(TextBoxTest, ZeroSizesBecomeTheAutomaticSizeThatIsReturned) {
  struct Case {
    std::string_view text;
    int16_t width;
    int16_t height;
  } cases[] = {{"", 2, 20}, {"Hello", 42, 20}};
  WidgetId id = 1;
  for (const Case& c : cases) {
    const Size size = CreateTextBox(100, static_cast<int16_t>(40 * id), 0, 0, c.text, id);
    EXPECT_EQ(size.width, c.width) << "width for \"" << c.text << "\"";
    EXPECT_EQ(size.height, c.height) << "height for \"" << c.text << "\"";
    const Rect r = WidgetRect(FindWidget(id));
    EXPECT_EQ(r.width, c.width);
    EXPECT_EQ(r.height, c.height);
    EXPECT_EQ(GetWidgetText(id), c.text);
    ++id;
  }
}

TEST_F(TextBoxTest, AThirtyFirstBoxIsRefusedWithoutSizingOrDrawing) {
  // Filled under another id; unless the build limits the kind, the
  // directory is full first.
  for (int16_t i = 1; i <= MinInt(KIND_CAPACITY, DIRECTORY_CAPACITY); ++i) RegisterWidget(1, WidgetKind::TextBox);
  const Picture before = Screen();
  ::testing::internal::CaptureStderr();
  const Size size = CreateTextBox(100, 100, 0, 0, "refused", LAST_WIDGET_ID);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(size.width, 0);
  EXPECT_EQ(size.height, 0);
  EXPECT_EQ(FindWidget(LAST_WIDGET_ID), 0);
  EXPECT_EQ(FirstDifference(before, Screen()), "");
}

// Box 500 is created last although its id is the lowest, which tells creation order from id order.
TEST_F(TextBoxTest, TheDemonstrationBoxesLeaveTheLastFocusedAndTabWalksThemInCreationOrder) {
  Box(200, 200, 150, 20, "", 501);
  Box(200, 250, 150, 20, "Hello", 502);
  RegisterWidget(400, WidgetKind::Label);  // a row of another kind between the boxes
  Box(20, 40, 400, 20, "", 500);
  EXPECT_EQ(FocusedId(), 500);
  EXPECT_EQ(FocusedCount(), 1);

  // Tab from the last box wraps to the first, then passes over the label's row between 502 and
  // 500. The fourth Tab wraps again, so 501 ends with the focus.
  const WidgetId walk[] = {501, 502, 500, 501};
  for (WidgetId expected : walk) {
    Key(TAB);
    EXPECT_EQ(FocusedId(), expected) << "after Tab";
    EXPECT_EQ(FocusedCount(), 1) << "after Tab to " << expected;
  }
  EXPECT_EQ(RingNotIn(200, 200, 350, 220, 5), "") << "box 501 has the focus";
  EXPECT_EQ(RingNotIn(200, 250, 350, 270, 14), "") << "box 502 lost it";
  EXPECT_EQ(RingNotIn(20, 40, 420, 60, 14), "") << "box 500 lost it";
  EXPECT_EQ(GetWidgetText(502), "Hello") << "taking the focus keeps the text";
}

TEST_F(TextBoxTest, TheHelloBoxAfterAnotherBoxTakesTheFocusWithItsOutlineAndText) {
  Box(200, 200, 150, 20, "", 501);
  Box(200, 250, 150, 20, "Hello", 502);
  EXPECT_EQ(RingNotIn(200, 250, 350, 270, 5), "") << "the new box is focused";
  EXPECT_EQ(RingNotIn(200, 200, 350, 220, 14), "") << "the earlier box lost the focus";
  // In a box 20 pixels high the pen sits 2 right of and 6 below the corner: (200, 250) gives (202,
  // 256).
  ExpectGlyphs("Hello", 202, 256, GLYPH_ROWS);
  EXPECT_EQ(ReadPixel(201, 251), 1) << "the interior is colour 1";
  EXPECT_EQ(ReadPixel(349, 269), 1) << "the interior is colour 1";
}

TEST_F(TextBoxTest, TextWiderThanTheBoxIsCutAtItsInnerEdge) {
  // A character inked in its fifth column from the left would reach the
  // outline at x 350 if the text were clipped any later.
  char wide = 0;
  for (int code = 32; code < GLYPH_COUNT && wide == 0; ++code) {
    uint8_t columns = 0;
    // Merging all rows leaves a bit set for each column inked in at least one row.
    for (int r = 0; r < GLYPH_ROWS; ++r) columns |= RomFont()[code * GLYPH_ROWS + r];
    if ((columns & 0xF0) == 0xF0) wide = static_cast<char>(code);
  }
  ASSERT_NE(wide, 0) << "no character of the font is inked in its four left columns";
  Box(200, 250, 150, 20, "", 502);
  // Twenty characters need 160 pixels, more than the 150 of the box, so the text must be clipped.
  const std::string text(20, wide);
  SetWidgetText(502, text);
  ExpectGlyphs(text.substr(0, 18), 202, 256, GLYPH_ROWS);
  // Character 19 starts at 346 and shows only its columns 347 to 349.
  for (int r = 0; r < GLYPH_ROWS; ++r) {
    // The cast keeps a code above 127 from becoming a negative font index where char is signed.
    const uint8_t bits = RomFont()[static_cast<unsigned char>(wide) * GLYPH_ROWS + r];
    // The cell starts at 202 + 18 * 8 = 346, so bits 7, 6 and 5 land on 347, 348 and 349. Bit 4
    // would land on 350, the outline.
    for (int bit = 7; bit >= 5; --bit) {
      const int16_t x = static_cast<int16_t>(354 - bit);
      EXPECT_EQ(ReadPixel(x, static_cast<int16_t>(257 + r)), (bits >> bit & 1) ? 5 : 1)
          << "character 19, row " << r << ", x " << x;
    }
  }
  EXPECT_EQ(RingNotIn(200, 250, 350, 270, 5), "") << "the text stays inside the outline";
  for (int16_t y = 250; y <= 270; ++y) {
    EXPECT_EQ(ReadPixel(351, y), 0) << "nothing drawn right of the box at y " << y;
  }
  EXPECT_EQ(GetWidgetText(502), text) << "the characters not shown stay part of the text";
}

TEST_F(TextBoxTest, ABoxTenPixelsHighShowsSevenRowsOfEachCharacter) {
  // A character with ink in its last row shows the clipping.
  char deep = 0;
  for (int code = 32; code < GLYPH_COUNT && deep == 0; ++code) {
    // Bit 0 is masked out because ExpectGlyphs does not look at that column; ink there alone would
    // prove nothing.
    if (RomFont()[code * GLYPH_ROWS + 7] & 0xFE) deep = static_cast<char>(code);
  }
  ASSERT_NE(deep, 0) << "no character of the font reaches its eighth row";
  Box(100, 100, 200, 10, std::string(3, deep), 1);
  // The pen is at y 101, so seven rows fill y 102 to 108. The eighth would fall on y 109, which
  // must keep the interior colour.
  ExpectGlyphs(std::string(3, deep), 102, 101, 7);
}

TEST_F(TextBoxTest, TypingBobIntoAnEmptyBoxRedrawsItForEachKey) {
  Box(100, 100, 150, 20, "", 1);
  std::string expected;
  for (char c : std::string("Bob")) {
    // Colour 9 is not used by the box, and x 240 lies well right of the text, which ends before x
    // 127. Repainting the glyph cells alone would leave the pixel standing.
    SetPixel(240, 110, 9);  // a stray pixel the redraw must cover
    Key(c);
    expected.push_back(c);
    EXPECT_EQ(GetWidgetText(1), expected);
    EXPECT_EQ(ReadPixel(240, 110), 1) << "the interior was repainted after " << c;
  }
  ExpectGlyphs("Bob", 102, 106, GLYPH_ROWS);
}

// Codes from 0x80 up are negative in a signed char, so a plain "below 32" test for control
// characters would wrongly drop them. Code 0x7f counts as text too.
TEST_F(TextBoxTest, PrintableAndExtendedCharactersAreAppended) {
  Box(100, 100, 300, 20, "", 1);
  const std::string typed = {' ', '~', '\x7f', '\x80', '\xe9', '\xff'};
  Type(typed);
  EXPECT_EQ(GetWidgetText(1), typed);
}

TEST_F(TextBoxTest, BackspaceRemovesTheLastCharacterAndRedraws) {
  Box(100, 100, 150, 20, "Bob", 1);
  SetPixel(240, 110, 9);
  Key(BACKSPACE);
  EXPECT_EQ(GetWidgetText(1), "Bo");
  EXPECT_EQ(ReadPixel(240, 110), 1) << "the interior was repainted";
  ExpectGlyphs("Bo", 102, 106, GLYPH_ROWS);
  // The third cell starts at 102 + 2 * 8 = 118; with 0 rows each checked pixel must be interior.
  ExpectGlyphs(" ", 118, 106, 0);  // the cell of the removed character is blank
}

TEST_F(TextBoxTest, AFullBoxRefusesFurtherCharacters) {
  // One character short of the limit, so the first key must still fit and the second must not.
  Box(20, 100, 600, 20, std::string(TEXT_BOX_MAX_TEXT - 1, 'a'), 1);
  Key('b');
  const std::string full = std::string(TEXT_BOX_MAX_TEXT - 1, 'a') + "b";
  ASSERT_EQ(GetWidgetText(1), full) << "the 116th character is taken";

  const Picture before = Screen();
  PointerCall(POINTER_SHOW);
  Key('c');
  EXPECT_EQ(GetWidgetText(1), full) << "the 117th is refused";
  EXPECT_EQ(FirstDifference(before, Screen()), "");

  PointerCall(POINTER_SHOW);
  Key(BACKSPACE);
  EXPECT_EQ(GetWidgetText(1), full.substr(0, full.size() - 1)) << "Backspace still works";
}

// A text too long for the field once read back as "" and left the box
// deaf to keys and Backspace; it is now cut to the 116 characters it holds.
TEST_F(TextBoxTest, ATextCutToTheBoxReadsBackAndStaysEditable) {
  ::testing::internal::CaptureStderr();
  Box(20, 100, 600, 20, std::string(TEXT_BOX_MAX_TEXT + 1, 'a'), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "sixteen: CreateTextBox, id 1: a text of 117 characters is cut to the text box's "
            "116\n");
  const std::string kept(TEXT_BOX_MAX_TEXT, 'a');
  EXPECT_EQ(GetWidgetText(1), kept);
  Key('b');
  EXPECT_EQ(GetWidgetText(1), kept) << "the box is full";
  // Backspace frees one place, so the same key that was just refused is now taken: 115 times "a"
  // and then "b".
  Key(BACKSPACE);
  Key('b');
  EXPECT_EQ(GetWidgetText(1), kept.substr(1) + "b");
  // The text is back at 116 characters, so exactly this many Backspaces empty it.
  for (int i = 0; i < TEXT_BOX_MAX_TEXT; ++i) Key(BACKSPACE);
  EXPECT_EQ(GetWidgetText(1), "") << "it can be emptied";
  Type("new");
  EXPECT_EQ(GetWidgetText(1), "new");

  ::testing::internal::CaptureStderr();
  // Replacing the text later goes through the same limit and report as creating the box, under the
  // name of the call made.
  SetWidgetText(1, std::string(200, 'z'));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "sixteen: SetWidgetText, id 1: a text of 200 characters is cut to the text box's "
            "116\n");
  EXPECT_EQ(GetWidgetText(1), std::string(TEXT_BOX_MAX_TEXT, 'z'));
  Key(BACKSPACE);
  EXPECT_EQ(GetWidgetText(1), std::string(TEXT_BOX_MAX_TEXT - 1, 'z'));
}

// Box 2 was created last and already has the focus. The click still returns 1, though the stray
// pixel must survive it.
TEST_F(TextBoxTest, APressOnTheFocusedBoxDrawsNothingAndCountsAsActivated) {
  Box(100, 100, 150, 20, "first", 1);
  Box(100, 200, 150, 20, "second", 2);
  SetPixel(240, 210, 9);  // a stray pixel a redraw would cover
  const Picture before = Screen();
  PointerCall(POINTER_SHOW);
  EXPECT_EQ(DispatchClick(2), 1);
  EXPECT_EQ(FirstDifference(before, Screen()), "");
  EXPECT_EQ(FocusedId(), 2);
}

TEST_F(TextBoxTest, APressOnAnotherBoxMovesTheFocusThere) {
  Box(100, 100, 150, 20, "first", 1);
  Box(100, 200, 150, 20, "second", 2);
  // The point lies inside box 1, so this covers the way from a screen position through the hit
  // test to the focus change.
  EXPECT_EQ(DispatchClick(HitTest(120, 110)), 1);
  EXPECT_EQ(FocusedId(), 1);
  EXPECT_EQ(RingNotIn(100, 100, 250, 120, 5), "");
  EXPECT_EQ(RingNotIn(100, 200, 250, 220, 14), "");
  Type("!");
  EXPECT_EQ(GetWidgetText(1), "first!");
  EXPECT_EQ(GetWidgetText(2), "second");
}

// The focus starts on box 2 and Tab wraps to the disabled box 1, which is neither skipped nor deaf
// to typing.
TEST_F(TextBoxTest, ADisabledBoxTakesTheFocusByTabAndTakesKeys) {
  Box(100, 100, 150, 20, "", 1);
  Box(100, 200, 150, 20, "", 2);
  DisableWidget(1);
  Key(TAB);
  Type("ok");
  EXPECT_EQ(GetWidgetText(1), "ok");
}

TEST_F(TextBoxTest, KeysThatChangeNothingDrawNothing) {
  struct Case {
    const char* name;
    std::vector<std::string_view> boxes;  // the boxes' texts; none: a label only
    // Built from a list of characters, so the leading code 0 in the control character case is kept
    // as a key and does not end the string.
    std::string keys;
  };
  const Case cases[] = {
      {"Tab on a lone box", {"only"}, {TAB}},
      {"Backspace in an empty box", {""}, {BACKSPACE}},
      {"control characters but Backspace and Tab", {"Bob"}, {0, 1, 7, 10, 13, 27, 31}},
      {"any key without a text box", {}, {'a', BACKSPACE, TAB}},
  };
  for (const Case& c : cases) {
    // The cases reuse the same ids, so the widgets of the previous case have to be gone first.
    toolkit.Reset();
    RegisterWidget(400, WidgetKind::Label);
    WidgetId id = 0;
    for (std::string_view text : c.boxes) {
      Box(100, static_cast<int16_t>(100 + 40 * id), 150, 20, text, static_cast<WidgetId>(id + 1));
      ++id;
    }
    // Taken after the boxes are made, so their own drawing does not count as a change.
    const uint64_t before = SurfaceGeneration();
    for (char key : c.keys) Key(key);
    EXPECT_EQ(SurfaceGeneration(), before) << c.name;
    for (WidgetId box = 1; box <= id; ++box) {
      EXPECT_EQ(GetWidgetText(box), c.boxes[static_cast<std::size_t>(box - 1)]) << c.name;
    }
    // After the loop id equals the number of boxes and also the id of the last one, which still
    // holds the focus.
    EXPECT_EQ(FocusedId(), c.boxes.empty() ? 0 : id) << c.name;
  }
}

TEST_F(TextBoxTest, SetFocusMovesTheFocusAndItsOutlinesAsTabDoes) {
  // Building the same form twice gives both ways of moving the focus the same starting point, so
  // their pictures can be compared pixel by pixel.
  auto form = [] {
    Box(200, 200, 150, 20, "one", 501);
    Box(200, 250, 150, 20, "two", 502);
    CreateLabel(20, 100, 0, 0, "Label", 400);
    Box(20, 40, 400, 20, "three", 500);
  };
  form();
  EXPECT_EQ(FocusedWidget(), 500);
  Key(TAB);  // from the last box to the first
  const auto byTab = testing::Screen();
  ASSERT_EQ(FocusedWidget(), 501);

  // The directory is emptied so that the ids can be used again, and the screen so that no outline
  // from the Tab run remains in the second picture.
  ClearDirectory();
  ClearScreen();
  form();
  SetFocus(501);
  EXPECT_EQ(FocusedWidget(), 501);
  EXPECT_EQ(FocusedCount(), 1);
  EXPECT_EQ(testing::FirstDifference(byTab, testing::Screen()), "");

  // The box that has it already keeps it, and nothing is drawn.
  const auto before = testing::Screen();
  SetFocus(501);
  EXPECT_EQ(testing::FirstDifference(before, testing::Screen()), "");
  SetFocus(502);
  EXPECT_EQ(FocusedWidget(), 502);
  EXPECT_EQ(RingNotIn(200, 250, 350, 270, 5), "") << "box 502 has the focus";
  EXPECT_EQ(RingNotIn(200, 200, 350, 220, 14), "") << "box 501 lost it";
}

TEST_F(TextBoxTest, SetFocusOnWhatIsNoTextBoxIsReportedAndKeepsTheFocus) {
  Box(200, 200, 150, 20, "", 501);
  CreateLabel(20, 100, 0, 0, "Label", 400);
  // Id 400 exists but is a label, while 99 was not created; both must give the same report.
  const struct {
    WidgetId id;
    const char* report;
  } cases[] = {
      {400, "sixteen: SetFocus, id 400: no text box has the id\n"},
      {99, "sixteen: SetFocus, id 99: no text box has the id\n"},
  };
  for (const auto& c : cases) {
    const auto before = testing::Screen();
    ::testing::internal::CaptureStderr();
    SetFocus(c.id);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report);
    EXPECT_EQ(FocusedWidget(), 501);
    EXPECT_EQ(testing::FirstDifference(before, testing::Screen()), "") << "id " << c.id;
  }
}

// Id 0 stands for no focus, and removing the focused box must bring it back to 0 instead of
// leaving the id of a removed widget.
TEST_F(TextBoxTest, NoBoxIsFocusedBeforeTheFirstAndAfterTheLastIsRemoved) {
  EXPECT_EQ(FocusedWidget(), 0);
  Box(200, 200, 150, 20, "", 501);
  EXPECT_EQ(FocusedWidget(), 501);
  RemoveWidget(501);
  EXPECT_EQ(FocusedWidget(), 0);
}

// The key that fills a box is taken and told; the next is refused without
// a word: no change is posted and no text is reported cut, as the field
// could otherwise be given 117 characters and cut them again.
TEST_F(TextBoxTest, AtItsCapacityABoxTakesTheLastKeyAndRefusesTheNextSilently) {
  Box(20, 100, 600, 20, std::string(TEXT_BOX_MAX_TEXT - 1, 'a'), 1);
  Event event;
  while (TakeEvent(event)) {
  }
  const struct {
    char key;
    std::size_t length;  // the text's after the key
    bool changed;        // a change is posted
  } steps[] = {{'b', TEXT_BOX_MAX_TEXT, true}, {'c', TEXT_BOX_MAX_TEXT, false}, {'d', TEXT_BOX_MAX_TEXT, false}};
  for (const auto& step : steps) {
    ::testing::internal::CaptureStderr();
    Key(step.key);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "key " << step.key;
    EXPECT_EQ(GetWidgetText(1).size(), step.length) << "key " << step.key;
    const bool posted = TakeEvent(event);
    EXPECT_EQ(posted, step.changed) << "key " << step.key;
    if (posted) {
      EXPECT_TRUE(event == (Event{1, EventKind::Changed, static_cast<int16_t>(step.length)}))
          << "key " << step.key << ": a change of " << event.id << " to " << event.value;
    }
  }
  EXPECT_EQ(GetWidgetText(1), std::string(TEXT_BOX_MAX_TEXT - 1, 'a') + "b");

  ::testing::internal::CaptureStderr();
  SetWidgetText(1, std::string(TEXT_BOX_MAX_TEXT, 'z'));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a text of exactly the capacity is not cut";
  EXPECT_EQ(GetWidgetText(1), std::string(TEXT_BOX_MAX_TEXT, 'z'));
}

}  // namespace
}  // namespace sixteen
