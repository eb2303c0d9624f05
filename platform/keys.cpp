// Key names and their PC codes.
#include "sixteen/keys.h"

#include <array>
#include <cctype>

#include "sixteen/machine.h"

namespace sixteen {

namespace {

struct NamedKey {
  std::string_view name;
  uint8_t code;  // the character, or the scan code of an extended key
  bool extended;
};

// Shift+Tab as the PC keyboard gives it: an extended key of its own.
constexpr uint8_t SCAN_SHIFT_TAB = 15;
// The BIOS's scan codes for the F keys with Shift, Ctrl and Alt: ten each,
// F1 first.
constexpr uint8_t SCAN_SHIFT_F1 = 84;
constexpr uint8_t SCAN_CTRL_F1 = 94;
constexpr uint8_t SCAN_ALT_F1 = 104;
constexpr uint8_t SCAN_ALT_DIGIT_1 = 120;  // Alt+1 to Alt+9, then Alt+0

constexpr std::array<NamedKey, 36> NAMED_KEYS = {{
    // A blank ends a word, so a space cannot be written as itself.
    {"Space", ' ', false},
    {"Enter", KEY_ENTER, false},
    {"Esc", KEY_ESC, false},
    {"Tab", KEY_TAB, false},
    {"Backspace", KEY_BACKSPACE, false},
    {"Up", SCAN_UP, true},
    {"Down", SCAN_DOWN, true},
    {"Left", SCAN_LEFT, true},
    {"Right", SCAN_RIGHT, true},
    {"Home", SCAN_HOME, true},
    {"End", SCAN_END, true},
    {"PageUp", SCAN_PAGE_UP, true},
    {"PageDown", SCAN_PAGE_DOWN, true},
    {"Insert", SCAN_INSERT, true},
    {"Delete", SCAN_DELETE, true},
    {"F1", SCAN_F1, true},
    {"F2", SCAN_F1 + 1, true},
    {"F3", SCAN_F1 + 2, true},
    {"F4", SCAN_F1 + 3, true},
    {"F5", SCAN_F1 + 4, true},
    {"F6", SCAN_F1 + 5, true},
    {"F7", SCAN_F1 + 6, true},
    {"F8", SCAN_F1 + 7, true},
    {"F9", SCAN_F1 + 8, true},
    {"F10", SCAN_F10, true},
    {"F11", SCAN_F11, true},
    {"F12", SCAN_F12, true},
    {"Shift+Tab", SCAN_SHIFT_TAB, true},
    {"Ctrl+Left", 115, true},
    {"Ctrl+Right", 116, true},
    {"Ctrl+End", 117, true},
    {"Ctrl+PageDown", 118, true},
    {"Ctrl+Home", 119, true},
    {"Ctrl+PageUp", 132, true},
    {"Ctrl+Up", 141, true},
    {"Ctrl+Down", 145, true},
}};

// The letter keys' scan codes, in the keyboard's rows: Alt with a letter
// gives code 0 and the scan code of its key.
constexpr std::string_view LETTER_ROWS[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr uint8_t LETTER_ROW_SCANS[] = {16, 30, 44};

constexpr std::string_view CTRL_PREFIX = "Ctrl+";
constexpr std::string_view ALT_PREFIX = "Alt+";
constexpr std::string_view SHIFT_PREFIX = "Shift+";
// Ctrl with a letter gives the letter's place in the alphabet, 1 to 26.
constexpr uint8_t CTRL_LETTERS = 26;

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Whether name starts with prefix (in any letter case); the rest is left.
bool TakePrefix(std::string_view name, std::string_view prefix, std::string_view& rest) {
  if (name.size() <= prefix.size() || !SameLetters(name.substr(0, prefix.size()), prefix)) {
    return false;
  }
  rest = name.substr(prefix.size());
  return true;
}

std::string Extended(uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }

// The scan code of a letter's key, 0 for anything else.
uint8_t LetterScan(char letter) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  for (std::size_t row = 0; row < std::size(LETTER_ROWS); ++row) {
    const std::size_t at = LETTER_ROWS[row].find(lower);
    if (at != std::string_view::npos) return static_cast<uint8_t>(LETTER_ROW_SCANS[row] + at);
  }
  return 0;
}

// F1 to F10 as a number, 0 for anything else.
int FunctionKey(std::string_view name) {
  if (name.size() < 2 || (name[0] != 'F' && name[0] != 'f')) return 0;
  int number = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= 10 && name[1] != '0' ? number : 0;
}

bool Matches(std::string_view code, const NamedKey& key) {
  return key.extended ? code.size() == 2 && code[0] == '\0' && static_cast<uint8_t>(code[1]) == key.code
                      : code.size() == 1 && static_cast<uint8_t>(code[0]) == key.code;
}

}  // namespace

bool KeyCode(std::string_view name, std::string& code) {
  if (name.size() == 1) {
    code = std::string(name);
    return true;
  }
  for (const NamedKey& key : NAMED_KEYS) {
    if (!SameLetters(name, key.name)) continue;
    code = key.extended ? Extended(key.code) : std::string(1, static_cast<char>(key.code));
    return true;
  }
  std::string_view rest;
  if (TakePrefix(name, CTRL_PREFIX, rest)) {
    if (rest.size() == 1 && std::isalpha(static_cast<unsigned char>(rest[0]))) {
      code = std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])) - 'a' + 1));
      return true;
    }
    if (const int f = FunctionKey(rest); f != 0) {
      code = Extended(static_cast<uint8_t>(SCAN_CTRL_F1 + f - 1));
      return true;
    }
    return false;
  }
  if (TakePrefix(name, ALT_PREFIX, rest)) {
    if (rest.size() == 1 && LetterScan(rest[0]) != 0) {
      code = Extended(LetterScan(rest[0]));
      return true;
    }
    if (rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9') {
      const int digit = rest[0] == '0' ? 9 : rest[0] - '1';
      code = Extended(static_cast<uint8_t>(SCAN_ALT_DIGIT_1 + digit));
      return true;
    }
    if (const int f = FunctionKey(rest); f != 0) {
      code = Extended(static_cast<uint8_t>(SCAN_ALT_F1 + f - 1));
      return true;
    }
    return false;
  }
  if (TakePrefix(name, SHIFT_PREFIX, rest)) {
    if (const int f = FunctionKey(rest); f != 0) {
      code = Extended(static_cast<uint8_t>(SCAN_SHIFT_F1 + f - 1));
      return true;
    }
  }
  return false;
}

