#include "platform/terminal/key_decoder.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/pc/cp437.h"

namespace term {
namespace {

using pc::KeyEvent;

// Modifier bits as terminals number them: the xterm parameter and the
// digit of an extended key name are 1 + these bits.
constexpr int kModShift = 1, kModAlt = 2, kModCtrl = 4;

// How long the rest of a UTF-8 character may lag behind its first byte; a
// lead byte left alone would read as an 8-bit meta key.
constexpr int kContinuationWaitMs = 25;

uint8_t shift_flags(int mods) {
  uint8_t f = 0;
  if (mods & kModShift) f |= pc::kShift;
  if (mods & kModAlt) f |= pc::kAlt;
  if (mods & kModCtrl) f |= pc::kCtrl;
  return f;
}

// The grey cursor keys and their scan codes alone, with Ctrl and with Alt.
struct CursorKey {
  const char* name;     // the extended key name stem ("kLFT")
  const char* curses;   // the plain key's name
  const char* shifted;  // the shifted key's standard name
  char csi_final;       // ESC [ ... final byte, 0 when it uses "~"
  int csi_number;       // ESC [ n ~, 0 when it uses a final letter
  uint8_t plain, ctrl, alt;
};
constexpr CursorKey kCursorKeys[] = {
    {"kUP", "KEY_UP", "KEY_SR", 'A', 0, 0x48, 0x8D, 0x98},
    {"kDN", "KEY_DOWN", "KEY_SF", 'B', 0, 0x50, 0x91, 0xA0},
    {"kRIT", "KEY_RIGHT", "KEY_SRIGHT", 'C', 0, 0x4D, 0x74, 0x9D},
    {"kLFT", "KEY_LEFT", "KEY_SLEFT", 'D', 0, 0x4B, 0x73, 0x9B},
    {"kHOM", "KEY_HOME", "KEY_SHOME", 'H', 1, 0x47, 0x77, 0x97},
    {"kEND", "KEY_END", "KEY_SEND", 'F', 4, 0x4F, 0x75, 0x9F},
    {"kPRV", "KEY_PPAGE", "KEY_SPREVIOUS", 0, 5, 0x49, 0x84, 0x99},
    {"kNXT", "KEY_NPAGE", "KEY_SNEXT", 0, 6, 0x51, 0x76, 0xA1},
    {"kIC", "KEY_IC", "KEY_SIC", 0, 2, 0x52, 0x92, 0xA2},
    {"kDC", "KEY_DC", "KEY_SDC", 0, 3, 0x53, 0x93, 0xA3},
};

KeyEvent cursor_key(const CursorKey& k, int mods) {
  uint8_t scan = (mods & kModAlt)    ? k.alt
                 : (mods & kModCtrl) ? k.ctrl
                                     : k.plain;
  return pc::extended_key(scan, shift_flags(mods));
}

// F1 to F12 (n), with the modifiers.
KeyEvent function_key(int n, int mods) {
  uint8_t first, eleven;
  if (mods & kModAlt) {
    first = pc::scan::kAltF1, eleven = pc::scan::kAltF11;
  } else if (mods & kModCtrl) {
    first = pc::scan::kCtrlF1, eleven = pc::scan::kCtrlF11;
  } else if (mods & kModShift) {
    first = pc::scan::kShiftF1, eleven = pc::scan::kShiftF11;
  } else {
    first = pc::scan::kF1, eleven = pc::scan::kF11;
  }
  uint8_t scan = n <= 10 ? uint8_t(first + n - 1) : uint8_t(eleven + n - 11);
  return pc::extended_key(scan, shift_flags(mods));
}

KeyEvent keypad(uint8_t scan, uint8_t ascii) {
  return KeyEvent{scan, ascii, 0, true};
}

// The application keypad: ESC O and one of these letters.
struct KeypadSequence {
  char final;
  uint8_t scan;
  uint8_t ascii;  // 0 for the keys that move the cursor with NumLock off
};
constexpr KeypadSequence kKeypadSequences[] = {
    {'p', 0x52, 0},    {'q', 0x4F, 0},   {'r', 0x50, 0},   {'s', 0x51, 0},
    {'t', 0x4B, 0},    {'u', 0x4C, 0},   {'v', 0x4D, 0},   {'w', 0x47, 0},
    {'x', 0x48, 0},    {'y', 0x49, 0},   {'n', 0x53, 0},   {'E', 0x4C, 0},
    {'k', 0x4E, '+'},  {'m', 0x4A, '-'}, {'j', 0x37, '*'}, {'o', 0x35, '/'},
    {'M', 0x1C, '\r'},
};

// The keys that curses names and that are no cursor or function key.
std::optional<KeyEvent> other_named_key(const std::string& name) {
  struct NamedKey {
    const char* name;
    uint8_t scan;
    uint8_t ascii;
  };
  // The standard names, then the extended ones that xterm's description
  // gives the rest of the application keypad.
  static constexpr NamedKey kKeypadKeys[] = {
      {"KEY_A1", 0x47, 0},  {"KEY_A3", 0x49, 0},  {"KEY_B2", 0x4C, 0},
      {"KEY_C1", 0x4F, 0},  {"KEY_C3", 0x51, 0},  {"KEY_ENTER", 0x1C, '\r'},
      {"ka2", 0x48, 0},     {"kb1", 0x4B, 0},     {"kb3", 0x4D, 0},
      {"kc2", 0x50, 0},     {"kp5", 0x4C, 0},     {"kpZRO", 0x52, 0},
      {"kpDOT", 0x53, 0},   {"kpADD", 0x4E, '+'}, {"kpSUB", 0x4A, '-'},
      {"kpMUL", 0x37, '*'}, {"kpDIV", 0x35, '/'},
  };
  for (const NamedKey& k : kKeypadKeys) {
    if (name == k.name) return keypad(k.scan, k.ascii);
  }
  if (name == "KEY_BTAB") return pc::extended_key(pc::scan::kTab);
  if (name == "KEY_BACKSPACE") return pc::char_key(0x08);
  return std::nullopt;
}

// The PC key for Alt held with the key.
KeyEvent with_alt(KeyEvent k) {
  if (k.keypad) {
    k.shift |= pc::kAlt;
    return k;
  }
  if (k.ascii == 0) {
    for (const CursorKey& c : kCursorKeys) {
      if (k.scan == c.plain || k.scan == c.ctrl) {
        return pc::extended_key(c.alt, k.shift | pc::kAlt);
      }
    }
    for (int n = 1; n <= 12; ++n) {
      for (int mods : {0, kModShift, kModCtrl}) {
        if (function_key(n, mods).scan == k.scan) {
          return function_key(n, kModAlt | mods);
        }
      }
    }
    k.shift |= pc::kAlt;
    return k;
  }
  uint8_t keep = k.shift & pc::kShift;
  switch (k.ascii) {
    case '\r':
      return KeyEvent{pc::scan::kEnter, 0, pc::kAlt, false};
    case 8:
      return KeyEvent{pc::scan::kBackspace, 0, pc::kAlt, false};
    case 9:
      return KeyEvent{0xA5, 0, pc::kAlt, false};
    case 27:
      return KeyEvent{pc::scan::kEsc, 0, pc::kAlt, false};
    case ' ':
      return KeyEvent{pc::scan::kSpace, ' ', pc::kAlt, false};
    default:
      break;
  }
  if (k.ascii >= 1 && k.ascii <= 26) {
    return KeyEvent{k.scan, 0, pc::kCtrl | pc::kAlt, false};
  }
  if (pc::letter_scan_code(char(k.ascii)) != 0) {
    return pc::extended_key(k.scan, keep);
  }
  // The digit row: Alt-1 .. Alt-9, Alt-0, Alt--, Alt-= have their own codes.
  if (k.scan >= 0x02 && k.scan <= 0x0D) {
    return pc::extended_key(uint8_t(pc::scan::kAlt1 + k.scan - 0x02), keep);
  }
  static constexpr uint8_t kAltPunctuation[] = {0x1A, 0x1B, 0x27, 0x28, 0x29,
                                                0x2B, 0x33, 0x34, 0x35};
  for (uint8_t s : kAltPunctuation) {
    if (k.scan == s) return pc::extended_key(s, keep);
  }
  k.shift |= pc::kAlt;
  return k;
}

std::string raw_form(const TerminalInput& in) {
  if (in.byte < 0) return in.name;
  int b = in.byte;
  char buf[16];
  if (b == 27) return "ESC";
  if (b == 127) return "DEL";
  if (b == ' ') return "SP";
  if (b < 32) {
    std::snprintf(buf, sizeof buf, "^%c", char(b + 64));
  } else if (b < 127) {
    std::snprintf(buf, sizeof buf, "%c", char(b));
  } else {
    std::snprintf(buf, sizeof buf, "0x%02X", b);
  }
  return buf;
}

// Bytes a UTF-8 sequence that starts with this byte has after it; -1 when
// it cannot start one.
int utf8_continuations(int lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

}  // namespace

std::optional<KeyEvent> KeyDecoder::from_name(const std::string& name) {
  if (std::optional<KeyEvent> k = other_named_key(name)) return k;
  for (const CursorKey& k : kCursorKeys) {
    if (name == k.curses) return cursor_key(k, 0);
    if (name == k.shifted) return cursor_key(k, kModShift);
    size_t stem = std::strlen(k.name);
    if (name.compare(0, stem, k.name) != 0) continue;
    if (name.size() == stem) return cursor_key(k, kModShift);
    if (name.size() == stem + 1 && name[stem] >= '2' && name[stem] <= '8') {
      return cursor_key(k, name[stem] - '1');
    }
  }
  int n = 0;
  char close = 0;
  if (std::sscanf(name.c_str(), "KEY_F(%d%c", &n, &close) == 2 &&
      close == ')' && n >= 1 && n <= 72) {
    // F13-F24 are Shift, F25-F36 Ctrl, F37-F48 Ctrl-Shift, F49-F60 Alt,
    // F61-F72 Alt-Shift.
    static constexpr int kGroupMods[] = {0,        kModShift,
                                         kModCtrl, kModCtrl | kModShift,
                                         kModAlt,  kModAlt | kModShift};
    return function_key((n - 1) % 12 + 1, kGroupMods[(n - 1) / 12]);
  }
  return std::nullopt;
}

std::optional<KeyEvent> KeyDecoder::from_byte(int byte) {
  switch (byte) {
    case 8:
      return KeyEvent{pc::scan::kBackspace, 0x7F, pc::kCtrl, false};
    case 0x1C:
      return KeyEvent{0, 0, pc::kCtrl, false};  // Ctrl-Break
    case 0x7F:
      return pc::char_key(8);  // Backspace
    default:
      break;
  }
  if (byte < 0 || byte > 0x7F) return std::nullopt;
  return pc::char_key(uint8_t(byte));
}

void KeyDecoder::push_back(const TerminalInput& in) {
  pushed_back_ = in;
  std::string raw = raw_form(in);
  if (last_raw_.size() >= raw.size() &&
      last_raw_.compare(last_raw_.size() - raw.size(), raw.size(), raw) == 0) {
    last_raw_.erase(last_raw_.size() - raw.size());
    if (!last_raw_.empty() && last_raw_.back() == ' ') last_raw_.pop_back();
  }
}

std::optional<TerminalInput> KeyDecoder::take(int wait_ms) {
  std::optional<TerminalInput> in;
  if (pushed_back_) {
    in.swap(pushed_back_);
  } else {
    in = source_.next(wait_ms);
  }
  if (in) {
    if (!last_raw_.empty()) last_raw_ += ' ';
    last_raw_ += raw_form(*in);
  }
  return in;
}

std::optional<KeyEvent> KeyDecoder::read(int wait_ms) {
  if (!pushed_back_) {
    std::optional<TerminalInput> first = source_.next(wait_ms);
    if (!first) return std::nullopt;
    pushed_back_ = first;
  }
  last_raw_.clear();
  std::optional<TerminalInput> first = take(0);
  return decode(*first);
}

std::optional<KeyEvent> KeyDecoder::decode(const TerminalInput& first) {
  if (first.byte < 0) return from_name(first.name);
  if (first.byte == 27) return after_escape();
  if (first.byte >= 0x80) return high_byte(first.byte);
  return from_byte(first.byte);
}

std::optional<KeyEvent> KeyDecoder::after_escape() {
  std::optional<TerminalInput> next = take(0);
  if (!next) return pc::char_key(27);
  if (next->byte == 'O') return after_escape_o();
  if (next->byte == '[') return control_sequence();
  if (next->byte == 27) {
    // Two escapes: the first is Esc on its own.
    push_back(*next);
    return pc::char_key(27);
  }
  std::optional<KeyEvent> key = decode(*next);
  if (!key) return std::nullopt;
  return with_alt(*key);
}

std::optional<KeyEvent> KeyDecoder::after_escape_o() {
  std::optional<TerminalInput> next = take(0);
  if (!next) return with_alt(pc::char_key('O'));
  if (next->byte < 0) {
    push_back(*next);
    return with_alt(pc::char_key('O'));
  }
  for (const KeypadSequence& k : kKeypadSequences) {
    if (next->byte == k.final) return keypad(k.scan, k.ascii);
  }
  for (const CursorKey& k : kCursorKeys) {
    if (k.csi_final != 0 && next->byte == k.csi_final) return cursor_key(k, 0);
  }
  if (next->byte >= 'P' && next->byte <= 'S') {
    return function_key(next->byte - 'P' + 1, 0);
  }
  return std::nullopt;  // an application sequence that no PC key has
}

std::optional<KeyEvent> KeyDecoder::control_sequence() {
  std::vector<int> params{0};
  for (int length = 0; length < 16; ++length) {
    std::optional<TerminalInput> next = take(0);
    if (!next || next->byte < 0) {
      if (next) push_back(*next);
      if (length > 0) return std::nullopt;  // a sequence cut short
      return with_alt(pc::char_key('['));
    }
    int b = next->byte;
    if (b >= '0' && b <= '9') {
      // A number beyond any key's stops growing, so that it cannot overflow.
      if (params.back() < 10000) params.back() = params.back() * 10 + (b - '0');
      continue;
    }
    if (b == ';') {
      params.push_back(0);
      continue;
    }
    if (b < 0x40 || b > 0x7E) continue;  // other parameter bytes
    int mods = params.size() > 1 && params[1] > 0 ? params[1] - 1 : 0;
    if (b == 'Z') return pc::extended_key(pc::scan::kTab);
    if (b >= 'P' && b <= 'S') return function_key(b - 'P' + 1, mods);
    for (const CursorKey& k : kCursorKeys) {
      if (b == '~' ? k.csi_number != 0 && k.csi_number == params[0]
                   : k.csi_final == b) {
        return cursor_key(k, mods);
      }
    }
    if (b == '~') {
      // F1-F12 as ESC [ 11 ~ .. ESC [ 24 ~, with gaps at 16 and 22.
      static constexpr int kNumbers[] = {11, 12, 13, 14, 15, 17,
                                         18, 19, 20, 21, 23, 24};
      for (int n = 0; n < 12; ++n) {
        if (kNumbers[n] == params[0]) return function_key(n + 1, mods);
      }
      if (params[0] == 7) return cursor_key(kCursorKeys[4], mods);
      if (params[0] == 8) return cursor_key(kCursorKeys[5], mods);
    }
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<KeyEvent> KeyDecoder::high_byte(int byte) {
  if (utf8_) {
    int more = utf8_continuations(byte);
    char32_t u = more == 1   ? byte & 0x1F
                 : more == 2 ? byte & 0x0F
                             : byte & 0x07;
    bool whole = more > 0;
    for (int i = 0; i < more && whole; ++i) {
      std::optional<TerminalInput> next = take(kContinuationWaitMs);
      if (!next || next->byte < 0x80 || next->byte > 0xBF) {
        if (next) push_back(*next);
        whole = false;
      } else {
        u = (u << 6) | char32_t(next->byte & 0x3F);
      }
    }
    if (whole) {
      std::optional<uint8_t> ch = pc::cp437_from_unicode(u);
      if (!ch) return std::nullopt;
      return pc::char_key(*ch);
    }
  }
  int low = byte & 0x7F;
  bool meta = (low >= 'a' && low <= 'z') || (low >= 'A' && low <= 'Z') ||
              (low >= '0' && low <= '9');
  if (meta) return with_alt(pc::char_key(uint8_t(low)));
  if (utf8_) return std::nullopt;
  std::optional<uint8_t> ch = pc::cp437_from_unicode(char32_t(byte));
  if (!ch) return std::nullopt;
  return pc::char_key(*ch);
}

}  // namespace term
