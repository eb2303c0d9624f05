// The session record: the window session written as a headless script.
#include "hosts/sdl/window_record.h"

#include <unistd.h>

#include <cmath>

#include "hosts/headless/script.h"
#include "platform/messages.h"
#include "sixteen/keys.h"

namespace sixteen {

namespace {

constexpr int16_t BUTTON_BITS[] = {LEFT_BUTTON, RIGHT_BUTTON};

const char* ButtonWord(int16_t bit) { return bit == LEFT_BUTTON ? "" : " right"; }

// Characters a `type` step carries; the rest are named keys.
bool Typeable(std::string_view key) {
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= ' ';
}

}  // namespace

SessionRecord::~SessionRecord() {
  std::string error;
  if (!Close(error)) PrintMessage(error);
}

bool SessionRecord::Open(const std::string& path, bool keyboard, PressDescriber describe,
                         std::string& error) {
  std::string reason;
  // A session killed outright leaves its record up to the kill.
  if (!file_.Open(path, Replacing::RegularFile, reason, KillLeaves::WhatIsWritten)) {
    error = "cannot write the record '" + path + "': " + reason;
    return false;
  }
  path_ = path;
  describe_ = describe;
  keyboard_ = keyboard;
  Line("# A window session, recorded as it happened. Replay it with");
  Line(keyboard ? "#   --headless --keyboard --script FILE" : "#   --headless --script FILE");
  return true;
}

void SessionRecord::FindWidgets(WidgetFinder clickTarget, WidgetFinder widgetUnder,
                                FocusFinder focusedBox) {
  if (keyboard_ || clickTarget == nullptr || widgetUnder == nullptr || focusedBox == nullptr) return;
  clickTarget_ = clickTarget;
  widgetUnder_ = widgetUnder;
  focusedBox_ = focusedBox;
}

void SessionRecord::Reported(int16_t buttons, int16_t x, int16_t y, double seconds) {
  if (!Recording()) return;
  if (x != x_ || y != y_) {
    WaitBefore(false, seconds);
    x_ = x;
    y_ = y;
    Line("move " + std::to_string(x) + " " + std::to_string(y));
    TakenIn(seconds);
  }
  for (int16_t bit : BUTTON_BITS) {
    const bool down = (buttons & bit) != 0;
    if (down == ((buttons_ & bit) != 0)) continue;
    WaitBefore(!down, seconds);
    const bool alone = buttons_ == 0;  // no other button held
    buttons_ = static_cast<int16_t>(down ? buttons_ | bit : buttons_ & ~bit);
    if (down) {
      char when[32];
      std::snprintf(when, sizeof when, "# %.2f s: press on ", seconds);
      EndTypedRun();
      pressStart_ = std::ftell(file_.Stream());
      pressComment_ = when + (describe_ != nullptr ? describe_(x, y) : std::string("the screen"));
      pressTarget_ = clickTarget_ != nullptr && bit == LEFT_BUTTON && alone ? clickTarget_(x, y) : 0;
      pressX_ = x;
      pressY_ = y;
      Line(pressComment_);
    }
    if (down || bit != LEFT_BUTTON || !ClickByWidget(x, y)) {
      Line(std::string(down ? "down" : "up") + ButtonWord(bit));
    }
    if (!down || bit != LEFT_BUTTON) pressTarget_ = 0;
    TakenIn(seconds);
  }
}

void SessionRecord::PositionSet(int16_t x, int16_t y) {
  x_ = x;
  y_ = y;
}

// A press on a widget, let go on it with no other button, and with nothing
// but moves and waits between, is one `click-widget` step in place of its
// lines; the replay clicks the widget where the press fell when that is on
// it still, else at its centre, and then moves on to where it was let go.
bool SessionRecord::ClickByWidget(int16_t x, int16_t y) {
  if (pressTarget_ == 0 || buttons_ != 0 || clickTarget_(x, y) != pressTarget_) return false;
  std::FILE* stream = file_.Stream();
  file_.Flush();
  std::fseek(stream, pressStart_, SEEK_SET);
  if (ftruncate(fileno(stream), pressStart_) != 0) return false;
  Line(pressComment_ + " at " + std::to_string(pressX_) + " " + std::to_string(pressY_));
  Line("click-widget " + std::to_string(pressTarget_));
  if (x != pressX_ || y != pressY_) Line("move " + std::to_string(x) + " " + std::to_string(y));
  return true;
}

void SessionRecord::KeyRead(std::string_view key, double seconds) {
  if (!Recording()) return;
  // Anything else the program took during a press stays among its lines.
  pressTarget_ = 0;
  if (Typeable(key)) {
    const int16_t box = focusedBox_ != nullptr ? focusedBox_() : 0;
    if (!inTypedRun_ || box != typedRunBox_) {
      EndTypedRun();
      WaitBefore(false, seconds);
    }
    TypeCharacter(key[0], box);
  } else if (const std::string name = KeyName(key); !name.empty()) {
    WaitBefore(false, seconds);
    Line("key " + name);
  }
  TakenIn(seconds);
}

void SessionRecord::WheelTaken(const WheelTurn& turn, double seconds) {
  if (!Recording()) return;
  pressTarget_ = 0;
  WaitBefore(false, seconds);
  // A turn acts alike wherever on a widget it falls, so it is given by the
  // widget when there is one, at its centre in the replay.
  const int16_t id = widgetUnder_ != nullptr ? widgetUnder_(turn.x, turn.y) : 0;
  if (id != 0) {
    Line("# wheel at " + std::to_string(turn.x) + " " + std::to_string(turn.y));
    Line("wheel-widget " + std::to_string(id) + " " + std::to_string(turn.notches));
  } else {
    Line("wheel " + std::to_string(turn.x) + " " + std::to_string(turn.y) + " " +
         std::to_string(turn.notches));
  }
  TakenIn(seconds);
}

void SessionRecord::CloseTaken(double seconds) {
  if (!Recording()) return;
  pressTarget_ = 0;
  WaitBefore(false, seconds);
  Line("close");
  TakenIn(seconds);
}

void SessionRecord::WaitBefore(bool release, double seconds) {
  if (release) {
    // The replay plays the wait the query after the last step was taken
    // in, and the release once the wait's milliseconds have passed.
    Wait(queries_ - takenQuery_ - 1);
    return;
  }
  const auto wait = static_cast<int64_t>(std::nearbyint((seconds - takenSeconds_) * 1000.0));
  if (wait >= RECORD_SHORTEST_WAIT_MS) Wait(wait);
}

// A wait longer than one step holds is several steps: the replay plays
// each the query the one before has passed, so together they last as long.
void SessionRecord::Wait(int64_t ms) {
  for (; ms > MAX_WAIT_MS; ms -= MAX_WAIT_MS) Line("wait " + std::to_string(MAX_WAIT_MS));
  if (ms > 0) Line("wait " + std::to_string(ms));
}

bool SessionRecord::Close(std::string& error) {
  if (!Recording()) return true;
  std::string reason;
  if (file_.Commit(reason)) return true;
  error = "cannot write the record '" + path_ + "': " + reason;
  return false;
}

void SessionRecord::TakenIn(double seconds) {
  takenQuery_ = queries_;
  takenSeconds_ = seconds;
}

// Each line goes out at once, so a session that ends badly still leaves
// its record up to the moment it ended.
void SessionRecord::Line(const std::string& line) {
  EndTypedRun();
  std::fputs(line.c_str(), file_.Stream());
  std::fputc('\n', file_.Stream());
  file_.Flush();
}

// Typed characters in a row make one `type` step, which is written again,
// one character longer, over itself: the file always ends in whole lines.
// Typed into the focused text box, the step names the box.
void SessionRecord::TypeCharacter(char c, int16_t box) {
  if (!inTypedRun_) {
    typedRunStart_ = std::ftell(file_.Stream());
    typedRun_.clear();
    typedRunBox_ = box;
    inTypedRun_ = true;
  }
  if (c == '"' || c == '\\') typedRun_ += '\\';
  typedRun_ += c;
  const std::string command = box != 0 ? "type-into " + std::to_string(box) + " \"" : "type \"";
  std::fseek(file_.Stream(), typedRunStart_, SEEK_SET);
  std::fputs((command + typedRun_ + "\"\n").c_str(), file_.Stream());
  file_.Flush();
}

}  // namespace sixteen
