/*
 * Checks read_message from two sides: hand-written files whose messages are spelled out, and
 * random files compared with a second reader kept simple enough to trust by eye. The fixed cases
 * go through a file on disk. The random ones and the read failures go through ChunkedFile, which
 * decides how many bytes each read yields and so where the stream's buffer ends. Both readers keep
 * their state in a Slot between calls, so a test must pass the same Slot to successive calls on
 * one file; the lookahead, offset and hash carry over in it.
 */
#include "merger/reading/message_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "merger/console/file_routines.h"
#include "merger/reading/text_match.h"
#include "merger/run/run_state.h"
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
  // One slot serves the whole loop, because the start line of the next message waits in its
  // lookahead. The call that ends the loop must also have emptied the text, or the last message
  // would seem to be still pending.
  Slot slot;
  while (read_message(*stream, slot)) messages.push_back(slot.text);
  EXPECT_EQ(slot.text, "");
  return messages;
}

const std::string kFirst =
    "#: 1\r\n 05-Jan-92 12:30\r\nSb: one\r\nFm: A 1,1\r\n";
const std::string kSecond =
    "#: 2\r\n 06-Jan-92 12:30\r\nSb: two\r\nFm: B 2,2\r\n";

TEST(ReadMessageTest, SplitsFilesIntoMessages) {
  // The 99 x's fill the first piece exactly (kLineMax), so the second piece begins with "#:". A
  // reader that tested every piece instead of every line start would split the message here.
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
  Slot slot;
  ASSERT_TRUE(read_message(*stream, slot));
  EXPECT_EQ(slot.text, kFirst);
  // The start line is 6 bytes, so its only piece is the whole line. Had it been longer than
  // kLineMax, just the first 99 bytes would wait here.
  EXPECT_EQ(slot.lookahead, "#: 2\r\n");
  ASSERT_TRUE(read_message(*stream, slot));
  EXPECT_EQ(slot.text, kSecond);
  EXPECT_EQ(slot.lookahead, "");
}

TEST(ReadMessageTest, KeepsMessagesAndStartLinesOfAnyLengthWhole) {
  std::string body;
  // The body outgrows the text buffer size three times over, so a reader that held a message to
  // that size would cut it.
  while (body.size() < 3 * kTextBufferSize)
    body += std::string(68, 'y') + "\r\n";
  const std::string long_start = "#: " + std::string(30000, '7') + "\r\n";
  const std::string long_line = std::string(200000, 'z') + "\r\n";
  // Dropping the first 6 bytes of kSecond removes "#: 2\r\n", and the long start line takes its
  // place. Only its first piece passes through the lookahead, so the rest must be joined to it by
  // the next call.
  const std::string third = long_start + kSecond.substr(6);
  std::vector<std::string> got = read_all(kFirst + body + long_line + third +
                                          "  Action! Reply\r\n" + body);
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
  // The blank lines ahead of the first message are dropped from its text but still count in its
  // end offset, which is a position in the file and not a text length.
  const std::string part1 = "\r\n  \r\n" + kFirst + "body\r\n\r\n";
  const std::string part2 = kSecond + long_line + "  Action! Go\r\nx\r\n";
  // The mark after "last" is counted in the offset though it leaves the text, and the CR LF that
  // the reader adds is not counted. The third end is therefore exactly the file's size.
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
    // The first piece of the next message has already been taken from the stream, so the read
    // position is ahead of the message end by the lookahead. After the last message the lookahead
    // is empty and the two agree.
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
  // Offset and hash must both cover the skipped bytes, since the reader only adds to them. The
  // lookahead stays empty because the skip stops right before "#: 2", at a line start.
  later.read_offset = skipped.size();
  later.read_hash.add(skipped.data(), skipped.size());
  ASSERT_TRUE(read_message(*resumed, later));
  EXPECT_EQ(later.text, kSecond + long_line);
  EXPECT_EQ(later.end_offset, ends[1]);
  EXPECT_EQ(later.end_hash, hash_of_prefix(bytes, ends[1]));
}

