// gleaner started the Linux way: --help and --version, and a data
// directory copied from the PC whose PARAMS.CIS still names drive C:.
#include <gtest/gtest.h>

#include "marker/gleaner.h"
#include "testing/key_script.h"
#include "testing/scenario.h"
#include "testing/start_checks.h"

namespace marker {
namespace {

using test_support::keys;
using test_support::Scenario;

int run_gleaner(Scenario& s, const std::vector<std::string>& args) {
  return s.run([&](platform::Host& h) { return gleaner_run(h, args); });
}

TEST(GleanerInfo, VersionAndHelpNameTheProgramAndItsManualPage) {
  test_support::expect_info_answers(kGleanerInfo, "gleaner", "gleaner 1.43",
                                    "Usage: gleaner [LETTERS] [C=a,b,c,d] [?]");
}

// A copied data directory in folder with one forum's thread list.
void copied_data_directory(Scenario& s, const std::string& folder) {
  std::vector<std::string> lines(82, "x");
  lines[81] = "Jane Q. Public";
  test_support::write_copied_params(s, folder, lines);
  s.dir().write_file(folder + "/EMPTY.QSN", "no entries\r\n");
  s.env()["TAPPATH"] = folder;
}

TEST(GleanerCopiedData, TheDataDirectoryIsFoundUnderAnyName) {
  for (const char* folder : {"tapcis", "backup"}) {
    SCOPED_TRACE(folder);
    Scenario s;
    copied_data_directory(s, folder);
    s.script(keys("Esc"));
    EXPECT_EQ(run_gleaner(s, {}), 0);
    EXPECT_EQ(s.row(3), "Forum: EMPTY");
    test_support::expect_copied_directory_found(s, folder);
  }
}

}  // namespace
}  // namespace marker
