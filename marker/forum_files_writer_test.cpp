/*
 * Checks what write_forum_files leaves on disk and on the screen for a forum whose threads the
 * test sets up by hand. The cases cover the order of the mark lines, the mixing of old and new
 * history, the kill question, the budget for old keys and failed writes. Tests with a table of
 * cases build a new ForumCase for each row, so one row's files and keys do not reach the next.
 */
#include "marker/forum_files_writer.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "marker/mark_file_test_fixture.h"

namespace marker {
namespace {

using test_support::keys;

class WriteForumFilesTest : public ForumFilesTest {
 protected:
  using Lines = std::vector<std::string>;
};

TEST_F(WriteForumFilesTest, MarkLinesBySectionThenNumberInBothForms) {
  const struct {
    bool new_format;
    Lines lines;
  } cases[] = {
      {false,
       {"RT 1500 ONLY", "RT 900 ONLY", "RT 1200 ONLY", "RT 1234 ONLY",
        "RT 1250 ONLY"}},
      {true,
       {"REA THR NUM:1500", "REA THR NUM:900", "REA THR NUM:1200",
        "REA THR NUM:1234", "REA THR NUM:1250"}},
  };
  for (const auto& c : cases) {
    ForumCase fc;
    fc.g.settings.new_format = c.new_format;
    fc.add_thread(" 2Beta", 'R', "1200/");
    fc.add_thread(" 2Alpha", 'R', "900/");
    // The largest number belongs to the lowest section, so its line coming first shows that the
    // section outranks the number.
    fc.add_thread(" 1Gamma", 'R', "1500/");
    fc.add_thread(" 3Modem help", 'R', "1250/1234/1250/");
    write_forum_files(fc.g, false);
    EXPECT_EQ(fc.lines_of("TEST.MRK"), c.lines)
        << (c.new_format ? "option N" : "plain");
  }
}

TEST_F(WriteForumFilesTest, ThreadTableDropsRepeatsAndPadsNumbers) {
  ThreadRecord read, bypassed;
  // Five entries hold three distinct numbers: 1250 is repeated, and 0099 and 99 are equal once
  // padded.
  read.mark = 'R';
  read.numbers = "1250/1234/1250/0099/99/";
  bypassed.mark = ' ';
  bypassed.numbers = "1/";
  std::set<std::string> table =
      marked_thread_table({read, bypassed}, {" 3Modem help", " 4Other"});
  EXPECT_EQ(table, std::set<std::string>{" 3000099/001234/001250/"});
  EXPECT_EQ(mark_file_lines(table, false),
            (Lines{"RT 99 ONLY", "RT 1234 ONLY", "RT 1250 ONLY"}));
}

TEST_F(WriteForumFilesTest, HistoryHoldsSectionsMarksAndOldKeys) {
  add_thread(" 3Modem Help", 'R', "10/");
  add_thread(" 3Sale", ' ', "11/");
  add_thread(" 4To You", 'x', "12/");
  g.forum.premarked_sections = {"12", " 3"};
  // This key and " 3sale" below belong to threads that are present with the opposite mark now. The
  // new mark wins and each appears once in the history; the two " 9old" keys have no thread and
  // are carried over with their old marks.
  g.forum.bypassed_keys = {" 3modem help", " 9old bypassed"};
  g.forum.read_keys = {" 3sale", " 9old read"};
  write_forum_files(g, false);
  EXPECT_EQ(lines_of("TEST.MRK"), Lines{"RT 10 ONLY"});
  EXPECT_EQ(lines_of("TEST.GLN"),
            (Lines{"S  3", "S 12", "  3sale", "  9old bypassed",
                   "R 3modem help", "R 4to you", "R 9old read"}));
  // One thread marked "R" is enough to skip the kill question, so nothing is shown.
  EXPECT_EQ(s.screen_text(), "");
}

TEST_F(WriteForumFilesTest, KillDeletesBothFilesWithoutAsking) {
  write_lines("TEST.MRK", {"RT 1 ONLY"});
  write_lines("TEST.QSN", {"1: x  S 1 / y"});
  add_thread(" 1One", ' ', "1/");
  add_thread(" 1Two", ' ', "2/");
  write_forum_files(g, true);
  EXPECT_FALSE(s.dir().exists("TEST.MRK"));
  EXPECT_FALSE(s.dir().exists("TEST.QSN"));
  // The history is still written after a kill, and both threads are remembered as bypassed.
  EXPECT_EQ(lines_of("TEST.GLN"), (Lines{"  1one", "  1two"}));
  EXPECT_EQ(s.screen_text(), "");
}

TEST_F(WriteForumFilesTest, NothingMarkedAsksWhetherToKillTheQsnFile) {
  const struct {
    const char* key;
    // Only K, in either case, deletes the list; the mark file goes whatever the key.
    bool qsn_kept;
  } cases[] = {{"K", false}, {"k", false}, {"Enter", true}, {"x", true}};
  for (const auto& c : cases) {
    ForumCase fc;
    fc.write_lines("TEST.QSN", {});
    fc.write_lines("TEST.MRK", {"RT 1 ONLY"});
    fc.add_thread(" 1One", ' ', "1/");
    fc.s.script(keys(c.key));
    write_forum_files(fc.g, false);
    EXPECT_EQ(fc.s.dir().exists("TEST.QSN"), c.qsn_kept) << c.key;
    EXPECT_FALSE(fc.s.dir().exists("TEST.MRK")) << c.key;
    EXPECT_EQ(fc.lines_of("TEST.GLN"), Lines{"  1one"}) << c.key;
    EXPECT_EQ(fc.s.screen_text(),
              "\nGLEANER V1.43\n\n"
              "You haven't marked any threads for this forum.\n"
              "Press \"K\" if you'd like me to kill TEST.QSN.\n")
        << c.key;
  }
}

TEST_F(WriteForumFilesTest, AltCAtTheKillQuestionWritesNoHistory) {
  write_lines("TEST.QSN", {""});
  add_thread(" 1One", ' ', "1/");
  s.script(keys("Alt-C"));
  // The quick end gives status 0 and leaves from inside the kill question, before the history is
  // reached.
  EXPECT_EQ(exit_status([&] { write_forum_files(g, false); }), 0);
  EXPECT_TRUE(s.dir().exists("TEST.QSN"));
  EXPECT_FALSE(s.dir().exists("TEST.GLN"));
}

TEST_F(WriteForumFilesTest, WithoutMarksEveryThreadIsWrittenAndNoOldKey) {
  // With no marks the count starts at 261, which leaves no room for the old key. The budget limits
  // old keys only, so all 260 threads are still written.
  for (int n = 0; n < 260; ++n)
    add_thread(" 1T" + std::to_string(100 + n), ' ', "1/");
  g.forum.read_keys = {" 1old"};
  write_forum_files(g, true);
  Lines lines = lines_of("TEST.GLN");
  EXPECT_EQ(lines.size(), 260u);
  EXPECT_EQ(lines.front(), "  1t100");
}

TEST_F(WriteForumFilesTest, TheOldHistoryBudgetStartsFromWhatWasWritten) {
  const struct {
    const char* name;
    int marked;            // of 10 threads
    // In both rows the starting count and the old keys carried add up to 250: 5 + 245 and 11 +
    // 239.
    size_t history_lines;  // the 10 threads plus the old keys carried
  } cases[] = {
      {"4 marked: the counter starts at 5", 4, 10 + 245},
      {"none marked: the counter starts at 11", 0, 10 + 239},
  };
  for (const auto& c : cases) {
    ForumCase fc;
    for (int n = 0; n < 10; ++n)
      fc.add_thread(" 1T" + std::to_string(n), n < c.marked ? 'R' : ' ',
                    std::to_string(100 + n) + "/");
    // 300 old keys are more than either row has room for, so the number of lines shows where the
    // budget stops.
    for (int n = 0; n < 300; ++n)
      fc.g.forum.read_keys.insert(" 9old" + std::to_string(1000 + n));
    fc.s.script(test_support::keys("Enter"));  // keeps the .QSN file
    write_forum_files(fc.g, false);
    EXPECT_EQ(fc.lines_of("TEST.GLN").size(), c.history_lines) << c.name;
  }
}

TEST_F(WriteForumFilesTest, AFailedWriteKeepsTheOldFileAndEndsWithStatus1) {
  const struct {
    const char* pattern;  // the temporary file whose write fails
    const char* shown;
    // When the mark file fails, the history is not attempted. When the history fails, the mark
    // file has already been replaced and keeps its new line.
    const char* mark_file;  // its line afterwards
  } cases[] = {
      {"*.$MR", "Can't create or write to TEST.MRK", "old mark"},
      {"*.$GL", "Can't create or write to TEST.GLN", "RT 1 ONLY"},
  };
  for (const auto& c : cases) {
    ForumCase fc;
    fc.write_lines("TEST.MRK", {"old mark"});
    fc.write_lines("TEST.GLN", {"old history"});
    fc.add_thread(" 1One", 'R', "1/");
    // Only the first write to a temporary file matching the pattern fails, as on a full disk.
    fc.s.files().fail_nth(dos::FaultOperation::kWrite, 1, ENOSPC, c.pattern);
    EXPECT_EQ(exit_status([&] { write_forum_files(fc.g, false); }), 1)
        << c.pattern;
    EXPECT_EQ(fc.s.row(0), c.shown) << c.pattern;
    EXPECT_EQ(fc.s.row(1), "") << c.pattern;
    EXPECT_EQ(fc.lines_of("TEST.MRK"), Lines{c.mark_file}) << c.pattern;
    EXPECT_EQ(fc.lines_of("TEST.GLN"), Lines{"old history"}) << c.pattern;
    // The exact list also shows that no temporary file is left behind.
    EXPECT_EQ(fc.s.dir().list(), (Lines{"TEST.GLN", "TEST.MRK"})) << c.pattern;
  }
}

}  // namespace
}  // namespace marker
