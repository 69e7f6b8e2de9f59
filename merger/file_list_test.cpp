/*
 * Checks the text of a file list line through file_list_line alone, without a console, so column
 * widths, plural and cut are compared character by character.
 */
#include "merger/file_list.h"

#include <gtest/gtest.h>

#include <string>

namespace merger {
namespace {

// The record starts zeroed and each copy stops one short of the field, because std::string::copy
// writes no terminator.
Correspondent record_of(const char* name, const char* file, int16_t count) {
  Correspondent r{};
  std::string(name).copy(r.name, sizeof r.name - 1);
  std::string(file).copy(r.file_name, sizeof r.file_name - 1);
  r.msg_count = count;
  return r;
}

// The key "\x07" stands for a sender without PPN and shows as *unknown*; "AB" keeps its dot, so
// the columns stay aligned.
TEST(FileListLine, ShowsKeyNameFileAndCountWithinOneRow) {
  const std::string kLongName(40, 'N');
  const struct {
    const char* what;
    std::string key;
    Correspondent record;
    std::string line;
  } cases[] = {
      {"one message", "12345,678", record_of("John Smith", "SMITH.M", 1),
       "  12345,678    John Smith                         SMITH.M       1 "
       "message"},
      {"no PPN and a file without extension", std::string(1, '\x07'),
       record_of("", "AB", 12),
       "  *unknown*                                          AB.       12 "
       "messages"},
      {"a long name is cut at column 79", "1,2",
       record_of(kLongName.c_str(), "LONGNAME.TXT", 2),
       "  1,2          " + kLongName + "  LONGNAME.TXT     2 mes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(file_list_line(c.key, c.record), c.line);
  }
}

}  // namespace
}  // namespace merger
