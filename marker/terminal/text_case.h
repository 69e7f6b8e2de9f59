// Case changes of the letters a-z and A-Z only: every other byte (those
// above 127 included) stays as it is.
#pragma once

#include <string>

namespace marker {

std::string to_upper(const std::string& s);
std::string to_lower(const std::string& s);

}  // namespace marker
