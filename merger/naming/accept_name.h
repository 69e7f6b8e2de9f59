// Whether a file name that the user confirmed (or the automatic proposal)
// may be used for a new correspondent.
#pragma once

#include <string>
#include <string_view>

#include "merger/run/run_state.h"

namespace merger {

struct MessageDirLook;

// The name as it is to be used: upper case, with the message file
// extension message_ext added for undotted forms and a trailing "." dropped for
// dotted ones. Empty when the name is refused as it stands: one that DOS
// would not take as a file name (empty, over-long 8.3 parts, more than one
// ".", a control character, a blank, a quote or one of *+,/:;<=>?[\]|), so
// that no name ever leads out of message_dir; and in undotted forms any ".".
std::string well_formed_file_name(std::string_view name, bool dotted,
                                  std::string_view message_ext);

// Decides on *file_name (at most 12 characters, trimmed) for the message in
// slot, whose correspondent has the PPN *ppn and the name name. A name refused
// as it stands rings the bell (with the beep setting). A name that another PPN
// of this run uses, or that names a file in message_dir whose first message is
// another correspondent's, is taken only when the user answers S to the share
// question; the misc file (and, in a merge run, the merge file) is taken at
// once. True when accepted: *file_name then holds the name to use (see
// well_formed_file_name). On refusal *file_name is left as it was, for editing
// again. An empty *ppn may be filled (see file_owner). A name that look
// (when given) rules out is known absent without a look on disk. A name
// accepted as absent from message_dir is told to the journal, whose check
// before the open takes that answer.
bool accept_file_name(Run& run, std::string* file_name, std::string* ppn,
                      const std::string& name, Slot& slot,
                      const MessageDirLook* look = nullptr);

}  // namespace merger
