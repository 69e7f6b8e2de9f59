// The marking screen's moves that take more than one step: lines and
// pages, the group's last thread, and the section keys. Each beeps when it
// cannot move and then leaves the screen as it was (Tab excepted: at the end
// of the group it beeps on the last thread).
#pragma once

#include "marker/state/gleaner_state.h"

namespace marker {

// Ctrl-W / Ctrl-Z: the list one line back (forward), the highlight staying
// on its thread while that thread is on the screen. Page-wise scrolling
// makes them PgUp / PgDn.
void line_back(Gleaner& g);
void line_forward(Gleaner& g);
// PgUp / PgDn: the highlight onto the thread just before the top row (just
// after the bottom row), that thread's page shown.
void page_back(Gleaner& g);
void page_forward(Gleaner& g);
// End: the highlight onto the group's last thread, without the working
// indicator while the list moves.
void to_last_thread(Gleaner& g);

// S: every thread of the unbroken run of the highlighted thread's section
// takes the opposite of the highlighted thread's mark; the highlight ends
// after the run (or on the group's last thread).
void mark_section_run(Gleaner& g);
// Tab: to the first thread of the next section.
void next_section(Gleaner& g);
// Shift-Tab: to the first thread of the run of the section before, or of
// the highlighted thread's own run when it is not its first thread.
void previous_section(Gleaner& g);

}  // namespace marker
