/*
 * Feeds the decoder terminal input from memory and compares the resulting keys with PC keys given
 * by name. Key names go straight to KeyDecoder::from_name(), while byte sequences go through
 * read() with a BurstInput as the source. That source stands in for timing: a new burst is
 * released only to a call that is willing to wait, so the tests can tell items that arrive
 * together from items that arrive apart. Most sequences are also checked through last_raw(), which
 * shows which items the decoder took for the key.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace term {
namespace {

using pc::KeyEvent;

// Input in bursts, as a terminal sends it: the items of one key press
// arrive together; the next burst comes only when the decoder waits.
class BurstInput : public InputSource {
 public:
  explicit BurstInput(std::vector<std::vector<TerminalInput>> bursts)
      : bursts_(bursts.begin(), bursts.end()) {}

  std::optional<TerminalInput> next(int wait_ms) override {
    // A wait of 0 never opens a new burst. After ESC the decoder asks with 0, so an ESC that ends
    // its burst is read as Esc alone, while a wait of 100 or the 25 ms for UTF-8 continuation
    // bytes moves on to the next burst.
    if (current_.empty() && wait_ms != 0 && !bursts_.empty()) {
      current_.assign(bursts_.front().begin(), bursts_.front().end());
      bursts_.pop_front();
    }
    if (current_.empty()) return std::nullopt;
    TerminalInput in = current_.front();
    current_.pop_front();
    return in;
  }

 private:
  std::deque<std::vector<TerminalInput>> bursts_;
  std::deque<TerminalInput> current_;
};

TerminalInput b(int byte) { return TerminalInput::of_byte(byte); }
TerminalInput n(const char* name) { return TerminalInput::of_name(name); }

KeyEvent named(const char* name) {
  std::optional<KeyEvent> k = pc::key_from_name(name);
  EXPECT_TRUE(k.has_value()) << name;
  // An unknown name has already failed the expectation above; the empty event lets the test carry
  // on instead of throwing.
  return k.value_or(KeyEvent{});
}

// The digit after an extended name is 1 plus the modifier bits: kLFT5 gives 4, Ctrl, and kLFT3
// gives 2, Alt. Function keys come in groups of twelve: for KEY_F(60), 59 % 12 + 1 is 12 and 59 /
// 12 is 4, the Alt group, so it is Alt-F12.
TEST(KeyDecoder, TerminalKeyNamesBecomePcKeys) {
  struct Case {
    const char* terminal;
    const char* pc;
  } cases[] = {
      {"KEY_LEFT", "Left"},
      {"KEY_NPAGE", "PgDn"},
      {"KEY_SLEFT", "Shift-Left"},
      {"KEY_SR", "Shift-Up"},
      {"kUP", "Shift-Up"},
      {"kLFT5", "Ctrl-Left"},
      {"kRIT5", "Ctrl-Right"},
      {"kHOM5", "Ctrl-Home"},
      {"kEND5", "Ctrl-End"},
      {"kPRV5", "Ctrl-PgUp"},
      {"kNXT5", "Ctrl-PgDn"},
      {"kIC5", "Ctrl-Ins"},
      {"kDC5", "Ctrl-Del"},
      {"kLFT3", "Alt-Left"},
      {"kDN3", "Alt-Down"},
      {"KEY_BTAB", "Shift-Tab"},
      {"KEY_BACKSPACE", "Backspace"},
      {"KEY_F(1)", "F1"},
      {"KEY_F(12)", "F12"},
      {"KEY_F(13)", "Shift-F1"},
      {"KEY_F(25)", "Ctrl-F1"},
      {"KEY_F(49)", "Alt-F1"},
      {"KEY_F(60)", "Alt-F12"},
      {"KEY_B2", "Keypad-5"},
      {"KEY_ENTER", "Keypad-Enter"},
      {"KEY_A1", "Keypad-7"},
      {"ka2", "Keypad-8"},
      {"kc2", "Keypad-2"},
      {"kpZRO", "Keypad-0"},
      {"kpDOT", "Keypad-."},
      {"kpMUL", "Keypad-*"},
      {"kpSUB", "Keypad--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminal);
    std::optional<KeyEvent> k = KeyDecoder::from_name(c.terminal);
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(*k, named(c.pc));
  }
  EXPECT_FALSE(KeyDecoder::from_name("KEY_MOUSE").has_value());
  // Only the digits 2 to 8 are accepted after the stem, as 8 already stands for all three
  // modifiers together.
  EXPECT_FALSE(KeyDecoder::from_name("kLFT9").has_value());
}

// Each case is one burst that must give exactly one key, or none. In UTF-8 mode 0xE1 announces two
// more bytes; when none come it falls back to 8-bit meta, and 0xE1 & 0x7F is 'a', hence Alt-A. For
// 0xC3 0xA9 the bits join to U+00E9, which is 0x82 in CP437. In the long number the value stops
// growing at 99999, and the sequence is still consumed up to its "~".
TEST(KeyDecoder, ByteSequencesBecomePcKeys) {
  struct Case {
    const char* what;
    std::vector<TerminalInput> burst;
    bool utf8;
    const char* pc;  // null: no PC key
    const char* raw;
  } cases[] = {
      {"Ctrl-H", {b(8)}, true, "Ctrl-Backspace", "^H"},
      {"DEL", {b(127)}, true, "Backspace", "DEL"},
      {"Ctrl-\\", {b(28)}, true, "Ctrl-Break", "^\\"},
      {"Ctrl-C", {b(3)}, true, "Ctrl-C", "^C"},
      {"CR", {b(13)}, true, "Enter", "^M"},
      {"NUL", {b(0)}, true, "Ctrl-2", "^@"},
      {"lone ESC", {b(27)}, true, "Esc", "ESC"},
      {"ESC k", {b(27), b('k')}, true, "Alt-K", "ESC k"},
      {"ESC 5", {b(27), b('5')}, true, "Alt-5", "ESC 5"},
      {"ESC CR", {b(27), b(13)}, true, "Alt-Enter", "ESC ^M"},
      {"ESC name", {b(27), n("KEY_LEFT")}, true, "Alt-Left", "ESC KEY_LEFT"},
      {"ESC F1", {b(27), n("KEY_F(1)")}, true, "Alt-F1", "ESC KEY_F(1)"},
      {"8-bit meta", {b(0xE1)}, true, "Alt-A", "0xE1"},
      {"8-bit meta, not UTF-8", {b(0xEB)}, false, "Alt-K", "0xEB"},
      {"keypad 5", {b(27), b('O'), b('u')}, true, "Keypad-5", "ESC O u"},
      {"keypad 0", {b(27), b('O'), b('p')}, true, "Keypad-0", "ESC O p"},
      {"keypad +", {b(27), b('O'), b('k')}, true, "Keypad-+", "ESC O k"},
      {"keypad Enter",
       {b(27), b('O'), b('M')},
       true,
       "Keypad-Enter",
       "ESC O M"},
      {"SS3 F1", {b(27), b('O'), b('P')}, true, "F1", "ESC O P"},
      {"CSI Ctrl-Left",
       {b(27), b('['), b('1'), b(';'), b('5'), b('D')},
       true,
       "Ctrl-Left",
       "ESC [ 1 ; 5 D"},
      {"CSI Alt-F12",
       {b(27), b('['), b('2'), b('4'), b(';'), b('3'), b('~')},
       true,
       "Alt-F12",
       "ESC [ 2 4 ; 3 ~"},
      {"CSI Shift-Tab", {b(27), b('['), b('Z')}, true, "Shift-Tab", "ESC [ Z"},
      {"unknown CSI",
       {b(27), b('['), b('9'), b('9'), b('~')},
       true,
       nullptr,
       "ESC [ 9 9 ~"},
      {"CSI number beyond any key",
       {b(27), b('['), b('9'), b('9'), b('9'), b('9'), b('9'), b('9'), b('9'),
        b('9'), b('9'), b('9'), b('9'), b('9'), b('~')},
       true,
       nullptr,
       "ESC [ 9 9 9 9 9 9 9 9 9 9 9 9 ~"},
      {"UTF-8 e acute", {b(0xC3), b(0xA9)}, true, nullptr, "0xC3 0xA9"},
      {"UTF-8 line",
       {b(0xE2), b(0x94), b(0x80)},
       true,
       nullptr,
       "0xE2 0x94 0x80"},
      {"UTF-8 euro",
       {b(0xE2), b(0x82), b(0xAC)},
       true,
       nullptr,
       "0xE2 0x82 0xAC"},
      {"Latin-1 pound", {b(0xA3)}, false, nullptr, "0xA3"},
  };
  // The characters that the cases without a key name stand for.
  const std::pair<const char*, int> characters[] = {
      {"UTF-8 e acute", 0x82}, {"UTF-8 line", 0xC4}, {"Latin-1 pound", 0x9C}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BurstInput input({c.burst});
    KeyDecoder decoder(input, c.utf8);
    // The wait must not be 0, or BurstInput would hold the burst back and nothing would be read.
    std::optional<KeyEvent> k = decoder.read(100);
    EXPECT_EQ(decoder.last_raw(), c.raw);
    // Stays -1 for a case with neither a key name nor a character, such as the euro sign, which
    // has no CP437 byte; such a case must yield no key.
    int ch = -1;
    for (const auto& [what, code] : characters) {
      if (std::string(what) == c.what) ch = code;
    }
    if (c.pc) {
      ASSERT_TRUE(k.has_value());
      EXPECT_EQ(*k, named(c.pc));
    } else if (ch >= 0) {
      ASSERT_TRUE(k.has_value());
      EXPECT_EQ(*k, pc::char_key(uint8_t(ch)));
    } else {
      EXPECT_FALSE(k.has_value());
    }
    // A wait of 0 returns only what is left in the burst or was pushed back, so any item not
    // consumed with the key shows up here.
    EXPECT_FALSE(decoder.read(0).has_value()) << "all of it was one key";
  }
}

TEST(KeyDecoder, KeysThatArriveApartStayApart) {
  // Esc, then k a moment later; then Esc Esc in one burst; then Alt-O.
  BurstInput input({{b(27)}, {b('k')}, {b(27), b(27)}, {b(27), b('O')}});
  KeyDecoder decoder(input, true);
  std::vector<std::string> got;
  // Four bursts give five keys. In the third burst the second ESC is pushed back and removed from
  // last_raw_, so the first reads as "ESC" alone; the next read() starts with the pushed-back one
  // and finds nothing behind it.
  for (int i = 0; i < 5; ++i) {
    std::optional<KeyEvent> k = decoder.read(100);
    got.push_back(k ? pc::describe(*k) + " [" + decoder.last_raw() + "]"
                    : "nothing");
  }
  EXPECT_EQ(got, (std::vector<std::string>{"Esc [ESC]", "k [k]", "Esc [ESC]",
                                           "Esc [ESC]", "Alt-O [ESC O]"}));
  // Even with a wait there is nothing left, neither a burst nor a pushed-back item.
  EXPECT_FALSE(decoder.read(100).has_value());
}

// Holds because the decoder waits a short time, not 0, for continuation bytes, which lets
// BurstInput release the second burst within the same read().
TEST(KeyDecoder, ACharacterSplitAcrossReadsStaysOneCharacter) {
  // The two bytes of "é" arrive apart; the lead byte alone would read as
  // 8-bit meta Alt-C.
  BurstInput input({{b(0xC3)}, {b(0xA9)}});
  KeyDecoder decoder(input, true);
  std::optional<KeyEvent> k = decoder.read(100);
  ASSERT_TRUE(k.has_value());
  EXPECT_EQ(*k, pc::char_key(0x82));
  // Both bytes are noted as one key, although they came in separate bursts.
  EXPECT_EQ(decoder.last_raw(), "0xC3 0xA9");
}

}  // namespace
}  // namespace term
