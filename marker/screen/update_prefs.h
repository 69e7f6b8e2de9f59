// The confirmation of a keyword preference, asked on the help rows of the
// word selection.
#pragma once

#include <string>

#include "marker/state/gleaner_state.h"

namespace marker {

// Asks whether threads containing word are to be read ("read") or bypassed
// ("bypass") automatically from now on (verb). Enter confirms: word is then
// among wanted_words exactly when yes and among unwanted_words exactly when no,
// and words_changed is set when that changed either set; returns true. Any
// other key returns false and changes nothing; Ctrl-Break takes the quick end.
// The help rows keep the attribute they had.
bool confirm_preference(Gleaner& g, const std::string& verb,
                        const std::string& word, bool yes, bool no);

}  // namespace marker
