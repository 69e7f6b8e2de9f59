/*
 * Searches a file system rooted in a temporary directory, checking the names a walk yields and the
 * errors that end it or keep it from starting.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/dos/file_system.h"
#include "platform/dos/posix_file_system.h"
#include "testing/temp_dir.h"

namespace dos {
namespace {

TEST(DirectorySearch, WalksEveryMatchThenReportsNoMoreFiles) {
  test_support::TempDir dir;
  dir.write_file("ibmpro.qsn", "12");
  dir.write_file("CLMFOR.QSN", "");
  dir.write_file("CLMFOR.MRK", "");
  PosixFileSystem fs(dir.root(), "");
  DirectorySearch search(fs);
  FoundFile found;
  std::set<std::string> names;
  Status status = search.find_first("*.QSN", &found);
  while (status.ok()) {
    // Names come back upper-cased, ibmpro.qsn as IBMPRO.QSN; the set makes the host's order
    // irrelevant.
    names.insert(found.name);
    status = search.find_next(&found);
  }
  EXPECT_EQ(status.error, kNoMoreFiles);
  EXPECT_EQ(names, (std::set<std::string>{"CLMFOR.QSN", "IBMPRO.QSN"}));
  // The end is lasting: asking again gives the same error.
  EXPECT_EQ(search.find_next(&found).error, kNoMoreFiles);
}

TEST(DirectorySearch, FirstReportsWhyNothingWasFound) {
  test_support::TempDir dir;
  dir.write_file("CLMFOR.MRK", "");
  PosixFileSystem fs(dir.root(), "");
  DirectorySearch search(fs);
  FoundFile found;
  // A search not yet started has an empty list and so is already at its end.
  EXPECT_EQ(search.find_next(&found).error, kNoMoreFiles);
  EXPECT_EQ(search.find_first("*.QSN", &found).error, kNoMoreFiles);
  // A missing directory is told apart from one without a match.
  EXPECT_EQ(search.find_first("NODIR\\*.QSN", &found).error, kPathNotFound);
  EXPECT_EQ(search.find_next(&found).error, kNoMoreFiles);
  ASSERT_TRUE(search.find_first("*.MRK", &found).ok());
  EXPECT_EQ(found.name, "CLMFOR.MRK");
  EXPECT_EQ(search.find_next(&found).error, kNoMoreFiles);
}

}  // namespace
}  // namespace dos
