/*
 * Runs the listing cache on real files in a temporary directory: lookups ignoring case, wildcard
 * searches, and the owner's reports of its own changes. Whether a listing is read again hangs on
 * the directory's modification time, so several tests set that time by hand, aging it before a
 * change that must be noticed or putting it back after one that must not be.
 */
#include "platform/dos/directory_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/dos/directory_times_for_tests.h"
#include "platform/dos/dos_name.h"
#include "testing/temp_dir.h"

namespace dos {
namespace {

class DirectoryCacheTest : public ::testing::Test {
 protected:
  // The cache wants directories ending in "/". dir_ must stay declared before dir_path_, since
  // members are initialized in that order.
  DirectoryCacheTest() : dir_path_(dir_.root() + "/") {}

  std::string find(const std::string& name) {
    return cache_.find_entry(dir_path_, name);
  }

  std::vector<std::string> dos_names(const std::string& pattern = "*.*") {
    std::vector<DosEntry> entries;
    if (!cache_.matching_entries(dir_path_, dos_search_form(pattern),
                                 &entries)) {
      // A failed search comes back as one odd name, so a comparison fails with the errno in view
      // instead of seeing an empty list.
      return {"error " + std::to_string(errno)};
    }
    std::vector<std::string> names;
    for (const DosEntry& e : entries) names.push_back(e.dos_name);
    // Directory order is up to the host, so tests that care about order call matching_entries
    // themselves.
    std::sort(names.begin(), names.end());
    return names;
  }

