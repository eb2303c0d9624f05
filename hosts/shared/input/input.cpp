// The input logic the window and the web page share, kept apart from SDL
// and the browser so that it can be tested without either.
#include "hosts/shared/input/input.h"


#include "platform/messages.h"
#include "sixteen/directory.h"

namespace sixteen {

namespace {

// The first code a text box takes; below it are the control characters.
constexpr unsigned FIRST_TEXT_BOX_CODE = 32;

}  // namespace

std::string PcKeyCode(NamedKey key) {
  switch (key) {
    case NamedKey::Enter:
      return std::string(1, static_cast<char>(KEY_ENTER));
    case NamedKey::Esc:
      return std::string(1, static_cast<char>(KEY_ESC));
    case NamedKey::Backspace:
      return std::string(1, static_cast<char>(KEY_BACKSPACE));
    case NamedKey::Tab:
      return std::string(1, static_cast<char>(KEY_TAB));
    case NamedKey::Up:
      return ExtendedKey(SCAN_UP);
    case NamedKey::Down:
      return ExtendedKey(SCAN_DOWN);
    case NamedKey::Left:
      return ExtendedKey(SCAN_LEFT);
    case NamedKey::Right:
      return ExtendedKey(SCAN_RIGHT);
    case NamedKey::Home:
      return ExtendedKey(SCAN_HOME);
    case NamedKey::End:
      return ExtendedKey(SCAN_END);
    case NamedKey::PageUp:
      return ExtendedKey(SCAN_PAGE_UP);
    case NamedKey::PageDown:
      return ExtendedKey(SCAN_PAGE_DOWN);
    case NamedKey::Insert:
      return ExtendedKey(SCAN_INSERT);
    case NamedKey::Delete:
      return ExtendedKey(SCAN_DELETE);
    case NamedKey::F11:
      return ExtendedKey(SCAN_F11);
    case NamedKey::F12:
      return ExtendedKey(SCAN_F12);
    default:
      // F1 to F10 have consecutive scan codes.
      return ExtendedKey(
          static_cast<uint8_t>(SCAN_F1 + static_cast<int>(key) - static_cast<int>(NamedKey::F1)));
  }
}

std::string Latin1FromUtf8(std::string_view text) {
  std::string result;
  const auto continuation = [&](std::size_t i) {
    return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      result += static_cast<char>(lead);
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0 && continuation(i + 1)) {
      const unsigned code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      // C0 and C1 lead only overlong forms of ASCII, which could smuggle in
      // a code 0 that ReadKey would take for the start of an extended key.
      if (code >= 0x80 && code <= 0xFF) result += static_cast<char>(code);
      i += 2;
      continue;
    }
    // A longer sequence (or a broken one): skip it as a whole.
    ++i;
    while (continuation(i)) ++i;
  }
  return result;
}

std::string Utf8FromLatin1(std::string_view latin1) {
  std::string result;
  for (char c : latin1) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      result += c;
    } else {
      result += static_cast<char>(0xC0 | (code >> 6));
      result += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return result;
}

std::string PastedKeys(std::string_view utf8) {
  std::string keys;
  for (char c : Latin1FromUtf8(utf8)) {
    if (static_cast<unsigned char>(c) < FIRST_TEXT_BOX_CODE) continue;
    if (keys.size() == static_cast<std::size_t>(TEXT_BOX_TEXT_SIZE - 1)) break;
    keys += c;
  }
  return keys;
}

void KeyBuffer::Type(std::string key) {
  if (key.empty()) return;
  if (entries_.size() >= KEY_BUFFER_SIZE) {
    Lost();
    return;
  }
  const bool behindPaste = !entries_.empty() && entries_.back().paced;
  entries_.push_back(Entry{std::move(key), false, behindPaste, Order()});
}

void KeyBuffer::Paste(std::string characters) {
  if (characters.empty()) return;
  if (entries_.size() >= KEY_BUFFER_SIZE) {
    Lost();
    return;
  }
  entries_.push_back(Entry{std::move(characters), true, true, Order()});
}

InputOrder KeyBuffer::Order() const { return mouse_ != nullptr ? mouse_->Order() : InputOrder{}; }

void KeyBuffer::Lost() {
  if (lostSaid_) return;
  lostSaid_ = true;
  PrintMessage(KEYS_LOST_MESSAGE);
}

void KeyHandOver::WheelAsked(bool taken) {
  if (taken) {
    // The turn's redraw polls come before the loop's own.
    handsOn_ = false;
  } else if (loopRunning_) {
    Arm();
  }
}

void KeyHandOver::OtherQuery() {
  if (keyRead_) handsOn_ = false;
}

void KeyHandOver::StatusPolled(int16_t buttons) {
  if (!handsOn_ || keyRead_) return;
  pressPoll_ = buttonsWereUp_ && (buttons & 1) != 0;
  buttonsWereUp_ = buttons == 0;
}

namespace {

// The keys the keyboard pointer takes for itself: Enter, Esc and the arrows.
bool PointerKey(std::string_view key) {
  if (key.size() == 1) return key[0] == KEY_ENTER || key[0] == KEY_ESC;
  if (key.size() != 2 || key[0] != '\0') return false;
  const auto scan = static_cast<uint8_t>(key[1]);
  return scan == SCAN_UP || scan == SCAN_DOWN || scan == SCAN_LEFT || scan == SCAN_RIGHT;
}

}  // namespace

