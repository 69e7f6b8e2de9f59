// The global preferences GLEANER.GLN: the words of interest, one empty line,
// the words of no interest; each block in ascending order.
#pragma once

#include "marker/state/gleaner_state.h"

namespace marker {

// Fills g.prefs.wanted_words and unwanted_words (emptied first) from
// g.settings.prefs_path, every line lower-cased: the lines before the first
// empty line are words of interest, every line after it (empty ones too) a
// word of no interest. words_changed goes off. A missing file leaves both
// empty and shows nothing; otherwise "Reading GLEANER.GLN (global
// preferences file)..." is shown. A file that is there but cannot be
// opened or read to its end shows "Can't open or read " prefs_path and takes
// the normal end with exit status 1 before any forum, so it is never
// rewritten from what was read of it.
void read_prefs(Gleaner& g);

// When g.prefs.words_changed is on: shows an empty line and "Updating
// global preferences...", then rewrites prefs_path from wanted_words and
// unwanted_words. Does nothing when the flag is off. A failure to write shows
// "Can't create or write to " prefs_path and takes the normal end with exit
// status 1 (throws platform::ProgramExit); the old file stays as it was.
void write_prefs(Gleaner& g);

}  // namespace marker
