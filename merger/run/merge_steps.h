// The steps of the merge loop and the end of the run. The start-up runs
// them; each is supplied by the module that owns that part of the run.
#pragma once

#include "merger/run/decision.h"
#include "merger/run/run_state.h"

namespace merger {

// The pending message to handle next: the earlier-dated of the two slots'
// messages (reading the next message of each file as its slot empties), or
// nullptr when both files are read to the end.
Slot* next_message(Run& run);

// Finds the message's correspondent and decides what happens to it,
// asking the user where needed. decision.write: the message is to be
// written, its file is open, slot.ppn holds the correspondent's key and
// the decision its record and file. Otherwise the message was killed, or
// the user quit (run.quit_requested is then set and the message stays
// pending). Counters are updated here; the decisions that later messages
// depend on are in the decision, for the journal.
MessageDecision decide_message(Run& run, Slot& slot);

// Appends the message to its correspondent's file, as decide_message left
// it, and updates the file list line.
void write_message(Run& run, Slot& slot, const MessageDecision& decision);

// Redraws the counters line below the file list.
void show_counters(Run& run);

// After the loop: the delete question, the remainder files of a quit run,
// or the deletion of the EasyPlex files.
void end_of_run(Run& run);

}  // namespace merger
