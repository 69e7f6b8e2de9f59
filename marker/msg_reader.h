// Finding the messages addressed to the user in the forum's .MSG file.
#pragma once

#include <optional>
#include <string>

#include "marker/gleaner_state.h"

namespace marker {

// Fills g.forum.MYKEYS from g.forum.MSGFILE: thread key -> the number of the
// last message to the user in that thread, counting only messages after the
// last "#: 0 " line. A missing file leaves MYKEYS empty and shows nothing;
// otherwise "Processing " MSGFILE "..." is shown first. The file is read
// once, line by line. A file that is there but cannot be opened or read
// shows "Can't open or read " MSGFILE and returns false: without it the
// threads that hold messages to the user would pass for unknown ones.
bool READ_MSGFILE(Gleaner& g);

// A message header: leader (g.settings.MSGLEADER), digits, optionally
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
