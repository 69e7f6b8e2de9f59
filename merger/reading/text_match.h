// Character classes and comparisons shared by the reader and the naming:
// plain ASCII, with bytes above 127 belonging to no class.
#pragma once

#include <string_view>

#include "platform/dos/ascii.h"

namespace merger {

using dos::ascii_lower;
using dos::is_alnum;

// True when text begins with prefix, letters compared ignoring case.
inline bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (ascii_lower(text[i]) != ascii_lower(prefix[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace merger
