// Tests of widget text and state access: the fixed-width text fields of
// labels and text boxes, their redrawing, and the state of each kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sixteen/controls.h"
#include "controls/controls_kind.h"
#include "core/directory_rows.h"
#include "core/kind_author.h"
#include "sixteen/font.h"
#include "scrollbar/scrollbar_kind.h"
#include "support/widget_files.h"
#include "textbox/textbox_kind.h"

namespace sixteen {
namespace {

using testing::ExpectedScreen;
using testing::FirstDifference;
using testing::Screen;
using testing::SolidBlock;
using testing::WidgetFixture;
using testing::WritePictureFile;

// Checks reading and writing of a widget's text, state and caption from the outside: a test
// creates or registers widgets, calls a setter, and compares what the getters return, what went to
// standard error, or the screen. Expected screens come either from drawing calls written out by
// hand or, for states and captions, from CreatedScreen, which creates the widget with the final
// value already in it. Where a loop creates the same ids again, it clears the directory first,
// since a second widget with an id is reported as misuse.
class AccessTest : public ::testing::Test {
 protected:
  // A text box record entered directly, its border already on the screen.
  static int16_t AddTextBox(WidgetId id, Rect rect, char focusMark) {
    // RegisterWidget's result is the slot that TextBoxAt takes. The record is then filled by hand
    // instead of through CreateTextBox, so that a test can choose the focus mark.
    const int16_t slot = RegisterWidget(id, WidgetKind::TextBox);
    TextBoxRecord& box = TextBoxAt(slot);
    box.rect = rect;
    box.focusMark = focusMark;
    StoreTextField(box.text, "");
    // 14 is the border colour of a box without the focus. With focus mark 1 the border test
    // expects colour 5 after SetWidgetText, so that frame has to come from the redraw and not from
    // here.
    DrawBox(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, 14);
    return slot;
  }

  static void AddLabel(WidgetId id, Rect rect, std::string_view text) {
    CreateLabel(rect.x, rect.y, rect.width, rect.height, text, id);
  }

