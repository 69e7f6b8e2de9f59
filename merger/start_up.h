// pigeon's run from its options to its farewell.
#pragma once

#include <string>
#include <vector>

#include "merger/run/run_state.h"

namespace merger {

// Reads the options, prepares the settings, opens EASYPLEX.MSG,
// EASYPLEX.SAV and the reserve file PIGEON.TMP, sets up the slots and the
// three tables, draws the main screen, runs the merge loop and the end of
// run, and says farewell. Every error ends it through fatal_error (a
// FatalError thrown below is reported the same way); PIGEON.TMP is deleted
// on every way out once it was created.
void run_merger(Run& run, const std::vector<std::string>& args);

// Takes the lock of the EasyPlex directory (ending the run when another run
// holds it), and the start of the run journal, as run_merger makes them.
void lock_easyplex_directory(Run& run);
void start_journal(Run& run);

}  // namespace merger
