// Tests of the dialogs: the input box and the file boxes answered by keys
// and by presses, in either interaction, with the screen beneath put back
// exactly; a folder of known files, odd names among them; and the looks
// compared with stored reference screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialogs_internal.h"
#include "sixteen/sixteen.h"
#include "support/golden.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

namespace fs = std::filesystem;
using testing::MouseFrame;
using testing::Picture;
using testing::Screen;
using testing::TestMachine;
using testing::WidgetFixture;

std::string Code(std::string_view name) {
  std::string code;
  EXPECT_TRUE(KeyCode(name, code)) << name;
  return code;
}

// The keys, one name each: a name of one character is that character.
std::vector<std::string> Typed(std::string_view text) {
  std::vector<std::string> keys;
  for (char c : text) keys.push_back(c == ' ' ? "Space" : std::string(1, c));
  return keys;
}

std::vector<std::string> Then(std::vector<std::string> keys, const std::vector<std::string>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

std::string Keys(const std::vector<std::string>& keys) {
  std::string what;
  for (const std::string& key : keys) what += key + " ";
  return what;
}

std::string Shown(const std::optional<std::string>& answer) { return answer ? "\"" + *answer + "\"" : "nothing"; }

// The machine given the keys, 10 ms apart, the presses after them and the
// keys after those; the host closes a while after the last.
void Play(TestMachine& machine, const std::vector<std::string>& keys, std::vector<MouseFrame> presses = {},
          const std::vector<std::string>& after = {}) {
  double at = 5;
  for (const std::string& key : keys) machine.Key(Code(key), at += 10);
  std::vector<MouseFrame> frames{{0, 600, 440, at + 10}};
  frames.insert(frames.end(), presses.begin(), presses.end());
  machine.Frames(frames);
  for (const MouseFrame& frame : frames) at += frame.ms;
  for (const std::string& key : after) machine.Key(Code(key), at += 10);
  machine.QuitAfter(at + 200);
}

// A press and release at the middle of a rectangle.
std::vector<MouseFrame> PressOn(const Rect& r) {
  const auto x = static_cast<int16_t>(r.x + r.width / 2);
  const auto y = static_cast<int16_t>(r.y + r.height / 2);
  return {{1, x, y}, {0, x, y}};
}

std::vector<MouseFrame> Presses(const std::vector<Rect>& places) {
  std::vector<MouseFrame> frames;
  for (const Rect& place : places) {
    for (const MouseFrame& frame : PressOn(place)) frames.push_back(frame);
  }
  return frames;
}

// A busy screen beneath, so that a box that puts back less than it took shows.
class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    for (int y = 0; y < SCREEN_HEIGHT; y += 3) DrawLine(0, y, SCREEN_WIDTH - 1, y, static_cast<uint8_t>(y % 16));
    CreateCheckBox(290, 230, 0, 0, "Under", 0, 5);
  }
  // The answer of ask() and whether the screen came back as it was.
  template <typename Ask>
  std::optional<std::string> Answer(const std::string& what, Ask ask) {
    const Picture before = Screen();
    std::optional<std::string> answer = ask();
    EXPECT_EQ(testing::FirstDifference(before, Screen()), "") << what << ": the screen comes back";
    EXPECT_EQ(GetWidgetState(5), 0) << what << ": the check box beneath got no press";
    return answer;
  }
  WidgetFixture toolkit;
};

struct InputCase {
  const char* what;
  Interaction interaction;
  std::vector<std::string> keys;
  std::optional<std::string> answer;
};

