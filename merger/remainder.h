// The remainder of an EasyPlex file after a quit: the messages that were
// not processed, as a valid EasyPlex file of their own.
#pragma once

#include <string>

#include "merger/easyplex_files.h"
#include "merger/run_state.h"

namespace merger {

// Writes remainder_name in the EasyPlex directory: CR LF, the slot's
// pending message, its lookahead line and the rest of the source file from
// its reading position, then closes the source. The remainder is written
// under the scratch name NAME.$$$ first. With the delete setting it then
// takes the source's name by one rename over it, so the unprocessed
// messages are never only under another name; otherwise both files stay,
// and it is renamed over remainder_name, so that a remainder of an earlier
// run stays whole until the new one is. Nothing happens when the source was
// absent. The remainder is forced to the disk before the rename; on any
// failure the partial remainder is removed and the run ends: "can't create
// %s", "error %d writing to %s", "error %d reading %s" or "error %d renaming
// %s to %s".
void write_remainder(Run& run, Slot& slot, const std::string& source_name,
                     const std::string& remainder_name);

// Removes the scratch copies of both remainders that a run stopped while
// writing one leaves behind. They are never the only copy of a message:
// the source file stays whole until a remainder has replaced it.
void remove_scratch_remainders(Run& run);

// Writes text on the prompt window's first line in the prompt colour,
// clears the rest of the line and shows the screen on the terminal.
void show_progress(Run& run, const std::string& text);

}  // namespace merger
