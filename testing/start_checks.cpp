/*
 * Holds assertions and fixture setup shared by start tests. A test calls write_copied_params
 * before its run and expect_copied_directory_found after it, with the same folder, since the
 * expected guess is rebuilt from that name.
 */
#include "testing/start_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "platform/dos/ascii.h"

namespace test_support {

void expect_info_answers(const platform::ProgramInfo& info,
                         const std::string& program,
                         const std::string& version_line,
                         const std::string& usage_line) {
  std::ostringstream version, help, err;
  ASSERT_EQ(platform::answer_info_request({"--version"}, info, version, err),
            0);
  // Searching backwards from position 0 can match only at the start, and the newline makes the
  // whole first line count.
  EXPECT_EQ(version.str().rfind(version_line + "\n", 0), 0u);
  ASSERT_EQ(platform::answer_info_request({"--help"}, info, help, err), 0);
  EXPECT_EQ(help.str().rfind(usage_line + "\n", 0), 0u);
  EXPECT_NE(help.str().find("man " + program + "\n"), std::string::npos);
  EXPECT_EQ(err.str(), "");
}

void write_copied_params(Scenario& s, const std::string& folder,
                         std::vector<std::string> lines) {
  // Pads with empty lines or cuts to 82, so index 13 exists even when lines is empty.
  lines.resize(82);
  lines[13] = "C:\\TAPCIS\\";
  s.dir().make_dir(folder);
  s.dir().write_params_cis(lines, folder);
}

void expect_copied_directory_found(Scenario& s, const std::string& folder) {
  EXPECT_EQ(s.files().unmapped_path(), "");
  std::optional<dos::DriveMapping> guessed;
  std::string name;
  for (char c : folder) name += dos::ascii_upper(c);
  if (name != "TAPCIS") {
    guessed = dos::DriveMapping{'C', {"TAPCIS"}, s.dir().path(folder)};
  }
  EXPECT_EQ(s.files().guessed_directory(), guessed);
}

}  // namespace test_support