TEST_F(DialogTest, TheInputBoxAnswersItsKeys) {
  const auto C = Interaction::Classic;
  const auto E = Interaction::Extended;
  const InputCase cases[] = {
      {"Enter takes the initial text", C, {"Enter"}, "abc"},
      {"typing goes on at the end", C, Then(Typed("x y"), {"Enter"}), "abcx y"},
      {"Backspace takes the last", C, {"Backspace", "Backspace", "Enter"}, "a"},
      {"Backspace on an empty field", C, {"Backspace", "Backspace", "Backspace", "Backspace", "Enter"}, ""},
      {"Esc answers nothing", C, Then(Typed("zz"), {"Esc"}), std::nullopt},
      {"Tab to OK, then Enter", C, {"Tab", "Enter"}, "abc"},
      {"Tab to OK, then Space", C, {"Tab", "Space"}, "abc"},
      {"Tab twice to Cancel, then Enter", C, {"Tab", "Tab", "Enter"}, std::nullopt},
      {"Shift+Tab goes to Cancel", C, {"Shift+Tab", "Space"}, std::nullopt},
      {"round the stops and back to the field", C, Then({"Tab", "Tab", "Tab"}, Typed("d")), std::nullopt},
      {"Right on OK moves to Cancel", C, {"Tab", "Right", "Enter"}, std::nullopt},
      {"a key the field does not take", C, {"F5", "Up", "Enter"}, "abc"},
      {"Classic leaves the caret keys", C, {"Home", "z", "Enter"}, "abcz"},
      {"Extended: Home, then typing", E, {"Home", "z", "Enter"}, "zabc"},
      {"Extended: Left and Delete", E, {"Left", "Left", "Delete", "Enter"}, "ac"},
      {"Extended: Left and Backspace", E, {"Left", "Backspace", "Enter"}, "ac"},
      {"Extended: End after Home", E, {"Home", "End", "d", "Enter"}, "abcd"},
      {"Extended: Left past the start", E, {"Home", "Left", "Backspace", "Enter"}, "abc"},
      {"the host closes", C, {}, std::nullopt},
  };
  for (const InputCase& c : cases) {
    SetInteraction(c.interaction);
    Play(toolkit.machine, c.keys);
    const auto answer = Answer(c.what, [] { return InputBox("Name", "Your name, please:", "abc"); });
    EXPECT_EQ(answer, c.answer) << c.what << " (" << Keys(c.keys) << "): expected " << Shown(c.answer) << ", got "
                                << Shown(answer);
  }
  SetInteraction(Interaction::Classic);
}

TEST_F(DialogTest, TheInputBoxAnswersItsPresses) {
  const InputLayout layout = LayOutInput("Name", "Your name, please:", "abc");
  const Rect& ok = layout.buttons[0];
  const Rect& cancel = layout.buttons[1];
  Rect off = ok;
  off.y = static_cast<int16_t>(ok.y - 40);
  const struct {
    const char* what;
    std::vector<std::string> keys;
    std::vector<Rect> presses;
    std::vector<std::string> after;
    std::optional<std::string> answer;
  } cases[] = {
      {"OK", {}, {ok}, {}, "abc"},
      {"Cancel", {}, {cancel}, {}, std::nullopt},
      {"typed, then OK", Typed("de"), {ok}, {}, "abcde"},
      {"on the box off its parts, then OK", {}, {off, ok}, {}, "abc"},
      {"Tab to Cancel, then a press on the field takes the keys", {"Tab", "Tab"}, {layout.field.rect},
       {"d", "Enter"}, "abcd"},
  };
  for (const auto& c : cases) {
    Play(toolkit.machine, c.keys, Presses(c.presses), c.after);
    const auto answer = Answer(c.what, [] { return InputBox("Name", "Your name, please:", "abc"); });
    EXPECT_EQ(answer, c.answer) << c.what << ": expected " << Shown(c.answer) << ", got " << Shown(answer);
  }
}

TEST_F(DialogTest, APressReleasedOffTheButtonChoosesNothing) {
  const InputLayout layout = LayOutInput("Name", "Your name, please:", "abc");
  const Rect& cancel = layout.buttons[1];
  const auto x = static_cast<int16_t>(cancel.x + 5);
  const auto y = static_cast<int16_t>(cancel.y + 5);
  toolkit.machine.Frames({{0, 600, 440}, {1, x, y}, {1, 5, 5}, {0, 5, 5}});
  toolkit.machine.Key(Code("Enter"), 100);
  EXPECT_EQ(Answer("off Cancel", [] { return InputBox("Name", "Your name, please:", "abc"); }), "abc");
}

