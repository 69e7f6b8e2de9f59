/*
 * Checks the column layout against the C library's own formatting, so the expected fields are
 * computed, not typed in; the cut at the line's capacity and the counters line built on that
 * layout are compared with literal text.
 */
#include "merger/screen/column_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "merger/screen/counters.h"

namespace merger {
namespace {

std::string printed(const char* format, ...)
    __attribute__((format(printf, 1, 2)));
std::string printed(const char* format, ...) {
  char line[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return line;
}

// INT_MIN, 11 characters with its sign where int has 32 bits, is the longest number decimal() must
// hold, and here it also overruns its width of 3.
TEST(ColumnLine, LaysOutFieldsAsPrintfWould) {
  const struct {
    const char* what;
    std::string built;
    std::string expected;
  } cases[] = {
      {"short text padded", ColumnLine().left("ab", 5).right("cd", 4).take(),
       printed("%-5s%4s", "ab", "cd")},
      {"text as wide as the field",
       ColumnLine().left("abc", 3).right("def", 3).take(),
       printed("%-3s%3s", "abc", "def")},
      {"wider text is not cut",
       ColumnLine().left("abcdef", 3).right("ghijkl", 2).take(),
       printed("%-3s%2s", "abcdef", "ghijkl")},
      {"empty text", ColumnLine().left("", 3).text("|").right("", 2).take(),
       printed("%-3s|%2s", "", "")},
      {"numbers",
       ColumnLine().number(7, 4).number(0, 1).number(12345, 3).take(),
       printed("%4d%1d%3d", 7, 0, 12345)},
      {"negative numbers", ColumnLine().number(-5, 4).number(INT_MIN, 3).take(),
       printed("%4d%3d", -5, INT_MIN)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.built, c.expected);
  }
}

TEST(ColumnLine, DropsWhatGoesPastItsLength) {
  const std::string wide(ColumnLine::kMax - 2, 'x');
  // Two cells are left. Right-aligning 1234 in 6 columns puts two blanks first, which fill them,
  // so no digit gets in.
  EXPECT_EQ(ColumnLine().text(wide).number(1234, 6).take(), wide + "  ");
  // "abc" is cut to "ab"; the full line then drops both the "d" and its padding.
  EXPECT_EQ(ColumnLine().text(wide).text("abc").left("d", 4).take(),
            wide + "ab");
}

TEST(CountersLine, DropsEachPluralEndingAtOne) {
  Counters n;
  n.written_count = 1;
  n.ppn_count = 2;
  n.file_count = 1;
  n.killed_count = 0;
  n.killed_ppn_count = 1;
  EXPECT_EQ(counters_line(n),
            "  Written:    1 msg   2 PPN's   1 file    Killed:    0 msgs   1 "
            "PPN");
  // 12345 and 1000 outgrow their fields by one column and push the rest of the line right. Only
  // exactly 1 drops the ending, so -3, like 0 above, keeps it.
  n.written_count = 12345;
  n.ppn_count = 1;
  n.file_count = 1000;
  n.killed_count = 1;
  n.killed_ppn_count = -3;
  EXPECT_EQ(counters_line(n),
            "  Written: 12345 msgs   1 PPN 1000 files    Killed:    1 msg  -3 "
            "PPN's");
}

}  // namespace
}  // namespace merger
