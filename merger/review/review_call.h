// The review dialogue as the naming and the merge steps call it: where the
// user decides what happens to a correspondent's messages.
#pragma once

#include <string>

#include "merger/run/run_state.h"

namespace merger {

struct MessageDirLook;

// The six ways a review ends.
enum Decision : int {
  kSaveThis = 0,  // save this message, stop at the correspondent's next one
  kSaveAll = 1,   // save all of this correspondent's messages, no more stops
  kKillThis = 2,
  kKillAll = 3,
  kSaveMisc = 4,  // save this correspondent's messages in the misc file
  kQuit = 5,
};

enum class ReviewVariant {
  kSavePrompt,  // a known correspondent who asked to be stopped at again
  kEditPrompt,  // a new correspondent: the proposed file name is edited
  kAutomatic,   // a new correspondent: the proposal is taken unless refused
};

// Runs the dialogue for the message in slot and returns its decision. For
// the edit prompt and the automatic variant *file_name holds the proposed
// name on entry and the accepted name (with the message file extension for
// undotted forms) on return; a name that has to be checked against a file
// on disk may fill an empty *ppn (see accept_file_name). The automatic
// variant checks its proposal against look (when given), taken by the
// naming just before; names typed later are checked on disk.
int review(Run& run, ReviewVariant variant, std::string* ppn,
           const std::string& name, std::string* file_name, Slot& slot,
           const MessageDirLook* look = nullptr);

}  // namespace merger