TEST(InputBoxKeyboardTest, WithoutAMouseEscCancelsAndEnterOffTheButtonsTakesTheField) {
  WidgetFixture toolkit(false);
  const InputLayout layout = LayOutInput("Name", "", "abc");
  const Rect& cancel = layout.buttons[1];
  const struct {
    const char* what;
    int16_t x, y;
    const char* key;
    std::optional<std::string> answer;
  } cases[] = {
      {"Esc", 5, 5, "Esc", std::nullopt},
      {"Enter off the buttons", 5, 5, "Enter", "abc"},
      {"Enter over the field", static_cast<int16_t>(layout.field.rect.x + 5),
       static_cast<int16_t>(layout.field.rect.y + 5), "Enter", "abc"},
      {"Enter over Cancel", static_cast<int16_t>(cancel.x + 5), static_cast<int16_t>(cancel.y + 5), "Enter",
       std::nullopt},
  };
  for (const auto& c : cases) {
    PointerCall(POINTER_MOVE, c.x, c.y);
    toolkit.machine.Key(Code(c.key), 1500);
    toolkit.machine.QuitAfter(5000);
    EXPECT_EQ(InputBox("Name", "", "abc"), c.answer) << c.what;
  }
}

TEST(FileBoxKeyboardTest, WithoutAMouseEnterPressesWhereThePointerIsAndIsEnterOffTheParts) {
  WidgetFixture toolkit(false);
  fs::create_directories("listing");
  std::ofstream("listing/a.txt");
  std::ofstream("listing/b.txt");
  const FileLayout l = LayOutFileBox();
  const auto row = [&](int r) { return static_cast<int16_t>(l.listing.y + 2 + r * FILE_BOX_ROW_HEIGHT + 4); };
  const auto x = static_cast<int16_t>(l.listing.x + 10);
  const std::string b = (fs::current_path() / "listing/b.txt").string();
  const struct {
    const char* what;
    int16_t x, y;
    std::vector<std::string> keys;
    std::optional<std::string> answer;
  } cases[] = {
      {"Enter twice over a row", x, row(2), {"Enter", "Enter"}, b},
      {"Enter over Cancel", static_cast<int16_t>(l.buttons[1].x + 5), static_cast<int16_t>(l.buttons[1].y + 5),
       {"Enter"}, std::nullopt},
      // The extended keys move the pointer or go: Tab and typing remain.
      {"Enter off the box takes the name typed", 5, 5, Then({"Tab"}, Then(Typed("b.txt"), {"Enter"})), b},
  };
  for (const auto& c : cases) {
    double at = 0;
    for (const std::string& key : c.keys) toolkit.machine.Key(Code(key), at += 1500);
    toolkit.machine.QuitAfter(at + 3000);
    PointerCall(POINTER_MOVE, c.x, c.y);
    EXPECT_EQ(OpenFileBox("Open", "listing"), c.answer) << c.what;
  }
}

TEST(InputBoxMisuseTest, ALongTitlePromptOrTextIsCutAndReported) {
  WidgetFixture toolkit;
  ::testing::internal::CaptureStderr();
  const InputLayout layout = LayOutInput(std::string(100, 't'), std::string(12, '\n'), std::string(300, 'x'));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "sixteen: InputBox, id 0: a prompt of 12 lines is cut to its first 8\n"
            "sixteen: InputBox, id 0: the title is cut to its first 76 characters\n"
            "sixteen: InputBox, id 0: the initial text is cut to its first 255 characters\n");
  EXPECT_EQ(layout.field.text, std::string(255, 'x'));
  const Rect& b = layout.box;
  EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.width < SCREEN_WIDTH && b.y + b.height < SCREEN_HEIGHT);
  // A full field refuses more.
  toolkit.machine.Key(Code("y"), 10);
  toolkit.machine.Key(Code("Enter"), 20);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(InputBox("", "", std::string(300, 'x')), std::string(255, 'x'));
  ::testing::internal::GetCapturedStderr();
}

// A folder of known files beside the fixture's own: two folders, files
// sorted apart from them, and names the font cannot show as they are.
class FileBoxTest : public DialogTest {
 protected:
  FileBoxTest() {
    fs::create_directories("listing/beta");
    fs::create_directories("listing/alpha");
    std::ofstream("listing/alpha/inner.txt") << "inner\n";
    for (const std::string& name : FILES) std::ofstream("listing/" + name) << "a file\n";
    fs::create_directories("long");
    for (int i = 0; i < 100; ++i) std::ofstream("long/f" + std::to_string(1000 + i));
  }
  static inline const std::string ODD = "odd\nname";
  static inline const std::string ACCENTED = "caf\xc3\xa9";
  static inline const std::string LONG = std::string(200, 'l');
  static inline const std::vector<std::string> FILES{"b.txt", "a.txt", "zeta", ODD, ACCENTED, LONG};
  // The listing's entries in order: .., alpha, beta, then the files.
  static std::string In(const std::string& folder, const std::string& name) {
    return (fs::current_path() / folder / name).string();
  }
};

