// The word selection for the global preferences (G on the marking screen):
// the user picks a word of the highlighted thread's subject, as the screen
// shows it, and declares it a keyword of interest or of no interest.
#pragma once

#include <optional>

#include "marker/state/gleaner_state.h"
#include "marker/terminal/key_codes.h"

namespace marker {

// Runs the selection on the highlighted row. A subject without a word only
// beeps. A confirmed "of interest" also marks "R" every thread of the group
// whose subject holds the word. Returns the up or down key (arrow, Ctrl-E,
// Ctrl-X) that left the selection, for the key loop to handle; nullopt when
// it ended otherwise. Ctrl-Break takes the quick end.
std::optional<KeyCode> word_dialog(Gleaner& g);

}  // namespace marker
