// What a program says of itself when asked on the command line in the
// usual Linux way: "--help" or "--version" as its only argument.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace platform {

struct ProgramInfo {
  std::string name;         // as typed, "gleaner"; also its manual page
  std::string version;      // "1.43"
  std::string synopsis;     // the command line after "Usage: "
  std::string description;  // lines, each ended by "\n"
};

// When args is exactly "--help" or "--version", writes the answer to out
// and returns true: the program then ends with status 0 and reads nothing
// else, neither its environment nor a file nor the terminal. Any other
// arguments are the program's own and false is returned.
bool answer_info_request(const std::vector<std::string>& args,
                         const ProgramInfo& info, std::ostream& out);

}  // namespace platform
