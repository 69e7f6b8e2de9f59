// The remainder of an EasyPlex file after a quit: the messages that were
// not processed, as a valid EasyPlex file of their own.
#pragma once

#include <string>

#include "merger/journal/journal_state.h"
#include "merger/reading/easyplex_files.h"
#include "merger/run/run_state.h"

namespace merger {

// A remainder written whole under its scratch name, not yet in place.
struct RemainderCopy {
  bool written = false;  // false when the source was absent
  std::string scratch_name;
  std::string target;  // the source's name, or the remainder's
  std::string remainder_name;
  EndIntent identity;  // kReplace, its size and PrefixHash, when replacing
};

// Writes the remainder of the slot's source: CR LF, the slot's pending
// message, its lookahead line and the rest of the source file from its
// reading position, then closes the source. It is written under the
// scratch name NAME.$$$ and forced to the disk, so that a run stopped
// part-way never leaves a partial copy under a name that counts. Its
// target is the source's name with the delete setting (the unprocessed
// messages are never only under another name), else remainder_name, so
// that a remainder of an earlier run stays whole until the new one is.
// Nothing is written when the source was absent. On any failure the
// partial remainder is removed and the run ends: "can't create %s",
// "error %d writing to %s" or "error %d reading %s".
RemainderCopy write_remainder_copy(Run& run, Slot& slot,
                                   const std::string& source_name,
                                   const std::string& remainder_name);

// Renames a written remainder over its target; a failure removes it and
// ends the run with "error %d renaming %s to %s".
void put_remainder_in_place(Run& run, const RemainderCopy& copy);

// Removes the scratch copies of both remainders that a run stopped while
// writing one leaves behind. They are never the only copy of a message:
// the source file stays whole until a remainder has replaced it.
void remove_scratch_remainders(Run& run);

// Writes text on the prompt window's first line in the prompt colour,
// clears the rest of the line and shows the screen on the terminal.
void show_progress(Run& run, const std::string& text);

}  // namespace merger
