// The character classes and case changes of plain ASCII, as DOS programs
// used them: whatever the locale, a byte above 127 is in no class and keeps
// its case.
#pragma once

#include <cstdint>
#include <string_view>

namespace dos {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
inline bool is_letter(char c) { return is_upper(c) || is_lower(c); }
inline bool is_alnum(char c) { return is_letter(c) || is_digit(c); }
// The blank alone; tabs and line ends are not blanks.
inline bool is_blank(char c) { return c == ' '; }
// What C's isspace takes in the "C" locale: blank, tab, LF, VT, FF, CR.
inline bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline char ascii_upper(char c) {
  return is_lower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
inline char ascii_lower(char c) {
  return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

// A set of plain ASCII characters, tested with one look-up whatever its
// size. No byte above 127 is in it.
class AsciiSet {
 public:
  constexpr explicit AsciiSet(std::string_view chars) {
    for (char c : chars) {
      auto u = static_cast<unsigned char>(c);
      if (u < 128) bits_[u >> 6] |= uint64_t{1} << (u & 63);
    }
  }
  constexpr bool contains(char c) const {
    auto u = static_cast<unsigned char>(c);
    return u < 128 && ((bits_[u >> 6] >> (u & 63)) & 1) != 0;
  }

 private:
  uint64_t bits_[2] = {0, 0};
};

}  // namespace dos
