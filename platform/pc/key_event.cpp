/*
 * Turns key events into readable names and names back into events, and builds events from
 * characters or scan codes. describe() sends an event to one of three namers: keypad keys, keys
 * without a character, and keys with one. The reverse lookup has no parser of its own: it
 * describes a list of events once and keeps the results in a map, so a change to a name is
 * followed by the lookup. extended_key() also relies on the namers, reading the modifier flags out
 * of the name.
 */
#include "platform/pc/key_event.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/pc/cp437.h"

namespace pc {
namespace {

// The US keyboard: for each key, its scan code, its character and the
// character with Shift.
struct CharKey {
  uint8_t scan;
  char plain;
  char shifted;
};
constexpr CharKey kCharKeys[] = {
    {0x02, '1', '!'},  {0x03, '2', '@'}, {0x04, '3', '#'},  {0x05, '4', '$'},
    {0x06, '5', '%'},  {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'},
    {0x0A, '9', '('},  {0x0B, '0', ')'}, {0x0C, '-', '_'},  {0x0D, '=', '+'},
    {0x10, 'q', 'Q'},  {0x11, 'w', 'W'}, {0x12, 'e', 'E'},  {0x13, 'r', 'R'},
    {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'},  {0x17, 'i', 'I'},
    {0x18, 'o', 'O'},  {0x19, 'p', 'P'}, {0x1A, '[', '{'},  {0x1B, ']', '}'},
    {0x1E, 'a', 'A'},  {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'},
    {0x22, 'g', 'G'},  {0x23, 'h', 'H'}, {0x24, 'j', 'J'},  {0x25, 'k', 'K'},
    {0x26, 'l', 'L'},  {0x27, ';', ':'}, {0x28, '\'', '"'}, {0x29, '`', '~'},
    {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'},  {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'},  {0x30, 'b', 'B'}, {0x31, 'n', 'N'},  {0x32, 'm', 'M'},
    {0x33, ',', '<'},  {0x34, '.', '>'}, {0x35, '/', '?'},  {0x39, ' ', ' '},
};

// Finds the key that types ch, with or without Shift. When there is none, *shifted is left as it
// was, so callers set it first. Space is the same in both columns and counts as unshifted.
const CharKey* find_char_key(char ch, bool* shifted) {
  for (const CharKey& k : kCharKeys) {
    if (k.plain == ch || k.shifted == ch) {
      *shifted = k.plain != ch;
      return &k;
    }
  }
  return nullptr;
}

// Names of extended keys (ASCII 0) by scan code.
struct ScanName {
  uint8_t scan;
  const char* name;
};
// Searched only after function keys, letters and digits have been ruled out, so those have no
// entries here. The prefixes matter beyond display, because implied_flags() reads them.
constexpr ScanName kScanNames[] = {
    {0x01, "Alt-Esc"},   {0x03, "Ctrl-2"},    {0x0E, "Alt-Backspace"},
    {0x0F, "Shift-Tab"}, {0x1A, "Alt-["},     {0x1B, "Alt-]"},
    {0x1C, "Alt-Enter"}, {0x27, "Alt-;"},     {0x28, "Alt-'"},
    {0x29, "Alt-`"},     {0x2B, "Alt-\\"},    {0x33, "Alt-,"},
    {0x34, "Alt-."},     {0x35, "Alt-/"},     {0x47, "Home"},
    {0x48, "Up"},        {0x49, "PgUp"},      {0x4B, "Left"},
    {0x4C, "Center"},    {0x4D, "Right"},     {0x4F, "End"},
    {0x50, "Down"},      {0x51, "PgDn"},      {0x52, "Ins"},
    {0x53, "Del"},       {0x73, "Ctrl-Left"}, {0x74, "Ctrl-Right"},
    {0x75, "Ctrl-End"},  {0x76, "Ctrl-PgDn"}, {0x77, "Ctrl-Home"},
    {0x82, "Alt--"},     {0x83, "Alt-="},     {0x84, "Ctrl-PgUp"},
    {0x8D, "Ctrl-Up"},   {0x91, "Ctrl-Down"}, {0x92, "Ctrl-Ins"},
    {0x93, "Ctrl-Del"},  {0x94, "Ctrl-Tab"},  {0x97, "Alt-Home"},
    {0x98, "Alt-Up"},    {0x99, "Alt-PgUp"},  {0x9B, "Alt-Left"},
    {0x9D, "Alt-Right"}, {0x9F, "Alt-End"},   {0xA0, "Alt-Down"},
    {0xA1, "Alt-PgDn"},  {0xA2, "Alt-Ins"},   {0xA3, "Alt-Del"},
    {0xA5, "Alt-Tab"},
};

// The scan codes of the function keys, F1 to F12, per modifier.
std::string function_key_name(uint8_t scan) {
  struct Range {
    uint8_t first;   // F1
    uint8_t eleven;  // F11
    const char* prefix;
  };
  static constexpr Range kRanges[] = {
      {0x3B, 0x85, ""},
      {0x54, 0x87, "Shift-"},
      {0x5E, 0x89, "Ctrl-"},
      {0x68, 0x8B, "Alt-"},
  };
  for (const Range& r : kRanges) {
    if (scan >= r.first && scan < r.first + 10) {
      return std::string(r.prefix) + "F" + std::to_string(scan - r.first + 1);
    }
    if (scan == r.eleven || scan == r.eleven + 1) {
      return std::string(r.prefix) + "F" + std::to_string(scan - r.eleven + 11);
    }
  }
  return "";
}

// Keypad legends by scan code.
struct KeypadKey {
  uint8_t scan;
  const char* legend;
  char ch;  // what the key types with NumLock on
};
constexpr KeypadKey kKeypadKeys[] = {
    {0x47, "7", '7'}, {0x48, "8", '8'}, {0x49, "9", '9'}, {0x4A, "-", '-'},
    {0x4B, "4", '4'}, {0x4C, "5", '5'}, {0x4D, "6", '6'}, {0x4E, "+", '+'},
    {0x4F, "1", '1'}, {0x50, "2", '2'}, {0x51, "3", '3'}, {0x52, "0", '0'},
    {0x53, ".", '.'}, {0x37, "*", '*'}, {0x35, "/", '/'}, {0x1C, "Enter", '\r'},
};

// The last resort for an event without a name; it shows both codes so that different keys stay
// distinguishable.
std::string hex_name(const KeyEvent& key) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "scan 0x%02X ascii 0x%02X", key.scan,
                key.ascii);
  return buf;
}

// The reverse of letter_scan_code(), found by trying all 26 letters. The 0 for no match reads as
// false in the caller's condition.
char letter_of_scan(uint8_t scan) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    if (letter_scan_code(c) == scan) return c;
  }
  return 0;
}

// The order is fixed as Ctrl, Alt, Shift, and key_from_name() matches whole strings, so a name
// with its modifiers in another order is not found.
std::string modifier_prefix(const KeyEvent& key) {
  std::string p;
  if (key.ctrl()) p += "Ctrl-";
  if (key.alt()) p += "Alt-";
  if (key.shifted()) p += "Shift-";
  return p;
}

std::string describe_extended(const KeyEvent& key) {
  // Scan 0 belongs to no key, so the Ctrl flag alone tells Ctrl-Break from an unknown event.
  if (key.scan == 0) return key.ctrl() ? "Ctrl-Break" : hex_name(key);
  std::string f = function_key_name(key.scan);
  if (!f.empty()) return f;
  if (char letter = letter_of_scan(key.scan)) {
    return std::string("Alt-") + letter;
  }
  if (key.scan >= scan::kAlt1 && key.scan < scan::kAlt1 + 10) {
    // The digit row runs from 1 to 9 and then 0: the tenth key has offset 9, and (9 + 1) % 10
    // gives Alt-0.
    int digit = (key.scan - scan::kAlt1 + 1) % 10;
    return "Alt-" + std::to_string(digit);
  }
  for (const ScanName& n : kScanNames) {
    if (n.scan != key.scan) continue;
    bool cursor_key = key.scan >= scan::kHome && key.scan <= scan::kDel;
    // Only the plain cursor keys carry Shift in the flags alone.
    return (cursor_key && key.shifted() ? "Shift-" : "") + std::string(n.name);
  }
  return hex_name(key);
}

std::string describe_special_char(const KeyEvent& key) {
  struct Special {
    uint8_t scan, ascii;
    const char* name;
    // Set where the name already contains Ctrl, so that the prefix does not repeat it.
    bool implies_ctrl;
  };
  static constexpr Special kSpecials[] = {
      {scan::kEnter, 13, "Enter", false},
      {scan::kEnter, 10, "Ctrl-Enter", true},
      {scan::kEsc, 27, "Esc", false},
      {scan::kTab, 9, "Tab", false},
      {scan::kBackspace, 8, "Backspace", false},
      {scan::kBackspace, 0x7F, "Ctrl-Backspace", true},
      {scan::kSpace, ' ', "Space", false},
  };
  for (const Special& s : kSpecials) {
    // Both codes must match, since the character alone is ambiguous: 13 comes from Enter and also
    // from Ctrl-M.
    if (s.scan != key.scan || s.ascii != key.ascii) continue;
    KeyEvent rest = key;
    if (s.implies_ctrl) rest.shift &= ~kCtrl;
    return modifier_prefix(rest) + s.name;
  }
  return "";
}

std::string describe_char(const KeyEvent& key) {
  std::string special = describe_special_char(key);
  if (!special.empty()) return special;
  uint8_t a = key.ascii;
  // Code 3 stands for the third letter, so it is Ctrl-C only if the scan code is that of C, 0x2E.
  // Other held modifiers are not shown.
  if (a >= 1 && a <= 26 && key.scan == letter_scan_code('A' + a - 1)) {
    return std::string("Ctrl-") + char('A' + a - 1);
  }
  struct CtrlPunct {
    uint8_t scan, ascii;
    const char* name;
  };
  static constexpr CtrlPunct kCtrlPunct[] = {
      {0x1A, 0x1B, "Ctrl-["}, {0x1B, 0x1D, "Ctrl-]"}, {0x2B, 0x1C, "Ctrl-\\"},
      {0x07, 0x1E, "Ctrl-6"}, {0x0C, 0x1F, "Ctrl--"},
  };
  for (const CtrlPunct& c : kCtrlPunct) {
    if (c.scan == key.scan && c.ascii == a) return c.name;
  }
  if (a >= 32 && a < 127) {
    bool shifted = false;
    const CharKey* k = find_char_key(char(a), &shifted);
    // The character has to belong to the key that sent it; a mismatched pair falls through to the
    // hex form.
    if (k && k->scan == key.scan) {
      KeyEvent rest = key;
      rest.shift &= ~kShift;  // the character already says it
      return modifier_prefix(rest) + char(a);
    }
  }
  // Matches the events char_key() makes for bytes from 128 on, which have no key of their own.
  // 0x82, for example, is named é.
  if (a >= 128 && key.scan == 0) return cp437_to_utf8(a);
  return hex_name(key);
}

// Goes by the scan code and the modifiers alone, so a keypad 7 has the same name whether or not it
// typed a digit.
std::string describe_keypad(const KeyEvent& key) {
  for (const KeypadKey& k : kKeypadKeys) {
    if (k.scan == key.scan) return modifier_prefix(key) + "Keypad-" + k.legend;
  }
  return hex_name(key);
}

// The flags that an extended key's name says were held: Alt-K has Alt,
// Ctrl-Left Ctrl, Shift-F1 Shift.
uint8_t implied_flags(const std::string& name) {
  uint8_t flags = 0;
  for (size_t at = 0;;) {
    // Something must follow the prefix for it to count, which also keeps the position within the
    // string. In "Ctrl--" the first five characters are the prefix and the last hyphen is the key.
    if (name.compare(at, 5, "Ctrl-") == 0 && name.size() > at + 5) {
      flags |= kCtrl, at += 5;
    } else if (name.compare(at, 4, "Alt-") == 0 && name.size() > at + 4) {
      flags |= kAlt, at += 4;
    } else if (name.compare(at, 6, "Shift-") == 0 && name.size() > at + 6) {
      flags |= kShift, at += 6;
    } else {
      return flags;
    }
  }
}

// Every event that has a name, for looking names up. Built from describe()
// itself, so a name always reads back as the event it names.
std::vector<KeyEvent> named_events() {
  std::vector<KeyEvent> events;
  for (int c = 1; c < 128; ++c) events.push_back(char_key(uint8_t(c)));
  // char_key types 8, 9, 10 and 13 on Backspace, Tab and Enter; Ctrl-H,
  // Ctrl-I, Ctrl-J and Ctrl-M on their letter keys need naming too.
  for (char c = 'A'; c <= 'Z'; ++c) {
    events.push_back(
        KeyEvent{letter_scan_code(c), uint8_t(c - 'A' + 1), kCtrl, false});
  }
  // Ends at 0xA5, the highest code in kScanNames. Codes without a name go in under their hex form.
  for (int s = 1; s < 0xA6; ++s) events.push_back(extended_key(uint8_t(s)));
  const uint8_t mods[] = {0, kShift, kCtrl, kAlt};
  for (uint8_t mod : mods) {
    // Shift gives the cursor keys new names such as Shift-Home. With Ctrl or Alt the name stays
    // Home, so those events are dropped as duplicates.
    for (int s = scan::kHome; s <= scan::kDel; ++s) {
      events.push_back(extended_key(uint8_t(s), mod));
    }
    for (const KeypadKey& k : kKeypadKeys) {
      // Digits and the point are entered with character 0, as the keys act without NumLock; the
      // others type the same character either way.
      bool has_char = k.ch == '+' || k.ch == '-' || k.ch == '*' ||
                      k.ch == '/' || k.ch == '\r';
      events.push_back(
          KeyEvent{k.scan, uint8_t(has_char ? k.ch : 0), mod, true});
    }
    events.push_back(KeyEvent{scan::kEnter, 13, mod, false});
    events.push_back(KeyEvent{scan::kEsc, 27, mod, false});
    events.push_back(KeyEvent{scan::kBackspace, 8, mod, false});
    events.push_back(KeyEvent{scan::kSpace, ' ', mod, false});
  }
  // Added by hand because the scan code loop starts at 1.
  events.push_back(KeyEvent{0, 0, kCtrl, false});
  return events;
}

}  // namespace

