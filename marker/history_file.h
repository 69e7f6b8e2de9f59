// The forum's history FORUM.GLN: the sections to pre-mark ("S" lines), the
// threads read before ("R" + thread key) and those bypassed before (" " +
// thread key).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "marker/state/gleaner_state.h"

namespace marker {

// Fills g.forum.premarked_sections, read_keys and bypassed_keys (emptied first)
// from g.forum.history_path, reading at most kMaxGroupThreads lines and
// stopping at the first empty line. A missing file is not an error. A line of
// any other form shows "Format error in " history_path ":" and the line, then
// takes the normal end with exit status 1 (throws platform::ProgramExit). A
// file that is there but cannot be opened or read shows "Can't open or read "
// history_path and returns false: the forum must then be left with its files as
// they are.
bool read_history(Gleaner& g);

// One history line, as read_history takes it apart.
struct HistoryLine {
  enum Kind { kSection, kRead, kBypassed, kBad } kind = kBad;
  // kSection: the section, 2 characters; kRead, kBypassed: the lower-case
  // thread key; kBad: the line as the error message shows it.
  std::string text;
};
HistoryLine parse_history_line(const std::string& line);

// The new history of a forum. new_keys holds mark + thread key for every
// thread of the forum; the old keys are carried over while a counter that
// starts at first_count stays below kMaxHistoryKeys: first read_keys as "R" +
// key (unless " " + key is there), then bypassed_keys as " " + key (unless "R"
// + key is there). Every old key taken counts, added or not.
void carry_over_history(std::set<std::string>* new_keys, int first_count,
                        const std::set<std::string>& yes_keys,
                        const std::set<std::string>& no_keys);

// The lines of FORUM.GLN: "S " + section for each pre-marked section in
// ascending order, then one line per new key.
std::vector<std::string> history_file_lines(
    const std::set<std::string>& premark_sections,
    const std::set<std::string>& new_keys);

}  // namespace marker
