// Writing a forum's files once its marking ended normally, with kPrevious or
// with kKill: the mark file FORUM.MRK and the history FORUM.GLN.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "marker/state/gleaner_state.h"

namespace marker {

// Every thread of g.forum.threads has the mark "R", " " or "x"; "x" goes to
// the history as read and not to the mark file. Writes mark_path with the
// message numbers of the threads marked "R", sorted by section and then number;
// when no thread is marked "R", deletes mark_path instead and, when killed,
// also qsn_path without asking; otherwise asks (a "K" deletes qsn_path, Alt-C
// takes the quick end). Then rewrites history_path from premarked_sections, the
// marks and the old history within the kMaxHistoryKeys budget. A file that
// cannot be written shows "Can't create or write to " and its name and takes
// the normal end with exit status 1 (throws platform::ProgramExit); the old
// file stays as it was.
void write_forum_files(Gleaner& g, bool killed);

// The mark file table of the threads marked "R": section + each distinct
// message number padded with "0" to 6 characters and followed by "/", in
// ascending order. entries[k] is the side-store entry of threads[k].
std::set<std::string> marked_thread_table(
    const std::vector<ThreadRecord>& threads,
    const std::vector<std::string>& entries);

// The mark file lines of that table, in table order, leading zeros removed.
std::vector<std::string> mark_file_lines(const std::set<std::string>& table,
                                         bool new_format);

}  // namespace marker
