/*
 * Feeds argument lists to answer_info_request and compares the status and both output streams in
 * full. One table covers a program that takes arguments and one that does not. The expected help
 * and version texts are written out by hand, so a change of wording or column width in the code
 * shows up here.
 */
#include "platform/program_info.h"

#include <gtest/gtest.h>

#include <sstream>

namespace platform {
namespace {

// Each list has an entry of its own, so the help shows the program's entries ahead of the shared
// ones and includes the optional "Environment:" part.
const ProgramInfo kTool{"tool",
                        "2.5",
                        "tool [/X]",
                        "Does one thing.\n",
                        {{"/X", "does it twice"}},
                        {{"TOOL_HOME", "where it lives"}},
                        {{"0", "done"}, {"1", "not done"}},
                        true};

// The longest terms, "--version" and "TOOL_HOME", have 9 characters, so every meaning starts after
// two spaces of indent, 9 of term and two of gap.
const char kHelp[] =
    "Usage: tool [/X]\n"
    "Does one thing.\n"
    "\n"
    "Options:\n"
    "  /X         does it twice\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Environment:\n"
    "  TOOL_HOME  where it lives\n"
    "\n"
    "Exit status:\n"
    "  0          done\n"
    "  1          not done\n"
    "  2          an unknown option, or a terminal that cannot be used\n"
    "  128+N      ended by signal N: SIGHUP 129, SIGINT 130, SIGTERM 143\n"
    "\n"
    "The manual page tells the rest: man tool\n";

// The first line comes from kTool, the other two from the notice shared by all programs; a change
// to that notice has to be made here too.
const char kVersion[] =
    "tool 2.5\n"
    "Copyright (C) 2027 the gleaner and pigeon developers\n"
    "License MIT: free to use, copy, change and share; there is NO WARRANTY.\n";

TEST(AnswerInfoRequest, TheFirstArgumentThatBeginsWithTwoDashesDecides) {
  // A copy that differs in one flag, so the different outcome for "x" can only come from
  // takes_arguments.
  ProgramInfo no_arguments = kTool;
  no_arguments.takes_arguments = false;
  const std::string refused_foo =
      "tool: unknown option '--foo'; try 'tool --help'\n";
  struct Case {
    const char* what;
    // A reference, not a copy: kTool and no_arguments both outlive the table.
    const ProgramInfo& info;
    std::vector<std::string> args;
    // No value means that the program should go on and run, which is different from 0, where the
    // question has been answered and the program ends.
    std::optional<int> status;
    std::string out, err;
  } cases[] = {
      {"help", kTool, {"--help"}, 0, kHelp, ""},
      {"version", kTool, {"--version"}, 0, kVersion, ""},
      {"among the program's own",
       kTool,
       {"/X", "--version", "y"},
       0,
       kVersion,
       ""},
      {"the first of two", kTool, {"--version", "--help"}, 0, kVersion, ""},
      {"unknown", kTool, {"--foo"}, 2, "", refused_foo},
      {"unknown before help",
       kTool,
       {"/X", "--foo", "--help"},
       2,
       "",
       refused_foo},
      {"help before unknown", kTool, {"--help", "--foo"}, 0, kHelp, ""},
      {"an abbreviation",
       kTool,
       {"--vers"},
       2,
       "",
       "tool: unknown option '--vers'; try 'tool --help'\n"},
      {"other case",
       kTool,
       {"--HELP"},
       2,
       "",
       "tool: unknown option '--HELP'; try 'tool --help'\n"},
      {"a lone pair of dashes",
       kTool,
       {"--"},
       2,
       "",
       "tool: unknown option '--'; try 'tool --help'\n"},
      {"none", kTool, {}, std::nullopt, "", ""},
      {"DOS options and letters",
       kTool,
       {"/N", "-A", "nm", "-", "-help", "?"},
       std::nullopt,
       "",
       ""},
      {"no arguments taken",
       no_arguments,
       {"x", "--help"},
       2,
       "",
       "tool: unknown option 'x'; try 'tool --help'\n"},
      {"no arguments taken, help first",
       no_arguments,
       {"--help", "x"},
       0,
       kHelp,
       ""},
      {"no arguments taken, none given",
       no_arguments,
       {},
       std::nullopt,
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh streams for each case, so that text from one cannot hide in the next. An answer must
    // leave err empty and a refusal must leave out empty.
    std::ostringstream out, err;
    EXPECT_EQ(answer_info_request(c.args, c.info, out, err), c.status);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
  }
}

}  // namespace
}  // namespace platform
