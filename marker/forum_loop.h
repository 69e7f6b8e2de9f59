// The forum loop: every forum in turn, with the user free to go to the next
// or the previous one, and what happens after a forum's marking screens.
#pragma once

#include <string>

#include "marker/state/gleaner_state.h"

namespace marker {

// Runs the loop over g.fora.names (already sorted), from the first forum,
// and returns when the user has finished or the last forum is done. The
// quick end and the error ends leave by platform::ProgramExit.
void run_forum_loop(Gleaner& g);

// Where the loop goes after one forum.
enum class ForumStep {
  kNext,      // position + 1
  kPrevious,  // position - 1, or the "already at the first forum" prompt
  kRestart,   // the same forum again from its first step
  kChoice,    // the navigation prompt
  kFinished,  // the loop is over
};

// Acts on how the marking screens of the current forum ended. Sets the
// final marks (kPrevious: every tag becomes its default mark; kKill: every
// mark a blank), writes the forum's files where the outcome asks for it and
// returns where the loop goes next.
ForumStep act_on_outcome(Gleaner& g, MarkingOutcome outcome);

}  // namespace marker
