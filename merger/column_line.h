// A line of fixed-width fields, laid out as printf's "%-Ns", "%Ns" and
// "%Nd" would lay them out (a field wider than N is never cut), without
// parsing a format: the file list and counters lines are built once for
// every message filed. The line is built in place and is meant for a
// screen row; what goes past kMax characters is dropped.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace merger {

class ColumnLine {
 public:
  static constexpr size_t kMax = 240;

  ColumnLine& text(std::string_view s) {
    size_t n = std::min(s.size(), kMax - size_);
    std::memcpy(line_ + size_, s.data(), n);
    size_ += n;
    return *this;
  }
  // Left-aligned in width columns, blanks after it.
  ColumnLine& left(std::string_view s, size_t width) {
    text(s);
    return blanks(width > s.size() ? width - s.size() : 0);
  }
  // Right-aligned in width columns, blanks before it.
  ColumnLine& right(std::string_view s, size_t width) {
    blanks(width > s.size() ? width - s.size() : 0);
    return text(s);
  }
  // A decimal number, sign included, right-aligned in width columns.
  ColumnLine& number(int n, size_t width) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return right(std::string_view(digits, static_cast<size_t>(end - digits)),
                 width);
  }

  std::string take() const { return std::string(line_, size_); }
  // The line as it stands, valid while this ColumnLine lives unchanged.
  std::string_view view() const { return std::string_view(line_, size_); }
  // Drops what goes past n characters.
  void cut(size_t n) { size_ = std::min(size_, n); }

 private:
  ColumnLine& blanks(size_t n) {
    n = std::min(n, kMax - size_);
    std::memset(line_ + size_, ' ', n);
    size_ += n;
    return *this;
  }

  char line_[kMax];
  size_t size_ = 0;
};

}  // namespace merger
