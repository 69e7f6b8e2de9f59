// Finding the messages addressed to the user in the forum's .MSG file.
#pragma once

#include <optional>
#include <string>

#include "marker/state/gleaner_state.h"

namespace marker {

// Fills g.forum.keys_to_user from g.forum.msg_path: thread key -> the number of
// the last message to the user in that thread, counting only messages after the
// last "#: 0 " line. A missing file leaves keys_to_user empty and shows
// nothing; otherwise "Processing " msg_path "..." is shown first. The file is
// read once, line by line. A file that is there but cannot be opened or read
// shows "Can't open or read " msg_path and returns false: without it the
// threads that hold messages to the user would pass for unknown ones.
bool read_msg_file(Gleaner& g);

// A message header: leader (g.settings.msg_leader), digits, optionally
// " (P)", " S", digits, "/", anything. The message number and the section
// as written.
struct MsgHeader {
  std::string number;
  std::string section;
};
std::optional<MsgHeader> parse_msg_header(const std::string& line,
                                          const std::string& leader);

// The subject of a subject line "Sb: " ..., with a leading reply reference
// ("#", digits, "-", optionally "#") removed; nullopt for any other line.
std::optional<std::string> parse_subject_line(const std::string& line);

// A section number as the 2 characters of a thread key: right-aligned with
// a blank (" 3", "12"); a longer number stays whole.
std::string section_field(const std::string& digits);

}  // namespace marker
