/*
 * Feeds byte strings to TextFileReader through a scenario's file system and compares the lines
 * that come back. The read_all helper writes T.TXT, reads it to its end and checks that the reader
 * then stays at its end. The tests for lines longer than a buffer and for failed reads depend on
 * the reader filling its buffer 64 KB at a time. The last test injects faults before the reader is
 * made, since its constructor already opens the file.
 */
#include "marker/text_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "testing/scenario.h"

namespace marker {
namespace {

std::vector<std::string> read_all(test_support::Scenario& s,
                                  const std::string& bytes) {
  s.dir().write_file("T.TXT", bytes);
  TextFileReader reader(s.host().files, "T.TXT");
  EXPECT_TRUE(reader.ok());
  std::vector<std::string> lines;
  std::string line;
  while (reader.next_line(&line)) lines.push_back(line);
  EXPECT_FALSE(reader.next_line(&line)) << "nothing after the end";
  return lines;
}

TEST(TextFileReaderTest, LinesAsStoredWithTabsAndCtrlZ) {
  // In "abc\ty" the tab comes at length 3 and adds five blanks; in "1234567\tz" it adds one. The
  // literal after \x1a is split because the c would otherwise be read as another hex digit, and
  // the case with NUL gives its length because a plain C string would end there.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF lines, blanks kept", "  one  \r\ntwo\r\n", {"  one  ", "two"}},
      {"empty lines count", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
      {"no final line end", "a\r\nlast", {"a", "last"}},
      {"empty file", "", {}},
      {"LF alone and CR alone end lines", "a\nb\rc\r\n", {"a", "b", "c"}},
      {"tab to the next multiple of 8",
       "\tx\r\nabc\ty\r\n1234567\tz\r\n",
       {"        x", "abc     y", "1234567 z"}},
      {"a tab after 8 characters adds 8 blanks",
       "12345678\t|\r\n",
       {"12345678        |"}},
      {"Ctrl-Z ends the file",
       "a\r\nb\x1a"
       "c\r\nd\r\n",
       {"a", "b"}},
      {"Ctrl-Z after a line end", "a\r\n\x1a\r\nb\r\n", {"a"}},
      {"bytes above 127 and NUL kept",
       std::string("\xe9\x00\xff\r\n", 5),
       {std::string("\xe9\x00\xff", 3)}},
  };
  for (const auto& c : cases) {
    test_support::Scenario s;
    EXPECT_EQ(read_all(s, c.bytes), c.lines) << c.name;
  }
}

TEST(TextFileReaderTest, ALineLongerThanTheReadBufferStaysWhole) {
  test_support::Scenario s;
  // 200000 characters need more than three fills of 65536 bytes, so the line must be gathered
  // across several of them.
  std::string long_line(200000, 'q');
  EXPECT_EQ(read_all(s, long_line + "\r\nend"),
            (std::vector<std::string>{long_line, "end"}));
  // A CR LF split across two buffer fills is still one line end.
  std::string split(64 * 1024 - 1, 'w');
  // The 65535 characters put the CR in the last byte of the first 65536 and the LF in the first
  // byte of the next fill.
  EXPECT_EQ(read_all(s, split + "\r\nx\r\n"),
            (std::vector<std::string>{split, "x"}));
}

TEST(TextFileReaderTest, NothingIsReadAfterClose) {
  test_support::Scenario s;
  s.dir().write_file("T.TXT", "a\r\nb\r\n");
  TextFileReader reader(s.host().files, "T.TXT");
  std::string line;
  ASSERT_TRUE(reader.next_line(&line));
  // The file is so short that "b" can already be in the buffer here; close() has to end reading
  // from the buffer as well as from the file.
  reader.close();
  EXPECT_FALSE(reader.next_line(&line)) << "read after close: " << line;
}

TEST(TextFileReaderTest, AMissingFileIsNotAnUnreadableOne) {
  constexpr size_t kChunk = 64 * 1024;
  // 7 + 65536 + 2 bytes, nine more than one fill, so that reading the long line to its end takes a
  // second read.
  const std::string two_chunks =
      "first\r\n" + std::string(kChunk, 'x') + "\r\n";
  const struct {
    const char* name;
    const char* path;
    dos::FaultOperation fault;
    int nth;  // 0: no fault
    bool ok, unreadable;
    std::vector<std::string> lines;
  } cases[] = {
      {"missing file",
       "NONE.TXT",
       dos::FaultOperation::kOpen,
       0,
       false,
       false,
       {}},
      {"missing directory",
       "NODIR\\T.TXT",
       dos::FaultOperation::kOpen,
       0,
       false,
       false,
       {}},
      {"open refused", "T.TXT", dos::FaultOperation::kOpen, 1, false, true, {}},
      {"first read fails",
       "T.TXT",
       dos::FaultOperation::kRead,
       1,
       true,
       true,
       {}},
      // The first fill holds "first" and the start of the long line; the
      // long line, cut short by the failed second fill, is not returned.
      {"a later read fails",
       "T.TXT",
       dos::FaultOperation::kRead,
       2,
       true,
       true,
       {"first"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::Scenario s;
    s.dir().write_file("T.TXT", two_chunks);
    if (c.nth) s.files().fail_nth(c.fault, c.nth, EACCES, "T.TXT");
    TextFileReader reader(s.host().files, c.path);
    EXPECT_EQ(reader.ok(), c.ok);
    std::vector<std::string> lines;
    std::string line;
    while (reader.next_line(&line)) lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
    // Checked only after the loop: a failed read shows up while lines are being fetched, when ok()
    // has long been true.
    EXPECT_EQ(reader.unreadable(), c.unreadable);
    reader.close();
    EXPECT_EQ(reader.unreadable(), c.unreadable) << "after close";
  }
}

}  // namespace
}  // namespace marker
