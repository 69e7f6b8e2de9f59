// What a program says of itself when asked on the command line in the
// usual Linux way ("--help", "--version"), and how it refuses the other
// arguments of that form, which mean nothing to it.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

// One line of a --help list: an option, a variable or an exit status, and
// what it means.
struct HelpEntry {
  std::string term;     // "N", "/MEXT=ext", "TAPPATH", "0"
  std::string meaning;  // one line
};

struct ProgramInfo {
  std::string name;                // as typed, "gleaner"; also its manual page
  std::string version;             // "1.43"
  std::string synopsis;            // the command line after "Usage: "
  std::string description;         // lines, each ended by "\n"
  std::vector<HelpEntry> options;  // --help and --version are added
  std::vector<HelpEntry> environment;  // every variable the program reads
  // The program's own statuses; 2 (a refused argument, an unusable
  // terminal) and 128 + signal are every program's and are added.
  std::vector<HelpEntry> exit_statuses;
  // False for a program that takes no arguments: every one but --help and
  // --version is refused.
  bool takes_arguments = true;
};

// The status of a refused argument and of a terminal that cannot be used.
inline constexpr int kUsageStatus = 2;

// Answers the arguments that the platform itself understands, before the
// program reads anything: its environment, a file or the terminal. The
// arguments are looked at in order, and the first one that begins with
// "--" decides: "--help" writes the help to out, "--version" the version,
// and anything else one line to err ("NAME: unknown option '--foo'; try
// 'NAME --help'"). Returns the status the program then ends with (0, or
// kUsageStatus for a refusal); nothing when no argument begins with "--",
// as every other argument is the program's own. A program that takes no
// arguments refuses any other argument in the same way, where it stands.
std::optional<int> answer_info_request(const std::vector<std::string>& args,
                                       const ProgramInfo& info,
                                       std::ostream& out, std::ostream& err);

}  // namespace platform
