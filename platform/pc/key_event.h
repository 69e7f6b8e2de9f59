// A key press as the PC BIOS keyboard service reported it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pc {

enum ShiftFlag : uint8_t {
  kShift = 1,
  kCtrl = 2,
  kAlt = 4,
  kNumLock = 8,
};

struct KeyEvent {
  uint8_t scan = 0;   // BIOS scan code (0x3B = F1, 0x48 = Up, 0x73 = Ctrl-Left ...)
  uint8_t ascii = 0;  // character code; 0 for extended keys
  uint8_t shift = 0;  // ShiftFlag bits held when the key was pressed
  // Came from the numeric keypad. With NumLock off the digit and "." keys
  // report ASCII 0 and the scan code of their cursor key, as the BIOS does;
  // "+", "-", "*", "/" and Enter report their character.
  bool keypad = false;

  bool shifted() const { return shift & kShift; }
  bool ctrl() const { return shift & kCtrl; }
  bool alt() const { return shift & kAlt; }
  bool numlock() const { return shift & kNumLock; }
  bool operator==(const KeyEvent& o) const {
    return scan == o.scan && ascii == o.ascii && shift == o.shift &&
           keypad == o.keypad;
  }
};

// BIOS scan codes of the keys the programs name.
namespace scan {
constexpr uint8_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C,
                  kSpace = 0x39;
constexpr uint8_t kF1 = 0x3B, kF10 = 0x44, kF11 = 0x85, kF12 = 0x86;
constexpr uint8_t kShiftF1 = 0x54, kCtrlF1 = 0x5E, kAltF1 = 0x68;
constexpr uint8_t kShiftF11 = 0x87, kCtrlF11 = 0x89, kAltF11 = 0x8B;
constexpr uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kKeypadMinus = 0x4A,
                  kLeft = 0x4B, kKeypad5 = 0x4C, kRight = 0x4D,
                  kKeypadPlus = 0x4E, kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51,
                  kIns = 0x52, kDel = 0x53;
constexpr uint8_t kCtrlLeft = 0x73, kCtrlRight = 0x74, kCtrlEnd = 0x75,
                  kCtrlPgDn = 0x76, kCtrlHome = 0x77, kCtrlPgUp = 0x84;
constexpr uint8_t kCtrlUp = 0x8D, kCtrlDown = 0x91, kCtrlIns = 0x92,
                  kCtrlDel = 0x93, kCtrlTab = 0x94;
constexpr uint8_t kAltHome = 0x97, kAltUp = 0x98, kAltPgUp = 0x99,
                  kAltLeft = 0x9B, kAltRight = 0x9D, kAltEnd = 0x9F,
                  kAltDown = 0xA0, kAltPgDn = 0xA1, kAltIns = 0xA2,
                  kAltDel = 0xA3;
constexpr uint8_t kAlt1 = 0x78;  // Alt-1 .. Alt-9, Alt-0, Alt--, Alt-= : 0x78..0x83
constexpr uint8_t kKeypadStar = 0x37;
constexpr uint8_t kCtrl2 = 0x03;  // the NUL key; Ctrl-Break has scan code 0
}  // namespace scan

// The BIOS scan code of the letter key (A = 0x1E ...), 0 for a non-letter.
uint8_t letter_scan_code(char letter);

// The key event of typing the character ch on a US keyboard: the scan code
// of its key, Shift for the upper row of a key. Control characters 1-26 are
// Ctrl with a letter; characters 128-255 (typed on the PC with Alt and the
// keypad) have scan code 0.
KeyEvent char_key(uint8_t ch);

// The extended key (ASCII 0) with this scan code, with the flags its name
// implies (Alt for Alt-K, Ctrl for Ctrl-Left, Shift for Shift-F1) and those
// held besides ("Shift-Left" is extended_key(scan::kLeft, kShift)).
KeyEvent extended_key(uint8_t scan_code, uint8_t held = 0);

// A readable name for tests and for the key viewer: "F1", "Alt-K",
// "Ctrl-Left", "Shift-Tab", "a", "Enter", "Keypad-5", "Ctrl-Break" ...
// An event without a name is shown as "scan 0xSS ascii 0xAA".
std::string describe(const KeyEvent& key);

// The event that describe() names so, spelt exactly as describe() spells it
// ("Alt-K", not "alt-k"); nothing for an unknown name.
std::optional<KeyEvent> key_from_name(const std::string& name);

}  // namespace pc
