#include "merger/message_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merger/run_state.h"
#include "testing/scenario.h"

namespace merger {
namespace {

// Every message that read_message finds in a file of these bytes.
std::vector<std::string> read_all(const std::string& bytes) {
  test_support::Scenario s;
  s.dir().write_file("IN.MSG", bytes);
  std::unique_ptr<Stream> stream = Stream::open(s.host().files, "IN.MSG", "rb");
  EXPECT_TRUE(stream);
  std::vector<std::string> messages;
  std::string text, lookahead;
  while (read_message(*stream, &text, &lookahead)) messages.push_back(text);
  EXPECT_EQ(text, "");
  return messages;
}

const std::string kFirst =
    "#: 1\r\n 05-Jan-92 12:30\r\nSb: one\r\nFm: A 1,1\r\n";
const std::string kSecond =
    "#: 2\r\n 06-Jan-92 12:30\r\nSb: two\r\nFm: B 2,2\r\n";

TEST(ReadMessageTest, SplitsFilesIntoMessages) {
  const std::string long_line = std::string(99, 'x') + "#: not a start\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> want;
  } cases[] = {
      {"two messages",
       kFirst + "body\r\n" + kSecond,
       {kFirst + "body\r\n", kSecond}},
      {"blank lines before the first are skipped, after a body kept",
       "  \r\n\r\n" + kFirst + "body\r\n  \r\n\r\n" + kSecond,
       {kFirst + "body\r\n  \r\n\r\n", kSecond}},
      {"an Action! line drops the rest of its message",
       kFirst + "body\r\n  ACTION! Reply\r\nmore\r\n" + kSecond,
       {kFirst + "body\r\n", kSecond}},
      {"so does a line starting with 0xFF",
       kFirst + "\xFFjunk\r\nmore\r\n" + kSecond,
       {kFirst, kSecond}},
      {"\"Action!\" needs its two blanks",
       kFirst + " Action!\r\n",
       {kFirst + " Action!\r\n"}},
      {"a stray line before the first message loses no message",
       "garbage\r\n\n" + kFirst + kSecond,
       {kFirst, kSecond}},
      {"a last line without CR LF gets one",
       kFirst + "bye",
       {kFirst + "bye\r\n"}},
      {"end-of-file marks at the end are dropped",
       kFirst + "bye\r\n\x1A\x1A",
       {kFirst + "bye\r\n"}},
      {"a 0x1A and a NUL inside a message stay",
       kFirst + std::string("a\x1A\0b\r\n", 6) + kSecond,
       {kFirst + std::string("a\x1A\0b\r\n", 6), kSecond}},
      {"a long line is one line, not a message start",
       kFirst + long_line + kSecond,
       {kFirst + long_line, kSecond}},
      {"no message at all", "\r\n\x1A", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(read_all(c.bytes), c.want);
  }
}

TEST(ReadMessageTest, KeepsTheNextMessageStartInTheLookahead) {
  test_support::Scenario s;
  s.dir().write_file("IN.MSG", kFirst + kSecond);
  std::unique_ptr<Stream> stream = Stream::open(s.host().files, "IN.MSG", "rb");
  std::string text, lookahead;
  ASSERT_TRUE(read_message(*stream, &text, &lookahead));
  EXPECT_EQ(text, kFirst);
  EXPECT_EQ(lookahead, "#: 2\r\n");
  ASSERT_TRUE(read_message(*stream, &text, &lookahead));
  EXPECT_EQ(text, kSecond);
  EXPECT_EQ(lookahead, "");
}

TEST(ReadMessageTest, CutsAnOverlongMessageAtItsLastWholeLine) {
  std::string line = std::string(97, 'y') + "\r\n";  // 99 bytes
  std::string body;
  while (kFirst.size() + body.size() + line.size() < kTextBufferSize)
    body += line;
  std::vector<std::string> got =
      read_all(kFirst + body + line + "tail\r\n" + kSecond);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], kFirst + body);
  EXPECT_LT(got[0].size(), kTextBufferSize);
  EXPECT_EQ(got[1], kSecond);
}

}  // namespace
}  // namespace merger
