// The counters line under the file list: messages, PPNs and files written,
// messages and PPNs killed.
#pragma once

#include <string>

#include "merger/run/run_state.h"

namespace merger {

// The line's text, each count's plural ending dropped when the count is 1.
std::string counters_line(const Counters& counters);

}  // namespace merger
