/*
 * Each function copies its argument and maps the copy byte by byte, so length and order stay the
 * same.
 */
#include "marker/terminal/text_case.h"

#include "platform/dos/ascii.h"

namespace marker {

std::string to_upper(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = dos::ascii_upper(c);
  return out;
}

std::string to_lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = dos::ascii_lower(c);
  return out;
}

}  // namespace marker