bool KeyHandOver::TakesNow(std::string_view next) const {
  return HandsOn() || (pointerByKeyboard_ && PointerKey(next));
}

std::string KeyHandOver::Read(std::string fromKeyboard) {
  if (!loopRunning_) return fromKeyboard;
  // The press goes first; this poll's key, and those held, after it.
  if (pressPoll_) handsOn_ = false;
  if (!handsOn_ && pointerByKeyboard_ && PointerKey(fromKeyboard)) return fromKeyboard;
  return HandOn(std::move(fromKeyboard));
}

std::string KeyHandOver::HandOn(std::string fromKeyboard) {
  std::string key;
  if (handsOn_) {
    keyRead_ = true;
    if (held_.empty()) return fromKeyboard;
    key = std::move(held_.front());
    held_.pop_front();
  }
  if (!fromKeyboard.empty()) {
    if (held_.size() < KEY_BUFFER_SIZE) {
      held_.push_back(std::move(fromKeyboard));
    } else if (!lostSaid_) {
      lostSaid_ = true;
      PrintMessage(KEYS_LOST_MESSAGE);
    }
  }
  return key;
}

std::string_view KeyBuffer::Next(bool pasteReady) const {
  if (entries_.empty()) return {};
  const Entry& front = entries_.front();
  if (front.paced && !pasteReady) return {};
  if (mouse_ != nullptr && !mouse_->Passed(front.order)) return {};
  const std::string_view keys = front.keys;
  return front.paste ? keys.substr(0, 1) : keys;
}

std::string KeyBuffer::Read(bool pasteReady) {
  if (Next(pasteReady).empty()) return {};
  Entry& front = entries_.front();
  if (front.paste && front.keys.size() > 1) {
    std::string key(1, front.keys.front());
    front.keys.erase(0, 1);
    return key;
  }
  std::string key = std::move(front.keys);
  entries_.pop_front();
  return key;
}

void HostMouse::Moved(Position at) { Event(Frame{at, LatestButtons(), false, clock_()}); }

void HostMouse::Button(Position at, int16_t bit, bool down) {
  const int16_t buttons = LatestButtons();
  Event(Frame{at, static_cast<int16_t>(down ? buttons | bit : buttons & ~bit), true, clock_(), ++buttonEvents_});
}

void HostMouse::ReleaseButtons() {
  // What is dropped holds back no key.
  applied_ = reported_ = reportedBeforePoll_ = buttonEvents_;
  held_.clear();
  unreported_ = false;
  releaseReported_ = false;
  driver_.SetButtons(0);
}

void HostMouse::Interrupt(MouseRegisters& registers) {
  const bool status = registers.ax == 3;
  const bool loopPoll = status && loopPoll_;
  // A press that waits for the loop is reported by the loop's poll itself,
  // since the next poll may be a redraw's again; any other poll sees the
  // pointer where it is now.
  if (status && !held_.empty() && !unreported_ && WaitsForLoop(held_.front())) {
    if (loopPoll && loopSawUp_ && !TooSoon(held_.front())) {
      Apply(held_.front());
      held_.pop_front();
    } else {
      driver_.DeviceMovedTo(held_.back().at.x, held_.back().at.y);
    }
  }
  if (status) loopPoll_ = false;
  driver_.Interrupt(registers);
  if (!status) return;
  reportedBeforePoll_ = reported_;
  reported_ = applied_;
  unreported_ = false;
  if (loopPoll && registers.bx == 0) loopSawUp_ = true;
  if (registers.bx == 0 && !releaseReported_) {
    releaseReported_ = true;
    releaseReportedAt_ = clock_();
  }
  while (!held_.empty() && !unreported_ && !TooSoon(held_.front()) && !WaitsForLoop(held_.front())) {
    Apply(held_.front());
    held_.pop_front();
  }
}

void HostMouse::Event(Frame frame) {
  if (!driver_.Installed() ||
      (!unreported_ && held_.empty() && !TooSoon(frame) && !WaitsForLoop(frame))) {
    Apply(frame);
  } else if (!frame.buttonEvent && !held_.empty() && !held_.back().buttonEvent) {
    // Only the last of several motions matters.
    held_.back() = frame;
  } else {
    held_.push_back(frame);
  }
}

void HostMouse::Apply(const Frame& frame) {
  driver_.DeviceMovedTo(frame.at.x, frame.at.y);
  driver_.SetButtons(frame.buttons);
  unreported_ = frame.buttonEvent && driver_.Installed();
  if (frame.buttonEvent) applied_ = frame.number;
  // Without a driver nothing polls the buttons: none holds a key back.
  if (!driver_.Installed()) reported_ = reportedBeforePoll_ = applied_;
  if (frame.buttons != 0) releaseReported_ = loopSawUp_ = false;
}

bool HostMouse::TooSoon(const Frame& frame) const {
  if (!frame.buttonEvent || frame.buttons == 0 || driver_.Buttons() != 0) return false;
  return !releaseReported_ || clock_() - releaseReportedAt_ < RELEASE_SHOWN_SECONDS;
}

bool HostMouse::WaitsForLoop(const Frame& frame) const {
  if (!loopRunning_ || !frame.buttonEvent || frame.buttons == 0 || driver_.Buttons() != 0) return false;
  return clock_() - frame.came < PRESS_WAIT_SECONDS;
}

int16_t HostMouse::LatestButtons() const {
  return held_.empty() ? driver_.Buttons() : held_.back().buttons;
}

}  // namespace sixteen