TEST(ReadMessageTest, TheHeaderSeesALastLineAsTheFileHeldIt) {
  // The three cut-off endings keep the same text but differ in added_line_end: 2 for a missing CR
  // LF, 1 when only the LF is missing, 0 for a whole line. Dropped end-of-file marks do not come
  // back in text_as_read.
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
    EXPECT_EQ(text_as_read(slot), c.as_read);
  }
}

// A file held in memory whose reads give at most the next of `chunks` bytes
// (taken in turn), so that the stream's buffer ends wherever a test wants.
// Read number fail_read (from 1) fails with a read fault.
class ChunkedFile : public dos::File {
 public:
  static constexpr int kReadFault = 30;

  ChunkedFile(std::string bytes, std::vector<size_t> chunks, int fail_read = 0)
      : bytes_(std::move(bytes)),
        chunks_(std::move(chunks)),
        fail_read_(fail_read) {}

  dos::Status read(void* buf, size_t n, size_t* got) override {
    *got = 0;
    // Counted before the test, so the default fail_read of 0 never matches. A failing read uses up
    // its number and moves no position, so just one read fails and a later one would go on with
    // the data.
    ++reads_;
    if (reads_ == fail_read_) return dos::Status::Error(kReadFault);
    // With chunks {5, 200, 1}, reads 1 to 4 are limited to 5, 200, 1 and 5 bytes.
    size_t chunk = chunks_[static_cast<size_t>(reads_ - 1) % chunks_.size()];
    // At the end of the bytes this is 0, and a successful read of nothing is how the end of the
    // file shows.
    size_t take = std::min({n, chunk, bytes_.size() - position_});
    bytes_.copy(static_cast<char*>(buf), take, position_);
    position_ += take;
    *got = take;
    return dos::Status::Ok();
  }
  dos::Status seek(int64_t offset, dos::Whence whence) override {
    int64_t base = whence == dos::Whence::kSet       ? 0
                   : whence == dos::Whence::kCurrent ? tell()
                                                     : size_of();
    // Positions outside the file are pulled back to its edges, which keeps the subtraction in read
    // from wrapping around.
    position_ =
        static_cast<size_t>(std::clamp<int64_t>(base + offset, 0, size_of()));
    return dos::Status::Ok();
  }
  int64_t tell() const override { return static_cast<int64_t>(position_); }
  dos::Status write(const void*, size_t) override {
    return dos::Status::Error(dos::kAccessDenied);
  }
  dos::Status truncate(int64_t) override {
    return dos::Status::Error(dos::kAccessDenied);
  }
  dos::Status sync() override { return dos::Status::Ok(); }
  dos::Status close() override { return dos::Status::Ok(); }

 private:
  int64_t size_of() const { return static_cast<int64_t>(bytes_.size()); }

  std::string bytes_;
  std::vector<size_t> chunks_;
  int fail_read_;
  int reads_ = 0;
  size_t position_ = 0;
};

