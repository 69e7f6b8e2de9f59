// gleaner started the Linux way: --help and --version, and a data
// directory copied from the PC whose PARAMS.CIS still names drive C:.
#include <gtest/gtest.h>

#include <sstream>

#include "marker/gleaner.h"
#include "testing/key_script.h"
#include "testing/scenario.h"

namespace marker {
namespace {

using test_support::keys;
using test_support::Scenario;

int run_gleaner(Scenario& s, const std::vector<std::string>& args) {
  return s.run([&](platform::Host& h) { return gleaner_run(h, args); });
}

TEST(GleanerInfo, VersionAndHelpNameTheProgramAndItsManualPage) {
  std::ostringstream version, help, err;
  ASSERT_EQ(
      platform::answer_info_request({"--version"}, kGleanerInfo, version, err),
      0);
  EXPECT_EQ(version.str().rfind("gleaner 1.43\n", 0), 0u);
  ASSERT_EQ(platform::answer_info_request({"--help"}, kGleanerInfo, help, err),
            0);
  EXPECT_EQ(help.str().rfind("Usage: gleaner [LETTERS] [C=a,b,c,d] [?]\n", 0),
            0u);
  EXPECT_NE(help.str().find("man gleaner\n"), std::string::npos);
  EXPECT_EQ(err.str(), "");
}

// A PARAMS.CIS whose line 14 names drive C:, in the folder name of the
// scenario's directory, beside one forum's thread list.
void copied_data_directory(Scenario& s, const std::string& folder) {
  std::vector<std::string> lines(82, "x");
  lines[13] = "C:\\TAPCIS\\";
  lines[81] = "Jane Q. Public";
  s.dir().make_dir(folder);
  s.dir().write_params_cis(lines, folder);
  s.dir().write_file(folder + "/EMPTY.QSN", "no entries\r\n");
  s.env()["TAPPATH"] = folder;
}

// Under the name it had, the folder stands for C:\TAPCIS\ and its parent
// for the drive's root; under any other, the folder is taken to be
// C:\TAPCIS\ on a guess the host tells of.
TEST(GleanerCopiedData, TheDataDirectoryIsFoundUnderAnyName) {
  for (const char* folder : {"tapcis", "backup"}) {
    SCOPED_TRACE(folder);
    Scenario s;
    copied_data_directory(s, folder);
    s.script(keys("Esc"));
    EXPECT_EQ(run_gleaner(s, {}), 0);
    EXPECT_EQ(s.row(3), "Forum: EMPTY");
    EXPECT_EQ(s.files().unmapped_path(), "");
    std::optional<dos::DriveMapping> guessed;
    if (std::string(folder) == "backup") {
      guessed = dos::DriveMapping{'C', {"TAPCIS"}, s.dir().path(folder)};
    }
    EXPECT_EQ(s.files().guessed_directory(), guessed);
  }
}

}  // namespace
}  // namespace marker
