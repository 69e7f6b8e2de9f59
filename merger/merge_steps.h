// The steps of the merge loop and the end of the run. The start-up runs
// them; each is supplied by the module that owns that part of the run.
#pragma once

#include "merger/run_state.h"

namespace merger {

// The pending message to handle next: the earlier-dated of the two slots'
// messages (reading the next message of each file as its slot empties), or
// nullptr when both files are read to the end.
Slot* next_message(Run& run);

// Finds the message's correspondent and decides what happens to it,
// asking the user where needed. True: the message is to be written, its
// file is open, slot.ppn holds the correspondent's key and run.decided_*
// its record and file. False: the
// message was killed, or the user quit (run.quit_requested is then set and
// the message stays pending). Counters are updated here.
bool decide_message(Run& run, Slot& slot);

// Appends the message to its correspondent's file (as left by
// decide_message in slot.ppn and run.decided_*) and updates the file list line.
void write_message(Run& run, Slot& slot);

// Redraws the counters line below the file list.
void show_counters(Run& run);

// After the loop: the delete question, the remainder files of a quit run,
// or the deletion of the EasyPlex files.
void end_of_run(Run& run);

}  // namespace merger
