/*
 * Checks the mapping from PC key events to one-byte key codes, and the key tests that accept
 * several codes for one command. A table pairs key events with the code each must give, and one
 * test runs the whole table through key_code. The other two tests try all 256 codes on each key
 * test, so a code accepted by mistake fails just as one refused by mistake does.
 */
#include "marker/terminal/key_codes.h"

#include <gtest/gtest.h>

#include <set>

namespace marker {
namespace {

using pc::KeyEvent;
// Short names for the flag bits keep the table rows on one line; bits combine with |, as in N | S.
constexpr uint8_t S = pc::kShift, C = pc::kCtrl, A = pc::kAlt, N = pc::kNumLock;

// The event is written as scan code, character, flags and whether the key is on the keypad. F1 is
// scan code 0x3B without a character: 59 + 122 = 181. F12 is 0x86, and 134 + 122 = 256 no longer
// fits a byte, so it gives 0. Keypad 7 in number mode gives 159 + 7 = 166.
struct KeyCase {
  const char* name;
  KeyEvent key;
  int code;
};

// Key events as the BIOS reports them, and the code each one must give.
const KeyCase kKeyCases[] = {
    {"a", {0x1E, 'a', 0, false}, 97},
    {"capital O", {0x18, 'O', S, false}, 79},
    {"Ctrl-Break", {0, 0, C, false}, 79},
    {"Ctrl-A", {0x1E, 1, C, false}, 1},
    {"Ctrl-M is not Enter", {0x32, 13, C, false}, 13},
    {"Ctrl-Z", {0x2C, 26, C, false}, 26},
    {"Ctrl-2", {0x03, 0, C, false}, 0},
    {"Space", {0x39, ' ', 0, false}, 32},
    {"Shift-Space", {0x39, ' ', S, false}, 32},
    {"Ctrl-Space", {0x39, ' ', C, false}, 179},
    {"Alt-Space", {0x39, 0, A, false}, 180},
    {"Backspace", {0x0E, 8, 0, false}, 129},
    {"Shift-Backspace", {0x0E, 8, S, false}, 128},
    {"Ctrl-Backspace", {0x0E, 0x7F, C, false}, 127},
    {"Tab", {0x0F, 9, 0, false}, 130},
    {"Shift-Tab", {0x0F, 0, S, false}, 131},
    {"Enter", {0x1C, 13, 0, false}, 172},
    {"Shift-Enter", {0x1C, 13, S, false}, 173},
    {"Ctrl-Enter", {0x1C, 10, C, false}, 174},
    {"keypad Enter", {0x1C, 13, 0, true}, 172},
    {"Esc", {0x01, 27, 0, false}, 175},
    {"Shift-Esc", {0x01, 27, S, false}, 176},
    {"Ctrl-Esc", {0x01, 27, C, false}, 177},
    {"keypad *", {0x37, '*', 0, true}, 171},
    {"Ctrl-PrtSc", {0x72, 0, C, false}, 236},
    {"Alt-A", {0x1E, 0, A, false}, 132},
    {"Alt-C", {0x2E, 0, A, false}, 134},
    {"Alt-K", {0x25, 0, A, false}, 142},
    {"Alt-Z", {0x2C, 0, A, false}, 157},
    {"Alt-k with its character", {0x25, 'k', A, false}, 142},
    {"Alt-[ has no code", {0x1A, 0, A, false}, 0},
    {"F1", {0x3B, 0, 0, false}, 181},
    {"F10", {0x44, 0, 0, false}, 190},
    {"Shift-F1", {0x54, 0, S, false}, 206},
    {"Shift-F10", {0x5D, 0, S, false}, 215},
    {"Ctrl-F1", {0x5E, 0, C, false}, 216},
    {"Ctrl-F10", {0x67, 0, C, false}, 225},
    {"Alt-F1", {0x68, 0, A, false}, 226},
    {"Alt-F10", {0x71, 0, A, false}, 235},
    {"Home", {0x47, 0, 0, false}, 193},
    {"Up", {0x48, 0, 0, false}, 194},
    {"grey Up", {0x48, 0xE0, 0, false}, 194},
    {"PgUp", {0x49, 0, 0, false}, 195},
    {"Left", {0x4B, 0, 0, false}, 197},
    {"Right", {0x4D, 0, 0, false}, 199},
    {"End", {0x4F, 0, 0, false}, 201},
    {"Down", {0x50, 0, 0, false}, 202},
    {"PgDn", {0x51, 0, 0, false}, 203},
    {"Ins", {0x52, 0, 0, false}, 204},
    {"Del", {0x53, 0, 0, false}, 205},
    {"Ctrl-Left", {0x73, 0, C, false}, 237},
    {"Ctrl-Right", {0x74, 0, C, false}, 238},
    {"Ctrl-End", {0x75, 0, C, false}, 239},
    {"Ctrl-PgDn", {0x76, 0, C, false}, 240},
    {"Ctrl-Home", {0x77, 0, C, false}, 241},
    {"Ctrl-PgUp", {0x84, 0, C, false}, 254},
    {"Alt-1", {0x78, 0, A, false}, 242},
    {"Alt-0", {0x81, 0, A, false}, 251},
    {"Alt-=", {0x83, 0, A, false}, 253},
    {"Alt-5 with its character", {0x06, '5', A, false}, 246},
    {"F12 does not fit a byte", {0x86, 0, 0, false}, 0},
    // The keypad: numbers when exactly one of NumLock and Shift is on.
    {"keypad 7 NumLock", {0x47, '7', N, true}, 166},
    {"keypad 7 Shift", {0x47, 0, S, true}, 166},
    {"keypad 7 plain", {0x47, 0, 0, true}, 193},
    {"keypad 7 NumLock Shift", {0x47, 0, N | S, true}, 193},
    {"keypad 0 NumLock", {0x52, '0', N, true}, 159},
    {"keypad 9 NumLock", {0x49, '9', N, true}, 168},
    {"keypad . NumLock", {0x53, '.', N, true}, 158},
    {"keypad . plain", {0x53, 0, 0, true}, 205},
    {"keypad + NumLock", {0x4E, '+', N, true}, 169},
    {"keypad + plain", {0x4E, '+', 0, true}, 200},
    {"keypad - NumLock", {0x4A, '-', N, true}, 170},
    {"keypad - plain", {0x4A, '-', 0, true}, 196},
    {"keypad 5 NumLock", {0x4C, '5', N, true}, 164},
    {"keypad 5 plain", {0x4C, 0, 0, true}, 0},
};

// The rows also pin the order of the checks in key_code: Alt-k with its character must give 142
// and not the character k, and grey Up with character 0xE0 must give 72 + 122 = 194 and not 224.
TEST(KeyCodeTest, EveryKeyOfTheTable) {
  for (const KeyCase& c : kKeyCases) {
    // A mismatch prints the name and the loop goes on, so one run shows every wrong row.
    EXPECT_EQ(key_code(c.key), c.code) << c.name;
  }
}

// accepted holds the full set of codes for test; a code outside it must be refused.
struct KeyTest {
  const char* name;
  bool (*test)(KeyCode);
  std::set<int> accepted;
};

TEST(KeyCodeTest, KeyTestsAcceptExactlyTheirKeys) {
  const KeyTest tests[] = {
      {"is_left_key", is_left_key, {197, 19}},
      {"is_right_key", is_right_key, {199, 4}},
      {"is_up_key", is_up_key, {194, 5}},
      {"is_down_key", is_down_key, {202, 24}},
      {"is_finish_key", is_finish_key, {187, 175, 'Q', 'q'}},
      {"is_next_forum_key", is_next_forum_key, {172, 199, 4, 145}},
  };
  for (const KeyTest& t : tests) {
    // The counter is an int because a KeyCode counter would wrap from 255 to 0 and never end the
    // loop.
    for (int code = 0; code < 256; ++code) {
      EXPECT_EQ(t.test(static_cast<KeyCode>(code)), t.accepted.count(code) > 0)
          << t.name << " with code " << code;
    }
  }
}

// Only the first character counts, so Kill accepts just K and k. A digit has no second case and
// accepts one code, and an empty text accepts none.
TEST(KeyCodeTest, LetEquivTakesTheFirstCharacterInEitherCase) {
  const struct {
    const char* text;
    std::set<int> accepted;
  } cases[] = {
      {"y", {'Y', 'y'}},
      {"Kill", {'K', 'k'}},
      {"0", {'0'}},
      {"", {}},
  };
  for (const auto& c : cases) {
    for (int code = 0; code < 256; ++code) {
      EXPECT_EQ(is_letter_key(static_cast<KeyCode>(code), c.text),
                c.accepted.count(code) > 0)
          << "\"" << c.text << "\" with code " << code;
    }
  }
}

}  // namespace
}  // namespace marker
