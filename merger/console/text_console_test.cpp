#include "merger/console/text_console.h"

#include <gtest/gtest.h>

#include "merger/console/console_test_rig.h"

namespace merger {
namespace {

class TextConsoleTest : public ::testing::Test {
 protected:
  ScreenRig rig;
  TextConsole con{rig.screen};
};

TEST_F(TextConsoleTest, WrapsAtTheWindowsRightEdge) {
  con.window(11, 3, 15, 4);
  con.set_attr(0x17);
  con.write("abcdefg");
  EXPECT_EQ(rig.text(3, 10, 7), " abcde ");
  EXPECT_EQ(rig.text(4, 11, 3), "fg ");
  EXPECT_EQ(rig.cell(4, 12).attr, 0x17);
  EXPECT_EQ(con.col(), 3);
  EXPECT_EQ(con.row(), 2);
  // The hardware cursor follows, in the display's 0-based screen terms.
  EXPECT_EQ(rig.screen.display().cursor_row(), 3);
  EXPECT_EQ(rig.screen.display().cursor_col(), 12);
}

TEST_F(TextConsoleTest, ScrollsWhenWritingPastTheBottomRightCorner) {
  con.window(1, 1, 5, 2);
  con.set_attr(0x31);
  con.write("1234567890X");
  EXPECT_EQ(rig.text(1, 1, 5), "67890");
  EXPECT_EQ(rig.text(2, 1, 6), "X     ");
  EXPECT_EQ(rig.cell(2, 5).attr, 0x31);  // the new row in the attribute
  EXPECT_EQ(rig.text(3, 1, 1), " ");     // below the window, untouched
}

TEST_F(TextConsoleTest, CrLfActAsOnThePcConsole) {
  con.window(1, 24, 80, 25);
  con.write("top");
  con.move_to(80, 2);
  con.write("Z");  // writing the corner itself already scrolls
  EXPECT_EQ(rig.text(24, 78, 3), "  Z");
  con.write("\r\n");  // at the bottom row: one more scroll
  EXPECT_EQ(rig.text(24, 78, 3), "   ");
  EXPECT_EQ(con.col(), 1);
  EXPECT_EQ(con.row(), 2);

  con.window(1, 1, 80, 3);
  con.write("ab\ncd\r\nef");  // LF keeps the column, CR goes to column 1
  EXPECT_EQ(rig.text(1, 1, 4), "ab  ");
  EXPECT_EQ(rig.text(2, 1, 4), "  cd");
  EXPECT_EQ(rig.text(3, 1, 4), "ef  ");
}

TEST_F(TextConsoleTest, CornerCrLfScrollsTheWindowOnly) {
  con.write("above");
  con.window(1, 24, 80, 25);
  con.write("first");
  con.move_to(80, 2);
  con.write("\r\n");
  EXPECT_EQ(rig.text(24, 1, 5), "     ");  // row 25 moved up, blank
  EXPECT_EQ(rig.text(1, 1, 5), "above");
}

TEST_F(TextConsoleTest, BellRingsAndOtherBytesAreGlyphs) {
  con.write(std::string("a\x07\x08\xC4", 4));
  EXPECT_EQ(rig.terminal.beeps, 1);
  EXPECT_EQ(rig.text(1, 1, 3), "a\x08\xC4");
  EXPECT_EQ(con.col(), 4);
}

TEST_F(TextConsoleTest, ClearsTheWindowAndTheRestOfALine) {
  con.write("xxxxxxxx");
  con.window(2, 1, 6, 2);
  con.set_attr(0x51);
  con.clear();
  EXPECT_EQ(rig.text(1, 1, 8), "x     xx");
  EXPECT_EQ(rig.cell(2, 6).attr, 0x51);
  EXPECT_EQ(rig.cell(2, 7).attr, 0x07);

  con.write("abcde");
  con.move_to(3, 1);
  con.set_attr(0x07);
  con.clear_to_eol();
  EXPECT_EQ(rig.text(1, 1, 8), "xab   xx");
  EXPECT_EQ(con.col(), 3);
}

TEST_F(TextConsoleTest, RefusesPositionsOutsideTheWindow) {
  con.window(5, 5, 10, 6);
  con.move_to(3, 2);
  con.move_to(7, 1);  // beyond the window's width
  EXPECT_EQ(con.col(), 3);
  con.window(10, 5, 5, 6);    // crossed corners
  con.window(1, 20, 80, 26);  // off the screen
  EXPECT_EQ(con.window_left(), 5);
  EXPECT_EQ(con.window_height(), 2);
}

TEST_F(TextConsoleTest, CopiesRectanglesOutAndBack) {
  con.set_attr(0x13);
  con.write("hello");
  std::vector<pc::Cell> copy = con.copy_out(2, 1, 4, 1);
  ASSERT_EQ(copy.size(), 3u);
  EXPECT_EQ(copy[0].ch, 'e');
  EXPECT_EQ(copy[0].attr, 0x13);
  EXPECT_TRUE(con.copy_in(2, 3, 4, 3, copy));
  EXPECT_EQ(rig.text(3, 1, 5), " ell ");
  EXPECT_FALSE(con.copy_in(2, 3, 5, 3, copy));  // four cells wanted
}

TEST_F(TextConsoleTest, ExtendedKeysComeAsZeroThenTheScanCode) {
  rig.terminal.keys = {{pc::scan::kF1, 0, 0}, {0x1E, 'a', 0}};
  EXPECT_EQ(con.read_key_byte(), 0);
  EXPECT_EQ(con.read_key_byte(), 0x3B);
  EXPECT_EQ(con.read_key_byte(), 'a');
}

TEST_F(TextConsoleTest, ShowsDrawingWithoutWaitingForAKey) {
  con.write("progress");
  EXPECT_GE(rig.terminal.shows, 1);
}

}  // namespace
}  // namespace merger
