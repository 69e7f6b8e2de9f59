// The group sequence of a forum: the marking screen once per tag, in group
// order, each group with its default mark and heading (kTagGroups).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "marker/state/gleaner_state.h"

namespace marker {

// The marking screen of one group: tag, default mark, heading; true when
// the group ended normally, false with g.mark.outcome set otherwise.
using GroupScreen =
    std::function<bool(Gleaner&, char tag, char initmark, const std::string&)>;

// Runs run_marking_screen for the nine shown groups of kTagGroups in order,
// stopping at the first group that does not end normally. Returns kAllDone when
// every group ended normally, otherwise that group's outcome.
MarkingOutcome mark_groups(Gleaner& g);
// The same with another screen in place of run_marking_screen.
MarkingOutcome mark_groups(Gleaner& g, const GroupScreen& screen);

// The default mark of tag from kTagGroups; nullopt for a character that is no
// tag ("R", " ").
std::optional<char> default_mark(char tag);

// For the kPrevious outcome: every thread whose mark is still a tag ("x"
// included) gets that tag's default mark.
void give_default_marks(std::vector<ThreadRecord>& threads);

}  // namespace marker
