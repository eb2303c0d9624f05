// Tests of widget text and state access: the fixed-width text fields of
// labels and text boxes, their redrawing, and the state of each kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/controls.h"
#include "controls/controls_internal.h"
#include "core/directory_internal.h"
#include "core/widgets_internal.h"
#include "platform/font.h"
#include "scrollbar/scrollbar_internal.h"
#include "support/widget_files.h"
#include "textbox/textbox_internal.h"

namespace sixteen {
namespace {

using testing::ExpectedScreen;
using testing::FirstDifference;
using testing::Screen;
using testing::SolidBlock;
using testing::WidgetFixture;
using testing::WritePictureFile;

class AccessTest : public ::testing::Test {
 protected:
  // A text box record entered directly, its border already on the screen.
  static int16_t AddTextBox(WidgetId id, Rect rect, char focusMark) {
    const int16_t slot = RegisterWidget(id, WidgetKind::TextBox);
    TextBoxRecord& box = TextBoxAt(slot);
    box.rect = rect;
    box.focusMark = focusMark;
    StoreTextField(box.text, "");
    DrawBox(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, 14);
    return slot;
  }

  static void AddLabel(WidgetId id, Rect rect, std::string_view text) {
    CreateLabel(rect.x, rect.y, rect.width, rect.height, text, id);
  }

  WidgetFixture toolkit;
};

TEST_F(AccessTest, ALabelReadsBackTheTextItWasGiven) {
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
    for (std::size_t i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
    const bool label = c.kind == WidgetKind::Label;
    const WidgetId id = label ? 1 : 2;
    ::testing::internal::CaptureStderr();
    SetWidgetText(id, text);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report);
    const std::string name = (label ? "label, " : "text box, ") + std::to_string(c.length);
    EXPECT_EQ(GetWidgetText(id), text.substr(0, c.kept)) << name;

    const std::size_t size = label ? LABEL_TEXT_SIZE : TEXT_BOX_TEXT_SIZE;
    const char* field = label ? LabelAt(1).text.data() : TextBoxAt(boxSlot).text.data();
    std::string expected = text.substr(0, c.kept) + TEXT_END_MARK;
    expected.resize(size, ' ');
    EXPECT_EQ(std::string(field, size), expected) << name;
  }
}

TEST_F(AccessTest, ACarriageReturnEndsTheTextReadAndShown) {
  AddLabel(1, {20, 20, 200, 20}, "ab\rcd");
  EXPECT_EQ(GetWidgetText(1), "ab");
  const std::vector<uint8_t> actual = Screen();
  const std::vector<uint8_t> expected = ExpectedScreen([] {
    FillBox(20, 20, 220, 40, 1);
    DrawText("ab", 22, 26, 198, 14, 5, 1, 0);
  });
  EXPECT_EQ(FirstDifference(expected, actual), "");
}

TEST_F(AccessTest, TheEmptyTextIsAnEndMarkAndBlanksAndAnEmptyBox) {
  AddLabel(1, {20, 20, 200, 20}, "Something");
  SetWidgetText(1, "");
  EXPECT_EQ(GetWidgetText(1), "");
  const auto& field = LabelAt(1).text;
  EXPECT_EQ(field[0], TEXT_END_MARK);
  EXPECT_EQ(std::string(field.data() + 1, field.size() - 1), std::string(119, ' '));
  const std::vector<uint8_t> actual = Screen();
  const std::vector<uint8_t> expected = ExpectedScreen([] { FillBox(20, 20, 220, 40, 1); });
  EXPECT_EQ(FirstDifference(expected, actual), "");
}

TEST_F(AccessTest, APictureButtonsCaptionReadsBackPaddedOrCutToThirty) {
  const std::string longCaption(35, 'P');
  for (const std::string& stem : {std::string("About"), longCaption}) {
    WritePictureFile(stem + "u.bsv", SolidBlock(8, 8, 11));
  }
  CreatePictureButton(500, 300, 75, 50, "About", 701);
  CreatePictureButton(500, 300, 75, 50, longCaption, 702);
  EXPECT_EQ(GetWidgetText(701), "About" + std::string(25, ' '));
  EXPECT_EQ(GetWidgetText(702), std::string(30, 'P'));
}

TEST_F(AccessTest, StateIsTheCheckedOrSelectedStateOrTheScrollValueAndElseZero) {
  CreateCheckBox(300, 20, 0, 0, "Box", 1, 1);
  CreateOptionButton(300, 60, 0, 0, "Opt", 1, 2, 2);
  CreatePushButton(300, 100, 0, 0, "Push", 3);
  AddLabel(4, {300, 140, 100, 20}, "Label");
  AddTextBox(5, {300, 180, 100, 20}, 0);
  ScrollBarAt(RegisterWidget(6, WidgetKind::ScrollBar)).value = 75;
  struct Case {
    WidgetId id;
    int16_t state;
  };
  const Case cases[] = {{1, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {6, 75}, {99, 0}};
  for (const Case& c : cases) EXPECT_EQ(GetWidgetState(c.id), c.state) << "id " << c.id;
  EXPECT_EQ(GetWidgetText(1), "");
  EXPECT_EQ(GetWidgetText(3), "");
  EXPECT_EQ(GetWidgetText(99), "");
}

TEST_F(AccessTest, LabelTextSitsHalfACharacterAboveTheMiddleButInsideTheBox) {
  struct Case {
    int16_t height;
    int16_t penY;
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

}  // namespace
}  // namespace sixteen
