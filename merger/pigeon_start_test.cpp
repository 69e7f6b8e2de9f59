// pigeon started the Linux way: --help and --version, and a data directory
// copied from the PC whose PARAMS.CIS still names drive C:.
#include <gtest/gtest.h>

#include <sstream>

#include "merger/pigeon.h"
#include "testing/key_script.h"
#include "testing/scenario.h"

namespace merger {
namespace {

using test_support::Scenario;

int run_pigeon(Scenario& s, const std::vector<std::string>& args) {
  return s.run([&](platform::Host& host) { return pigeon_run(host, args); });
}

TEST(PigeonInfo, VersionAndHelpNameTheProgramAndItsManualPage) {
  std::ostringstream version, help, err;
  ASSERT_EQ(
      platform::answer_info_request({"--version"}, kPigeonInfo, version, err),
      0);
  EXPECT_EQ(version.str().rfind("pigeon 1.2\n", 0), 0u);
  ASSERT_EQ(platform::answer_info_request({"--help"}, kPigeonInfo, help, err),
            0);
  EXPECT_EQ(help.str().rfind("Usage: pigeon [/OPTION...]\n", 0), 0u);
  EXPECT_NE(help.str().find("man pigeon\n"), std::string::npos);
  EXPECT_EQ(err.str(), "");
}

TEST(PigeonInfo, ArgumentsOfItsOwnAreOptionsAsBefore) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* text;  // the usage's first line, or the error
  } cases[] = {
      {{"?"},
       0,
       "PIGEON is a TAPCIS add-on program which merges "
       "messages from EASYPLEX.MSG"},
      {{"-A", "/Q"}, 1, "unrecognized option Q"},
      {{"/?"}, 1, "unrecognized option ?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::ostringstream out, err;
    EXPECT_EQ(platform::answer_info_request(c.args, kPigeonInfo, out, err),
              std::nullopt);
    Scenario s;
    EXPECT_EQ(run_pigeon(s, c.args), c.status);
    EXPECT_EQ(s.out(), "");
    EXPECT_EQ(s.row(c.status == 0 ? 4 : 5), c.text);
  }
}

// A PARAMS.CIS whose line 14 names drive C:, in the folder name of the
// scenario's directory, beside the received mail.
void copied_data_directory(Scenario& s, const std::string& folder) {
  std::vector<std::string> lines(82, "");
  lines[13] = "C:\\TAPCIS\\";
  s.dir().make_dir(folder);
  s.dir().write_params_cis(lines, folder);
  s.dir().write_file(folder + "/EASYPLEX.MSG", "");
  s.env()["PIGEON"] = "/TAPPATH=" + folder;
}

// Under the name it had, the folder stands for C:\TAPCIS\ and its parent
// for the drive's root; under any other, the folder is taken to be
// C:\TAPCIS\ on a guess the host tells of.
TEST(PigeonCopiedData, TheDataDirectoryIsFoundUnderAnyName) {
  for (const char* folder : {"Tapcis", "mail"}) {
    SCOPED_TRACE(folder);
    Scenario s;
    copied_data_directory(s, folder);
    EXPECT_EQ(run_pigeon(s, {}), 0);
    EXPECT_EQ(s.row(23), "  Thanks for using PIGEON!");
    std::vector<dos::FileEvent> created =
        s.files().done(dos::FaultOperation::kCreate);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].path, "C:\\TAPCIS\\PIGEON.TMP");
    EXPECT_TRUE(s.dir().exists(std::string(folder) + "/EASYPLEX.MSG"));
    EXPECT_EQ(s.files().unmapped_path(), "");
    std::optional<dos::DriveMapping> guessed;
    if (std::string(folder) == "mail") {
      guessed = dos::DriveMapping{'C', {"TAPCIS"}, s.dir().path(folder)};
    }
    EXPECT_EQ(s.files().guessed_directory(), guessed);
  }
}

}  // namespace
}  // namespace merger
