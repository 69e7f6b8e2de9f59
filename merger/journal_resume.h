// Taking over the journal of an interrupted run at start-up.
#pragma once

#include <string>

#include "merger/journal/journal_state.h"
#include "merger/run/run_state.h"

namespace merger {

// Reads the journal's bytes into *state and checks them against the files.
// Each EasyPlex file is judged by its bytes (see source_mismatch in the
// .cpp): the journal fits while each still begins with the mail it
// processed, or is what the recorded end made of it. When it fits:
// - a message file that lost the end of what the journal recorded in it
//   gets exactly those messages again;
// - every file the journal knows gets a resume cursor, from which the
//   writing step compares before it writes (merger/merge/write_message.cpp);
// - a message file the interrupted run created that is still empty is
//   removed;
// - the run's decisions go back into ppn_table, kill_table and file_table;
// - what the interrupted run wrote is synced, since this run's journal
//   takes it as known;
// - each EasyPlex file's reading goes on after its last processed message.
// When it does not fit (or the run had finished), nothing is changed and
// the EasyPlex files are read from their start.
TakeOver take_over_journal(Run& run, const std::string& bytes,
                           JournalState* state);

}  // namespace merger
