/*
 * Checks the screen operations against a simulated host: row colours, running text and its
 * scrolling, the prompts, and what each way of ending leaves on the screen. The operations act on
 * a Gleaner built on the scenario's host, and the tests read the result back from the scenario's
 * screen, terminal and output. The last test covers the case conversion functions.
 */
#include "marker/screen/screen_ops.h"

#include <gtest/gtest.h>

#include "testing/key_script.h"
#include "testing/scenario.h"

namespace marker {
namespace {

using test_support::exit_status;
using test_support::keys;

class ScreenOpsTest : public ::testing::Test {
 protected:
  // Most of the prompts and messages come from catalogue_line, so the catalogue is built before
  // any test runs.
  ScreenOpsTest() { build_catalogue(g); }

  // The scenario must be declared before g: members are constructed in this order, g is built from
  // s.host(), and g is destroyed first.
  test_support::Scenario s;
  Gleaner g{s.host()};
};

TEST_F(ScreenOpsTest, RowColoursFollowTheSettingsOrTheMonochromeValues) {
  g.settings.normal_colour = 1;
  g.settings.highlight_colour = 2;
  g.settings.word_highlight_colour = 3;
  g.settings.status_colour = 4;
  g.settings.help_colour = 5;
  g.settings.dialog_help_colour = 256 + 6;  // a row colour takes the low byte
  const struct {
    const char* name;
    void (*op)(Gleaner&, int);
    int colour, mono;
  } cases[] = {
      {"colour_normal_row", colour_normal_row, 1, 7},
      {"colour_highlight_row", colour_highlight_row, 2, 15},
      {"colour_word_highlight_row", colour_word_highlight_row, 3, 15},
      {"colour_status_row", colour_status_row, 4, 7},
      {"colour_help_row", colour_help_row, 5, 7},
      {"colour_dialog_help_row", colour_dialog_help_row, 6, 7},
  };
  for (bool colour : {true, false}) {
    g.settings.use_colour = colour;
    for (const auto& c : cases) {
      // No case expects 0x70, so an operation that left the row alone would fail.
      g.term.set_row_colour(10, 0x70);
      c.op(g, 10);
      EXPECT_EQ(s.screen().display().cell(10, 0).attr,
                colour ? c.colour : c.mono)
          << c.name << (colour ? " in colour" : " in monochrome");
    }
  }
}

TEST_F(ScreenOpsTest, NormalDataColoursTheThreadRowsOnly) {
  g.settings.use_colour = true;
  colour_thread_rows(g);
  g.term.show();
  for (int row = 0; row < kScreenRows; ++row) {
    bool thread_row = row >= kFirstThreadRow && row <= kLastThreadRow;
    // With the settings untouched the normal colour is 27, and rows outside the thread list keep
    // 7.
    EXPECT_EQ(s.attr(row, 5), thread_row ? 27 : 7) << "row " << row;
  }
}

TEST_F(ScreenOpsTest, RunningTextScrollsOnceTheScreenIsFull) {
  clear_screen(g);
  for (int n = 1; n <= 26; ++n) show_line(g, "line " + std::to_string(n));
  EXPECT_EQ(s.row(0), "line 2");
  EXPECT_EQ(s.row(23), "line 25");
  EXPECT_EQ(s.row(24), "line 26");
  EXPECT_EQ(g.text_row, 25);
  EXPECT_EQ(s.terminal().cursor_row(), 24);
  EXPECT_EQ(s.terminal().cursor_col(), 7);
}

TEST_F(ScreenOpsTest, AFullRowOfRunningTextPutsTheCursorAtColumn80) {
  clear_screen(g);
  // The last column is 79, so column 80 lies just past the row: the cursor neither wraps to the
  // next row nor stops on the last dash.
  show_line(g, std::string(80, '-'));
  EXPECT_EQ(s.row(0), std::string(80, '-'));
  EXPECT_EQ(s.terminal().cursor_row(), 0);
  EXPECT_EQ(s.terminal().cursor_col(), 80);
}

TEST_F(ScreenOpsTest, ShowCatalogueLinesShowsALineOrARange) {
  const struct {
    int a, b;
    std::vector<int> shown;
  } cases[] = {
      {kLineNavPrev, kLineNavNext, {kLineNavPrev}},
      {kLineBanner, 0, {kLineBanner}},
      {kLineNoQsnFirst,
       kLineNoQsnLast,
       {kLineNoQsn1, kLineNoQsn2, kLineNoQsn3, kLineNoQsn4, kLineNoQsn5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("DL(" + std::to_string(c.a) + ", " + std::to_string(c.b) +
                 ")");
    clear_screen(g);
    show_catalogue_lines(g, c.a, c.b);
    ASSERT_EQ(g.text_row, static_cast<int>(c.shown.size()));
    for (size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_EQ(s.row(static_cast<int>(i)), catalogue_line(g, c.shown[i]));
    }
  }
}

TEST_F(ScreenOpsTest, NewScreenShowsTheBanner) {
  show_line(g, "old text");
  new_screen(g);
  EXPECT_EQ(s.screen_text(), "\nGLEANER V1.43\n");
  // The banner takes three lines, the first and last of them blank. The count starts from 0 again
  // although "old text" had already used a row.
  EXPECT_EQ(g.text_row, 3);
}

TEST_F(ScreenOpsTest, AskNextOrPreviousShowsTheNavigationLinesAndReadsAKey) {
  s.script(keys("Right"));
  clear_screen(g);
  EXPECT_EQ(ask_next_or_previous(g), kRightArrow);
  EXPECT_EQ(s.screen_text(),
            "\n"
            "Press <right arrow> to skip to the next forum.\n"
            "Press <left arrow> to skip to the previous forum.\n"
            "Press <Esc> if you are finished marking all forums.\n");
  // The visible text of the last line is 51 characters long, and the two blanks bring the cursor
  // to 53.
  EXPECT_EQ(s.terminal().cursor_col(), 53);  // after the two trailing blanks
}

TEST_F(ScreenOpsTest, GetkeyKeepsTypeAheadWithOptionK) {
  g.settings.keep_typeahead = true;
  // The x is waiting before get_key is called, while y comes from the script; dropping type-ahead
  // would return y.
  s.type_ahead(keys("x"));
  s.script(keys("y"));
  EXPECT_EQ(get_key(g), 'x');
}

TEST_F(ScreenOpsTest, SayProcessingNamesTheFile) {
  clear_screen(g);
  say_processing(g, "C:\\TAPCIS\\IBMSYS.QSN");
  EXPECT_EQ(s.row(0), "Processing C:\\TAPCIS\\IBMSYS.QSN...");
}

TEST_F(ScreenOpsTest, AFailedWriteEndsWithStatus1AfterItsMessage) {
  clear_screen(g);
  // report_failed_write does not return, so exit_status runs it and hands back the status it ended
  // with.
  EXPECT_EQ(
      exit_status([&] { report_failed_write(g, "C:\\TAPCIS\\IBMSYS.MRK"); }),
      1);
  EXPECT_EQ(s.screen_text(),
            "Can't create or write to C:\\TAPCIS\\IBMSYS.MRK\n");
  // The message takes row 0 and the empty line row 1, so the next free row is 2.
  EXPECT_EQ(g.text_row, 2);             // the empty line of the normal end
  EXPECT_TRUE(s.terminal().started());  // the screen stays as it was
}

TEST_F(ScreenOpsTest, QuickEndClearsTheScreenAndEndsWithStatus0) {
  show_line(g, "some text");
  EXPECT_EQ(exit_status([&] { quick_end(g); }), 0);
  EXPECT_FALSE(s.terminal().started());
  // kClear is the picture asked for at shutdown, in contrast to the normal end, which leaves the
  // terminal started.
  EXPECT_EQ(s.terminal().last_end(), pc::EndPicture::kClear);
  EXPECT_EQ(s.screen_text(), "");
}

TEST_F(ScreenOpsTest, AConsoleLineIsWrittenAfterTheTerminalIsGivenBack) {
  show_line(g, "some text");
  write_console_line(g, "Version 1.43: Fatal error #5 in statement 510");
  EXPECT_FALSE(s.terminal().started());
  EXPECT_EQ(s.out(), "Version 1.43: Fatal error #5 in statement 510\n");
}

// The third case holds the neighbours of the letter ranges, where an off-by-one bound would show:
// @ and [ enclose A to Z, and the backquote and { enclose a to z. Its two bytes above 127 must
// also pass through unchanged.
TEST(TextCaseTest, OnlyAsciiLettersChange) {
  const struct {
    std::string in, upper, lower;
  } cases[] = {
      {"Modem Help", "MODEM HELP", "modem help"},
      {"c:\\tapcis 2", "C:\\TAPCIS 2", "c:\\tapcis 2"},
      {"\x81\xe1[`{@", "\x81\xe1[`{@", "\x81\xe1[`{@"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_upper(c.in), c.upper) << c.in;
    EXPECT_EQ(to_lower(c.in), c.lower) << c.in;
  }
}

}  // namespace
}  // namespace marker
