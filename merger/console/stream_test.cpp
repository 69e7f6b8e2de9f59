/*
 * Exercises Stream on real files in a temporary directory, mostly by moving bytes through a stream
 * and comparing what comes back or what is left on disk. The fixture opens files through a
 * fault-injecting layer, so a test can make a chosen write or close fail. Positions are checked
 * with tell, as buffering lets the file run ahead of the caller or lag behind.
 */
#include "merger/console/stream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/dos/fault_injection.h"
#include "platform/dos/posix_file_system.h"
#include "testing/temp_dir.h"

namespace merger {
namespace {

class StreamTest : public ::testing::Test {
 protected:
  std::unique_ptr<Stream> open(const char* name, const char* mode) {
    return Stream::open(fs, name, mode);
  }

  // The order of these members matters: posix is built on tmp's directory and fs wraps posix, and
  // they are destroyed in reverse.
  test_support::TempDir tmp;
  dos::PosixFileSystem posix{tmp.root(), ""};
  dos::FaultInjectingFileSystem fs{posix};
};

TEST_F(StreamTest, ReadsLinesAsFgetsDoes) {
  tmp.write_file("A.MSG", "#: 1\r\nshort\r\n" + std::string(10, 'x') +
                              "\r\n\r\nlast, no end");
  std::unique_ptr<Stream> s = open("A.MSG", "rb");
  ASSERT_TRUE(s);
  std::string line;
  // A size of 9 leaves room for 8 bytes, so the ten x's come back as eight and then two with their
  // CR LF, and the 12-byte last line as 8 and 4.
  const char* expected[] = {"#: 1\r\n", "short\r\n", "xxxxxxxx", "xx\r\n",
                            "\r\n",     "last, no",  " end"};
  for (const char* want : expected) {
    ASSERT_TRUE(s->read_line(&line, 9)) << want;  // 8 bytes at most
    EXPECT_EQ(line, want);
  }
  EXPECT_FALSE(s->read_line(&line, 9));
  EXPECT_EQ(line, "");
  EXPECT_TRUE(s->eof());
  EXPECT_FALSE(s->error());
}

TEST_F(StreamTest, LongFilesReadBackLineForLine) {
  // Many buffers' worth, with NUL bytes and lines across buffer ends.
  std::vector<std::string> lines;
  std::string bytes;
  // A line is at most 9 + 6 + 79 + 2 = 96 bytes, below the 99 that read_line can return for a size
  // of 100, so no line is split.
  for (int i = 0; i < 5000; ++i) {
    lines.push_back("line " + std::to_string(i) + std::string(i % 7, '\0') +
                    std::string(i % 80, '.') + "\r\n");
    bytes += lines.back();
  }
  tmp.write_file("BIG.MSG", bytes);
  std::unique_ptr<Stream> s = open("BIG.MSG", "rb");
  std::string line;
  for (size_t i = 0; i < lines.size(); ++i) {
    ASSERT_TRUE(s->read_line(&line, 100)) << i;
    ASSERT_EQ(line, lines[i]) << i;
  }
  EXPECT_EQ(s->tell(), static_cast<int64_t>(bytes.size()));
  EXPECT_FALSE(s->read_line(&line, 100));
}

TEST_F(StreamTest, BufferedBytesAreTheUnreadOnesAndTakingThemReadsThem) {
  tmp.write_file("A.MSG", "one\r\ntwo\r\nthree\r\n");
  std::unique_ptr<Stream> s = open("A.MSG", "r+b");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->buffered(), "") << "nothing is read before the first read";
  std::string line;
  ASSERT_TRUE(s->read_line(&line, 100));
  EXPECT_EQ(s->buffered(), "two\r\nthree\r\n");
  // The reader stood at 5 after the first line; taking 5 more puts it at 10, the start of "three".
  s->take_buffered(5);
  EXPECT_EQ(s->tell(), 10);
  ASSERT_TRUE(s->read_line(&line, 100));
  EXPECT_EQ(line, "three\r\n");
  EXPECT_EQ(s->buffered(), "");
  // Offset 4 is the LF of the first line, so the next line read is that one byte.
  ASSERT_TRUE(s->seek(4, dos::Whence::kSet));
  EXPECT_EQ(s->buffered(), "") << "a seek drops what was read";
  ASSERT_TRUE(s->read_line(&line, 100));
  EXPECT_EQ(line, "\n");
  ASSERT_TRUE(s->write("X"));
  EXPECT_EQ(s->buffered(), "") << "bytes being written are not for reading";
}

TEST_F(StreamTest, WritesSmallAndLargeBlocksInOrder) {
  std::unique_ptr<Stream> s = open("OUT.M", "wb");
  ASSERT_TRUE(s);
  // Larger than the 16384-byte buffer, so this block forces out the 5 bytes of "head " and
  // bypasses the buffer; 5 + 40000 + 5 gives the 40010 below.
  std::string big(40000, 'b');
  EXPECT_TRUE(s->write("head "));
  EXPECT_TRUE(s->write(big));
  EXPECT_TRUE(s->write(" tail"));
  EXPECT_EQ(s->tell(), 40010);
  EXPECT_TRUE(s->close());
  EXPECT_EQ(tmp.read_file("OUT.M"), "head " + big + " tail");
  EXPECT_FALSE(s->write("x"));
  EXPECT_EQ(s->dos_error(), dos::kInvalidHandle);
}

TEST_F(StreamTest, UpdateSwitchesBetweenReadingAndWriting) {
  tmp.write_file("U.M", "one\r\ntwo\r\nthree\r\n");
  std::unique_ptr<Stream> s = open("U.M", "r+b");
  ASSERT_TRUE(s);
  std::string line;
  ASSERT_TRUE(s->read_line(&line, 100));
  EXPECT_EQ(s->tell(), 5);
  EXPECT_TRUE(s->write("TWO"));  // where the reader stands, not at the end
  ASSERT_TRUE(s->read_line(&line, 100));
  EXPECT_EQ(line, "\r\n");
  EXPECT_EQ(s->read_byte(), 't');
  // The file is 17 bytes long, so this lands on 15. Three bytes written there end at 18, and the
  // cut to 12 keeps only "th" of the last line.
  EXPECT_TRUE(s->seek(-2, dos::Whence::kEnd));
  EXPECT_TRUE(s->write("!\r\n"));
  EXPECT_TRUE(s->truncate(12));
  EXPECT_TRUE(s->sync());
  EXPECT_EQ(s->tell(), 18);  // truncate does not move the position
  EXPECT_TRUE(s->close());
  EXPECT_EQ(tmp.read_file("U.M"), "one\r\nTWO\r\nth");
}

TEST_F(StreamTest, WPlusCreatesForReadingAndWriting) {
  tmp.write_file("W.M", "old");
  std::unique_ptr<Stream> s = open("W.M", "w+b");
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->write("new"));
  EXPECT_TRUE(s->seek(0, dos::Whence::kSet));
  // Zeroed so that the three bytes read end in a NUL for EXPECT_STREQ.
  char buf[8] = {};
  EXPECT_EQ(s->read(buf, sizeof buf), 3u);
  EXPECT_STREQ(buf, "new");
}

