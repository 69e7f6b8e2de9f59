// The forum's mark file FORUM.MRK: one read command per message number.
// The check of an existing mark file at the start of a forum, and the
// format of its lines.
#pragma once

#include <optional>
#include <string>

#include "marker/state/gleaner_state.h"

namespace marker {

enum class MarkFileChoice {
  kGoOn,           // no old mark file, or the user chose to overwrite it
  kGoOnAppending,  // the old file was read into marked_numbers; append_mode is
                   // on
  kNextForum,
  kPreviousForum,
  kFinish,  // the forum loop is finished
  // The mark file is there but could not be opened or read: the forum is
  // left as it is, since overwriting or deleting the file would lose it.
  kUnreadable,
};

// Checks for an existing g.forum.mark_path. When there is none, returns
// kGoOn at once. Otherwise beeps, shows "... already exists!" with the
// append and overwrite lines and the navigation prompt, and acts on the
// key: a finish key, a next key or a left key give kFinish, kNextForum or
// kPreviousForum; O, o or 0 give kGoOn; A or a read the file into
// g.forum.marked_numbers (each unknown line shown after "Unknown line in mark
// file:"), set g.forum.append_mode and give kGoOnAppending; any other key
// shows the question again. Alt-C takes the quick end (throws
// platform::ProgramExit). A mark file that is there but cannot be opened,
// or read to its end in append mode, shows "Can't open or read " mark_path
// and gives kUnreadable. append_mode is off on every other return.
MarkFileChoice check_mark_file(Gleaner& g);

// The message number of a mark file line: "RT", blanks, digits, blanks,
// "ONLY", anything (new_format off), or "REA THR NUM:" and digits, anything
// (new_format on, option N). nullopt for any other line.
std::optional<std::string> parse_mark_line(const std::string& line,
                                           bool new_format);

// The mark file line for number (digits, no leading zeros):
// "RT " number " ONLY", or "REA THR NUM:" number with new_format.
std::string mark_line(const std::string& number, bool new_format);

}  // namespace marker