  test_support::TempDir dir_;
  std::string dir_path_;
  DirectoryCache cache_;
};

TEST_F(DirectoryCacheTest, TwinsResolveExactFirstThenFirstInByteOrder) {
  dir_.write_file("mail.txt", "");
  // Without this, a coarse clock could give the two files written below the same directory time,
  // and the listing that knows only mail.txt would still count as current.
  age_directory(dir_.root());
  ASSERT_EQ(find("MAIL.TXT"), "mail.txt");
  dir_.write_file("mAil.txt", "");
  dir_.write_file("Mail.txt", "");
  struct Case {
    const char* name;
    const char* found;
  } cases[] = {
      {"MAIL.TXT", "Mail.txt"},
      {"mail.txt", "mail.txt"},
      {"mAil.txt", "mAil.txt"},
      {"MAIL.txt", "Mail.txt"},
  };
  // "M" (0x4D) sorts before "m" (0x6D), so MAIL.TXT, which no file is called exactly, finds
  // Mail.txt ahead of mAil.txt and mail.txt.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(find(c.name), c.found);
  }
  EXPECT_EQ(dos_names(),
            (std::vector<std::string>{"MAIL.TXT", "MAIL.TXT", "MAIL.TXT"}));
}

TEST_F(DirectoryCacheTest, TakesItsOwnerNewNamesWithoutReadingAgain) {
  dir_.write_file("a.m", "");
  ASSERT_EQ(dos_names(), std::vector<std::string>{"A.M"});
  // What the owner reports is believed: a name it reports but never made
  // is listed, which shows that the directory was not read again.
  dir_.write_file("b.m", "");
  cache_.added(dir_path_, "b.m");
  cache_.added(dir_path_, "never.m");
  EXPECT_EQ(dos_names(), (std::vector<std::string>{"A.M", "B.M", "NEVER.M"}));
  // With the listing gone the next search reads the host, which has no never.m.
  cache_.forget(dir_path_);
  EXPECT_EQ(dos_names(), (std::vector<std::string>{"A.M", "B.M"}));
}

TEST_F(DirectoryCacheTest, PatternsMatchAsDosDoesInDirectoryOrder) {
  for (const char* name :
       {"smith.m", "SMIT.M", "Smithers.m", "SMITH.MD", "smiths.m", "A.B",
        "AB.B", "ABC.B", "report.qsn", "X.QS", "NOEXT", "Long name.txt",
        "abcdefgh.ijk", "\xC9t\xE9.m", "\xFF\xFF.\xFF"}) {
    dir_.write_file(name, "");
  }
  std::vector<DosEntry> all;
  // The order read here is the reference for every case below. smitten.m is then reported but not
  // made on disk, so a second reading would lose it.
  ASSERT_TRUE(cache_.matching_entries(dir_path_, dos_search_form("*.*"), &all));
  cache_.added(dir_path_, "smitten.m");
  all.push_back(
      DosEntry{"smitten.m", "SMITTEN.M", dos_search_form("smitten.m")});

  struct Case {
    const char* pattern;
    size_t matches;
  } cases[] = {
      {"SMIT*.M", 5},
      {"smith.m", 1},
      {"SMITH.*", 2},
      {"A?.B", 2},
      {"*.QSN", 1},
      {"REPORT.QSN", 1},
      {"*", 1},
      {"?????.M", 3},
      {"NOPE*.*", 0},
      // Names without wildcards, among them the one added and one absent.
      {"SMITTEN.M", 1},
      {"SMITHY.M", 0},
      {"noext", 1},
      {"LONG NAME.TXT", 0},
      // The longest name, and bytes above 127, which order after letters.
      {"ABCDEFGH.IJK", 1},
      {"?BCDEFGH.*", 1},
      {"*.IJK", 1},
      {"\xC9*.M", 1},
      {"\xC9T?.M", 1},
      {"\xFF*.*", 1},
      {"\xFF\xFF.\xFF", 1},
      {"*.\xFF", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    std::vector<std::string> expected;
    // The plain matcher run over the whole list gives the expected result. "Long name.txt" is not
    // in that list, as it is no valid DOS name, hence the 0 for LONG NAME.TXT.
    for (const DosEntry& e : all) {
      if (dos_name_matches(c.pattern, e.host_name)) {
        expected.push_back(e.host_name);
      }
    }
    std::vector<DosEntry> found;
    ASSERT_TRUE(
        cache_.matching_entries(dir_path_, dos_search_form(c.pattern), &found));
    std::vector<std::string> names;
    for (const DosEntry& e : found) names.push_back(e.host_name);
    EXPECT_EQ(names, expected);
    // Both sides rest on the same search forms, so a count written by hand catches a mistake they
    // share.
    EXPECT_EQ(names.size(), c.matches);
  }
}

TEST_F(DirectoryCacheTest, ListedTwinThatVanishedIsLookedUpAfresh) {
  dir_.write_file("data.txt", "");
  dir_.write_file("gone.txt", "");
  ASSERT_EQ(find("DATA.TXT"), "data.txt");
  // With its time put back, the listing still offers data.txt; only finding that the host no
  // longer has it can lead to Data.txt.
  change_keeping_directory_time(dir_.root(), [&] {
    ASSERT_EQ(std::rename(dir_.path("data.txt").c_str(),
                          dir_.path("Data.txt").c_str()),
              0);
  });
  EXPECT_EQ(find("DATA.TXT"), "Data.txt");

  ASSERT_EQ(find("GONE.TXT"), "gone.txt");
  change_keeping_directory_time(dir_.root(), [&] {
    ASSERT_EQ(unlink(dir_.path("gone.txt").c_str()), 0);
  });
  errno = 0;
  EXPECT_EQ(find("GONE.TXT"), "");
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(DirectoryCacheTest, CurrentListingAnswersForAbsentNames) {
  dir_.write_file("old.m", "");
  // The block below puts this old time back, so writing other.m at the end is sure to give a new
  // one.
  age_directory(dir_.root());
  ASSERT_EQ(find("NEW.M"), "");  // reads the listing
  // Made behind the listing's back with the directory's time kept: the
  // listing still says absent, in any case; an exact name it holds is
  // still asked of the host.
  change_keeping_directory_time(dir_.root(), [&] {
    dir_.write_file("new.m", "");
    ASSERT_EQ(unlink(dir_.path("old.m").c_str()), 0);
  });
  for (const char* name : {"NEW.M", "new.m"}) {
    SCOPED_TRACE(name);
    errno = 0;
    EXPECT_EQ(find(name), "");
    EXPECT_EQ(errno, ENOENT);
  }
  errno = 0;
  EXPECT_EQ(find("old.m"), "");
  EXPECT_EQ(errno, ENOENT);
  // Once the directory's time moves on, the listing is read again.
  dir_.write_file("other.m", "");
  EXPECT_EQ(find("NEW.M"), "new.m");
}

TEST_F(DirectoryCacheTest, MissingDirectoryIsReported) {
  std::string gone = dir_.path("gone") + "/";
  errno = 0;
  EXPECT_EQ(cache_.find_entry(gone, "X.TXT"), "");
  // ENOTDIR keeps a missing directory apart from a missing name, which is ENOENT. matching_entries
  // looks up no name and passes on the host's ENOENT.
  EXPECT_EQ(errno, ENOTDIR);
  std::vector<DosEntry> entries;
  EXPECT_FALSE(cache_.matching_entries(gone, dos_search_form("*.*"), &entries));
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace dos
