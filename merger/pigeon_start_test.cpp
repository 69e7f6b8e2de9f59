// pigeon started the Linux way: --help and --version, and a data directory
// copied from the PC whose PARAMS.CIS still names drive C:.
#include <gtest/gtest.h>

#include <sstream>

#include "merger/pigeon.h"
#include "testing/key_script.h"
#include "testing/scenario.h"
#include "testing/start_checks.h"

namespace merger {
namespace {

using test_support::Scenario;

// The Scenario outlives the run, so its screen, files and output can be examined afterwards.
int run_pigeon(Scenario& s, const std::vector<std::string>& args) {
  return s.run([&](platform::Host& host) { return pigeon_run(host, args); });
}

TEST(PigeonInfo, VersionAndHelpNameTheProgramAndItsManualPage) {
  test_support::expect_info_answers(kPigeonInfo, "pigeon", "pigeon 1.2",
                                    "Usage: pigeon [/OPTION...]");
}

// Neither "?" nor "/?" is a request for --help: answer_info_request gives nullopt, and pigeon then
// handles the arguments itself. Only the bare "?" leads to the usage screen, while "/?" is an
// unknown option.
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
    // The usage text starts on row 4; an error stands one row lower because a blank row precedes
    // the banner there.
    EXPECT_EQ(s.row(c.status == 0 ? 4 : 5), c.text);
  }
}

// A copied data directory in folder with the received mail.
void copied_data_directory(Scenario& s, const std::string& folder) {
  test_support::write_copied_params(s, folder, {});
  s.dir().write_file(folder + "/EASYPLEX.MSG", "");
  // The folder comes in through the environment, so the run below needs no arguments.
  s.env()["PIGEON"] = "/TAPPATH=" + folder;
}

TEST(PigeonCopiedData, TheDataDirectoryIsFoundUnderAnyName) {
  for (const char* folder : {"Tapcis", "mail"}) {
    SCOPED_TRACE(folder);
    Scenario s;
    copied_data_directory(s, folder);
    EXPECT_EQ(run_pigeon(s, {}), 0);
    EXPECT_EQ(s.row(23), "  Thanks for using PIGEON!");
    std::vector<dos::FileEvent> created =
        s.files().done(dos::FaultOperation::kCreate);
    // The mail file is empty, so no message file is made and the reserve file is the only one
    // created.
    ASSERT_EQ(created.size(), 1u);
    // The path stays the DOS one even when the host folder is called mail.
    EXPECT_EQ(created[0].path, "C:\\TAPCIS\\PIGEON.TMP");
    EXPECT_TRUE(s.dir().exists(std::string(folder) + "/EASYPLEX.MSG"));
    test_support::expect_copied_directory_found(s, folder);
  }
}

}  // namespace
}  // namespace merger
