// A line of fixed-width fields, laid out as printf's "%-Ns", "%Ns" and
// "%Nd" would lay them out (a field wider than N is never cut), without
// parsing a format: the counters line is built after every message. The
// line is built in place; what goes past kMax characters is dropped.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace merger {

// Room for any int in decimal, sign included.
constexpr size_t kDecimalMax = 12;

// n in decimal, sign included, at the start of digits.
inline std::string_view decimal(int n, char (&digits)[kDecimalMax]) {
  const char* end = std::to_chars(digits, digits + kDecimalMax, n).ptr;
  return std::string_view(digits, static_cast<size_t>(end - digits));
}

template <size_t N>
class BasicColumnLine {
 public:
  static constexpr size_t kMax = N;

  // The line starts as blanks, so that padding a field only moves its end.
  BasicColumnLine() { std::memset(line_, ' ', kMax); }

  BasicColumnLine& text(std::string_view s) {
    // Apart from the cut, a text of known length copies as such.
    if (s.size() > kMax - size_) s = s.substr(0, kMax - size_);
    std::memcpy(line_ + size_, s.data(), s.size());
    size_ += s.size();
    return *this;
  }
  // Left-aligned in width columns, blanks after it.
  BasicColumnLine& left(std::string_view s, size_t width) {
    text(s);
    return blanks(width > s.size() ? width - s.size() : 0);
  }
  // Right-aligned in width columns, blanks before it.
  BasicColumnLine& right(std::string_view s, size_t width) {
    blanks(width > s.size() ? width - s.size() : 0);
    return text(s);
  }
  // A decimal number, sign included, right-aligned in width columns.
  BasicColumnLine& number(int n, size_t width) {
    char digits[kDecimalMax];
    return right(decimal(n, digits), width);
  }

  std::string take() const { return std::string(line_, size_); }
  // The line as it stands, valid while the line lives unchanged.
  std::string_view view() const { return std::string_view(line_, size_); }

 private:
  // Past the end the line is still blank.
  BasicColumnLine& blanks(size_t n) {
    size_ += std::min(n, kMax - size_);
    return *this;
  }

  char line_[kMax];
  size_t size_ = 0;
};

// A line for a screen row, and room to spare.
using ColumnLine = BasicColumnLine<240>;

}  // namespace merger
