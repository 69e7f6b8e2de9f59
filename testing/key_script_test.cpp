/*
 * Checks that key scripts mix names and typed text correctly, and that names survive a round trip
 * through pc::describe(). The mouse helpers are checked through their descriptions too.
 */
#include "testing/key_script.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace test_support {
namespace {

TEST(KeyScript, NamesAndTextMix) {
  std::vector<pc::KeyEvent> got = keys("Jo", "Enter", "Alt-K", "a", "Keypad-5");
  // Five parts give six events, because "Jo" is typed as two keys: 'J' carries kShift and 'o' does
  // not.
  std::vector<pc::KeyEvent> want = {
      pc::KeyEvent{0x24, 'J', pc::kShift, false},
      pc::KeyEvent{0x18, 'o', 0, false},
      pc::KeyEvent{0x1C, 13, 0, false},
      pc::KeyEvent{0x25, 0, pc::kAlt, false},
      pc::KeyEvent{0x1E, 'a', 0, false},
      pc::KeyEvent{0x4C, 0, 0, true},
  };
  EXPECT_EQ(got, want);
}

TEST(KeyScript, EveryNamedKeyIsKnown) {
  for (const char* name :
       {"Enter", "F1", "Shift-F1", "Alt-K", "Ctrl-Left", "Up", "PgDn", "Esc",
        "Tab", "Shift-Tab", "Backspace", "Ctrl-Break", "Keypad-5"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(pc::describe(key(name)), name);
    // A size of 1 proves the name was looked up; typed out, "Enter" would give five events.
    EXPECT_EQ(keys(name).size(), 1u);
  }
}

TEST(KeyScript, UnknownNameIsRefusedAndWordsAreText) {
  try {
    key("Ctrl-Meta-Q");
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "no key is named \"Ctrl-Meta-Q\"");
  }
  EXPECT_EQ(keys("up").size(), 2u) << "lower-case words are typed";
  // text() never looks up names, so "Up" is two letters here, although keys("Up") is a single key.
  EXPECT_EQ(text("Up"), keys("U", "p"));
}

TEST(KeyScript, MouseHelpersTakeRowThenColumn) {
  EXPECT_EQ(pc::describe(click(5, 9)), "Button-1 at 5,9");
  EXPECT_EQ(pc::describe(wheel_up()), "Wheel-Up at 12,40");
  EXPECT_EQ(pc::describe(wheel_down(3, 70)), "Wheel-Down at 3,70");
}

}  // namespace
}  // namespace test_support