std::string KeyName(std::string_view code) {
  // Printable characters stand for themselves; the controls are named.
  if (code.size() == 1 && static_cast<unsigned char>(code[0]) > ' ') return std::string(code);
  for (const NamedKey& key : NAMED_KEYS) {
    if (Matches(code, key)) return std::string(key.name);
  }
  if (code.size() == 1 && code[0] >= 1 && code[0] <= static_cast<char>(CTRL_LETTERS)) {
    return std::string(CTRL_PREFIX) + static_cast<char>('A' + code[0] - 1);
  }
  if (code.size() != 2 || code[0] != '\0') return {};
  const uint8_t scan = static_cast<uint8_t>(code[1]);
  for (std::size_t row = 0; row < std::size(LETTER_ROWS); ++row) {
    const uint8_t first = LETTER_ROW_SCANS[row];
    if (scan >= first && scan < first + LETTER_ROWS[row].size()) {
      const char letter = LETTER_ROWS[row][scan - first];
      return std::string(ALT_PREFIX) + static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
  }
  if (scan >= SCAN_ALT_DIGIT_1 && scan < SCAN_ALT_DIGIT_1 + 10) {
    const int place = scan - SCAN_ALT_DIGIT_1;
    return std::string(ALT_PREFIX) + static_cast<char>(place == 9 ? '0' : '1' + place);
  }
  const struct {
    std::string_view prefix;
    uint8_t first;
  } function_rows[] = {{SHIFT_PREFIX, SCAN_SHIFT_F1}, {CTRL_PREFIX, SCAN_CTRL_F1}, {ALT_PREFIX, SCAN_ALT_F1}};
  for (const auto& row : function_rows) {
    if (scan >= row.first && scan < row.first + 10) {
      return std::string(row.prefix) + "F" + std::to_string(scan - row.first + 1);
    }
  }
  return {};
}

int16_t KeyNumber(std::string_view code) {
  if (code.size() == 1) return static_cast<int16_t>(static_cast<uint8_t>(code[0]));
  if (code.size() == 2 && code[0] == '\0') {
    return static_cast<int16_t>(EXTENDED_KEY_BASE + static_cast<uint8_t>(code[1]));
  }
  return 0;
}

std::string KeyOfNumber(int16_t number) {
  if (number >= 1 && number < EXTENDED_KEY_BASE) return std::string(1, static_cast<char>(number));
  if (number >= EXTENDED_KEY_BASE && number < EXTENDED_KEY_BASE + 256) {
    return Extended(static_cast<uint8_t>(number - EXTENDED_KEY_BASE));
  }
  return {};
}

}  // namespace sixteen