  // GoogleTest builds a new AccessTest object for each test, so each one starts with its own
  // toolkit fixture.
  WidgetFixture toolkit;
};

TEST_F(AccessTest, ALabelReadsBackTheTextItWasGiven) {
  // The label starts empty, so the text read back can only have come from SetWidgetText.
  AddLabel(1, {20, 20, 200, 20}, "");
  SetWidgetText(1, "Hello.");
  EXPECT_EQ(GetWidgetText(1), "Hello.");
}

TEST_F(AccessTest, LongerTextsAreCutToTheFieldsCapacityKeepingTheirEndMarkAndReported) {
  struct Case {
    WidgetKind kind;
    std::size_t length;
    std::size_t kept;
    const char* report;  // "" for none
  };
  // The limits are tried from both sides. A label's field has 120 places and one goes to the end
  // mark: 119 characters fit without a report, while 120 lose one character and are reported.
  const Case cases[] = {
      {WidgetKind::Label, 119, 119, ""},
      {WidgetKind::Label, 120, 119,
       "sixteen: SetWidgetText, id 1: a text of 120 characters is cut to the label's 119\n"},
      {WidgetKind::Label, 150, 119,
       "sixteen: SetWidgetText, id 1: a text of 150 characters is cut to the label's 119\n"},
      {WidgetKind::TextBox, 116, 116, ""},
      {WidgetKind::TextBox, 117, 116,
       "sixteen: SetWidgetText, id 2: a text of 117 characters is cut to the text box's 116\n"},
  };
  AddLabel(1, {20, 20, 600, 20}, "");
  const int16_t boxSlot = AddTextBox(2, {20, 100, 600, 20}, 0);
  for (const Case& c : cases) {
    std::string text;
    // The letters run through the alphabet so that a cut at the wrong place shows. Of 120
    // characters the last one kept, number 118 counted from 0, is 'o' (118 % 26 = 14), and the one
    // lost is 'p'.
    for (std::size_t i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
    const bool label = c.kind == WidgetKind::Label;
    const WidgetId id = label ? 1 : 2;
    ::testing::internal::CaptureStderr();
    SetWidgetText(id, text);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report);
    const std::string name = (label ? "label, " : "text box, ") + std::to_string(c.length);
    EXPECT_EQ(GetWidgetText(id), text.substr(0, c.kept)) << name;

    const std::size_t size = label ? LABEL_TEXT_SIZE : TEXT_BOX_TEXT_SIZE;
    // The raw field is compared as well, because GetWidgetText stops at the end mark and says
    // nothing about what lies behind it. The only label is in slot 1.
    const char* field = label ? LabelAt(1).text.data() : TextBoxAt(boxSlot).text.data();
    std::string expected = text.substr(0, c.kept) + TEXT_END_MARK;
    // Whatever the text leaves free behind its end mark is blanks. A label text of 119 characters
    // and its mark fill the 120 places, so nothing is added then.
    expected.resize(size, ' ');
    EXPECT_EQ(std::string(field, size), expected) << name;
  }
}

TEST_F(AccessTest, ACarriageReturnEndsTheTextReadAndShown) {
  AddLabel(1, {20, 20, 200, 20}, "ab\rcd");
  EXPECT_EQ(GetWidgetText(1), "ab");
  const std::vector<uint8_t> actual = Screen();
  const std::vector<uint8_t> expected = ExpectedScreen([] {
    // The pen is 2 pixels inside the left edge, which leaves 198 of the 200 for the text. Its
    // height is the box's middle less half a character: 20 + 10 - 4 = 26.
    FillBox(20, 20, 220, 40, 1);
    DrawText("ab", 22, 26, 198, 14, 5, 1, 0);
  });
  EXPECT_EQ(FirstDifference(expected, actual), "");
}

TEST_F(AccessTest, TheEmptyTextIsAnEndMarkAndBlanksAndAnEmptyBox) {
  // The label starts with a text so that emptying it has letters to remove, both from the field
  // and from the screen.
  AddLabel(1, {20, 20, 200, 20}, "Something");
  SetWidgetText(1, "");
  EXPECT_EQ(GetWidgetText(1), "");
  const auto& field = LabelAt(1).text;
  EXPECT_EQ(field[0], TEXT_END_MARK);
  // The nine letters of the former text must be gone too: all 119 places behind the mark are
  // blanks, not just the first.
  EXPECT_EQ(std::string(field.data() + 1, field.size() - 1), std::string(119, ' '));
  const std::vector<uint8_t> actual = Screen();
  const std::vector<uint8_t> expected = ExpectedScreen([] { FillBox(20, 20, 220, 40, 1); });
  EXPECT_EQ(FirstDifference(expected, actual), "");
}

TEST_F(AccessTest, APictureButtonsCaptionReadsBackPaddedOrCutToThirty) {
  const std::string longCaption(35, 'P');
  for (const std::string& stem : {std::string("About"), longCaption}) {
    // The file carries the full stem, 35 letters for the long caption, because creation looks for
    // the picture by the caption as passed and not by the 30 characters it keeps.
    WritePictureFile(stem + "u.bsv", SolidBlock(8, 8, 11));
  }
  CreatePictureButton(500, 300, 75, 50, "About", 701);
  CreatePictureButton(500, 300, 75, 50, longCaption, 702);
  // A picture button's caption is a padded field of 30 without an end mark, so the blanks are read
  // back with it: 5 letters and 25 blanks.
  EXPECT_EQ(GetWidgetText(701), "About" + std::string(25, ' '));
  EXPECT_EQ(GetWidgetText(702), std::string(30, 'P'));
}

TEST_F(AccessTest, StateIsTheCheckedOrSelectedStateOrTheScrollValueAndElseZero) {
  CreateCheckBox(300, 20, 0, 0, "Box", 1, 1);
  CreateOptionButton(300, 60, 0, 0, "Opt", 1, 2, 2);
  CreatePushButton(300, 100, 0, 0, "Push", 3);
  AddLabel(4, {300, 140, 100, 20}, "Label");
  AddTextBox(5, {300, 180, 100, 20}, 0);
  // The record is entered directly, without a range or a label for its caption, since reading the
  // state needs just the value.
  ScrollBarAt(RegisterWidget(6, WidgetKind::ScrollBar)).value = 75;
  struct Case {
    WidgetId id;
    int16_t state;
  };
  // An unknown id such as 99 reads as 0, the same as a label or an option that is not selected, so
  // a caller cannot tell these apart by the state.
  const Case cases[] = {{1, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {6, 75}, {99, 0}};
  for (const Case& c : cases) EXPECT_EQ(GetWidgetState(c.id), c.state) << "id " << c.id;
  // The captions of check boxes and push buttons are not their text: GetWidgetText gives the empty
  // string for them, as it does for an unknown id.
  EXPECT_EQ(GetWidgetText(1), "");
  EXPECT_EQ(GetWidgetText(3), "");
  EXPECT_EQ(GetWidgetText(99), "");
}

TEST_F(AccessTest, LabelTextSitsHalfACharacterAboveTheMiddleButInsideTheBox) {
  struct Case {
    int16_t height;
    // The middle less 4, with halves going to the even number: height 13 gives 102.5 and so 102,
    // height 15 gives 103.5 and so 104.
    int16_t penY;
    // These values match half the height plus 4, rounded to even by itself and held to the height
    // less 2: 13 gives 10.5 and so 10, 15 gives 11.5 and so 12, and 3 gives 1. Taking the box's
    // bottom less the pen would give 11 for both 13 and 15.
    int16_t clipHeight;
  };
  // Height 3: y + 1 = 101 wins over 97.5 rounded to 98.
  const Case cases[] = {{20, 106, 14}, {12, 102, 10}, {3, 101, 1}, {13, 102, 10}, {15, 104, 12}};
  for (const Case& c : cases) {
    ClearDirectory();
    AddLabel(1, {100, 100, 200, c.height}, "Hello.");
    const std::vector<uint8_t> actual = Screen();
    const std::vector<uint8_t> expected = ExpectedScreen([&] {
      FillBox(100, 100, 300, 100 + c.height, 1);
      DrawText("Hello.", 102, c.penY, 198, c.clipHeight, 5, 1, 0);
    });
    EXPECT_EQ(FirstDifference(expected, actual), "") << "height " << c.height;
    // The next label may be lower than this one, and rows left over from a height of 20 would
    // spoil the comparison for 12.
    ClearScreen();
  }
}

TEST_F(AccessTest, ATextBoxKeepsItsBorderAndShowsTheFocusFrame) {
  for (char focusMark : {char{0}, char{1}}) {
    ClearDirectory();
    AddTextBox(5, {100, 300, 150, 20}, focusMark);
    SetWidgetText(5, "Hi");
    EXPECT_EQ(GetWidgetText(5), "Hi");
    const std::vector<uint8_t> actual = Screen();
    const std::vector<uint8_t> expected = ExpectedScreen([&] {
      DrawBox(100, 300, 250, 320, focusMark == 1 ? 5 : 14);
      // The fill stays one pixel inside the border on every side, so a redraw that painted over
      // the border would differ here.
      FillBox(101, 301, 249, 319, 1);
      DrawText("Hi", 102, 306, 148, 14, 5, 1, 0);
    });
    EXPECT_EQ(FirstDifference(expected, actual), "") << "focus mark " << int{focusMark};
    ClearScreen();
  }
}

TEST_F(AccessTest, SettingTextLeavesAHiddenPointerHiddenAndShowsAShownOne) {
  AddLabel(1, {20, 20, 200, 20}, "");
  AddTextBox(2, {20, 60, 200, 20}, 0);
  for (WidgetId id : {1, 2}) {
    // Both pointer states are tried on the same widget, so a setter that simply showed or hid the
    // pointer after drawing would fail one of the two checks.
    PointerCall(POINTER_SHOW);
    SetWidgetText(id, "shown");
    EXPECT_TRUE(PointerShown()) << "id " << id;
    PointerCall(POINTER_HIDE);
    SetWidgetText(id, "hidden");
    EXPECT_FALSE(PointerShown()) << "id " << id;
  }
}

TEST_F(AccessTest, SettingTextOfOtherKindsOrUnknownIdsChangesNothing) {
  CreatePushButton(300, 20, 0, 0, "Push", 3);
  CreateCheckBox(300, 60, 0, 0, "Box", 0, 4);
  for (WidgetId id : {3, 4, 99}) {
    const std::vector<uint8_t> before = Screen();
    SetWidgetText(id, "text");
    EXPECT_EQ(FirstDifference(before, Screen()), "") << "id " << id;
    EXPECT_FALSE(PointerShown()) << "id " << id;
    EXPECT_EQ(GetWidgetText(id), "") << "id " << id;
  }
}

// --- setting state and captions -------------------------------------------

// The screen, with the pointer hidden, once the widgets are created on a
// cleared screen with nothing before them.
template <typename Create>
std::vector<uint8_t> CreatedScreen(Create create) {
  // The directory is emptied so that create can use the ids of the widgets under test again. The
  // pointer is hidden last because creation shows it, and it would otherwise be part of the
  // picture.
  return ExpectedScreen([&] {
    ClearDirectory();
    create();
    PointerCall(POINTER_HIDE);
  });
}

TEST_F(AccessTest, ACheckBoxSetToAStateLooksAsIfCreatedWithIt) {
  for (int16_t from : {int16_t{0}, int16_t{1}}) {
    for (int16_t to : {int16_t{0}, int16_t{1}}) {
      ClearDirectory();
      ClearScreen();
      CreateCheckBox(100, 100, 0, 0, "Box", from, 4);
      SetWidgetState(4, to);
      EXPECT_EQ(GetWidgetState(4), to) << from << " to " << to;
      // The screen is taken before CreatedScreen runs, which clears the directory and draws
      // widgets of its own. Inside the one call below, the order of the two arguments would not be
      // fixed.
      const std::vector<uint8_t> actual = Screen();
      EXPECT_EQ(FirstDifference(CreatedScreen([&] { CreateCheckBox(100, 100, 0, 0, "Box", to, 4); }),
                                actual),
                "")
          << from << " to " << to;
    }
  }
}

TEST_F(AccessTest, AnOptionSetTo1ClearsTheRestOfItsGroupAndTo0ClearsOnlyItself) {
  // Group 1: 31, 32, 33; group 2: 34, selected throughout.
  auto form = [](WidgetId selected) {
    const WidgetId ids[] = {31, 32, 33};
    for (int i = 0; i < 3; ++i) {
      // Any initial value but 0 selects an option button, so the group's selected id cannot simply
      // be passed to all three: the others get 0.
      CreateOptionButton(100, static_cast<int16_t>(100 + 40 * i), 0, 0, "Opt", 1,
                         ids[i] == selected ? ids[i] : 0, ids[i]);
    }
    CreateOptionButton(300, 100, 0, 0, "Other", 2, 34, 34);
  };
  struct Case {
    WidgetId id;
    int16_t value;
    WidgetId selectedAfter;  // in group 1, 0 for none
  };
  // In turn: the selection moves, a selected option is set again, the selected one is cleared and
  // leaves the group with none, and clearing an option that was not selected leaves 31 as it was.
  const Case cases[] = {{32, 1, 32}, {31, 1, 31}, {31, 0, 0}, {32, 0, 31}};
  for (const Case& c : cases) {
    ClearDirectory();
    ClearScreen();
    form(31);
    SetWidgetState(c.id, c.value);
    for (WidgetId id : {31, 32, 33}) {
      EXPECT_EQ(GetWidgetState(id), id == c.selectedAfter ? 1 : 0) << "id " << id << " after "
                                                                     << c.id << " = " << c.value;
    }
    EXPECT_EQ(GetWidgetState(34), 1) << "another group is left alone";
    const std::vector<uint8_t> actual = Screen();
    EXPECT_EQ(FirstDifference(CreatedScreen([&] { form(c.selectedAfter); }), actual), "")
        << c.id << " = " << c.value;
  }
}

TEST_F(AccessTest, AScrollBarSetToAValueHoldsItInRangeAndRefreshesItsCaption) {
  struct Case {
    int16_t value;
    int16_t stored;
  };
  // The bar runs from 0 to 10, so 50 is held at 10 and -5 at 0; both ends themselves are kept.
  const Case cases[] = {{7, 7}, {50, 10}, {-5, 0}, {0, 0}, {10, 10}};
  for (const Case& c : cases) {
    ClearDirectory();
    ClearScreen();
    CreateLabel(100, 200, 160, 20, "", 40);
    CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 4, 40, "at %%%", 6);
    SetWidgetState(6, c.value);
    EXPECT_EQ(GetWidgetState(6), c.stored) << "value " << c.value;
    // The caption is made from the value stored, not the one asked for: 50 gives "at 10", with the
    // three signs replaced by the number without padding.
    EXPECT_EQ(GetWidgetText(40), "at " + std::to_string(c.stored)) << "value " << c.value;
    const std::vector<uint8_t> actual = Screen();
    EXPECT_EQ(FirstDifference(CreatedScreen([&] {
                                CreateLabel(100, 200, 160, 20, "", 40);
                                CreateScrollBar(100, 100, 200, 20, 0, 10, 1, c.stored, 40,
                                                "at %%%", 6);
                              }),
                              actual),
              "")
        << "value " << c.value;
  }
}

TEST_F(AccessTest, SettingStateOfWhatHasNoneOrToAValueItCannotTakeIsReportedAndChangesNothing) {
  CreatePushButton(300, 20, 0, 0, "Push", 3);
  CreateCheckBox(300, 60, 0, 0, "Box", 1, 4);
  CreateOptionButton(300, 100, 0, 0, "Opt", 1, 5, 5);
  CreateLabel(300, 140, 0, 0, "Label", 7);
  AddTextBox(8, {300, 180, 100, 20}, 1);
  struct Case {
    WidgetId id;
    int16_t value;
    const char* report;
  };
  const Case cases[] = {
      {3, 1, "sixteen: SetWidgetState, id 3: a push button has no state to set\n"},
      {7, 1, "sixteen: SetWidgetState, id 7: a label has no state to set\n"},
      {8, 1, "sixteen: SetWidgetState, id 8: a text box has no state to set\n"},
      {99, 1, "sixteen: SetWidgetState, id 99: no widget has the id\n"},
      {4, 2, "sixteen: SetWidgetState, id 4: a check box takes 0 or 1, not 2\n"},
      {5, -1, "sixteen: SetWidgetState, id 5: an option button takes 0 or 1, not -1\n"},
  };
  for (const Case& c : cases) {
    // The screen before the call is the reference, so a refusal that still redrew something
    // differently would show.
    const std::vector<uint8_t> before = Screen();
    PointerCall(POINTER_SHOW);
    ::testing::internal::CaptureStderr();
    SetWidgetState(c.id, c.value);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report);
    // The pointer is asked about before Screen is called again, so the answer reflects
    // SetWidgetState alone.
    EXPECT_TRUE(PointerShown()) << "id " << c.id;
    EXPECT_EQ(FirstDifference(before, Screen()), "") << "id " << c.id;
  }
  // Both began at 1 and were given 2 and -1: a refused value is dropped, not brought to the
  // nearest one allowed.
  EXPECT_EQ(GetWidgetState(4), 1);
  EXPECT_EQ(GetWidgetState(5), 1);
}

TEST_F(AccessTest, SettingStateLeavesAHiddenPointerHiddenAndShowsAShownOne) {
  CreateCheckBox(100, 100, 0, 0, "Box", 0, 4);
  CreateOptionButton(100, 140, 0, 0, "Opt", 1, 0, 5);
  CreateScrollBar(100, 180, 200, 20, 0, 10, 1, 4, 0, "%%%", 6);
  for (WidgetId id : {4, 5, 6}) {
    PointerCall(POINTER_SHOW);
    // Both calls in this loop change the state, from 0 to 1 and back for the two buttons and from
    // 4 to 1 to 0 for the bar, so the redraw is exercised with the pointer shown and hidden.
    SetWidgetState(id, 1);
    EXPECT_TRUE(PointerShown()) << "id " << id;
    PointerCall(POINTER_HIDE);
    SetWidgetState(id, 0);
    EXPECT_FALSE(PointerShown()) << "id " << id;
  }
}

TEST_F(AccessTest, ANewCaptionRedrawsTheFaceInItsRectangleAsCreationWouldDraw) {
  struct Case {
    const char* what;
    std::function<void()> create;    // widget 9 with its first caption
    const char* caption;             // the new one
    std::function<void()> expected;  // widget 9 created with the new one
  };
  // A new caption keeps the old rectangle. "Box" made the check box 3 * 8 + 20 = 44 wide, so its
  // expected twin is created with 44 x 20 given; an automatic width for the longer caption would
  // be 148. "Here" and "Gone" are equally long, so there the automatic size does.
  const Case cases[] = {
      {"push button", [] { CreatePushButton(100, 100, 120, 20, "OK", 9); }, "Cancel",
       [] { CreatePushButton(100, 100, 120, 20, "Cancel", 9); }},
      {"push button, caption down", [] { CreatePushButton(100, 100, 30, 60, "Go", 9); }, "Rnd",
       [] { CreatePushButton(100, 100, 30, 60, "Rnd", 9); }},
      {"push button to an arrow", [] { CreatePushButton(100, 100, 30, 30, "Rnd", 9); }, "aRRowU",
       [] { CreatePushButton(100, 100, 30, 30, "aRRowU", 9); }},
      {"check box, wider caption", [] { CreateCheckBox(100, 100, 0, 0, "Box", 1, 9); },
       "A longer caption", [] { CreateCheckBox(100, 100, 44, 20, "A longer caption", 1, 9); }},
      {"option button", [] { CreateOptionButton(100, 100, 0, 0, "Here", 1, 0, 9); }, "Gone",
       [] { CreateOptionButton(100, 100, 0, 0, "Gone", 1, 0, 9); }},
  };
  for (const Case& c : cases) {
    ClearDirectory();
    ClearScreen();
    c.create();
    // Hidden first, so that the pointer seen afterwards was shown by SetWidgetCaption. This
    // differs from SetWidgetText and SetWidgetState, which leave a hidden pointer hidden.
    PointerCall(POINTER_HIDE);
    SetWidgetCaption(9, c.caption);
    EXPECT_TRUE(PointerShown()) << c.what << ": shown again, as creation shows it";
    EXPECT_EQ(GetWidgetCaption(9), c.caption) << c.what;
    const std::vector<uint8_t> actual = Screen();
    EXPECT_EQ(FirstDifference(CreatedScreen(c.expected), actual), "") << c.what;
  }
}

TEST_F(AccessTest, CaptionsOfOtherKindsAreEmptyAndSettingThemIsReported) {
  CreateLabel(300, 140, 0, 0, "Label", 7);
  CreateScrollBar(100, 180, 200, 20, 0, 10, 1, 4, 0, "%%%", 6);
  const struct {
    WidgetId id;
    const char* report;
  } cases[] = {
      {7, "sixteen: SetWidgetCaption, id 7: a label has no caption to set\n"},
      {6, "sixteen: SetWidgetCaption, id 6: a scroll bar has no caption to set\n"},
      {99, "sixteen: SetWidgetCaption, id 99: no widget has the id\n"},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> before = Screen();
    ::testing::internal::CaptureStderr();
    SetWidgetCaption(c.id, "new");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report);
    EXPECT_EQ(FirstDifference(before, Screen()), "") << "id " << c.id;
    EXPECT_EQ(GetWidgetCaption(c.id), "") << "id " << c.id;
  }
  // The refused caption did not end up in the label's text either.
  EXPECT_EQ(GetWidgetText(7), "Label");
}

}  // namespace
}  // namespace sixteen
