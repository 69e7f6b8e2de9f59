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
// - each message file the journal knows is cut back to the length it knows
//   (after the last write recorded processed, or before the first write of
//   the run), when the bytes past it begin a message;
// - a message file the interrupted run created that is still empty is
//   removed;
// - the run's decisions go back into ppn_table, kill_table and file_table;
// - each EasyPlex file's reading goes on after its last processed message.
// An EasyPlex file that the journal records deleted or replaced by the end
// of the run is read from its start (it is new mail, or the remainder); one
// that is missing was deleted by that end before it could be recorded.
struct TakeOver {
  enum Outcome {
    kResumed,   // the run goes on where the interrupted one stopped
    kFinished,  // the interrupted run had done all but remove its journal
    kSetAside,  // the journal does not fit: why says why
  } outcome;
  std::string why;
};
// When the journal does not fit (or the run had finished), nothing is
// changed and the EasyPlex files are read from their start.
TakeOver take_over_journal(Run& run, const std::string& bytes,
                           JournalState* state);

}  // namespace merger
