#include "platform/terminal/too_small_screen.h"

#include <gtest/gtest.h>

namespace term {
namespace {

TEST(TooSmallRows, TheRequestFitsTheTerminalItIsShownOn) {
  struct Case {
    int cols, lines;
    std::vector<std::string> rows;
  } cases[] = {
      {79,
       25,
       {"Please make the terminal at least 80 x 25.", "It is 79 x 25.",
        "Press q or Ctrl-C to quit."}},
      // Wrapped at blanks, so that the key stays readable on a phone.
      {26,
       10,
       {"Please make the terminal", "at least 80 x 25.", "It is 26 x 10.",
        "Press q or Ctrl-C to quit."}},
      // A word longer than a row is cut; rows beyond the last are left out.
      {5, 3, {"Pleas", "e", "make"}},
      // A size stays in one piece.
      {40,
       12,
       {"Please make the terminal at least", "80 x 25.", "It is 40 x 12.",
        "Press q or Ctrl-C to quit."}},
      {80, 2, {"Please make the terminal at least 80 x 25.", "It is 80 x 2."}},
      {0, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.lines));
    EXPECT_EQ(too_small_rows(c.cols, c.lines), c.rows);
  }
}

TEST(QuitsTooSmallScreen, QAndCtrlCQuitAndNothingElse) {
  struct Case {
    pc::KeyEvent key;
    bool quits;
  } cases[] = {
      {pc::char_key('q'), true},
      {pc::char_key('Q'), true},
      {pc::char_key(3), true},  // Ctrl-C
      {pc::KeyEvent{pc::letter_scan_code('Q'), 0, pc::kAlt, false}, false},
      {pc::char_key(17), false},  // Ctrl-Q
      {pc::char_key(27), false},
      {pc::KeyEvent{0, 0, pc::kCtrl, false}, false},  // Ctrl-Break
      {pc::char_key('x'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pc::describe(c.key));
    EXPECT_EQ(quits_too_small_screen(c.key), c.quits);
  }
}

}  // namespace
}  // namespace term
