// A line of fixed-width fields, laid out as printf's "%-Ns", "%Ns" and
// "%Nd" would lay them out (a field wider than N is never cut), without
// parsing a format: the file list and counters lines are built once for
// every message filed.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace merger {

class ColumnLine {
 public:
  explicit ColumnLine(size_t capacity = 96) { line_.reserve(capacity); }

  ColumnLine& text(std::string_view s) {
    line_.append(s);
    return *this;
  }
  // Left-aligned in width columns, blanks after it.
  ColumnLine& left(std::string_view s, size_t width) {
    line_.append(s);
    if (s.size() < width) line_.append(width - s.size(), ' ');
    return *this;
  }
  // Right-aligned in width columns, blanks before it.
  ColumnLine& right(std::string_view s, size_t width) {
    if (s.size() < width) line_.append(width - s.size(), ' ');
    line_.append(s);
    return *this;
  }
  // A decimal number, sign included, right-aligned in width columns.
  ColumnLine& number(int n, size_t width) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return right(std::string_view(digits, static_cast<size_t>(end - digits)),
                 width);
  }

  std::string take() { return std::move(line_); }

 private:
  std::string line_;
};

}  // namespace merger
