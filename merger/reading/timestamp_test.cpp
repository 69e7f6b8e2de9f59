/*
 * Checks decode_timestamp through whole messages whose second line is the date line, comparing
 * packed values, refusals and the order of stamps. The lines are chosen to go through both ways of
 * decoding: the quick one for the fixed shape and the scanner that takes over for other shapes.
 */
#include "merger/reading/timestamp.h"

#include <gtest/gtest.h>

#include <string>

namespace merger {
namespace {

std::string with_date_line(const std::string& line2) {
  return "#: 1 S1/Mail\r\n" + line2 + "\r\nSb: x\r\nFm: A 1,1\r\n";
}

TEST(DecodeTimestampTest, PacksTheDateLine) {
  // Only the first and last lines have the fixed shape. The doubled blank and the one-digit day
  // move the colon from its place, so those two reach the same number through the scanner.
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

TEST(DecodeTimestampTest, RefusesBadDateLines) {
  // The lines without a full time also show that scanning stops at the CR, since with_date_line
  // puts more lines behind it. "12-Xyz-92" has the right shape and fails only at the month lookup.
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

TEST(DecodeTimestampTest, ReadsShapesNearTheUsualOneAsScanfWould) {
  // Each of these misses the fixed shape and is left to the scanner. For the third minute digit,
  // 305 is 4 * 64 + 49, and the 49 that remains is the 0x31 at the end of the stamp.
  struct Case {
    const char* what;
    std::string text;
    bool ok;
    uint32_t want;
  } cases[] = {
      {"a third minute digit", with_date_line(" 05-Jan-92 12:305"), true,
       0x05C12B31},  // minute 305, six bits of it
      {"a tab for the blank", with_date_line("05-Jan-92\t12:30"), true,
       0x05C12B1E},
      {"a four-digit year", with_date_line(" 05-Jan-1992 12:30"), true,
       0x04812B1E},  // 1992 in seven bits is 72
      {"a sign", with_date_line("+5-Jan-92 12:30"), true, 0x05C12B1E},
      {"line 1 ends with a CR alone", "#: 1\r05-Jan-92 12:30\r\n", true,
       0x05C12B1E},
      {"a date line without a CR", "#: 1\r\n05-Jan-92 12:30", true, 0x05C12B1E},
      {"a CR in the month", with_date_line("05-J\ran-92 12:30"), false, 0},
      {"the time on line 3", with_date_line("05-Jan-92\r\n12:30"), false, 0},
      {"the line cut in the minute", "#: 1\r\n05-Jan-92 12:", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uint32_t stamp = 0;
    ASSERT_EQ(decode_timestamp(c.text, &stamp), c.ok);
    if (c.ok) {
      EXPECT_EQ(stamp, c.want);
    }
  }
}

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
