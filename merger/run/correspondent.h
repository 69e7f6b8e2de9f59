// A correspondent's record in ppn_table, found by its key, and what it
// holds as texts: for every step that reads the records.
#pragma once

#include <string>

#include "merger/run/run_state.h"

namespace merger {

// The record of a correspondent key in ppn_table, or nullptr. The address
// stays valid for the rest of the run.
Correspondent* find_correspondent(Correspondents& known,
                                  const std::string& key);

// A record's name and file name as texts.
std::string name_of(const Correspondent& record);
std::string file_name_of(const Correspondent& record);

}  // namespace merger
