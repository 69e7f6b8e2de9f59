// pigeon's main screen: the title window, the file list with its rule and
// counters line between two frames, and the prompt window.
#pragma once

#include "merger/run/run_state.h"

namespace merger {

// Switches to the monochrome set when the mono setting is on or the display
// is in the monochrome text mode, hides the cursor and draws the whole
// layout; sets run.screen.main_screen_drawn. Leaves the prompt window active.
void draw_main_screen(Run& run);

// The thanks line on the prompt window's first line, with the user's first
// name when PARAMS.CIS gave one.
void say_farewell(Run& run);

// Leaves the prompt window's second line blank in attribute 7 and the
// cursor visible at its first line, as the program leaves the screen.
void restore_bottom_line(Run& run);

}  // namespace merger
