#include "marker/terminal/key_codes.h"

#include <cctype>
#include <cstring>

#include "platform/dos/ascii.h"

namespace marker {

namespace {

namespace scan = pc::scan;

// Keys whose code depends on Shift, Ctrl and Alt rather than on the
// character they give. 0 where the key has no code in that combination.
struct ModifiedKey {
  uint8_t scan;
  KeyCode plain, shift, ctrl, alt;
};

constexpr ModifiedKey kModifiedKeys[] = {
    {scan::kSpace, 32, 32, 179, 180}, {scan::kBackspace, 129, 128, 127, 0},
    {scan::kTab, 130, 131, 0, 0},     {scan::kEnter, 172, 173, 174, 0},
    {scan::kEsc, 175, 176, 177, 0},   {scan::kKeypadStar, 171, 0, 236, 0},
};

constexpr uint8_t kEnhancedEnter =
    0xE0;  // keypad Enter on an enhanced keyboard

// The keypad keys 0x47 (7) to 0x53 (.): the character each one gives.
constexpr char kKeypadChars[] = "789-456+1230.";
constexpr uint8_t kKeypadFirst = scan::kHome;
constexpr uint8_t kKeypadLast = scan::kDel;

// Codes of the keypad characters in number mode: "." 158, "0"-"9" 159-168,
// "+" 169, "-" 170.
KeyCode keypad_number_code(char c) {
  if (c == '.') return 158;
  if (c == '+') return 169;
  if (c == '-') return 170;
  return static_cast<KeyCode>(159 + (c - '0'));
}

// The letter whose key has this scan code, 0 for any other key.
char letter_of_scan(uint8_t code) {
  for (char c = 'A'; c <= 'Z'; ++c)
    if (pc::letter_scan_code(c) == code) return c;
  return 0;
}

KeyCode alt_letter_code(char upper) {
  return static_cast<KeyCode>(132 + (upper - 'A'));
}

// The top-row keys that give 242 to 253 with Alt.
constexpr char kAltTopRow[] = "1234567890-=";

KeyCode modified_key_code(const ModifiedKey& k, const pc::KeyEvent& key) {
  if (key.ctrl()) return k.ctrl;
  if (key.alt()) return k.alt;
  if (key.shifted()) return k.shift;
  // Shift-Tab reaches us as Tab without a character even when no Shift
  // flag came with it.
  if (k.scan == scan::kTab && key.ascii == 0) return k.shift;
  return k.plain;
}

// A key that reports no character: its scan code plus 122 above 50, the
// Alt-letter code at or below it. Codes that would not fit a byte give 0.
KeyCode extended_key_code(uint8_t code) {
  if (code > 50) {
    int value = code + 122;
    return value <= 255 ? static_cast<KeyCode>(value) : 0;
  }
  char letter = letter_of_scan(code);
  return letter ? alt_letter_code(letter) : 0;
}

}  // namespace

KeyCode key_code(const pc::KeyEvent& key) {
  if (key.scan == 0 && key.ascii == 0) return kBreakKey;

  if (key.keypad && key.scan >= kKeypadFirst && key.scan <= kKeypadLast) {
    char c = kKeypadChars[key.scan - kKeypadFirst];
    if (key.shifted() != key.numlock()) return keypad_number_code(c);
    if (key.scan == scan::kKeypad5) return 0;
    return static_cast<KeyCode>(key.scan + 122);
  }

  uint8_t code = key.scan == kEnhancedEnter ? scan::kEnter : key.scan;
  for (const ModifiedKey& k : kModifiedKeys)
    if (k.scan == code) return modified_key_code(k, key);

  // Enhanced keyboards report the grey cursor keys with character 0xE0.
  bool has_char = key.ascii != 0 && !(key.ascii == 0xE0 && key.scan > 50);
  if (key.alt()) {
    // Alt with a letter or a top-row key, whether or not the terminal also
    // reported the character.
    if (std::isalpha(key.ascii))
      return alt_letter_code(static_cast<char>(std::toupper(key.ascii)));
    if (key.ascii != 0) {
      const char* top = std::strchr(kAltTopRow, key.ascii);
      if (top) return static_cast<KeyCode>(242 + (top - kAltTopRow));
    }
  }
  if (has_char) return key.ascii;
  return extended_key_code(key.scan);
}

bool is_left_key(KeyCode key) { return key == kLeftArrow || key == kCtrlS; }
bool is_right_key(KeyCode key) { return key == kRightArrow || key == kCtrlD; }
bool is_up_key(KeyCode key) { return key == kUpArrow || key == kCtrlE; }
bool is_down_key(KeyCode key) { return key == kDownArrow || key == kCtrlX; }

bool is_letter_key(KeyCode key, const std::string& s) {
  if (s.empty()) return false;
  auto upper = static_cast<KeyCode>(dos::ascii_upper(s[0]));
  auto lower = static_cast<KeyCode>(dos::ascii_lower(s[0]));
  return key == upper || key == lower;
}

bool is_finish_key(KeyCode key) {
  return key == kF7Key || key == kEscapeKey || key == 'Q' || key == 'q';
}

bool is_next_forum_key(KeyCode key) {
  return key == kEnterKey || is_right_key(key) || key == kAltN;
}

}  // namespace marker
