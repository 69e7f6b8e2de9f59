/*
 * Checks reading and rewriting of GLEANER.GLN against files and the text on the screen. Each test
 * sets g.prefs and the file, calls READ_PREFS or WRITE_PREFS, then compares both. The screen rows
 * are counted from the test's first output, so an extra line shown earlier shifts them.
 */
#include "marker/prefs_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "marker/mark_file_test_fixture.h"

namespace marker {
namespace {

class PrefsFileTest : public ForumFilesTest {};

TEST_F(PrefsFileTest, TwoBlocksSplitAtTheFirstEmptyLine) {
  g.prefs.PREF_UPD_FLAG = true;
  write_lines("GLEANER.GLN", {"Modem", "", "Sale", ""});
  READ_PREFS(g);
  EXPECT_EQ(g.prefs.YESPREFS, std::set<std::string>{"modem"});
  EXPECT_EQ(g.prefs.NOPREFS, (std::set<std::string>{"", "sale"}));
  EXPECT_FALSE(g.prefs.PREF_UPD_FLAG);
  EXPECT_EQ(s.row(0), "Reading GLEANER.GLN (global preferences file)...");

  // Rewritten, the empty word opens the second block.
  g.prefs.PREF_UPD_FLAG = true;
  g.prefs.YESPREFS.insert("apple");
  WRITE_PREFS(g);
  // The empty word sorts before "sale", so two empty lines follow each other: the separator, then
  // the word.
  EXPECT_EQ(lines_of("GLEANER.GLN"),
            (std::vector<std::string>{"apple", "modem", "", "", "sale"}));
  EXPECT_EQ(s.row(1), "");
  EXPECT_EQ(s.row(2), "Updating global preferences...");
}

TEST_F(PrefsFileTest, AMissingFileGivesNoPreferencesAndNoLine) {
  g.prefs.YESPREFS.insert("old");
  READ_PREFS(g);
  EXPECT_TRUE(g.prefs.YESPREFS.empty());
  EXPECT_TRUE(g.prefs.NOPREFS.empty());
  EXPECT_EQ(s.screen_text(), "");
}

TEST_F(PrefsFileTest, NothingIsWrittenWithoutAChange) {
  write_lines("GLEANER.GLN", {"keep"});
  // The set differs from the file, so a write in spite of the flag would show.
  g.prefs.YESPREFS = {"other"};
  WRITE_PREFS(g);
  EXPECT_EQ(lines_of("GLEANER.GLN"), std::vector<std::string>{"keep"});
  EXPECT_EQ(s.screen_text(), "");
}

TEST_F(PrefsFileTest, AFailedWriteKeepsTheOldFileAndEndsWithStatus1) {
  write_lines("GLEANER.GLN", {"keep"});
  g.prefs.PREF_UPD_FLAG = true;
  g.prefs.YESPREFS = {"new"};
  s.files().fail_nth(dos::FaultOperation::kWrite, 1, ENOSPC);
  EXPECT_EQ(exit_status([&] { WRITE_PREFS(g); }), 1);
  // WRITE_PREFS has already used rows 0 and 1 for the empty line and the updating message.
  EXPECT_EQ(s.row(2), "Can't create or write to GLEANER.GLN");
  EXPECT_EQ(lines_of("GLEANER.GLN"), std::vector<std::string>{"keep"});
}

}  // namespace
}  // namespace marker
