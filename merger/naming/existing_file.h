// Finding again the message file that an earlier run made for a
// correspondent: a file is the correspondent's when its first message is.
#pragma once

#include <string>

#include "merger/run/run_state.h"

namespace merger {

// What find_existing_file saw in message_dir when no file matched its pattern.
// The naming of the same correspondent, straight after and with nothing
// changed in message_dir meanwhile, takes that as the answer for any name the
// pattern covers instead of looking again (see accept_file_name).
struct MessageDirLook {
  // The search form (dos_search_form) of the name pattern that matched
  // nothing, or empty.
  std::string unmatched_form;

  // True when name (upper case, no wildcards) is one the pattern covers,
  // so that no plain file of that name was there either.
  bool rules_out(const std::string& name) const;
};

// Looks in message_dir, in directory order, at the files whose names begin with
// the first 4 characters of the proposed *file_name and have the message
// file extension (any extension for dotted forms), and takes the first one
// that is the correspondent's (file_owner): *file_name then holds its name.
// An empty proposal (a name without letters or digits) looks at every
// message file. An empty *ppn may be filled (see file_owner). *look
// (when given) receives what the search saw.
bool find_existing_file(Run& run, std::string* ppn, const std::string& name,
                        std::string* file_name, Slot& slot,
                        MessageDirLook* look = nullptr);

// Whose a message file is, by its first message.
enum class Owner {
  kThis,     // this correspondent's
  kOther,    // another correspondent's
  kUnknown,  // it has no whole first message with a readable header
};

// Whose file_name in message_dir is: this correspondent's when its first
// message has the same PPN (compared with case), or, for a message without PPN
// (*ppn empty), a matching name that the user confirms, which also puts the
// file's PPN into *ppn. Reads the file through the check slot, with the
// reserve file PIGEON.TMP closed meanwhile to free its handle. Ends the run
// on a file that cannot be opened ("error %d checking %s") and when
// PIGEON.TMP cannot be made again ("error %d reopening temp file").
Owner file_owner(Run& run, std::string* ppn, const std::string& name,
                 const std::string& file_name, Slot& slot);

}  // namespace merger
