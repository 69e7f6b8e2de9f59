/*
 * Checks how the reader cuts a file into messages and keeps count of where each one ends. Each
 * test writes bytes to a scenario file, opens it as a Stream and calls read_message with a Slot
 * that carries the lookahead, offset and hash from call to call. The table and length tests go
 * through read_all and compare texts only, while the others call the reader directly to look into
 * the slot between calls. The expected hashes are computed from the bytes themselves, not taken
 * from the reader.
 */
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
  // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
  EXPECT_TRUE(stream);
  std::vector<std::string> messages;
  // One slot has to serve the whole file. With a fresh one the "#:" line waiting in the lookahead
  // would be lost, and the lines after it would be dropped as standing before a first message.
  Slot slot;
  while (read_message(*stream, slot)) messages.push_back(slot.text);
  // The call that finds no message has cleared the text of the one before it.
  EXPECT_EQ(slot.text, "");
  return messages;
}

// Both samples end in CR LF, so whatever is appended to them starts on a line of its own.
const std::string kFirst =
    "#: 1\r\n 05-Jan-92 12:30\r\nSb: one\r\nFm: A 1,1\r\n";
const std::string kSecond =
    "#: 2\r\n 06-Jan-92 12:30\r\nSb: two\r\nFm: B 2,2\r\n";

TEST(ReadMessageTest, SplitsFilesIntoMessages) {
  // The 99 x's fill the first piece up to kLineMax, so "#:" opens the second piece. It must not
  // count as a message start, because that piece does not begin a line.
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
    // The two end-of-file cases differ inside: "bye" is an open last line and gets CR LF, while
    // the marks after "bye\r\n" form a line of their own that shrinks to nothing and gets none.
    EXPECT_EQ(read_all(c.bytes), c.want);
  }
}

TEST(ReadMessageTest, KeepsTheNextMessageStartInTheLookahead) {
  test_support::Scenario s;
  s.dir().write_file("IN.MSG", kFirst + kSecond);
  std::unique_ptr<Stream> stream = Stream::open(s.host().files, "IN.MSG", "rb");
  Slot slot;
  ASSERT_TRUE(read_message(*stream, slot));
  EXPECT_EQ(slot.text, kFirst);
  EXPECT_EQ(slot.lookahead, "#: 2\r\n");
  ASSERT_TRUE(read_message(*stream, slot));
  EXPECT_EQ(slot.text, kSecond);
  // The second message ended at the end of the file, so no start line was read ahead.
  EXPECT_EQ(slot.lookahead, "");
}

TEST(ReadMessageTest, KeepsMessagesAndStartLinesOfAnyLengthWhole) {
  std::string body;
  while (body.size() < 3 * kTextBufferSize)
    body += std::string(68, 'y') + "\r\n";
  // 30005 bytes, read in many pieces of which only the first begins with "#:".
  const std::string long_start = "#: " + std::string(30000, '7') + "\r\n";
  const std::string long_line = std::string(200000, 'z') + "\r\n";
  // Leaves out the 6 bytes of "#: 2\r\n", which the long start line replaces.
  const std::string third = long_start + kSecond.substr(6);
  std::vector<std::string> got = read_all(kFirst + body + long_line + third +
                                          "  Action! Reply\r\n" + body);
  // The body after the Action! line is dropped and must not come back as a third message.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], kFirst + body + long_line);
  EXPECT_EQ(got[1], third);
}

// The hash of the file's first n bytes, computed apart from the reader.
uint64_t hash_of_prefix(const std::string& bytes, uint64_t n) {
  PrefixHash hash;
  hash.add(bytes.data(), n);
  return hash.value();
}

TEST(ReadMessageTest, EachMessageKnowsWhereItEndsInTheFile) {
  const std::string long_line = std::string(250, 'w') + "\r\n";
  // The 6 bytes of blank lines in front are not kept in the text but still count towards the
  // offset and the hash.
  const std::string part1 = "\r\n  \r\n" + kFirst + "body\r\n\r\n";
  // The dropped Action! tail belongs to this message's end too, which lies where the next "#:"
  // begins.
  const std::string part2 = kSecond + long_line + "  Action! Go\r\nx\r\n";
  // The end-of-file mark counts as a byte of the file, while the CR LF that the reader adds does
  // not.
  const std::string part3 = kFirst + "last\x1A";
  const std::string bytes = part1 + part2 + part3;
  const uint64_t ends[] = {part1.size(), part1.size() + part2.size(),
                           bytes.size()};

  test_support::Scenario s;
  s.dir().write_file("IN.MSG", bytes);
  std::unique_ptr<Stream> stream = Stream::open(s.host().files, "IN.MSG", "rb");
  Slot slot;
  for (uint64_t end : ends) {
    SCOPED_TRACE(end);
    ASSERT_TRUE(read_message(*stream, slot));
    EXPECT_EQ(slot.end_offset, end);
    EXPECT_EQ(slot.end_hash, hash_of_prefix(bytes, end));
    // The reader is ahead of the message's end by the start line in the lookahead, 6 bytes after
    // the first message and none after the last.
    EXPECT_EQ(slot.read_offset, end + slot.lookahead.size());
    EXPECT_EQ(slot.read_hash.value(), hash_of_prefix(bytes, slot.read_offset));
  }
  EXPECT_EQ(slot.text, kFirst + "last\r\n");
  EXPECT_FALSE(read_message(*stream, slot));

  // Bytes read past the reader and counted by the caller: the reader goes
  // on from them as if it had read them itself.
  std::unique_ptr<Stream> resumed =
      Stream::open(s.host().files, "IN.MSG", "rb");
  Slot later;
  std::string skipped(ends[0], '\0');
  ASSERT_EQ(resumed->read(skipped.data(), skipped.size()), skipped.size());
  // Both must be set before the call, as the reader only adds to them; the ends it then reports
  // are positions in the whole file.
  later.read_offset = skipped.size();
  later.read_hash.add(skipped.data(), skipped.size());
  ASSERT_TRUE(read_message(*resumed, later));
  EXPECT_EQ(later.text, kSecond + long_line);
  EXPECT_EQ(later.end_offset, ends[1]);
  EXPECT_EQ(later.end_hash, hash_of_prefix(bytes, ends[1]));
}

TEST(ReadMessageTest, TheHeaderSeesALastLineAsTheFileHeldIt) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string kept, as_read;
  } cases[] = {
      {"no line end", "#: 1\r\nFm: A", "#: 1\r\nFm: A\r\n", "#: 1\r\nFm: A"},
      {"end-of-file marks", "#: 1\r\nFm: A\x1A\x1A", "#: 1\r\nFm: A\r\n",
       "#: 1\r\nFm: A"},
      {"a CR without LF", "#: 1\r\nFm: A\r", "#: 1\r\nFm: A\r\n",
       "#: 1\r\nFm: A\r"},
      {"a whole last line", "#: 1\r\nFm: A\r\n", "#: 1\r\nFm: A\r\n",
       "#: 1\r\nFm: A\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::Scenario s;
    s.dir().write_file("IN.MSG", c.bytes);
    std::unique_ptr<Stream> stream =
        Stream::open(s.host().files, "IN.MSG", "rb");
    Slot slot;
    ASSERT_TRUE(read_message(*stream, slot));
    EXPECT_EQ(slot.text, c.kept);
    // Only the added bytes are taken off again: two for "Fm: A", but one for "Fm: A\r", which
    // keeps its own CR. Dropped end-of-file marks do not come back.
    EXPECT_EQ(text_as_read(slot), c.as_read);
  }
}

}  // namespace
}  // namespace merger
