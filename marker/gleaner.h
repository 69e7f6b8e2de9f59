// gleaner, the thread marker, as one call: start-up, the forum loop and the
// farewell, on the host it is given.
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/program_info.h"

namespace marker {

// What gleaner says to --help and --version.
extern const platform::ProgramInfo kGleanerInfo;

// Runs gleaner with the command-line arguments (without the program name;
// joined by blanks they are the command-line tail) and returns the exit
// status:
//   0  the normal end (farewell, information screen, "No QSN files found!")
//      and the quick end (Alt-C, Ctrl-Break);
//   1  an end on an error: PARAMS.CIS missing, too short or unreadable,
//      GLEANER.GLN unreadable, a format error in a FORUM.GLN, a file that
//      cannot be created or written, and the fatal-error line, which goes to
//      host.out after the terminal is given back.
// A forum whose own file (.QSN, .MSG, .MRK, .GLN) is there but cannot be
// read is left untouched and the run goes on; it does not change the
// status.
// A signal (platform::Interrupted) gives its own status, 128 + signal.
// Failures of the platform itself (a terminal that cannot be used) travel
// on to the caller as exceptions.
int gleaner_run(platform::Host& host, const std::vector<std::string>& args);

}  // namespace marker
