/*
 * Answers a lone --help or --version by exact comparison; abbreviations, other spellings and
 * additional arguments return false with nothing written.
 */
#include "platform/program_info.h"

namespace platform {

bool answer_info_request(const std::vector<std::string>& args,
                         const ProgramInfo& info, std::ostream& out) {
  if (args.size() != 1) return false;
  if (args[0] == "--version") {
    out << info.name << ' ' << info.version << '\n';
  } else if (args[0] == "--help") {
    // The description brings its own line end, so the newline after it makes the blank line before
    // the options.
    out << "Usage: " << info.synopsis << '\n'
        << info.description << '\n'
        << "  --help     show this help and exit\n"
        << "  --version  show the version and exit\n"
        << '\n'
        << "The manual page tells the rest: man " << info.name << '\n';
  } else {
    return false;
  }
  out.flush();
  return true;
}

}  // namespace platform
