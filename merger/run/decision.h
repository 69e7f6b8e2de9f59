// What decide_message decided for one message: for the writing step, and
// for the run journal, to which the merge loop hands it whole once the
// message is processed.
#pragma once

#include <string>
#include <vector>

#include "merger/journal/journal_state.h"
#include "merger/run/run_state.h"

namespace merger {

struct MessageDecision {
  // The message is to be written to record's file, open as file.
  bool write = false;
  Correspondent* record = nullptr;
  TrackedRecord* place = nullptr;  // nullptr for a record never tracked
  OutputFile* file = nullptr;
  // What later messages depend on, decided at this one: correspondents as
  // they now stand, and the keys of correspondents now killed.
  std::vector<JournalCorrespondent> correspondents;
  std::vector<std::string> killed;
};

}  // namespace merger