// A closed stream handed in as the spare becomes the next stream, started
// afresh whatever the last one left in it; a failed open leaves it, and an
// open stream is never taken.
TEST_F(StreamTest, AClosedSpareIsReopenedAfresh) {
  tmp.write_file("OLD.M", "old line one\r\nold line two\r\n");
  tmp.write_file("NEW.M", "new\r\n");
  std::unique_ptr<Stream> spare = open("OLD.M", "rb");
  ASSERT_TRUE(spare);
  std::string line;
  ASSERT_TRUE(spare->read_line(&line, 100));  // unread bytes stay buffered
  EXPECT_FALSE(spare->write("x"));            // and an error is set
  ASSERT_TRUE(spare->close());
  const Stream* closed = spare.get();

  dos::Status status;
  // The failed open must leave the spare in place even though its closed file was offered to the
  // file system.
  EXPECT_FALSE(Stream::open(fs, "NONE.M", "rb", &status, &spare));
  EXPECT_EQ(status.error, dos::kFileNotFound);
  ASSERT_EQ(spare.get(), closed);

  std::unique_ptr<Stream> s = Stream::open(fs, "NEW.M", "r+b", &status, &spare);
  ASSERT_TRUE(s);
  EXPECT_EQ(s.get(), closed);
  EXPECT_FALSE(spare);
  EXPECT_FALSE(s->error());
  EXPECT_EQ(s->tell(), 0);
  EXPECT_EQ(s->buffered(), "");
  ASSERT_TRUE(s->read_line(&line, 100));
  EXPECT_EQ(line, "new\r\n");
  EXPECT_FALSE(s->read_line(&line, 100));
  EXPECT_TRUE(s->eof());
  // The reader is at the end, offset 5, so the new text follows the line.
  EXPECT_TRUE(s->write("more"));  // writable now
  EXPECT_TRUE(s->close());
  EXPECT_EQ(tmp.read_file("NEW.M"), "new\r\nmore");

  std::unique_ptr<Stream> busy = open("OLD.M", "rb");
  std::unique_ptr<Stream> other = Stream::open(fs, "NEW.M", "rb", &status, &busy);
  ASSERT_TRUE(other);
  EXPECT_NE(other.get(), busy.get());
  ASSERT_TRUE(busy);
  EXPECT_TRUE(busy->read_line(&line, 100));
  EXPECT_EQ(line, "old line one\r\n");
}

TEST_F(StreamTest, RefusesUnknownModes) {
  dos::Status status;
  // The empty mode, a bad first letter, a bad second letter and the append mode, which Stream does
  // not take.
  for (const char* mode : {"", "x", "rw", "a"}) {
    EXPECT_FALSE(Stream::open(fs, "A.M", mode, &status)) << mode;
    EXPECT_FALSE(status.ok()) << mode;
  }
}

TEST_F(StreamTest, WriteAndCloseFailuresAreReported) {
  std::unique_ptr<Stream> s = open("FULL.M", "wb");
  // The first write to the file is set to fail, which shows only at the flush, as the eight bytes
  // fit in the buffer.
  fs.fail_nth(dos::FaultOperation::kWrite, 1, ENOSPC);
  EXPECT_TRUE(s->write("buffered"));  // nothing reaches the file yet
  EXPECT_FALSE(s->flush());
  EXPECT_EQ(s->dos_error(), dos::kDiskFull);

  std::unique_ptr<Stream> t = open("CLOSE.M", "wb");
  // Here the flush inside close succeeds and only the closing itself fails.
  fs.fail_nth(dos::FaultOperation::kClose, 1, EIO);
  EXPECT_TRUE(t->write("text"));
  EXPECT_FALSE(t->close());
  EXPECT_EQ(t->dos_error(), dos::kGeneralFailure);
}

}  // namespace
}  // namespace merger
