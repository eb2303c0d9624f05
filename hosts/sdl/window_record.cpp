// The session record: the window session written as a headless script.
#include "hosts/sdl/window_record.h"

#include <cmath>

#include "hosts/headless/script.h"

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
  if (!Close(error)) std::fprintf(stderr, "%s\n", error.c_str());
}

bool SessionRecord::Open(const std::string& path, bool keyboard, PressDescriber describe,
                         std::string& error) {
  std::string reason;
  if (!file_.Open(path, Replacing::RegularFile, reason)) {
    error = "cannot write the record '" + path + "': " + reason;
    return false;
  }
  path_ = path;
  describe_ = describe;
  Line("# A window session, recorded as it happened. Replay it with");
  Line(keyboard ? "#   --headless --keyboard --script FILE" : "#   --headless --script FILE");
  return true;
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
    buttons_ = static_cast<int16_t>(down ? buttons_ | bit : buttons_ & ~bit);
    if (down) {
      char when[32];
      std::snprintf(when, sizeof when, "# %.2f s: press on ", seconds);
      Line(when + (describe_ != nullptr ? describe_(x, y) : std::string("the screen")));
    }
    Line(std::string(down ? "down" : "up") + ButtonWord(bit));
    TakenIn(seconds);
  }
}

void SessionRecord::PositionSet(int16_t x, int16_t y) {
  x_ = x;
  y_ = y;
}

void SessionRecord::KeyRead(std::string_view key, double seconds) {
  if (!Recording()) return;
  if (Typeable(key)) {
    if (!inTypedRun_) WaitBefore(false, seconds);
    TypeCharacter(key[0]);
  } else if (const std::string name = KeyName(key); !name.empty()) {
    WaitBefore(false, seconds);
    Line("key " + name);
  }
  TakenIn(seconds);
}

void SessionRecord::WheelTaken(const WheelTurn& turn, double seconds) {
  if (!Recording()) return;
  WaitBefore(false, seconds);
  Line("wheel " + std::to_string(turn.x) + " " + std::to_string(turn.y) + " " +
       std::to_string(turn.notches));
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
  std::fflush(file_.Stream());
}

// Typed characters in a row make one `type` step, which is written again,
// one character longer, over itself: the file always ends in whole lines.
void SessionRecord::TypeCharacter(char c) {
  if (!inTypedRun_) {
    typedRunStart_ = std::ftell(file_.Stream());
    typedRun_.clear();
    inTypedRun_ = true;
  }
  if (c == '"' || c == '\\') typedRun_ += '\\';
  typedRun_ += c;
  std::fseek(file_.Stream(), typedRunStart_, SEEK_SET);
  std::fputs(("type \"" + typedRun_ + "\"\n").c_str(), file_.Stream());
  std::fflush(file_.Stream());
}

}  // namespace sixteen
