// pigeon's run from its options to its farewell.
#pragma once

#include <string>
#include <vector>

#include "merger/run_state.h"

namespace merger {

// Reads the options, prepares the settings, opens EASYPLEX.MSG,
// EASYPLEX.SAV and the reserve file PIGEON.TMP, sets up the slots and the
// three tables, draws the main screen, runs the merge loop and the end of
// run, and says farewell. Every error ends it through fatal_error (a
// FatalError thrown below is reported the same way); PIGEON.TMP is deleted
// on every way out once it was created.
void run_merger(Run& run, const std::vector<std::string>& args);

}  // namespace merger
