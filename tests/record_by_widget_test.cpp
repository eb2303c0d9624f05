// The session record with the program's answers about its widgets: clicks
// on a widget and typing into the focused box are written by the widget's
// id, everything else by place, as without them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "hosts/sdl/window_record.h"

namespace sixteen {
namespace {

// A form of two widgets: a button that acts alike wherever it is clicked
// (id 102, x 50..149, y 250..274), and a scroll bar whose parts act apart
// (id 602, x 400..599, y 100..129), which has no click target.
int16_t Target(int16_t x, int16_t y) { return x >= 50 && x < 150 && y >= 250 && y < 275 ? 102 : 0; }
// Knows both widgets, while Target answers 0 for the scroll bar. A press there is thus recorded by
// place, but a wheel turn can still name 602.
int16_t Under(int16_t x, int16_t y) {
  if (x >= 400 && x < 600 && y >= 100 && y < 130) return 602;
  return Target(x, y);
}

// Changed by the tests between keys, to stand for the focus moving from box to box; 0 means that
// no box has it.
int16_t focused = 0;
int16_t Focused() { return focused; }

// Goes by Target, so a press on the scroll bar is described as "no widget".
std::string Describe(int16_t x, int16_t y) {
  return Target(x, y) != 0 ? "102 (push button)" : "no widget";
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr const char* HEADER =
    "# A window session, recorded as it happened. Replay it with\n"
    "#   --headless --script FILE\n";

TEST(RecordByWidget, ClicksOnAWidgetAndTypingIntoABoxNameTheWidget) {
  struct Case {
    const char* what;
    std::function<void(SessionRecord&)> session;
    std::string lines;  // after the header
  };
  // The release comes 10 queries after the press, which a record by place
  // keeps as a wait.
  const auto held = [](SessionRecord& r) {
    // Eleven calls here come out as "wait 10" in the record of the scroll bar, and vanish where
    // the press becomes a click-widget.
    for (int i = 0; i < 11; ++i) r.Queried();
  };
  const Case cases[] = {
      {"a click on the button",
       [&](SessionRecord& r) {
         r.Reported(1, 60, 255, 0.0);
         held(r);
         r.Reported(0, 60, 255, 0.0);
       },
       "move 60 255\n# 0.00 s: press on 102 (push button) at 60 255\nclick-widget 102\n"},
      {"a press moved about on the button and let go on it",
       [&](SessionRecord& r) {
         // The place passed on the way, (70, 260), is dropped because the button acts alike
         // everywhere. The final place is written after the click, so that the pointer ends where
         // it did in the session.
         r.Reported(1, 60, 255, 0.0);
         held(r);
         r.Reported(1, 70, 260, 0.0);
         held(r);
         r.Reported(0, 80, 262, 0.0);
       },
       "move 60 255\n# 0.00 s: press on 102 (push button) at 60 255\nclick-widget 102\nmove 80 262\n"},
      {"a drag that leaves the button",
       [&](SessionRecord& r) {
         // A release off the button cannot be replayed as a click on it, so the press falls back
         // to down, move and up.
         r.Reported(1, 60, 255, 0.0);
         held(r);
         r.Reported(0, 200, 255, 0.0);
       },
       "move 60 255\n# 0.00 s: press on 102 (push button)\ndown\nmove 200 255\nup\n"},
      {"a press held on the scroll bar",
       [&](SessionRecord& r) {
         r.Reported(1, 585, 115, 0.0);
         held(r);
         r.Reported(0, 585, 115, 0.0);
       },
       "move 585 115\n# 0.00 s: press on no widget\ndown\nwait 10\nup\n"},
      {"the right button on the button",
       [&](SessionRecord& r) {
         r.Reported(2, 60, 255, 0.0);
         r.Reported(0, 60, 255, 0.0);
       },
       "move 60 255\n# 0.00 s: press on 102 (push button)\ndown right\nup right\n"},
      {"a key read during the press",
       [&](SessionRecord& r) {
         // A key in the middle of the press would lose its place in the order if the press were
         // joined into one click, so down and up stay apart.
         r.Reported(1, 60, 255, 0.0);
         r.KeyRead("\r", 0.0);
         r.Reported(0, 60, 255, 0.0);
       },
       "move 60 255\n# 0.00 s: press on 102 (push button)\ndown\nkey Enter\nup\n"},
      {"both buttons held over the button",
       [&](SessionRecord& r) {
         // The buttons are bits: 1 is left, 2 is right and 3 is both. Each change writes only the
         // button that changed, so 3 to 2 is "up" and 2 to 0 is "up right".
         r.Reported(1, 60, 255, 0.0);
         r.Reported(3, 60, 255, 0.0);
         r.Reported(2, 60, 255, 0.0);
         r.Reported(0, 60, 255, 0.0);
       },
       "move 60 255\n# 0.00 s: press on 102 (push button)\ndown\n"
       "# 0.00 s: press on 102 (push button)\ndown right\nup\nup right\n"},
      {"typing into one box, then another, then none",
       [&](SessionRecord& r) {
         // Keys for one box join into one line, with the quote escaped. A change of focus starts a
         // new line, and so does Backspace, which is written as a key of its own without an id.
         focused = 500;
         r.KeyRead("A", 0.0);
         r.KeyRead("\"", 0.0);
         focused = 501;
         r.KeyRead("b", 0.0);
         r.KeyRead("\b", 0.0);
         r.KeyRead("c", 0.0);
         focused = 0;
         r.KeyRead("d", 0.0);
       },
       "type-into 500 \"A\\\"\"\ntype-into 501 \"b\"\nkey Backspace\ntype-into 501 \"c\"\ntype \"d\"\n"},
      {"wheel turns over the scroll bar and off every widget",
       [&](SessionRecord& r) {
         // The scroll bar is found through Under, and the exact place survives only as a remark.
         // Off every widget the place itself is the step.
         r.WheelTaken(WheelTurn{585, 115, 2}, 0.0);
         r.WheelTaken(WheelTurn{5, 6, -1}, 0.0);
       },
       "# wheel at 585 115\nwheel-widget 602 2\nwheel 5 6 -1\n"},
  };
  const std::string path = ::testing::TempDir() + "record_by_widget.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The typing case changes this shared variable, so every case starts with no box focused.
    focused = 0;
    {
      // The record lives in its own block so that it is destroyed, and its file finished, before
      // the text is read back.
      SessionRecord record;
      std::string error;
      ASSERT_TRUE(record.Open(path, false, Describe, error)) << error;
      record.FindWidgets(Target, Under, Focused);
      c.session(record);
    }
    EXPECT_EQ(FileText(path), HEADER + c.lines);
  }
  std::remove(path.c_str());
}

// The same answers about widgets are supplied as with a mouse, yet none is used: the key is plain
// typing in spite of the focus, the wheel keeps its place, and the click on the button stays down
// and up.
TEST(RecordByWidget, WithoutAMouseEveryStepIsWrittenAsItCame) {
  const std::string path = ::testing::TempDir() + "record_by_widget_keyboard.txt";
  {
    SessionRecord record;
    std::string error;
    // The second argument marks a session without a mouse, which also puts --keyboard into the
    // replay line of the header.
    ASSERT_TRUE(record.Open(path, true, Describe, error)) << error;
    record.FindWidgets(Target, Under, Focused);
    focused = 500;
    record.KeyRead("x", 0.0);
    record.WheelTaken(WheelTurn{585, 115, 2}, 0.0);
    record.Reported(1, 60, 255, 0.0);
    record.Reported(0, 60, 255, 0.0);
  }
  EXPECT_EQ(FileText(path),
            "# A window session, recorded as it happened. Replay it with\n"
            "#   --headless --keyboard --script FILE\n"
            "type \"x\"\nwheel 585 115 2\nmove 60 255\n# 0.00 s: press on 102 (push button)\ndown\nup\n");
  std::remove(path.c_str());
}

}  // namespace
}  // namespace sixteen
