// The group sequence of a forum: the marking screen once per tag, in group
// order, each group with its default mark and heading (TAGTBL).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "marker/gleaner_state.h"

namespace marker {

// The marking screen of one group: tag, default mark, heading; true when
// the group ended normally, false with g.mark.DMRETURN set otherwise.
using GroupScreen =
    std::function<bool(Gleaner&, char tag, char initmark, const std::string&)>;

// Runs run_marking_screen for the nine shown groups of TAGTBL in order,
// stopping at the first group that does not end normally. Returns "" when every
// group ended normally, otherwise that group's DMRETURN ("KILL", "PREV",
// "REDO", "SKIP").
std::string MARK_GROUPS(Gleaner& g);
// The same with another screen in place of run_marking_screen.
std::string MARK_GROUPS(Gleaner& g, const GroupScreen& screen);

// Collects the threads of QARRAY marked tag into g.mark.MKARRAY (from
// entry 1, in QARRAY order) and NTHREADS, each given initmark. False when
// they are more than MAXTOMARK; the threads collected by then carry
// initmark already.
bool collect_group(Gleaner& g, char tag, char initmark);

// The default mark of tag from TAGTBL; nullopt for a character that is no
// tag ("R", " ").
std::optional<char> default_mark(char tag);

// For the "PREV" outcome: every thread whose mark is still a tag ("x"
// included) gets that tag's default mark.
void give_default_marks(std::vector<ThreadRecord>& threads);

}  // namespace marker
