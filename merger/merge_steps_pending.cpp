// Stand-ins for the merge steps until the merge run supplies them: every
// message is passed over unwritten and the end of run has nothing to do.
// Each definition goes when its module lands.
#include "merger/merge_steps.h"

namespace merger {

bool decide_message(Run&, Slot&) { return false; }
void write_message(Run&, Slot&) {}
void show_counters(Run&) {}
void end_of_run(Run&) {}

}  // namespace merger
