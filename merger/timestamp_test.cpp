/*
 * Checks decode_timestamp on small message headers that with_date_line builds around a given
 * second line: the exact packed value, the refusal of malformed dates, and the order of stamps
 * over the turn of the century.
 */
#include "merger/timestamp.h"

#include <gtest/gtest.h>

#include <string>

namespace merger {
namespace {

std::string with_date_line(const std::string& line2) {
  return "#: 1 S1/Mail\r\n" + line2 + "\r\nSb: x\r\nFm: A 1,1\r\n";
}

TEST(DecodeTimestampTest, PacksTheDateLine) {
  struct Case {
    const char* line;
    uint32_t want;
  } cases[] = {
      // 92 << 20 | 1 << 16 | 5 << 11 | 12 << 6 | 30
      {" 05-Jan-92 12:30", 0x05C12B1E},
      {"05-Jan-92  12:30:59 extra",
       0x05C12B1E},  // seconds and the rest ignored
      {"5-Jan-92 12:30", 0x05C12B1E},
      // year 00 counts as 100: 100 << 20 | 12 << 16 | 31 << 11 | 23 << 6 | 59
      {"31-Dec-00 23:59", 0x064CFDFB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    uint32_t stamp = 0;
    ASSERT_TRUE(decode_timestamp(with_date_line(c.line), &stamp));
    EXPECT_EQ(stamp, c.want);
  }
}

// The rows fail at different steps: 12-Xyz-92 12:30 scans to the end and fails in the month
// look-up, 12-Jan-92 12 lacks the colon, and 12 Jan 92 12:30 lacks the first hyphen.
TEST(DecodeTimestampTest, RefusesBadDateLines) {
  const char* cases[] = {
      "12-JAN-92 12:30",  // month letters keep their case
      "12-Xyz-92 12:30",
      "12-Jan-92",  // no time
      "12-Jan-92 12",    "12 Jan 92 12:30", "Subject line", "",
  };
  for (const char* line : cases) {
    SCOPED_TRACE(line);
    uint32_t stamp = 0;
    EXPECT_FALSE(decode_timestamp(with_date_line(line), &stamp));
  }
  uint32_t stamp = 0;
  EXPECT_FALSE(decode_timestamp("#: 1 S1/Mail", &stamp)) << "no line 2";
}

// The year holds the highest bits, then month, day, hour and minute, so comparing stamps as
// numbers compares dates. Year 00 is packed as 100 and so lands above 99.
TEST(DecodeTimestampTest, OrdersDatesAcrossTheCentury) {
  // Each line is later than the one before it.
  const char* lines[] = {"01-Jan-80 00:00", "31-Dec-99 23:59",
                         "05-Jan-00 00:00", "05-Jan-00 00:01",
                         "05-Jan-00 01:00", "06-Jan-00 00:00",
                         "01-Feb-00 00:00", "01-Jan-01 00:00"};
  uint32_t previous = 0;
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    uint32_t stamp = 0;
    ASSERT_TRUE(decode_timestamp(with_date_line(line), &stamp));
    EXPECT_GT(stamp, previous);
    previous = stamp;
  }
}

}  // namespace
}  // namespace merger
