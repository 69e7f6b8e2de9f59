/*
 * Checks key names and key events against each other. One shared table is run in both directions,
 * event to name and name to event, so a row passes only if the two functions are inverse for it.
 * Further tests cover names and events that have no counterpart, and the events that typing a
 * character produces. Comparisons go through KeyEvent's operator==, so a wrong shift or keypad
 * flag fails as surely as a wrong scan code.
 */
#include "platform/pc/key_event.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

struct NamedKey {
  const char* name;
  // Rows fill this by position (scan, ascii, shift, keypad), so a change in the order of
  // KeyEvent's fields changes what they mean.
  KeyEvent key;
};

// Names and the BIOS events they stand for, both ways.
const NamedKey kNamedKeys[] = {
    {"F1", {0x3B, 0, 0, false}},
    {"F10", {0x44, 0, 0, false}},
    {"F12", {0x86, 0, 0, false}},
    {"Shift-F1", {0x54, 0, kShift, false}},
    {"Ctrl-F1", {0x5E, 0, kCtrl, false}},
    {"Alt-F1", {0x68, 0, kAlt, false}},
    {"Alt-F12", {0x8C, 0, kAlt, false}},
    {"Alt-K", {0x25, 0, kAlt, false}},
    {"Alt-1", {0x78, 0, kAlt, false}},
    {"Alt-0", {0x81, 0, kAlt, false}},
    {"Alt-=", {0x83, 0, kAlt, false}},
    {"Ctrl-Left", {0x73, 0, kCtrl, false}},
    {"Ctrl-PgUp", {0x84, 0, kCtrl, false}},
    {"Alt-Del", {0xA3, 0, kAlt, false}},
    {"Up", {0x48, 0, 0, false}},
    {"PgDn", {0x51, 0, 0, false}},
    {"Shift-Left", {0x4B, 0, kShift, false}},
    {"Shift-Tab", {0x0F, 0, kShift, false}},
    {"Tab", {0x0F, 9, 0, false}},
    {"Enter", {0x1C, 13, 0, false}},
    {"Ctrl-Enter", {0x1C, 10, kCtrl, false}},
    {"Shift-Enter", {0x1C, 13, kShift, false}},
    {"Esc", {0x01, 27, 0, false}},
    {"Backspace", {0x0E, 8, 0, false}},
    {"Ctrl-Backspace", {0x0E, 0x7F, kCtrl, false}},
    {"Space", {0x39, ' ', 0, false}},
    {"Alt-Space", {0x39, ' ', kAlt, false}},
    {"Ctrl-Break", {0, 0, kCtrl, false}},
    {"Ctrl-2", {0x03, 0, kCtrl, false}},
    {"Ctrl-A", {0x1E, 1, kCtrl, false}},
    {"Ctrl-H", {0x23, 8, kCtrl, false}},
    {"a", {0x1E, 'a', 0, false}},
    {"A", {0x1E, 'A', kShift, false}},
    {"?", {0x35, '?', kShift, false}},
    {"Keypad-5", {0x4C, 0, 0, true}},
    {"Keypad-8", {0x48, 0, 0, true}},
    {"Keypad-+", {0x4E, '+', 0, true}},
    {"Keypad-Enter", {0x1C, '\r', 0, true}},
};

TEST(KeyEvent, NamesReadBothWays) {
  for (const NamedKey& c : kNamedKeys) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(c.key), c.name);
    std::optional<KeyEvent> back = key_from_name(c.name);
    // ASSERT, because the next check dereferences the optional; an unknown name therefore ends the
    // test and leaves the later rows untried.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c.key);
  }
}

TEST(KeyEvent, UnknownNamesAndEventsStaySo) {
  EXPECT_FALSE(key_from_name("Hyper-Q").has_value());
  EXPECT_FALSE(key_from_name("alt-k").has_value());
  EXPECT_EQ(describe(KeyEvent{0xFE, 0, 0, false}), "scan 0xFE ascii 0x00");
  // With scan code 0 the character alone gives the name, here as the two UTF-8 bytes of the PC's
  // 0x82.
  EXPECT_EQ(describe(KeyEvent{0, 0x82, 0, false}), "\xC3\xA9");  // é
}

// Code 13 lies in the range of Ctrl with a letter but is expected as plain Enter, without the Ctrl
// flag, while 3 does give Ctrl and the C key.
TEST(KeyEvent, CharactersTypeOnTheirKeys) {
  struct Case {
    uint8_t ch;
    KeyEvent key;
  } cases[] = {
      {'1', {0x02, '1', 0, false}},   {'!', {0x02, '!', kShift, false}},
      {'z', {0x2C, 'z', 0, false}},   {'Z', {0x2C, 'Z', kShift, false}},
      {'\\', {0x2B, '\\', 0, false}}, {3, {0x2E, 3, kCtrl, false}},
      {13, {0x1C, 13, 0, false}},     {0x7F, {0x0E, 0x7F, kCtrl, false}},
      {0xC4, {0, 0xC4, 0, false}},
  };
  for (const Case& c : cases) {
    // The cast makes the trace show a number; a uint8_t would be streamed as a raw character.
    SCOPED_TRACE(int(c.ch));
    EXPECT_EQ(char_key(c.ch), c.key);
  }
  EXPECT_EQ(letter_scan_code('k'), 0x25);
  EXPECT_EQ(letter_scan_code('K'), 0x25);
  EXPECT_EQ(letter_scan_code('1'), 0);
}

}  // namespace
}  // namespace pc
