// Finding the forums: the .QSN files of the data directory.
#pragma once

#include <string>
#include <vector>

#include "marker/state/gleaner_state.h"

namespace marker {

// Shows "Looking for " data_dir "*.QSN" and an empty line and returns the
// first .QSN file name found. When there is none, shows "No QSN files
// found!" and its four lines and takes the normal end with exit status 0
// (throws platform::ProgramExit).
std::string find_first_qsn(Gleaner& g);

// The forum names of the search in progress: the text before the first "."
// of first and of every further name the search gives, each once, in
// ascending character-code order.
std::vector<std::string> collect_fora(FileFinder& finder,
                                      const std::string& first);

}  // namespace marker
