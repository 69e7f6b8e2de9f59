// The marking screen's three help screens, chosen by g.mark.help_screen
// (0, 1, 2), which F1 steps through and which stays from group to group and
// from forum to forum.
#pragma once

#include "marker/state/gleaner_state.h"

namespace marker {

// The help rows in the help attribute, with the lines of the help screen
// help_screen.
void put_normal_help(Gleaner& g);
// F1: the next help screen, after the last the first again.
void next_help_screen(MarkScreen& m);

}  // namespace marker
