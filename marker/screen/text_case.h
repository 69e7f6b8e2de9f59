// Case changes of the letters a-z and A-Z only: every other byte (those
// above 127 included) stays as it is.
#pragma once

#include <string>

namespace marker {

std::string TOUPPER(const std::string& s);
std::string TOLOWER(const std::string& s);

}  // namespace marker
