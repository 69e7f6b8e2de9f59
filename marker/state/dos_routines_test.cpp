/*
 * Exercises the file search, deletion and program exit, the first two on a scenario's own
 * directory. The search test runs one finder through its states in order: no search yet, names in
 * progress, exhausted, then restarted with new patterns.
 */
#include "marker/state/dos_routines.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/host.h"
#include "testing/scenario.h"

namespace marker {
namespace {

TEST(FindFileTest, FirstThenNextUntilNoneIsLeft) {
  test_support::Scenario s;
  s.dir().write_file("IBMSYS.QSN", "");
  s.dir().write_file("readme.txt", "");
  s.dir().write_file("DATA", "");
  s.dir().write_file("ALPHA.QSN", "");
  FileFinder finder(s.files());

  EXPECT_EQ(finder.find_file(""), std::nullopt) << "no search in progress";
  std::vector<std::string> names;
  for (auto name = finder.find_file("*.QSN"); name; name = finder.find_file(""))
    names.push_back(*name);
  // Sorted so that the test does not depend on the order in which the search delivers names.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ALPHA.QSN", "IBMSYS.QSN"}));
  EXPECT_EQ(finder.find_file(""), std::nullopt) << "after the last name";

  EXPECT_EQ(finder.find_file("README.*"), "README.TXT");
  EXPECT_EQ(finder.find_file("*.MRK"), std::nullopt);
  EXPECT_EQ(finder.find_file("NOSUCHDIR\\*.QSN"), std::nullopt);
}

TEST(DeleteFileTest, RemovesAFileAndIgnoresAMissingOne) {
  test_support::Scenario s;
  s.dir().write_file("IBMSYS.MRK", "RT 1234 ONLY\r\n");
  delete_file(s.files(), "IBMSYS.MRK");
  EXPECT_FALSE(s.dir().exists("IBMSYS.MRK"));
  // The file is already gone, so this call passes simply by returning.
  delete_file(s.files(), "IBMSYS.MRK");
}

TEST(Exit2DosTest, EndsTheProgramWithTheStatus) {
  for (int status : {0, 1}) {
    try {
      exit_program(status);
      // Reached only if exit_program returns instead of throwing.
      ADD_FAILURE() << "the program did not end";
    } catch (const platform::ProgramExit& e) {
      EXPECT_EQ(e.status(), status);
    }
  }
}

}  // namespace
}  // namespace marker