struct FileCase {
  const char* what;
  std::vector<std::string> keys;
  std::optional<std::string> answer;  // beneath the fixture's folder
};

std::vector<std::string> Repeat(const std::string& key, int times) { return std::vector<std::string>(times, key); }

TEST_F(FileBoxTest, TheOpenBoxAnswersItsKeys) {
  const FileCase cases[] = {
      {"Enter on a file", Then(Repeat("Down", 3), {"Enter"}), "listing/a.txt"},
      {"the files come sorted after the folders", Then(Repeat("Down", 4), {"Enter"}), "listing/b.txt"},
      {"End takes the last", {"End", "Enter"}, "listing/zeta"},
      {"a name with a line feed", Then(Repeat("Down", 7), {"Enter"}), "listing/" + ODD},
      {"a name of other bytes", Then(Repeat("Down", 5), {"Enter"}), "listing/" + ACCENTED},
      {"a name too long to show", Then(Repeat("Down", 6), {"Enter"}), "listing/" + LONG},
      {"into a folder and a file in it", {"Down", "Enter", "Down", "Enter"}, "listing/alpha/inner.txt"},
      {"up and back into the folder left", Then({"Enter", "Enter"}, Then(Repeat("Down", 3), {"Enter"})),
       "listing/a.txt"},
      {"Up at the top stays", Then({"Up", "Up"}, Then(Repeat("Down", 3), {"Enter"})), "listing/a.txt"},
      {"a typed name", Then({"Tab"}, Then(Typed("b.txt"), {"Enter"})), "listing/b.txt"},
      {"a typed folder opens", Then({"Tab"}, Then(Typed("alpha"), {"Enter", "Shift+Tab", "End", "Enter"})),
       "listing/alpha/inner.txt"},
      {"a typed name that is no file is said so", Then({"Tab"}, Then(Typed("none"), {"Enter", "Enter", "Esc"})),
       std::nullopt},
      {"the Open button takes the file chosen", Then(Repeat("Down", 3), {"Tab", "Tab", "Enter"}), "listing/a.txt"},
      {"Space on the Open button", Then(Repeat("Down", 4), {"Tab", "Tab", "Space"}), "listing/b.txt"},
      {"Cancel", {"Tab", "Tab", "Tab", "Enter"}, std::nullopt},
      {"Esc", {"Down", "Esc"}, std::nullopt},
      {"the host closes", {}, std::nullopt},
  };
  for (const FileCase& c : cases) {
    Play(toolkit.machine, c.keys);
    const auto answer = Answer(c.what, [] { return OpenFileBox("Open", "listing"); });
    const std::optional<std::string> expected =
        c.answer ? std::optional<std::string>((fs::current_path() / *c.answer).lexically_normal().string())
                 : std::nullopt;
    EXPECT_EQ(answer, expected) << c.what << " (" << Keys(c.keys) << "): expected " << Shown(expected) << ", got "
                                << Shown(answer);
  }
}

TEST_F(FileBoxTest, TheSaveBoxAsksBeforeItReplacesAFile) {
  const std::vector<std::string> clear = Repeat("Backspace", 7);  // "new.txt"
  const FileCase cases[] = {
      {"the name offered", {"Enter"}, "listing/new.txt"},
      {"a name typed", Then(clear, Then(Typed("other"), {"Enter"})), "listing/other"},
      {"an existing file: No is the default", Then(clear, Then(Typed("a.txt"), {"Enter", "Enter", "Esc"})),
       std::nullopt},
      {"an existing file: Yes replaces it", Then(clear, Then(Typed("a.txt"), {"Enter", "Tab", "Enter"})),
       "listing/a.txt"},
      {"an existing file chosen in the listing",
       Then({"Shift+Tab"}, Then(Repeat("Down", 3), {"Enter", "Tab", "Enter"})), "listing/a.txt"},
      {"a folder that is not there", Then(clear, Then(Typed("none/x"), {"Enter", "Enter", "Esc"})), std::nullopt},
      {"a name that is a folder opens it", Then(clear, Then(Typed("beta"), {"Enter"})), std::nullopt},
      {"a folder typed, then a name", Then(clear, Then(Typed("beta"), Then({"Enter"}, Then(Typed("x"), {"Enter"})))),
       "listing/beta/x"},
      {"the offered name kept through a folder chosen", {"Shift+Tab", "Down", "Enter", "Tab", "Enter"},
       "listing/alpha/new.txt"},
  };
  for (const FileCase& c : cases) {
    Play(toolkit.machine, c.keys);
    const auto answer = Answer(c.what, [] { return SaveFileBox("Save", "listing", "new.txt"); });
    const std::optional<std::string> expected =
        c.answer ? std::optional<std::string>((fs::current_path() / *c.answer).lexically_normal().string())
                 : std::nullopt;
    EXPECT_EQ(answer, expected) << c.what << " (" << Keys(c.keys) << "): expected " << Shown(expected) << ", got "
                                << Shown(answer);
  }
}

