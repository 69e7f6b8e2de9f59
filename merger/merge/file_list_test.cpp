/*
 * Checks the text of a file list line and the bookkeeping that scrolls the list. The line tests
 * build records in memory and compare file_list_line with literal text or with the same layout
 * made by snprintf. The placement test needs a run with a console, fills listed_records by hand
 * with chosen rows, and then checks both the list and each record's own row.
 */
#include "merger/merge/file_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testing/scenario.h"

namespace merger {
namespace {

Correspondent record_of(const char* name, const char* file, int16_t count) {
  // The zeroed record supplies the terminating NUL, since std::string::copy writes none; each copy
  // stops one byte short of its array to keep it.
  Correspondent r{};
  std::string(name).copy(r.name, sizeof r.name - 1);
  std::string(file).copy(r.file_name, sizeof r.file_name - 1);
  r.msg_count = count;
  return r;
}

TEST(FileListLine, ShowsKeyNameFileAndCountWithinOneRow) {
  // Ten columns wider than its field, this name ends at column 55, so the count ends at 75 and
  // only four characters of " messages" fit.
  const std::string kLongName(40, 'N');
  const struct {
    const char* what;
    std::string key;
    Correspondent record;
    std::string line;
  } cases[] = {
      {"one message", "12345,678", record_of("John Smith", "SMITH.M", 1),
       "  12345,678    John Smith                         SMITH.M       1 "
       "message"},
      {"no PPN and a file without extension", std::string(1, '\x07'),
       record_of("", "AB", 12),
       "  *unknown*                                          AB.       12 "
       "messages"},
      {"a long name is cut at column 79", "1,2",
       record_of(kLongName.c_str(), "LONGNAME.TXT", 2),
       "  1,2          " + kLongName + "  LONGNAME.TXT     2 mes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(file_list_line(c.key, c.record), c.line);
  }
}

// Parts wider than their fields push the rest along, as printf lays them
// out, and the line is cut at column 79 wherever that falls.
TEST(FileListLine, LaysOutWidePartsAsPrintfWould) {
  // Names and file names must fit the record's arrays: record_of drops any excess silently, while
  // the expected line is printed from the full strings.
  const struct {
    const char* what;
    std::string key, name, file;
    int16_t count;
  } cases[] = {
      {"every part within its field", "12345,678", "Ann Archer", "ARCHER.M", 3},
      {"a long key", "1234567,123456", "Ann Archer", "ARCHER.M", 3},
      {"a name just as wide as its field", "1,1", std::string(30, 'n'), "N.TXT",
       1},
      {"a long base", "1,1", "Ann", "ABCDEFGHI.JK", 0},
      {"a long extension", "1,1", "Ann", "A.BCDEFGHIJ", 7},
      {"a large count", "1,1", "Ann", "A.B", 12345},
      {"a negative count", "1,1", "Ann", "A.B", -3},
      {"cut inside the name", std::string(50, '7'), std::string(40, 'x'),
       "ABCDEFGH.IJK", 2},
      {"cut inside the count", "1234567,1234567", std::string(40, 'y'),
       "ABCDEFGH.IJK", 12345},
      {"cut inside the word", "1,1", std::string(38, 'y'), "ABCDEFGH.IJK",
       10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Correspondent record = record_of(c.name.c_str(), c.file.c_str(), c.count);
    // Every case needs a dot in its file name; without one, dot + 1 wraps to 0 and the whole name
    // is printed as the extension.
    size_t dot = c.file.find('.');
    char printed[256];
    std::snprintf(
        printed, sizeof printed, "  %-11s  %-30s  %8s.%-3s  %4d message%s",
        c.key.c_str(), c.name.c_str(), c.file.substr(0, dot).c_str(),
        c.file.substr(dot + 1).c_str(), c.count, c.count == 1 ? "" : "s");
    // With the 50-digit key the name starts after 54 columns, so 25 of its 40 letters remain and
    // the later parts are dropped entirely.
    EXPECT_EQ(file_list_line(c.key, record),
              std::string(printed).substr(0, 79));
  }
}

// A correspondent placed in the list takes the bottom row and every other
// listed one moves up a row; those that were on the top row leave the list
// (as a rule one, but after a resumed run two may share a row).
TEST(FileList, PlacingMovesTheListUpAndDropsWhatLeavesIt) {
  // For rows 0, 5, 0, 9 the decrement gives -1, 4, -1, 8, and both negative ones go, not just the
  // front entry.
  const struct {
    const char* what;
    std::vector<int16_t> rows;
    std::vector<int16_t> rows_after;  // of those still listed
  } cases[] = {
      {"a full list",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"two on the top row", {0, 5, 0, 9}, {4, 8}},
      {"none on the top row", {3, 1, 7}, {2, 0, 6}},
      {"an empty list", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::Scenario scenario;
    merger::Run run(scenario.host());
    // Placing a record scrolls the list window, which goes through run.screen.console.
    run.ensure_console();
    // Sized once up front, because listed_records keeps pointers to these elements and growth
    // would move them.
    std::vector<Correspondent> listed(c.rows.size());
    for (size_t i = 0; i < listed.size(); ++i) {
      listed[i].list_row = c.rows[i];
      run.correspondents.listed_records.push_back(&listed[i]);
    }
    Correspondent placed{};
    // Only -1 counts as having no row; with another value the call returns at once.
    placed.list_row = -1;
    place_in_file_list(run, placed);
    std::vector<int16_t> rows_after;
    // Stops before the last entry, which is the newly placed record.
    for (size_t i = 0; i + 1 < run.correspondents.listed_records.size(); ++i) {
      rows_after.push_back(run.correspondents.listed_records[i]->list_row);
    }
    EXPECT_EQ(rows_after, c.rows_after);
    ASSERT_FALSE(run.correspondents.listed_records.empty());
    EXPECT_EQ(run.correspondents.listed_records.back(), &placed);
    EXPECT_EQ(placed.list_row, kFileListRows - 1);
    // Dropped records are checked too: one from row 0 ends at -1, so it can be placed again later.
    for (size_t i = 0; i < listed.size(); ++i) {
      EXPECT_EQ(listed[i].list_row, c.rows[i] - 1) << "record " << i;
    }
    place_in_file_list(run, placed);  // already listed: nothing moves
    EXPECT_EQ(placed.list_row, kFileListRows - 1);
  }
}

}  // namespace
}  // namespace merger
