// The marking screen: one group of a forum's threads, shown one thread a row,
// where the user marks each thread "R" (read it) or blank (bypass it).
#pragma once

#include <string>

#include "marker/state/gleaner_state.h"

namespace marker {

// Shows the group of the threads of g.forum.threads whose mark is tag, each
// first given the mark initmark ('R' or ' '), under the heading header, and
// runs the key loop until the user leaves it.
//
// Returns true when the user finished the group (F7, Esc, Q, right arrow,
// Ctrl-D), and at once, drawing nothing, when no thread carries tag.
// Returns false with g.mark.outcome set when the forum is left: kPrevious
// (left arrow, Ctrl-S), kKill (Alt-K), kRedo (Alt-R), kSkip (Alt-N, or a
// group of more than kMaxGroupThreads threads, after its two lines and a key).
// Alt-C and Ctrl-Break take the quick end (platform::ProgramExit).
//
// Only the marks of the group's threads change in g.forum.threads. The
// preference dialogues reached from the screen change
// g.forum.premarked_sections and g.prefs (wanted_words, unwanted_words,
// words_changed). g.mark.help_screen is kept.
bool run_marking_screen(Gleaner& g, char tag, char initmark,
                        const std::string& header);

// Collects the threads of g.forum.threads marked tag into g.mark.positions
// (from entry 1, in their order) and group_size, each given initmark. False
// when they are more than kMaxGroupThreads; the threads collected by then carry
// initmark already.
bool collect_group(Gleaner& g, char tag, char initmark);

}  // namespace marker