// The middle of a row of the listing.
Rect Row(const FileLayout& layout, int row) {
  return {layout.listing.x, static_cast<int16_t>(layout.listing.y + 2 + row * FILE_BOX_ROW_HEIGHT),
          static_cast<int16_t>(layout.listing.width - 4), static_cast<int16_t>(FILE_BOX_ROW_HEIGHT - 1)};
}

TEST_F(FileBoxTest, TheOpenBoxAnswersItsPresses) {
  const FileLayout l = LayOutFileBox();
  const struct {
    const char* what;
    std::vector<Rect> presses;
    std::optional<std::string> answer;
  } cases[] = {
      {"a file pressed twice", {Row(l, 3), Row(l, 3)}, "listing/a.txt"},
      {"a file chosen, then Open", {Row(l, 4), l.buttons[0]}, "listing/b.txt"},
      {"a folder pressed twice, then a file", {Row(l, 1), Row(l, 1), Row(l, 1), Row(l, 1)}, "listing/alpha/inner.txt"},
      {"rows below the entries change nothing", {Row(l, 3), Row(l, 12), Row(l, 12), l.buttons[0]}, "listing/a.txt"},
      {"Cancel", {Row(l, 3), l.buttons[1]}, std::nullopt},
  };
  for (const auto& c : cases) {
    Play(toolkit.machine, {}, Presses(c.presses));
    const auto answer = Answer(c.what, [] { return OpenFileBox("Open", "listing"); });
    const std::optional<std::string> expected =
        c.answer ? std::optional<std::string>((fs::current_path() / *c.answer).lexically_normal().string())
                 : std::nullopt;
    EXPECT_EQ(answer, expected) << c.what << ": expected " << Shown(expected) << ", got " << Shown(answer);
  }
}

TEST_F(FileBoxTest, ALongFolderScrollsByKeysArrowsAndTrack) {
  const FileLayout l = LayOutFileBox();
  const Rect trackTop{l.track.x, l.track.y, l.track.width, 1};
  const Rect trackEnd{l.track.x, static_cast<int16_t>(l.track.y + l.track.height - 2), l.track.width, 1};
  const struct {
    const char* what;
    std::vector<std::string> keys;
    std::vector<Rect> presses;
    const char* answer;
  } cases[] = {
      {"PageDown", {"PageDown", "Enter"}, {}, "f1012"},
      {"PageDown twice and PageUp", {"PageDown", "PageDown", "PageUp", "Enter"}, {}, "f1012"},
      {"End", {"End", "Enter"}, {}, "f1099"},
      {"End and Home", {"End", "Home", "Down", "Enter"}, {}, "f1000"},
      {"the down arrow twice, then the top row", {}, {l.downArrow, l.downArrow, Row(l, 0), Row(l, 0)}, "f1001"},
      {"the arrows down and up", {}, {l.downArrow, l.downArrow, l.upArrow, Row(l, 0), Row(l, 0)}, "f1000"},
      {"the track below the thumb", {}, {trackEnd, Row(l, 0), Row(l, 0)}, "f1013"},
      {"the track below the thumb, then above it", {}, {trackEnd, trackTop, Row(l, 1), Row(l, 1)}, "f1000"},
      {"the thumb itself", {}, {{l.track.x, l.track.y, l.track.width, 2}, Row(l, 1), Row(l, 1)}, "f1000"},
  };
  for (const auto& c : cases) {
    Play(toolkit.machine, c.keys, Presses(c.presses));
    const auto answer = Answer(c.what, [] { return OpenFileBox("Open", "long"); });
    const std::string expected = In("long", c.answer);
    EXPECT_EQ(answer, expected) << c.what << ": expected " << expected << ", got " << Shown(answer);
  }
}

