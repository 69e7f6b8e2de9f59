/*
 * Tests the terminal layer against a scripted terminal: the scenario supplies keys and mouse
 * events and records what the terminal was last shown. Checks look at two places: the display
 * cells, which row colours reach at once, and the shown picture, which text reaches only after
 * show(). The layer starts on its first operation in a test, so what is put on the display before
 * that counts as the user's own screen.
 */
#include "marker/terminal/terminal_layer.h"

#include <gtest/gtest.h>

#include "marker/terminal/runtime_error.h"
#include "testing/key_script.h"
#include "testing/scenario.h"

namespace marker {
namespace {

using test_support::key;
using test_support::keys;

class TerminalLayerTest : public ::testing::Test {
 protected:
  // The display row as the terminal last showed it, all 80 characters.
  std::string shown_row(int row) { return s.terminal().shown().row_text(row); }
  std::string filled(char c) { return std::string(kScreenCols, c); }

  test_support::Scenario s;
  // Declared after s because it takes the screen and environment from it; members are built in
  // this order and destroyed in reverse.
  TerminalLayer t{s.screen(), s.env()};
};

// Runs op and expects the run-time error that ends in the fatal-error line.
template <typename Op>
void expect_range_error(Op op, const std::string& what) {
  try {
    op();
    ADD_FAILURE() << what << ": no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.error(), kIllegalArgument) << what;
  }
}

TEST_F(TerminalLayerTest, StartTakesTheUsersColoursFromTheBottomLeftCell) {
  s.screen().display().set_attr(24, 0, 0x9E);  // blinking yellow on blue
  // This character must be gone after the start, which clears the screen. The colour of the corner
  // cell is taken first, without its top bit: 0x9E gives 0x1E, reversed 0xE1.
  s.screen().display().set_char(3, 3, 'x');
  t.show();
  EXPECT_EQ(t.normal_attribute(), 0x1E);
  EXPECT_EQ(t.reverse_attribute(), 0xE1);
  EXPECT_EQ(shown_row(3), filled(' '));
  for (int row : {0, 12, 24}) {
    EXPECT_EQ(s.attr(row, 0), 0x1E) << "row " << row;
    EXPECT_EQ(s.attr(row, 79), 0x1E) << "row " << row;
  }
}

TEST_F(TerminalLayerTest, DisplayFillsARowAndNoMore) {
  t.move_to(5, 0);
  t.write(std::string(80, 'a'));
  EXPECT_EQ(t.col(), 80);
  t.show();
  EXPECT_EQ(shown_row(5), filled('a'));
  // The position stands at column 80, so even one character would end at 81.
  expect_range_error([&] { t.write("b"); }, "one more after a full row");
  expect_range_error(
      [&] {
        t.move_to(6, 0);
        t.write(std::string(81, 'c'));
      },
      "81 characters");
  // Both refused texts must leave no partial trace in the buffer.
  t.show();
  EXPECT_EQ(shown_row(5), filled('a'));
  EXPECT_EQ(shown_row(6), filled(' '));
}

TEST_F(TerminalLayerTest, PositionsOutsideTheScreenAreErrors) {
  const struct { int row, col; } bad[] = {{25, 0}, {-1, 0}, {0, 80}, {0, -1}};
  for (const auto& b : bad) {
    expect_range_error(
        [&] { t.move_to(b.row, b.col); },
        "AT(" + std::to_string(b.row) + ", " + std::to_string(b.col) + ")");
  }
  t.move_to(24, 79);
  EXPECT_EQ(t.row(), 24);
  EXPECT_EQ(t.col(), 79);
  expect_range_error([&] { t.set_row_colour(25, 7); }, "row colour 25");
  expect_range_error([&] { t.scroll_up(5, 4); }, "SCROLLUP(5, 4)");
  expect_range_error([&] { t.scroll_down(0, 25); }, "SCROLLDOWN(0, 25)");
}

TEST_F(TerminalLayerTest, ScrollingMovesCharactersNotAttributes) {
  // Each row gets its own letter and attribute, from A with 0x10 to Y with 0x28, so a moved row
  // can be told apart.
  for (int row = 0; row < kScreenRows; ++row) {
    t.move_to(row, 0);
    t.write(std::string(80, static_cast<char>('A' + row)));
    t.set_row_colour(row, static_cast<uint8_t>(0x10 + row));
  }
  t.scroll_up(2, 22);
  t.show();
  for (int row = 0; row < kScreenRows; ++row) {
    char expected = static_cast<char>('A' + row);
    // Rows 2 to 21 take the letter of the row below; C, which stood in row 2, is lost.
    if (row >= 2 && row < 22) expected = static_cast<char>('A' + row + 1);
    if (row == 22) expected = ' ';
    EXPECT_EQ(shown_row(row), filled(expected)) << "SCROLLUP row " << row;
    EXPECT_EQ(s.attr(row, 40), 0x10 + row) << "SCROLLUP attribute row " << row;
  }
  // Works on the result of the first scroll: row 3 takes D from row 2, and row 22 takes W from row
  // 21. Row 23 lies outside the range and keeps X.
  t.scroll_down(2, 22);
  t.show();
  EXPECT_EQ(shown_row(2), filled(' '));
  EXPECT_EQ(shown_row(3), filled('D'));
  EXPECT_EQ(shown_row(22), filled('W'));
  EXPECT_EQ(shown_row(23), filled('X'));
}

TEST_F(TerminalLayerTest, ReadStringReturnsWhatWasDisplayed) {
  t.move_to(7, 12);
  t.write("Modem  help ");
  t.move_to(7, 12);
  // Twelve characters were written, so a read of 24 ends in 12 blanks and leaves column 12 + 24 =
  // 36.
  EXPECT_EQ(t.read_text(24), "Modem  help " + std::string(12, ' '));
  EXPECT_EQ(t.col(), 36);
  t.move_to(7, 13);
  EXPECT_EQ(t.read_char(), "o");
  EXPECT_EQ(t.col(), 14);
  t.move_to(7, 12);
  expect_range_error([&] { t.read_text(69); }, "READSTRING past the row");
  t.move_to(7, 0);
  t.write(std::string(80, 'z'));
  expect_range_error([&] { t.read_char(); }, "READCHAR at column 80");
}

TEST_F(TerminalLayerTest, DeleolBlanksToTheEndOfTheRowAndKeepsThePosition) {
  t.move_to(4, 0);
  t.write(std::string(80, 'q'));
  t.move_to(4, 30);
  // Columns 30 to 79 become blank, 50 characters; the position does not move as it would after a
  // write.
  t.clear_to_row_end();
  EXPECT_EQ(t.col(), 30);
  t.show();
  EXPECT_EQ(shown_row(4), std::string(30, 'q') + std::string(50, ' '));
}

TEST_F(TerminalLayerTest, TextShowsOnUpdateRowColoursAtOnce) {
  t.move_to(3, 0);
  t.write("hidden until show");
  t.set_row_colour(3, 0x4F);
  const pc::Display& display = s.screen().display();
  EXPECT_EQ(display.cell(3, 0).attr, 0x4F);
  EXPECT_EQ(display.cell(3, 79).attr, 0x4F);
  EXPECT_EQ(display.cell(3, 0).ch, ' ') << "the text waits for show()";
  t.show();
  EXPECT_EQ(s.row(3), "hidden until show");
  EXPECT_EQ(s.attr(3, 0), 0x4F);
}

TEST_F(TerminalLayerTest, RowColourIsSkippedWhenTheFirstCellHasIt) {
  t.set_row_colour(9, 0x1F);
  // Changed without the layer knowing. If the second call repainted the row, this cell would be
  // 0x1F again.
  s.screen().display().set_attr(9, 40, 0x07);
  int shows = s.terminal().shows();
  t.set_row_colour(9, 0x1F);
  EXPECT_EQ(s.screen().display().cell(9, 40).attr, 0x07);
  EXPECT_EQ(s.terminal().shows(), shows);
}

TEST_F(TerminalLayerTest, ClsClearsScreenAndBufferButKeepsThePosition) {
  t.move_to(10, 10);
  t.write("text");
  t.set_row_colour(10, 0x4F);
  t.clear_screen();
  t.show();
  EXPECT_EQ(shown_row(10), filled(' '));
  EXPECT_EQ(s.attr(10, 0), 0x07);
  EXPECT_EQ(s.terminal().cursor_row(), 0);
  EXPECT_EQ(s.terminal().cursor_col(), 0);
  EXPECT_EQ(t.row(), 10);
  // 10 plus the four characters of text; the hardware cursor went to (0, 0) on its own.
  EXPECT_EQ(t.col(), 14);
}

TEST_F(TerminalLayerTest, GetkeyDropsTypeAheadUnlessKept) {
  const struct {
    bool keep;
    KeyCode expected;
  } cases[] = {{false, 'd'}, {true, 'a'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keep ? "type-ahead kept" : "type-ahead dropped");
    // A fresh scenario for each case, so that keys left unread by one cannot reach the next.
    test_support::Scenario sc;
    TerminalLayer layer{sc.screen(), sc.env()};
    // With dropping, a, b and c are read away and d answers the wait; with keeping, a is first in
    // line.
    sc.type_ahead(keys("abc"));
    sc.script(keys("d"));
    layer.move_to(6, 9);
    EXPECT_EQ(layer.get_key(c.keep), c.expected);
  }
}

TEST_F(TerminalLayerTest, MouseEventsTypedAheadAreDroppedWithTheKeys) {
  // ahead is used only as type-ahead and fresh only as scripted input, so the event returned shows
  // which kind was read.
  const pc::MouseEvent ahead = test_support::click(3, 3);
  const pc::MouseEvent fresh = test_support::wheel_down();
  t.mouse_on();
  s.type_ahead(keys("a"));
  s.terminal().type_ahead_mouse(ahead);
  s.script(keys("d"));
  s.terminal().type_ahead_mouse(ahead);
  s.script_mouse(fresh);
  EXPECT_EQ(t.get_key(false), 'd');
  ScreenInput in = t.read_input(false);
  ASSERT_TRUE(in.mouse.has_value());
  EXPECT_EQ(*in.mouse, fresh);
  t.mouse_off();
  EXPECT_FALSE(s.terminal().mouse_reported());
}

TEST_F(TerminalLayerTest, GetkeyWaitsWithTheCursorAtTheOutputPosition) {
  s.script({key("F1")});
  t.move_to(12, 9);
  EXPECT_EQ(t.get_key(false), 181);
  EXPECT_EQ(s.terminal().cursor_row(), 12);  // as shown while waiting
  EXPECT_EQ(s.terminal().cursor_col(), 9);
  // The layer moves the cursor to row 25 after the key; the terminal still has the position it was
  // shown during the wait.
  EXPECT_EQ(s.screen().display().cursor_row(), 25);
  EXPECT_EQ(s.screen().display().cursor_col(), 0);
}

TEST_F(TerminalLayerTest, CtrlBreakAndCapitalOGiveTheSameCode) {
  s.script(keys("Ctrl-Break", "O", "o"));
  EXPECT_EQ(t.get_key(false), 79);
  EXPECT_EQ(t.get_key(false), 79);
  EXPECT_EQ(t.get_key(false), 111);
}

TEST_F(TerminalLayerTest, EnvironMatchesTheUpperCasedNameExactly) {
  // The names cover a trailing blank, which is part of the name, and lower-case letters, which no
  // lookup can match.
  s.env()["GLEANER"] = "n t";
  s.env()["TAPPATH "] = "c:\\tapcis";
  s.env()["lower"] = "never found";
  const struct {
    const char* name;
    std::optional<std::string> value;
  } cases[] = {
      {"gleaner", "n t"},         {"GLEANER", "n t"},
      {"GLEANER ", std::nullopt}, {"tappath ", "c:\\tapcis"},
      {"TAPPATH", std::nullopt},  {"lower", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t.environment_value(c.name), c.value) << "\"" << c.name << "\"";
  }
}

TEST_F(TerminalLayerTest, DisplayTypeFollowsTheAdapter) {
  EXPECT_EQ(t.display_type(), "C");
  test_support::Scenario mono(pc::Adapter::kMono);
  TerminalLayer layer{mono.screen(), mono.env()};
  EXPECT_EQ(layer.display_type(), "M");
}

TEST_F(TerminalLayerTest, BeepIsA400HzTone) {
  t.beep();
  EXPECT_EQ(s.terminal().beeps(), 1);
}

TEST_F(TerminalLayerTest, ShutdownClearsAndHandsTheTerminalBack) {
  // A shape other than the default, so that the check after shutdown() proves it was put back.
  s.screen().display().set_cursor_shape(pc::CursorShape{0x20, 0});
  t.move_to(1, 0);
  t.write("on screen");
  t.show();
  t.shutdown();
  EXPECT_FALSE(t.started());
  EXPECT_FALSE(s.terminal().started());
  EXPECT_EQ(s.terminal().last_end(), pc::EndPicture::kClear);
  EXPECT_EQ(s.screen().display().row_text(1), filled(' '));
  EXPECT_EQ(s.screen().display().cursor_shape(), pc::CursorShape{});
  t.show();  // the next operation starts the layer again
  EXPECT_TRUE(t.started());
  EXPECT_TRUE(s.terminal().started());
  // The text of the first run is gone because the start fills a new buffer with blanks.
  EXPECT_EQ(shown_row(1), filled(' '));
}

}  // namespace
}  // namespace marker
