#include "merger/reading/timestamp.h"

#include <algorithm>
#include <climits>

#include "merger/reading/header.h"
#include "merger/screen/fatal_error.h"
#include "platform/dos/ascii.h"

namespace merger {

namespace {

using dos::is_digit;
using dos::is_space;

constexpr char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

// Reads the date line the way scanf reads " %d-%3c-%d %d:%d": a number
// skips the white space before it and takes an optional sign; "-" and ":"
// must stand exactly where they are; the three month characters are taken
// as they come. Numbers too long for an int are held at its limit. The line
// ends at the first CR of the text given, or at its end.
class DateScanner {
 public:
  explicit DateScanner(std::string_view text)
      : at_(text.data()), end_(text.data() + text.size()) {}

  bool number(int* value) {
    while (in_line() && is_space(*at_)) ++at_;
    bool negative = false;
    if (at_ != end_ && (*at_ == '-' || *at_ == '+')) {
      negative = *at_ == '-';
      ++at_;
    }
    // A CR is neither a sign nor a digit: the checks below stop at it.
    if (at_ == end_ || !is_digit(*at_)) return false;
    long long n = 0;
    do {
      n = std::min<long long>(n * 10 + (*at_ - '0'), INT_MAX);
      ++at_;
    } while (at_ != end_ && is_digit(*at_));
    *value = static_cast<int>(negative ? -n : n);
    return true;
  }

  bool literal(char c) {
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }

  bool three_chars(char* out) {
    for (int i = 0; i < 3; ++i) {
      if (!in_line()) return false;
      out[i] = *at_++;
    }
    return true;
  }

 private:
  bool in_line() const { return at_ != end_ && *at_ != '\r'; }

  const char* at_;
  const char* end_;
};

// The fields of the date line read at their places in the shape that
// EasyPlex writes, blanks and then "dd-Mon-yy hh:mm" with two digits each
// and no further digit; false for any other shape, which DateScanner then
// reads to the same fields.
bool read_usual_shape(const char* at, const char* end, int* day, char* letters,
                      int* year, int* hour, int* minute) {
  while (at != end && *at == ' ') ++at;
  if (end - at < 15) return false;
  auto two_digits = [at](int i, int* value) {
    if (!is_digit(at[i]) || !is_digit(at[i + 1])) return false;
    *value = (at[i] - '0') * 10 + (at[i + 1] - '0');
    return true;
  };
  if (at[2] != '-' || at[6] != '-' || at[9] != ' ' || at[12] != ':' ||
      (end - at > 15 && is_digit(at[15]))) {
    return false;
  }
  // A CR among the month's letters would end the line, but no month has one.
  for (int i = 0; i < 3; ++i) letters[i] = at[3 + i];
  return two_digits(0, day) && two_digits(7, year) && two_digits(10, hour) &&
         two_digits(13, minute);
}

int month_number(const char* letters) {
  for (int m = 0; m < 12; ++m) {
    const char* name = kMonths + 3 * m;
    if (name[0] == letters[0] && name[1] == letters[1] &&
        name[2] == letters[2]) {
      return m + 1;
    }
  }
  return 0;
}

}  // namespace

bool decode_timestamp(std::string_view text, uint32_t* stamp) {
  size_t start = line_at(text, 2);
  if (start == kNoLine) return false;

  int day = 0, year = 0, hour = 0, minute = 0;
  char letters[3];
  if (!read_usual_shape(text.data() + start, text.data() + text.size(), &day,
                        letters, &year, &hour, &minute)) {
    DateScanner scan(text.substr(start));
    if (!scan.number(&day) || !scan.literal('-') ||
        !scan.three_chars(letters) || !scan.literal('-') ||
        !scan.number(&year) || !scan.number(&hour) || !scan.literal(':') ||
        !scan.number(&minute)) {
      return false;
    }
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
