/*
 * Feeds argument lists to answer_info_request and compares both the result and the exact text
 * written. The refused lists expect empty output, since a program that goes on to run must not
 * have printed anything.
 */
#include "platform/program_info.h"

#include <gtest/gtest.h>

#include <sstream>

namespace platform {
namespace {

// The description ends in a newline, as the expected help text relies on.
const ProgramInfo kInfo{"tool", "2.5", "tool [/X]", "Does one thing.\n"};

TEST(AnswerInfoRequest, AnswersOnlyALoneHelpOrVersion) {
  struct Case {
    std::vector<std::string> args;
    bool answered;
    const char* out;
  } cases[] = {
      {{"--version"}, true, "tool 2.5\n"},
      {{"--help"},
       true,
       "Usage: tool [/X]\n"
       "Does one thing.\n"
       "\n"
       "  --help     show this help and exit\n"
       "  --version  show the version and exit\n"
       "\n"
       "The manual page tells the rest: man tool\n"},
      {{}, false, ""},
      {{"--help", "--version"}, false, ""},
      {{"/X", "--help"}, false, ""},
      {{"-help"}, false, ""},
      {{"--HELP"}, false, ""},
      {{"--vers"}, false, ""},
      {{"?"}, false, ""},
  };
  for (const Case& c : cases) {
    std::string joined;
    // Brackets show where arguments begin and end: "/X" and "--help" are traced as [/X][--help],
    // and an empty list as nothing.
    for (const std::string& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    std::ostringstream out;
    EXPECT_EQ(answer_info_request(c.args, kInfo, out), c.answered);
    EXPECT_EQ(out.str(), c.out);
  }
}

}  // namespace
}  // namespace platform