// The reading that read_message must give, done the plain way: one piece of
// a line at a time (up to its LF, kLineMax bytes at most), straight from the
// file's bytes; *pos is where the file has been read to.
bool reference_read(const std::string& bytes, size_t* pos, Slot& slot) {
  std::string& text = slot.text;
  text.clear();
  slot.added_line_end = 0;
  int line_count = 0;
  bool keep = true;
  // True at every call: the call before stopped either at a "#:" line, now in the lookahead, or at
  // the end of the file.
  bool at_line_start = true;
  size_t line_start = 0;
  std::string piece;
  for (;;) {
    // Saved before the piece is taken, because a piece that turns out to start the next message
    // must not count in this one. A piece from the lookahead was counted earlier, but it opens the
    // message and so never sets the end.
    uint64_t offset_before = slot.read_offset;
    uint64_t hash_before = slot.read_hash.value();
    if (!slot.lookahead.empty()) {
      piece.swap(slot.lookahead);
      slot.lookahead.clear();
    } else if (*pos < bytes.size()) {
      size_t lf = bytes.find('\n', *pos);
      size_t line =
          lf == std::string::npos ? bytes.size() - *pos : lf + 1 - *pos;
      // A line of 252 bytes comes as pieces of 99, 99 and 54. One of 100 bytes leaves its LF alone
      // in a second piece.
      piece = bytes.substr(*pos, std::min(line, kLineMax));
      *pos += piece.size();
      slot.read_offset += piece.size();
      slot.read_hash.add(piece.data(), piece.size());
    } else {
      // A message with a dropped tail needs no repair: dropping begins at a line start, so the
      // kept text already ends with LF.
      if (line_count > 0 && keep) {
        // The bound line_start limits the stripping to the last line. If that line was nothing but
        // marks it vanishes, and the next test then adds no line end.
        while (text.size() > line_start && text.back() == kEofMark)
          text.pop_back();
        if (text.size() > line_start && text.back() != '\n') {
          std::string end = text.back() == '\r' ? "\n" : "\r\n";
          text += end;
          slot.added_line_end = end.size();
        }
      }
      slot.end_offset = slot.read_offset;
      slot.end_hash = slot.read_hash.value();
      break;
    }
    bool starts_line = at_line_start;
    // A piece is never empty here, so back() is valid. Without an LF the next piece continues the
    // same line and is not looked at for markers.
    at_line_start = piece.back() == '\n';
    if (starts_line) {
      if (piece.compare(0, 2, "#:") == 0) {
        if (line_count > 0) {
          slot.lookahead.swap(piece);
          slot.end_offset = offset_before;
          slot.end_hash = hash_before;
          break;
        }
      } else if (line_count == 0) {
        continue;
      }
      if (piece[0] == '\xFF' || starts_with_nocase(piece, "  Action!"))
        keep = false;
      line_start = text.size();
      // Dropped lines count too, so that a "#:" line after them still ends the message.
      ++line_count;
    } else if (line_count == 0) {
      // These are the later pieces of a long stray line before the first message, which go the way
      // of its first piece.
      continue;
    }
    if (keep) text += piece;
  }
  return line_count > 0;
}

// Files of lines of every kind the reader tells apart, a few of them longer
// than a piece, with or without a last line end and end-of-file marks.
std::string generated_file(std::mt19937& random) {
  static const char* const kLines[] = {
      "#: 12 S1/Mail\r\n",
      "#:\r\n",
      "#:",
      "#",
      "# :\r\n",
      "x#: no\r\n",
      " 05-Jan-92 12:30\r\n",
      "Fm: A 1,1\r\n",
      "body\r\n",
      "\r\n",
      "\n",
      "\r",
      "  Action! Reply\r\n",
      "  aCTION!\r\n",
      "  Action\r\n",
      " Action!\r\n",
      "\xFFjunk\r\n",
      "\xFF",
      "\x1A\r\n",
      "\x1A",
      " ",
      "a",
  };
  const std::string long_lines[] = {
      std::string(97, 'b') + "\r\n",           // a piece exactly
      std::string(98, 'c') + "\r\n",           // LF in the second piece
      std::string(99, 'd') + "#: late\r\n",    // "#:" past the first piece
      "#: " + std::string(120, 'e') + "\r\n",  // a long message start
      std::string(99, ' ') + "  Action!\r\n",
      "  Action!" + std::string(100, 'f') + "\n",
      std::string(300, 'g') + "\r",
      std::string(2000, 'h') + "\r\n",
  };
  std::string bytes;
  int lines = static_cast<int>(random() % 60);
  // Several kinds have no LF, so neighbours can join into one line: "#" before "#:" gives "##:",
  // which starts no message.
  for (int i = 0; i < lines; ++i) {
    size_t kind = random() % (std::size(kLines) + std::size(long_lines));
    bytes += kind < std::size(kLines) ? std::string(kLines[kind])
                                      : long_lines[kind - std::size(kLines)];
  }
  if (random() % 4 == 0) bytes += std::string(random() % 3 + 1, '\x1A');
  return bytes;
}