TEST_F(FileBoxTest, TheWheelScrollsTheListing) {
  testing::WheelMachine wheel;
  InstallMachine(&wheel);
  wheel.turns.push_back({200, 200, 2});
  const FileLayout l = LayOutFileBox();
  Play(wheel, {}, Presses({Row(l, 0), Row(l, 0)}));
  EXPECT_EQ(OpenFileBox("Open", "long"), In("long", "f1005")) << "two notches of three rows, below the ..";
  InstallMachine(&toolkit.machine);
}

TEST_F(FileBoxTest, AFolderThatCannotBeReadOffersItsWayUp) {
  std::ofstream("plain") << "not a folder\n";
  // From the fixture's folder: .., listing, long; then alpha, and its file.
  const std::vector<std::string> toInner{"Down", "Enter", "Down", "Enter", "Down", "Enter"};
  const struct {
    const char* what;
    const char* folder;
    std::vector<std::string> keys;
  } cases[] = {
      {"a file", "plain", Then({"Enter"}, toInner)},
      {"no such folder, nor its folder", "missing/deeper", Then({"Enter", "Enter"}, toInner)},
  };
  for (const auto& c : cases) {
    Play(toolkit.machine, c.keys);
    const auto answer = Answer(c.what, [&] { return OpenFileBox("Open", c.folder); });
    EXPECT_EQ(answer, In("listing", "alpha/inner.txt")) << c.what << ": up, into listing and alpha";
  }
}

// The looks, each captured once the keys before it were taken.
template <typename Ask>
Picture LookOf(TestMachine& machine, const std::vector<std::string>& keys, Ask ask) {
  Play(machine, keys);
  Picture shown;
  const double due = machine.Elapsed() + (10.0 * static_cast<double>(keys.size()) + 60) / 1000.0;
  testing::ProbingMachine probing(machine, [&] {
    if (shown.empty() && machine.Elapsed() > due) shown = Screen();
  });
  InstallMachine(&probing);
  ask();
  InstallMachine(&machine);
  return shown;
}

TEST_F(FileBoxTest, TheLooksMatchTheirReferences) {
  // The folder shown ends in names of its own, whatever folder the test runs in.
  const std::string deep = "a/folder/whose/path/is/longer/than/its/line/holds/Documents";
  fs::create_directories(deep);
  for (const std::string& name : FILES) std::ofstream(deep + "/" + name);
  fs::create_directories(deep + "/letters");
  for (int i = 0; i < 20; ++i) std::ofstream(deep + "/note" + std::to_string(i));
  const struct {
    const char* name;
    Interaction interaction;
    std::function<Picture()> look;
  } looks[] = {
      {"input_box", Interaction::Classic,
       [&] {
         return LookOf(toolkit.machine, Typed(" Smith"), [] {
           return InputBox("Name", "Whose form is this?  Give the name\nas it is to be printed.", "Ada");
         });
       }},
      {"input_box_extended", Interaction::Extended,
       [&] { return LookOf(toolkit.machine, {"Home", "Tab"}, [] { return InputBox("Name", "Your name:", "Ada"); }); }},
      {"file_box_open", Interaction::Classic,
       [&] {
         return LookOf(toolkit.machine, Repeat("Down", 4), [&] { return OpenFileBox("Open a file", deep); });
       }},
      {"file_box_save_extended", Interaction::Extended,
       [&] {
         return LookOf(toolkit.machine, Then({"Shift+Tab"}, Repeat("End", 1)),
                       [&] { return SaveFileBox("Save as", deep, "report.txt"); });
       }},
  };
  for (const auto& look : looks) {
    SetInteraction(look.interaction);
    const Picture shown = look.look();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(SCREEN_WIDTH * SCREEN_HEIGHT)) << look.name;
    EXPECT_EQ(testing::ReferenceMismatch(look.name, shown), "") << look.name;
  }
  SetInteraction(Interaction::Classic);
}

}  // namespace
}  // namespace sixteen
