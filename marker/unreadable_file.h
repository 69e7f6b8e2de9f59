// A file gleaner reads that is there but cannot be opened or read to its
// end. It is never taken for a missing one: whatever step would later
// replace or delete it is not taken.
#pragma once

#include <string>

#include "marker/state/gleaner_state.h"

namespace marker {

// "Can't open or read " s on the running text.
void report_unreadable(Gleaner& g, const std::string& s);

}  // namespace marker