uint8_t letter_scan_code(char letter) {
  // The cast is needed because tolower() is undefined for negative values other than EOF, which a
  // signed char can hold.
  char lower_letter = char(std::tolower(static_cast<unsigned char>(letter)));
  // Without this check digits and punctuation would be found in the key table too.
  if (lower_letter < 'a' || lower_letter > 'z') return 0;
  bool shifted = false;
  const CharKey* k = find_char_key(lower_letter, &shifted);
  return k ? k->scan : 0;
}

// Builds the key press that types ch on the US keyboard. The switch must come before the
// Ctrl-letter rule: codes 8, 9, 10 and 13 would otherwise become Ctrl-H, Ctrl-I, Ctrl-J and
// Ctrl-M.
KeyEvent char_key(uint8_t ch) {
  if (ch >= 128) return KeyEvent{0, ch, 0, false};
  switch (ch) {
    case 8:
      return KeyEvent{scan::kBackspace, 8, 0, false};
    case 9:
      return KeyEvent{scan::kTab, 9, 0, false};
    case 10:
      return KeyEvent{scan::kEnter, 10, kCtrl, false};
    case 13:
      return KeyEvent{scan::kEnter, 13, 0, false};
    case 27:
      return KeyEvent{scan::kEsc, 27, 0, false};
    case 0x1C:
      return KeyEvent{0x2B, 0x1C, kCtrl, false};
    case 0x1D:
      return KeyEvent{0x1B, 0x1D, kCtrl, false};
    case 0x1E:
      return KeyEvent{0x07, 0x1E, kCtrl, false};
    case 0x1F:
      return KeyEvent{0x0C, 0x1F, kCtrl, false};
    case 0x7F:
      return KeyEvent{scan::kBackspace, 0x7F, kCtrl, false};
    case 0:
      return KeyEvent{scan::kCtrl2, 0, kCtrl, false};
    default:
      break;
  }
  if (ch <= 26) {
    return KeyEvent{letter_scan_code(char('A' + ch - 1)), ch, kCtrl, false};
  }
  bool shifted = false;
  const CharKey* k = find_char_key(char(ch), &shifted);
  if (!k) return KeyEvent{0, ch, 0, false};
  // 'A' gives scan 0x1E with Shift, 'a' the same scan without it.
  return KeyEvent{k->scan, ch, uint8_t(shifted ? kShift : 0), false};
}

KeyEvent extended_key(uint8_t scan_code, uint8_t held) {
  KeyEvent key{scan_code, 0, held, false};
  // Scan 0x73 is named Ctrl-Left, so Ctrl is set even if the caller passed no flags. Flags are
  // only added, never taken from held.
  key.shift |= implied_flags(describe_extended(key));
  return key;
}

std::string describe(const KeyEvent& key) {
  // Tested first, because keypad keys share scan codes with the cursor keys and may have character
  // 0: scan 0x47 is Home or Keypad-7 depending on this flag.
  if (key.keypad) return describe_keypad(key);
  if (key.ascii == 0) return describe_extended(key);
  return describe_char(key);
}

std::optional<KeyEvent> key_from_name(const std::string& name) {
  // Built at the first call and kept for the rest of the program. emplace() does not replace an
  // existing entry, which is what gives earlier events precedence.
  static const std::map<std::string, KeyEvent> by_name = [] {
    std::map<std::string, KeyEvent> names;
    for (const KeyEvent& e : named_events()) names.emplace(describe(e), e);
    return names;
  }();
  auto it = by_name.find(name);
  if (it != by_name.end()) return it->second;
  return std::nullopt;
}

}  // namespace pc
