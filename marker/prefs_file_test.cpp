/*
 * Reads and writes the preferences file through the forum fixture and compares word sets, file
 * lines and screen rows. The words_changed flag links the two directions: reading clears it, and
 * writing does nothing until it is set again.
 */
#include "marker/prefs_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "marker/mark_file_test_fixture.h"

namespace marker {
namespace {

class PrefsFileTest : public ForumFilesTest {};

// The empty line after "Modem" ends the first block; the one after "Sale" is stored as an empty
// word.
TEST_F(PrefsFileTest, TwoBlocksSplitAtTheFirstEmptyLine) {
  g.prefs.words_changed = true;
  write_lines("GLEANER.GLN", {"Modem", "", "Sale", ""});
  read_prefs(g);
  EXPECT_EQ(g.prefs.wanted_words, std::set<std::string>{"modem"});
  EXPECT_EQ(g.prefs.unwanted_words, (std::set<std::string>{"", "sale"}));
  EXPECT_FALSE(g.prefs.words_changed);
  EXPECT_EQ(s.row(0), "Reading GLEANER.GLN (global preferences file)...");

  // Rewritten, the empty word opens the second block.
  g.prefs.words_changed = true;
  g.prefs.wanted_words.insert("apple");
  // The sets are sorted, so "apple" comes before "modem". The first empty line written is the
  // separator and the second is the empty word, which sorts before "sale".
  write_prefs(g);
  EXPECT_EQ(lines_of("GLEANER.GLN"),
            (std::vector<std::string>{"apple", "modem", "", "", "sale"}));
  EXPECT_EQ(s.row(1), "");
  EXPECT_EQ(s.row(2), "Updating global preferences...");
}

TEST_F(PrefsFileTest, AMissingFileGivesNoPreferencesAndNoLine) {
  g.prefs.wanted_words.insert("old");
  read_prefs(g);
  EXPECT_TRUE(g.prefs.wanted_words.empty());
  EXPECT_TRUE(g.prefs.unwanted_words.empty());
  EXPECT_EQ(s.screen_text(), "");
}

// The words in memory differ from the file, but the flag is off, so the file stays.
TEST_F(PrefsFileTest, NothingIsWrittenWithoutAChange) {
  write_lines("GLEANER.GLN", {"keep"});
  g.prefs.wanted_words = {"other"};
  write_prefs(g);
  EXPECT_EQ(lines_of("GLEANER.GLN"), std::vector<std::string>{"keep"});
  EXPECT_EQ(s.screen_text(), "");
}

TEST_F(PrefsFileTest, AFailedWriteKeepsTheOldFileAndEndsWithStatus1) {
  write_lines("GLEANER.GLN", {"keep"});
  g.prefs.words_changed = true;
  g.prefs.wanted_words = {"new"};
  // Makes the first write fail as on a full disk.
  s.files().fail_nth(dos::FaultOperation::kWrite, 1, ENOSPC);
  EXPECT_EQ(exit_status([&] { write_prefs(g); }), 1);
  EXPECT_EQ(s.row(2), "Can't create or write to GLEANER.GLN");
  EXPECT_EQ(lines_of("GLEANER.GLN"), std::vector<std::string>{"keep"});
}

}  // namespace
}  // namespace marker
