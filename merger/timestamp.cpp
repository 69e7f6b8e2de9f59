#include "merger/timestamp.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "merger/fatal_error.h"
#include "merger/header.h"
#include "platform/dos/ascii.h"

namespace merger {

namespace {

using dos::is_digit;
using dos::is_space;

constexpr char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

// Reads the date line the way scanf reads " %d-%3c-%d %d:%d": a number
// skips the white space before it and takes an optional sign; "-" and ":"
// must stand exactly where they are; the three month characters are taken
// as they come. Numbers too long for an int are held at its limit.
class DateScanner {
 public:
  explicit DateScanner(std::string_view line) : line_(line) {}

  bool number(int* value) {
    while (pos_ < line_.size() && is_space(line_[pos_])) ++pos_;
    bool negative = false;
    if (pos_ < line_.size() && (line_[pos_] == '-' || line_[pos_] == '+')) {
      negative = line_[pos_] == '-';
      ++pos_;
    }
    if (pos_ >= line_.size() || !is_digit(line_[pos_])) return false;
    long long n = 0;
    while (pos_ < line_.size() && is_digit(line_[pos_])) {
      n = std::min<long long>(n * 10 + (line_[pos_] - '0'), INT_MAX);
      ++pos_;
    }
    *value = static_cast<int>(negative ? -n : n);
    return true;
  }

  bool literal(char c) {
    if (pos_ >= line_.size() || line_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  bool three_chars(char* out) {
    if (line_.size() - pos_ < 3) return false;
    std::memcpy(out, line_.data() + pos_, 3);
    pos_ += 3;
    return true;
  }

 private:

  std::string_view line_;
  size_t pos_ = 0;
};

int month_number(const char* letters) {
  for (int m = 0; m < 12; ++m) {
    if (std::memcmp(kMonths + 3 * m, letters, 3) == 0) return m + 1;
  }
  return 0;
}

}  // namespace

bool decode_timestamp(std::string_view text, uint32_t* stamp) {
  size_t start = line_at(text, 2);
  if (start == kNoLine) return false;
  std::string_view line = text.substr(start);
  line = line.substr(0, line.find('\r'));

  DateScanner scan(line);
  int day = 0, year = 0, hour = 0, minute = 0;
  char letters[3];
  if (!scan.number(&day) || !scan.literal('-') || !scan.three_chars(letters) ||
      !scan.literal('-') || !scan.number(&year) || !scan.number(&hour) ||
      !scan.literal(':') || !scan.number(&minute)) {
    return false;
  }
  int month = month_number(letters);
  if (month == 0) return false;
  if (year < 80) year += 100;
  *stamp = (static_cast<uint32_t>(year) & 0x7F) << 20 |
           static_cast<uint32_t>(month) << 16 |
           (static_cast<uint32_t>(day) & 0x1F) << 11 |
           (static_cast<uint32_t>(hour) & 0x1F) << 6 |
           (static_cast<uint32_t>(minute) & 0x3F);
  return true;
}

uint32_t parse_timestamp(Run& run, std::string_view text) {
  uint32_t stamp = 0;
  if (!decode_timestamp(text, &stamp)) fatal_error(run, "timestamp error");
  return stamp;
}

}  // namespace merger
