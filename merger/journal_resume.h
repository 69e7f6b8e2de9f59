// Taking over the journal of an interrupted run at start-up.
#pragma once

#include <string>

#include "merger/journal_state.h"
#include "merger/run_state.h"

namespace merger {

// Reads the journal's bytes into *state and checks them against the files:
// each EasyPlex file must still begin with the bytes the journal hashed
// (mail appended since is welcome), and each message file must be at least
// as long as it was after its last complete write. When they fit:
// - the file of a write that may have been cut off is cut back to its
//   length before the write, when the bytes past it begin a message;
// - a message file the interrupted run created that is still empty is
//   removed;
// - the run's decisions go back into ppn_table, kill_table and file_table;
// - each EasyPlex file's reading goes on after its last processed message.
// Returns the empty text then. Otherwise returns why the journal does not
// fit, with nothing changed and the EasyPlex files to be read from their
// start.
std::string take_over_journal(Run& run, const std::string& bytes,
                              JournalState* state);

}  // namespace merger