TEST(ReadMessageTest, ReadsAsThePlainLineByLineReadingWhereverTheBufferEnds) {
  // The fixed seed gives the same 300 files in each run, so the file number in a failure trace is
  // enough to find the case again.
  std::mt19937 random(3);
  // The sizes crowd around 16 and around kLineMax, where a piece or its LF falls just before, on
  // or just after the end of a buffer. Chunks of 1 put a break between "#" and ":".
  const std::vector<std::vector<size_t>> chunkings = {
      {1},      {2},   {3},     {7},         {15},
      {16},     {17},  {64},    {98},        {99},
      {100},    {101}, {16384}, {5, 200, 1}, {99, 1, 2, 300},
      {1000, 9}};
  for (int file = 0; file < 300; ++file) {
    const std::string bytes = generated_file(random);
    for (const std::vector<size_t>& chunks : chunkings) {
      SCOPED_TRACE(::testing::Message()
                   << "file " << file << ", first chunk " << chunks[0]);
      Stream stream(std::make_unique<ChunkedFile>(bytes, chunks), true, false);
      Slot slot;
      Slot want;
      size_t pos = 0;
      for (int message = 0;; ++message) {
        SCOPED_TRACE(message);
        bool read = read_message(stream, slot);
        ASSERT_EQ(read, reference_read(bytes, &pos, want));
        ASSERT_EQ(slot.text, want.text);
        EXPECT_EQ(text_as_read(slot), text_as_read(want));
        EXPECT_EQ(slot.lookahead, want.lookahead);
        EXPECT_EQ(slot.end_offset, want.end_offset);
        EXPECT_EQ(slot.end_hash, want.end_hash);
        EXPECT_EQ(slot.read_offset, want.read_offset);
        EXPECT_EQ(slot.read_hash.value(), want.read_hash.value());
        // What the stream has left is the rest of the file.
        EXPECT_EQ(stream.tell(), static_cast<int64_t>(pos));
        EXPECT_FALSE(stream.error());
        // Leaving only after the comparisons means the final call, which finds no message, is
        // checked as well.
        if (!read) break;
      }
    }
  }
}

TEST(ReadMessageTest, AFailedReadIsLeftOnTheStream) {
  std::string bytes;
  for (int i = 0; i < 20; ++i) bytes += kFirst + "body line\r\n";
  // Each message is 55 bytes, so 1100 bytes make 68 full reads and a rest of 12. Failing one of
  // the 68 leaves data unread, so the failure comes before the file's end.
  const int reads = static_cast<int>(bytes.size() / 16);  // reads of data
  for (int fail_read = 1; fail_read <= reads; ++fail_read) {
    SCOPED_TRACE(fail_read);
    Stream stream(std::make_unique<ChunkedFile>(bytes, std::vector<size_t>{16},
                                                fail_read),
                  true, false);
    Slot slot;
    Slot want;
    size_t pos = 0;
    // Every message before the failure is whole; the call that meets it
    // leaves the failure for its caller to see.
    while (!stream.error()) {
      bool read = read_message(stream, slot);
      // What the failing call returns is not compared, and the reference reader is not advanced
      // for it.
      if (stream.error()) break;
      ASSERT_EQ(read, reference_read(bytes, &pos, want));
      ASSERT_EQ(slot.text, want.text);
      ASSERT_TRUE(read) << "the file ended without the failure";
    }
    EXPECT_EQ(stream.dos_error(), ChunkedFile::kReadFault);
  }
}

}  // namespace
}  // namespace merger
