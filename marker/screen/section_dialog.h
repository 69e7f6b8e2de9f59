// The section pre-mark question (Alt-S on the marking screen): the
// highlighted thread's section is added to or taken from the forum's
// pre-marked sections, whose threads later runs pre-mark.
#pragma once

#include "marker/state/gleaner_state.h"

namespace marker {

// Asks on the help rows and reads one key: Y puts the section into
// g.forum.premarked_sections, N takes it out, any other key (Ctrl-Break
// included) changes nothing. No mark and no position changes.
void section_dialog(Gleaner& g);

}  // namespace marker
