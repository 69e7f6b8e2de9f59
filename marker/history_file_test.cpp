/*
 * Exercises the history format from single lines up to whole files, and the carrying over of old
 * keys. The reading tests write TEST.GLN through the fixture, call read_history and then look at
 * the sets in g.forum or at the rows of the scenario's screen. The carry-over tests need no files:
 * they work on sets made by hand or by numbered, and their figures follow from a limit of 250
 * keys.
 */
#include "marker/history_file.h"

#include <gtest/gtest.h>

#include "marker/mark_file_test_fixture.h"

namespace marker {
namespace {

TEST(HistoryLineTest, EachFormOfLine) {
  // "S 7" and "S7" both give the two-character " 7", while three digits stay as they are. In a key
  // the blank after R is kept, since only the first character is taken off.
  const struct {
    const char* line;
    HistoryLine::Kind kind;
    const char* text;
  } cases[] = {
      {"S 7", HistoryLine::kSection, " 7"},
      {"S  3", HistoryLine::kSection, " 3"},
      {"s12  ", HistoryLine::kSection, "12"},
      {"S7", HistoryLine::kSection, " 7"},
      {"S 123", HistoryLine::kSection, "123"},
      {"S 7a", HistoryLine::kBad, "S 7a"},
      {"S", HistoryLine::kBad, "S"},
      {"S   ", HistoryLine::kBad, "S   "},
      {"S 1 2", HistoryLine::kBad, "S 1 2"},
      {"R 3Modem Help", HistoryLine::kRead, " 3modem help"},
      {"r12x", HistoryLine::kRead, "12x"},
      {"R", HistoryLine::kRead, ""},
      {"  3Old Thread", HistoryLine::kBypassed, " 3old thread"},
      {"X 3Modem", HistoryLine::kBad, "X 3modem"},
      {"\t 3tab", HistoryLine::kBad, "\t 3tab"},
  };
  for (const auto& c : cases) {
    HistoryLine got = parse_history_line(c.line);
    EXPECT_EQ(got.kind, c.kind) << '"' << c.line << '"';
    EXPECT_EQ(got.text, c.text) << '"' << c.line << '"';
  }
}

class ReadGlnFileTest : public ForumFilesTest {};

TEST_F(ReadGlnFileTest, FillsTheSectionsAndBothKeySets) {
  // A key left from an earlier read, which must be gone afterwards.
  g.forum.read_keys.insert("stale");
  write_lines("TEST.GLN", {"S  3", "s12", "R 3Modem help", " 12Sale", "",
                           "R 4after the empty line"});
  read_history(g);
  EXPECT_EQ(g.forum.premarked_sections, (std::set<std::string>{" 3", "12"}));
  EXPECT_EQ(g.forum.read_keys, std::set<std::string>{" 3modem help"});
  EXPECT_EQ(g.forum.bypassed_keys, std::set<std::string>{"12sale"});
  EXPECT_EQ(s.row(0), "Processing TEST.GLN...");
}

TEST_F(ReadGlnFileTest, ReadsAtMost300Lines) {
  std::vector<std::string> lines;
  for (int n = 0; n < 300; ++n) lines.push_back("R 1t" + std::to_string(n));
  lines.push_back("bad line past the limit");
  write_lines("TEST.GLN", lines);
  read_history(g);
  EXPECT_EQ(g.forum.read_keys.size(), 300u);
}

TEST_F(ReadGlnFileTest, AFormatErrorShowsTheLineAndEndsWithStatus1) {
  const struct {
    const char* line;
    const char* shown;
  } cases[] = {
      {"S 7a", "S 7a"},
      {"Xyz ABC", "Xyz abc"},
  };
  for (const auto& c : cases) {
    // The rows are counted from an empty screen, so each case has its own: row 0 holds the
    // processing line and the error starts on row 1.
    ForumCase fc;
    fc.write_lines("TEST.GLN", {"S 1", c.line});
    EXPECT_EQ(exit_status([&] { read_history(fc.g); }), 1) << c.line;
    EXPECT_EQ(fc.s.row(1), "Format error in TEST.GLN:") << c.line;
    EXPECT_EQ(fc.s.row(2), c.shown) << c.line;
    EXPECT_EQ(fc.s.row(3), "") << c.line;
  }
}

TEST_F(ReadGlnFileTest, AMissingFileIsAnEmptyHistory) {
  g.forum.premarked_sections.insert(" 1");
  read_history(g);
  EXPECT_TRUE(g.forum.premarked_sections.empty());
  EXPECT_EQ(s.screen_text(), "");
}

std::set<std::string> numbered(const std::string& prefix, int n) {
  std::set<std::string> keys;
  // Starting at 1000 keeps the numbers at four digits for the counts used here, so the set's text
  // order is also numeric order.
  for (int k = 0; k < n; ++k) keys.insert(prefix + std::to_string(1000 + k));
  return keys;
}

TEST(CarryOverHistoryTest, TheBudgetOfOldKeys) {
  const struct {
    const char* name;
    int first_count;
    int yes, no;
    size_t carried;  // old keys added
  } cases[] = {
      {"4 of 10 marked: 245 taken", 5, 300, 0, 245},
      {"none of 10 marked: 239 taken", 11, 300, 0, 239},
      {"260 threads, none marked: none taken", 261, 300, 300, 0},
      {"read keys first, then bypassed", 201, 30, 30, 49},
      {"small history all carried", 3, 5, 7, 12},
  };
  for (const auto& c : cases) {
    std::set<std::string> new_keys;
    carry_over_history(&new_keys, c.first_count, numbered(" 1r", c.yes),
                       numbered(" 1n", c.no));
    // new_keys starts empty, so no old key is contradicted and the size is the number taken: 250 -
    // 201 leaves room for 49 of the 60 offered, and a count that starts at 261 leaves none.
    EXPECT_EQ(new_keys.size(), c.carried) << c.name;
  }
  // 30 read keys fit before the bypassed ones take the rest.
  std::set<std::string> new_keys;
  carry_over_history(&new_keys, 201, numbered(" 1r", 30), numbered(" 1n", 30));
  // Of the 49 places 30 go to read keys, 1000 to 1029, and 19 to bypassed ones, 1000 to 1018.
  EXPECT_EQ(new_keys.count("R 1r1029"), 1u);
  EXPECT_EQ(new_keys.count("  1n1018"), 1u);
  EXPECT_EQ(new_keys.count("  1n1019"), 0u);
}

TEST(CarryOverHistoryTest, TheCurrentMarkWinsAndSkippedKeysStillCount) {
  std::set<std::string> new_keys = {"R 3modem", "  3sale"};
  // Both old keys contradict the new marks: neither is added, yet both count
  // against the budget, leaving room for one more key only.
  carry_over_history(&new_keys, 247, {" 3sale", " 3zzz"}, {" 3modem", " 3new"});
  // The counter goes from 247 to 248 for " 3sale", 249 for " 3zzz" and 250 for " 3modem", so "
  // 3new" is not reached.
  EXPECT_EQ(new_keys, (std::set<std::string>{"R 3modem", "  3sale", "R 3zzz"}));
}

TEST(HistoryFileLinesTest, SectionsFirstThenTheKeys) {
  EXPECT_EQ(
      history_file_lines({"12", " 3"}, {"R 3modem help", "  3sale"}),
      (std::vector<std::string>{"S  3", "S 12", "  3sale", "R 3modem help"}));
}

}  // namespace
}  // namespace marker
