/*
 * Drives a TextConsole on a rig and checks what it leaves behind: cells, attributes, cursor,
 * beeps, shows and row notes. The fixture tests each start from a new rig and console, while the
 * others build their own, either one per table case or two side by side, so that one way of
 * writing can be compared with another. Window and cursor calls change what later coordinates
 * mean: the rig's text and cell take 1-based screen rows and columns, but move_to, patch, col and
 * row count from the window's corner.
 */
#include "merger/console/text_console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "merger/console/console_test_rig.h"

namespace merger {
namespace {

class TextConsoleTest : public ::testing::Test {
 protected:
  // Must stay above con, which keeps a reference to rig.screen and already moves its cursor while
  // being constructed.
  ScreenRig rig;
  TextConsole con{rig.screen};
};

TEST_F(TextConsoleTest, WrapsAtTheWindowsRightEdge) {
  con.window(11, 3, 15, 4);
  con.set_attr(0x17);
  // The window is five columns wide, so "abcde" fills row 1 and takes the column to 6, which wraps
  // to column 1 of row 2. "fg" then leaves the cursor at column 3.
  con.write("abcdefg");
  // Reads from column 10 to 16, one cell beyond the window on either side, so the two blanks show
  // that nothing spilled.
  EXPECT_EQ(rig.text(3, 10, 7), " abcde ");
  EXPECT_EQ(rig.text(4, 11, 3), "fg ");
  EXPECT_EQ(rig.cell(4, 12).attr, 0x17);
  EXPECT_EQ(con.col(), 3);
  EXPECT_EQ(con.row(), 2);
  // The hardware cursor follows, in the display's 0-based screen terms.
  EXPECT_EQ(rig.screen.display().cursor_row(), 3);
  // Left edge 11 plus window column 3, less 2 because both count from 1.
  EXPECT_EQ(rig.screen.display().cursor_col(), 12);
}

TEST_F(TextConsoleTest, ScrollsWhenWritingPastTheBottomRightCorner) {
  con.window(1, 1, 5, 2);
  con.set_attr(0x31);
  // The tenth character fills the bottom right corner and scrolls at once, so "67890" is on the
  // upper row before X is drawn.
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
  // Nothing is drawn in the corner here, so the single scroll comes from the LF, and it pushes
  // "first" out of the window.
  con.move_to(80, 2);
  con.write("\r\n");
  EXPECT_EQ(rig.text(24, 1, 5), "     ");  // row 25 moved up, blank
  EXPECT_EQ(rig.text(1, 1, 5), "above");
}

TEST_F(TextConsoleTest, BellRingsAndOtherBytesAreGlyphs) {
  // Byte 8 is below 14 and so sends the text down the slower path, yet it is still drawn as a
  // glyph. BEL takes no cell, so four bytes advance the cursor by three columns.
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
  // Window column 3 is screen column 4, so columns 4 to 6 are blanked and the x's from column 7
  // on, outside the window, stay.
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
  // The first call returns 0 and holds F1's scan code back; the second hands that over without
  // reading a key, which leaves 'a' for the third.
  rig.terminal.keys = {{pc::scan::kF1, 0, 0}, {0x1E, 'a', 0}};
  EXPECT_EQ(con.read_key_byte(), 0);
  EXPECT_EQ(con.read_key_byte(), 0x3B);
  EXPECT_EQ(con.read_key_byte(), 'a');
}

// Writing a text at once draws what writing it a byte at a time draws,
// whichever bytes it holds and wherever they are: texts about as long as
// the steps the console takes them in, each with one byte of a kind at
// each place, from columns that leave the window's row more room than the
// text, as much, and less.
TEST(TextConsoleWrite, DrawsWhatWritingEachByteAloneDraws) {
  // 14 is the first byte above the low range, 8 is a low byte that is still a glyph, and 0x80 and
  // 0xFF would be negative as signed chars.
  const char kinds[] = {'\r', '\n', '\x07', '\x08', '\x0E', '\x80', '\xFF'};
  // The low-byte scan works in blocks of 16: 15 is checked byte by byte, 16 is one block, and 17
  // needs a second block that overlaps the first.
  for (size_t length : {1, 2, 7, 15, 16, 17, 31, 33, 47}) {
    // The window is 60 wide, so from this column a text has one cell to spare. One column further
    // it fills the row exactly and wraps, and two further it is one cell short of room.
    const int room_for_all = 60 - static_cast<int>(length);
    for (int start : {1, 12, room_for_all, room_for_all + 1, room_for_all + 2}) {
      // Length 1 gives a start of 61, which move_to would ignore, leaving the cursor at column 1.
      if (start < 1 || start > 60) continue;
      for (size_t place = 0; place < length; ++place) {
        for (char kind : kinds) {
          std::string text(length, 'x');
          for (size_t i = 0; i < length; ++i) text[i] = char('a' + i % 26);
          text[place] = kind;
          SCOPED_TRACE("length " + std::to_string(length) + " from column " +
                       std::to_string(start) + ", byte " +
                       std::to_string(static_cast<unsigned char>(kind)) +
                       " at " + std::to_string(place));
          ScreenRig whole_rig, bytes_rig;
          TextConsole whole(whole_rig.screen), bytes(bytes_rig.screen);
          for (TextConsole* c : {&whole, &bytes}) {
            c->window(11, 3, 70, 5);
            c->set_attr(0x1E);
            // Row 3 is the window's last, so each wrap or LF also scrolls.
            c->move_to(start, 3);
          }
          whole.write(text);
          // put_char handles each byte through emit alone, without the scan or the runs, which
          // makes it the reference. It also reports drawing once per byte, so shows are not
          // compared.
          for (char ch : text) bytes.put_char(static_cast<uint8_t>(ch));
          ASSERT_EQ(display_difference(whole_rig.screen.display(),
                                       bytes_rig.screen.display()),
                    "");
          ASSERT_EQ(console_difference(whole, bytes), "");
          ASSERT_EQ(whole_rig.terminal.beeps, bytes_rig.terminal.beeps);
        }
      }
    }
  }
}

TEST(TextConsoleNewLine, DoesWhatWritingCrLfDoes) {
  for (int row : {2, 4}) {  // inside the window and on its last row
    SCOPED_TRACE("row " + std::to_string(row));
    ScreenRig line_rig, text_rig;
    TextConsole line(line_rig.screen), text(text_rig.screen);
    for (TextConsole* c : {&line, &text}) {
      c->window(1, 5, 80, 8);
      c->set_attr(0x17);
      // Different text on each row makes a scroll visible in the comparison.
      for (int r = 1; r <= 4; ++r) {
        c->move_to(1, r);
        c->write("row " + std::to_string(r));
      }
      c->move_to(30, row);
    }
    line.new_line();
    text.write("\r\n");
    EXPECT_EQ(display_difference(line_rig.screen.display(),
                                 text_rig.screen.display()),
              "");
    EXPECT_EQ(console_difference(line, text), "");
    EXPECT_EQ(line_rig.terminal.shows, text_rig.terminal.shows);
  }
}

TEST_F(TextConsoleTest, PatchDrawsWithoutMovingTheCursorOrShowing) {
  con.window(11, 3, 30, 4);
  con.set_attr(0x1F);
  con.write("0123456789");
  con.move_to(4, 2);
  const int shows = rig.terminal.shows;
  const int cursor_row = rig.screen.display().cursor_row();
  const int cursor_col = rig.screen.display().cursor_col();
  con.patch(3, "ab");
  con.patch(0, "x");       // left of the window
  // Column 20 is the last of the window, so two characters do not fit and the whole text is
  // dropped, not cut to "y".
  con.patch(20, "yz");     // past its right edge
  EXPECT_EQ(rig.text(4, 11, 20), "  ab                ");
  EXPECT_EQ(rig.cell(4, 13).attr, 0x1F);
  EXPECT_EQ(rig.text(3, 11, 10), "0123456789");
  EXPECT_EQ(con.col(), 4);
  EXPECT_EQ(con.row(), 2);
  EXPECT_EQ(rig.screen.display().cursor_row(), cursor_row);
  EXPECT_EQ(rig.screen.display().cursor_col(), cursor_col);
  EXPECT_EQ(rig.terminal.shows, shows);
}

// A note left on a row reads back until the row's cells change, however
// they change; what leaves them as they are leaves the note.
TEST(TextConsoleRowNote, ReadsBackUntilTheRowChanges) {
  const struct {
    const char* what;
    std::function<void(TextConsole&)> act;
    bool kept;
  } cases[] = {
      {"writing on another row",
       [](TextConsole& c) {
         c.move_to(1, 9);
         c.write("elsewhere");
       },
       true},
      {"moving the cursor and the window",
       [](TextConsole& c) {
         c.window(5, 2, 20, 12);
         c.move_to(3, 9);
       },
       true},
      {"writing what the row holds",
       [](TextConsole& c) {
         c.move_to(1, 10);
         c.write("noted line");
       },
       true},
      {"scrolling rows below it",
       [](TextConsole& c) {
         c.window(1, 12, 80, 20);
         c.move_to(80, 9);
         c.new_line();
       },
       true},
      {"a character over it",
       [](TextConsole& c) {
         c.move_to(3, 10);
         c.put_char('X');
       },
       false},
      {"the same characters in another attribute",
       [](TextConsole& c) {
         c.set_attr(0x70);
         c.move_to(1, 10);
         c.write("noted line");
       },
       false},
      {"a patch",
       [](TextConsole& c) {
         c.move_to(1, 10);
         c.patch(2, "O");
       },
       false},
      {"clearing a window across it",
       [](TextConsole& c) {
         // Blanking columns 5 and 6 alters just the "d" of "noted", and one cell is enough to end
         // the note.
         c.window(5, 9, 6, 11);
         c.clear();
       },
       false},
      {"scrolling whole rows across it",
       [](TextConsole& c) {
         c.window(1, 8, 80, 12);
         c.move_to(80, 5);
         c.new_line();
       },
       false},
      {"scrolling part of the rows across it",
       [](TextConsole& c) {
         // Columns 2 to 40 of blank row 11 move up over part of row 10.
         c.window(2, 10, 40, 11);
         c.move_to(39, 2);
         c.new_line();
       },
       false},
      {"putting other cells back over it",
       [](TextConsole& c) {
         // Row 9 is blank here, so copying it over row 10 erases the text.
         std::vector<pc::Cell> cells = c.copy_out(1, 9, 80, 9);
         c.copy_in(1, 10, 80, 10, cells);
       },
       false},
  };
  const TextConsole::RowNote note{1, 2, 3};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenRig rig;
    TextConsole con(rig.screen);
    // The window is still the whole screen, so window row 10 is also screen row 10, the one noted
    // below.
    con.move_to(1, 10);
    con.write("noted line");
    EXPECT_EQ(con.row_note(10), nullptr) << "no note yet";
    con.note_row(10, note);
    c.act(con);
    const TextConsole::RowNote* read = con.row_note(10);
    if (c.kept) {
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(*read, note);
    } else {
      EXPECT_EQ(read, nullptr);
    }
  }
}

TEST_F(TextConsoleTest, ARowNoteBroughtUpToDateStandsForTheRowAsItIs) {
  con.move_to(1, 7);
  con.write("count 41");
  con.note_row(7, {41});
  con.patch(8, "2");
  ASSERT_EQ(con.row_note(7), nullptr);
  con.note_row(7, {42});
  con.patch(8, "3");
  TextConsole::RowNote* note = con.row_note(7);
  EXPECT_EQ(note, nullptr) << "the patch changed the row";
  con.note_row(7, {43});
  note = con.row_note(7);
  ASSERT_NE(note, nullptr);
  (*note)[0] = 44;
  // The pointer is still good, since the console stores its notes itself, but the patch has
  // outdated the row's stamp. Until renote_row takes the new stamp, row_note would return nullptr.
  con.patch(8, "4");
  con.renote_row(7);
  note = con.row_note(7);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ((*note)[0], 44);
  // Refreshing a row that has no note must not create one.
  con.renote_row(8);  // never noted
  EXPECT_EQ(con.row_note(8), nullptr);
  EXPECT_EQ(con.row_note(0), nullptr);
  EXPECT_EQ(con.row_note(26), nullptr);
}

TEST_F(TextConsoleTest, ShowsDrawingWithoutWaitingForAKey) {
  // No key is queued or read, so the show has to come from write itself.
  con.write("progress");
  EXPECT_GE(rig.terminal.shows, 1);
}

}  // namespace
}  // namespace merger
