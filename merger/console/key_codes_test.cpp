/*
 * Checks key_code against a table of key events, each paired with the code it must give. The
 * events vary in scan code, character byte and modifier flags, so they reach both the Backspace
 * branch and the test for a character.
 */
#include "merger/console/key_codes.h"

#include <gtest/gtest.h>

namespace merger {
namespace {

TEST(KeyCode, TurnsKeyEventsIntoMergerCodes) {
  struct Case {
    const char* name;
    pc::KeyEvent event;
    int code;
  };
  // An extended code is 0x100 plus the scan code: Alt-K has scan code 0x25 and gives 0x125 even
  // when its letter comes with it.
  const Case cases[] = {
      {"letter", {0x1E, 'a', 0}, 'a'},
      {"capital", {0x1E, 'A', pc::kShift}, 'A'},
      {"Enter", {pc::scan::kEnter, 13, 0}, 13},
      {"Esc", {pc::scan::kEsc, 27, 0}, 27},
      {"Ctrl-S", {0x1F, 19, pc::kCtrl}, 19},
      {"CP437 character typed on the keypad", {0, 0x82, pc::kAlt}, 0x82},
      {"F1", {pc::scan::kF1, 0, 0}, 0x13B},
      {"Home", {pc::scan::kHome, 0, 0}, 0x147},
      {"grey Home", {pc::scan::kHome, 0xE0, 0}, 0x147},
      {"Ctrl-Left", {pc::scan::kCtrlLeft, 0, pc::kCtrl}, 0x173},
      {"Alt-K", {0x25, 0, pc::kAlt}, 0x125},
      {"Alt-K with its letter", {0x25, 'k', pc::kAlt}, 0x125},
      {"Backspace", {pc::scan::kBackspace, 8, 0}, 8},
      {"Ctrl-Backspace", {pc::scan::kBackspace, 0x7F, pc::kCtrl}, 127},
      {"Ctrl-Backspace as byte 8", {pc::scan::kBackspace, 8, pc::kCtrl}, 127},
      {"Alt-Backspace", {pc::scan::kBackspace, 0, pc::kAlt}, 0x10E},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key_code(c.event), c.code) << c.name;
  }
}

}  // namespace
}  // namespace merger
