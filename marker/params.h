// TAPCIS's parameter file PARAMS.CIS: found through TAPPATH; line 14 is the
// data directory and line 82 the user's name.
#pragma once

#include <optional>
#include <string>

#include "marker/state/gleaner_state.h"

namespace marker {

// The directory of PARAMS.CIS from the value of TAPPATH (or "TAPPATH "):
// trailing blanks removed, upper-cased, leading blanks removed, and "\"
// added unless it is empty or ends in ":" or "\". Empty (the current
// directory) when neither variable exists.
std::string params_directory(const std::optional<std::string>& tappath);

// greeting_name from line 82: ", " and the name up to its first blank, after
// its trailing blanks are removed; empty for a name of blanks only.
std::string params_name(const std::string& line82);

// read_params: reads PARAMS.CIS, sets g.settings.greeting_name and returns the
// data directory (line 14 exactly as read), whose drive, when no mapping
// gives it, the file system infers from where PARAMS.CIS was found (see
// dos::FileSystem::infer_drive). A missing file shows the six lines that
// say how to find it; a file of fewer than 82 lines, or one that is there
// but cannot be opened or read up to line 82, "Error reading PARAMS.CIS!".
// Both take the normal end with exit status 1 (throw
// platform::ProgramExit).
std::string read_params(Gleaner& g);

}  // namespace marker
