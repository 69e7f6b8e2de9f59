// Pre-marking: the classification tag of every thread of a forum.
#pragma once

#include <string>

#include "marker/state/gleaner_state.h"

namespace marker {

// Gives every thread of g.forum.threads its tag (the first character of the
// record) from g.forum.keys_to_user, read_keys, bypassed_keys,
// premarked_sections and g.prefs.wanted_words, unwanted_words; then empties
// keys_to_user. Does nothing in append mode, where the marks "y" and "n" came
// from the old mark file.
void premark_threads(Gleaner& g);

// The thread key of a side-store entry: its 2-character section and the rest
// lower-cased.
std::string thread_key(const std::string& entry);

// The tag of one thread. entry is its side-store entry (2-character section,
// then the subject as read).
//   "1" (or "x" with suppress_single when the thread is that one message
//   alone), "2" read before, "3" bypassed before, then by the first word of
//   interest "6" in a pre-marked section or "4", by the first word of no
//   interest "5", else "6" in a pre-marked section or "0".
char thread_tag(const ForumData& forum, const Preferences& prefs,
                bool suppress_single, const std::string& entry,
                const ThreadRecord& thread);

}  // namespace marker
