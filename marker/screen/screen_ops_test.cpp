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
  ScreenOpsTest() { build_catalogue(g); }

  test_support::Scenario s;
  Gleaner g{s.host()};
};

TEST_F(ScreenOpsTest, RowColoursFollowTheSettingsOrTheMonochromeValues) {
  g.settings.NORMALCOLOR = 1;
  g.settings.REVERSECOLOR = 2;
  g.settings.GREVERSECOLOR = 3;
  g.settings.STATUSCOLOR = 4;
  g.settings.HELPCOLOR = 5;
  g.settings.GHELPCOLOR = 256 + 6;  // a row colour takes the low byte
  const struct {
    const char* name;
    void (*op)(Gleaner&, int);
    int colour, mono;
  } cases[] = {
      {"NORMALROW", colour_normal_row, 1, 7},
      {"REVERSEROW", colour_highlight_row, 2, 15},
      {"GREVERSEROW", colour_word_highlight_row, 3, 15},
      {"STATUSROW", colour_status_row, 4, 7},
      {"HELPROW", colour_help_row, 5, 7},
      {"GHELPROW", colour_dialog_help_row, 6, 7},
  };
  for (bool colour : {true, false}) {
    g.settings.COLORFLAG = colour;
    for (const auto& c : cases) {
      g.term.set_row_colour(10, 0x70);
      c.op(g, 10);
      EXPECT_EQ(s.screen().display().cell(10, 0).attr,
                colour ? c.colour : c.mono)
          << c.name << (colour ? " in colour" : " in monochrome");
    }
  }
}

TEST_F(ScreenOpsTest, NormalDataColoursTheThreadRowsOnly) {
  g.settings.COLORFLAG = true;
  colour_thread_rows(g);
  g.term.show();
  for (int row = 0; row < kScreenRows; ++row) {
    bool thread_row = row >= FIRSTROW && row <= LASTROW;
    EXPECT_EQ(s.attr(row, 5), thread_row ? 27 : 7) << "row " << row;
  }
}

TEST_F(ScreenOpsTest, RunningTextScrollsOnceTheScreenIsFull) {
  clear_screen(g);
  for (int n = 1; n <= 26; ++n) show_line(g, "line " + std::to_string(n));
  EXPECT_EQ(s.row(0), "line 2");
  EXPECT_EQ(s.row(23), "line 25");
  EXPECT_EQ(s.row(24), "line 26");
  EXPECT_EQ(g.DISPLINEROW, 25);
  EXPECT_EQ(s.terminal().cursor_row(), 24);
  EXPECT_EQ(s.terminal().cursor_col(), 7);
}

TEST_F(ScreenOpsTest, AFullRowOfRunningTextPutsTheCursorAtColumn80) {
  clear_screen(g);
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
      {CAT_NAV_PREV, CAT_NAV_NEXT, {CAT_NAV_PREV}},
      {CAT_BANNER, 0, {CAT_BANNER}},
      {CAT_NO_QSN_FIRST,
       CAT_NO_QSN_LAST,
       {CAT_NO_QSN_1, CAT_NO_QSN_2, CAT_NO_QSN_3, CAT_NO_QSN_4, CAT_NO_QSN_5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("DL(" + std::to_string(c.a) + ", " + std::to_string(c.b) +
                 ")");
    clear_screen(g);
    show_catalogue_lines(g, c.a, c.b);
    ASSERT_EQ(g.DISPLINEROW, static_cast<int>(c.shown.size()));
    for (size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_EQ(s.row(static_cast<int>(i)), SL(g, c.shown[i]));
    }
  }
}

TEST_F(ScreenOpsTest, NewscreenShowsTheBanner) {
  show_line(g, "old text");
  new_screen(g);
  EXPECT_EQ(s.screen_text(), "\nGLEANER V1.43\n");
  EXPECT_EQ(g.DISPLINEROW, 3);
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
  EXPECT_EQ(s.terminal().cursor_col(), 53);  // after the two trailing blanks
}

TEST_F(ScreenOpsTest, GetkeyKeepsTypeAheadWithOptionK) {
  g.settings.NOKEYCLRFLAG = true;
  s.type_ahead(keys("x"));
  s.script(keys("y"));
  EXPECT_EQ(get_key(g), 'x');
}

TEST_F(ScreenOpsTest, SayprocNamesTheFile) {
  clear_screen(g);
  say_processing(g, "C:\\TAPCIS\\IBMSYS.QSN");
  EXPECT_EQ(s.row(0), "Processing C:\\TAPCIS\\IBMSYS.QSN...");
}

TEST_F(ScreenOpsTest, BadwriteEndsWithStatus1AfterItsMessage) {
  clear_screen(g);
  EXPECT_EQ(
      exit_status([&] { report_failed_write(g, "C:\\TAPCIS\\IBMSYS.MRK"); }),
      1);
  EXPECT_EQ(s.screen_text(),
            "Can't create or write to C:\\TAPCIS\\IBMSYS.MRK\n");
  EXPECT_EQ(g.DISPLINEROW, 2);          // the empty line of the normal end
  EXPECT_TRUE(s.terminal().started());  // the screen stays as it was
}

TEST_F(ScreenOpsTest, QuickEndClearsTheScreenAndEndsWithStatus0) {
  show_line(g, "some text");
  EXPECT_EQ(exit_status([&] { quick_end(g); }), 0);
  EXPECT_FALSE(s.terminal().started());
  EXPECT_EQ(s.terminal().last_end(), pc::EndPicture::kClear);
  EXPECT_EQ(s.screen_text(), "");
}

TEST_F(ScreenOpsTest, AConsoleLineIsWrittenAfterTheTerminalIsGivenBack) {
  show_line(g, "some text");
  write_console_line(g, "Version 1.43: Fatal error #5 in statement 510");
  EXPECT_FALSE(s.terminal().started());
  EXPECT_EQ(s.out(), "Version 1.43: Fatal error #5 in statement 510\n");
}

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
