// Finding the PPN of a message that came without one, by asking the user
// whether it is from (or to) a correspondent already known by name.
#pragma once

#include <string>
#include <string_view>

#include "merger/run/run_state.h"

namespace merger {

// Compares two names ignoring case as far as both go: they match when one
// ends where the other goes on, or where either holds "[". So a name
// matches any name it begins or that begins it, and the empty name matches
// every name.
bool names_match(std::string_view a, std::string_view b);

// Asks "is this <known_name> [<known_ppn>]?" about the message in slot,
// whose name is name, until the key is Y or N; the message is shown while
// asking (and put away again) unless it is up already. True for Y.
bool confirm_missing_ppn(Run& run, const Slot& slot, const std::string& name,
                         const std::string& known_name,
                         const std::string& known_ppn);

// Offers each correspondent of ppn_table whose name matches name, in table
// order, until the user accepts one; *ppn then receives its key and the
// answer is true. Always false in merge mode.
bool find_ppn_by_name(Run& run, const Slot& slot, const std::string& name,
                      std::string* ppn);

}  // namespace merger
