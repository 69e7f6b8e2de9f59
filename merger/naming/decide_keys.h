// The keys of correspondents that came without a PPN, and how any key is
// shown to the user.
#pragma once

#include <string>
#include <string_view>

#include "merger/run/run_state.h"

namespace merger {

// Raises no_ppn_counter and returns a key of its own for a message without
// PPN: the one character whose code is the counter while the counter is
// below 256 (digits and the comma passed over), then "?" and the counter's
// decimal digits. A PPN holds only digits and commas, so no key made here
// is ever a PPN, none is empty, and none is a key that ppn_table or
// kill_table already holds.
std::string new_no_ppn_key(Run& run);

// True for a key made by new_no_ppn_key (or the empty one).
bool is_no_ppn_key(std::string_view key);

// The key as prompts and the file list show it: "*unknown*" for a
// correspondent without PPN, else the PPN.
std::string shown_key(std::string_view key);

}  // namespace merger
