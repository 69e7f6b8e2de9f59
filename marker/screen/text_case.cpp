/*
 * Shifts letters by explicit ranges, independent of the locale: 'q' (113) becomes 113 - 97 + 65 =
 * 81, 'Q'.
 */
#include "marker/screen/text_case.h"

namespace marker {

std::string TOUPPER(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string TOLOWER(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace marker
