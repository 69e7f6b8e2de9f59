/*
 * Checks the line parsers on tables of good and bad lines, then read_msg_file on whole files. The
 * small files are written through the forum fixture, and the resulting map and screen are
 * compared. The large one goes through a file system that forwards its calls to another and counts
 * opens and bytes, which shows that the file is read once from end to end.
 */
#include "marker/msg_reader.h"

#include <gtest/gtest.h>

#include "marker/mark_file_test_fixture.h"

namespace marker {
namespace {

// The rejected lines each break one rule: the leader includes its blank ("##1301"), exactly one
// blank stands before "S" ("1301  S3"), that blank is needed after "(P)" too, both numbers need a
// digit, and the section must be followed by "/". Nothing need follow the slash, as "## 77 S12/"
// shows.
TEST(MsgReaderTest, HeaderLines) {
  const struct {
    const char* line;
    const char* leader;
    const char* number;  // nullptr: not a header
    const char* section;
  } cases[] = {
      {"## 1301 S3/Hardware", "## ", "1301", "3"},
      {"## 1302 (P) S3/Hardware", "## ", "1302", "3"},
      {"## 77 S12/", "## ", "77", "12"},
      {"#: 1301 S3/Hardware", "#: ", "1301", "3"},
      {"#: 1301 S3/Hardware", "## ", nullptr, nullptr},
      {"## 1301 S3/Hardware", "#: ", nullptr, nullptr},
      {"## 1301 S3 Hardware", "## ", nullptr, nullptr},
      {"## 1301  S3/Hardware", "## ", nullptr, nullptr},
      {"## 1301 (P)S3/x", "## ", nullptr, nullptr},
      {"## S3/x", "## ", nullptr, nullptr},
      {"## 1301 S/x", "## ", nullptr, nullptr},
      {"## 1301 S3", "## ", nullptr, nullptr},
      {"##1301 S3/x", "## ", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    std::optional<MsgHeader> header = parse_msg_header(c.line, c.leader);
    if (!c.number) {
      EXPECT_FALSE(header) << c.line << " with leader '" << c.leader << "'";
      continue;
    }
    // ASSERT rather than EXPECT, since the lines below dereference header and must not run without
    // one.
    ASSERT_TRUE(header) << c.line;
    EXPECT_EQ(header->number, c.number) << c.line;
    EXPECT_EQ(header->section, c.section) << c.line;
  }
}

// A reference is removed only when "#", digits and "-" are all there, so "#5 tips" and "#-x" stay
// whole. Trailing blanks are kept, and the lead "Sb: " must match in case and with its blank. A
// bare "Sb: " is still a subject line, with an empty subject.
TEST(MsgReaderTest, SubjectLinesLoseTheirReplyReference) {
  const struct {
    const char* line;
    const char* subject;  // nullptr: not a subject line
  } cases[] = {
      {"Sb: #1234-Modem help", "Modem help"},
      {"Sb: #1234-#Modem help", "Modem help"},
      {"Sb: #5 tips", "#5 tips"},
      {"Sb: #-x", "#-x"},
      {"Sb: Plain  ", "Plain  "},
      {"Sb: ", ""},
      {"Sb:Modem", nullptr},
      {"sb: Modem", nullptr},
  };
  for (const auto& c : cases) {
    std::optional<std::string> subject = parse_subject_line(c.line);
    if (!c.subject)
      EXPECT_FALSE(subject) << c.line;
    else
      EXPECT_EQ(subject.value_or("<none>"), c.subject) << c.line;
  }
}

TEST(MsgReaderTest, SectionFieldIsTwoCharactersOrMore) {
  EXPECT_EQ(section_field("3"), " 3");
  EXPECT_EQ(section_field("12"), "12");
  EXPECT_EQ(section_field("123"), "123");
}

class ReadMsgFileTest : public ForumFilesTest {};

// Messages 1301 and 1303 share the key " 3modem help" because subjects are lower-cased, so the
// later number replaces the earlier. For 1400 the line in the subject's place is the header of
// 1401; it is used up there, and "Sb: lost" then stands without a header and is passed over.
TEST_F(ReadMsgFileTest, MessagesToTheUserByThreadKey) {
  write_lines("TEST.MSG", {
                              "## 1301 S3/Hardware",
                              "    12-Jan-88  10:23:45",
                              "Sb: #1234-Modem help",
                              "## 1302 (P) S12/Misc",
                              "    12-Jan-88",
                              "Sb: #1240-#Hello World",
                              "## 1303 S3/Hardware",  // later in one thread
                              "    date",
                              "Sb: MODEM HELP",
                              "## 1400 S4/x",  // no subject line: nothing
                              "    date",
                              "## 1401 S4/x",  // not looked at again
                              "Sb: lost",
                          });
  read_msg_file(g);
  EXPECT_EQ(g.forum.keys_to_user, (std::map<std::string, std::string>{
                                      {" 3modem help", "1303"},
                                      {"12hello world", "1302"},
                                  }));
  EXPECT_EQ(s.row(0), "Processing TEST.MSG...");
}

// Message 10 is already in the map when the reset line empties it, so 11 is left alone. Whatever
// follows "#: 0 " on that line plays no part.
TEST_F(ReadMsgFileTest, OnlyMessagesAfterTheLastResetLineCount) {
  write_lines("TEST.MSG", {"## 10 S1/a", "d", "Sb: gone", "#: 0 whatever",
                           "## 11 S1/a", "d", "Sb: kept"});
  read_msg_file(g);
  EXPECT_EQ(g.forum.keys_to_user,
            (std::map<std::string, std::string>{{" 1kept", "11"}}));
}

// With the leader "#: " the "## 10" line is no header, so its subject is never looked at. The file
// ends after the date of message 12, where the reader would fetch the subject; the loop stops
// without storing 12.
TEST_F(ReadMsgFileTest, NewFormatHeadersAndEndsOfFile) {
  g.settings.msg_leader = "#: ";
  write_lines("TEST.MSG", {"## 10 S1/a", "d", "Sb: old form", "#: 11 S1/a", "d",
                           "Sb: new form", "#: 12 S2/a", "d"});
  read_msg_file(g);
  EXPECT_EQ(g.forum.keys_to_user,
            (std::map<std::string, std::string>{{" 1new form", "11"}}));
}

TEST_F(ReadMsgFileTest, AMissingFileShowsNothing) {
  // A leftover entry shows that the map is emptied even when there is no file to read.
  g.forum.keys_to_user["stale"] = "1";
  read_msg_file(g);
  EXPECT_TRUE(g.forum.keys_to_user.empty());
  EXPECT_EQ(s.screen_text(), "");
}

// Counts the bytes read through the files it opens.
class CountingFileSystem : public dos::FileSystem {
 public:
  // Keeps a reference to inner, which must outlive this object.
  explicit CountingFileSystem(dos::FileSystem& inner) : inner_(inner) {}
  size_t bytes_read = 0;
  int opens = 0;

  dos::Status open(const std::string& path, dos::OpenMode mode,
                   std::unique_ptr<dos::File>* file) override {
    // Counted before the outcome is known, so a failed attempt to open would show up in opens as
    // well.
    ++opens;
    std::unique_ptr<dos::File> inner;
    dos::Status status = inner_.open(path, mode, &inner);
    // The wrapper is made only for a file that did open; otherwise *file is left untouched and the
    // status is passed on.
    if (status.ok()) *file = std::make_unique<Counted>(std::move(inner), this);
    return status;
  }
  dos::Status remove(const std::string& p) override { return inner_.remove(p); }
  dos::Status rename(const std::string& a, const std::string& b) override {
    return inner_.rename(a, b);
  }
  bool exists(const std::string& p) override { return inner_.exists(p); }
  dos::Status find(const std::string& p,
                   std::vector<dos::FoundFile>* f) override {
    return inner_.find(p, f);
  }

 private:
  // Owns the real file and forwards to it, adding to the totals of the file system that made it.
  // It holds that file system by plain pointer, so it must not be used after the file system is
  // gone.
  class Counted : public dos::File {
   public:
    Counted(std::unique_ptr<dos::File> f, CountingFileSystem* fs)
        : f_(std::move(f)), fs_(fs) {}
    dos::Status read(void* buf, size_t n, size_t* got) override {
      dos::Status status = f_->read(buf, n, got);
      // Adds the bytes delivered, not the n asked for, so a short read at the end of the file does
      // not inflate the total.
      fs_->bytes_read += *got;
      return status;
    }
    dos::Status write(const void* b, size_t n) override {
      return f_->write(b, n);
    }
    dos::Status seek(int64_t o, dos::Whence w) override {
      return f_->seek(o, w);
    }
    int64_t tell() const override { return f_->tell(); }
    dos::Status truncate(int64_t len) override { return f_->truncate(len); }
    dos::Status sync() override { return f_->sync(); }
    dos::Status close() override { return f_->close(); }

   private:
    std::unique_ptr<dos::File> f_;
    CountingFileSystem* fs_;
  };
  dos::FileSystem& inner_;
};

TEST(ReadMsgFileLargeTest, TensOfMegabytesInOneStreamingPass) {
  test_support::Scenario s;
  // 200,000 messages of about 100 bytes, one of them to the user's thread
  // key in every 1000.
  std::string bytes;
  const std::string body(60, 'b');
  for (int n = 0; n < 200000; ++n) {
    bytes += "## " + std::to_string(100000 + n) + " S" +
             std::to_string(n % 20) + "/Sec\r\n    date\r\nSb: Subject " +
             std::to_string(n % 1000) + "\r\n" + body + "\r\n";
  }
  s.dir().write_file("BIG.MSG", bytes);
  CountingFileSystem counting(s.host().files);
  // The scenario's host with the counting file system put in place of its own. counting is
  // declared before host and g, so it is destroyed after them.
  platform::Host host{s.env(),   counting,  s.clock(), s.screen(),
                      std::cout, std::cerr, s.state()};
  Gleaner g{host};
  build_catalogue(g);
  g.forum.msg_path = "BIG.MSG";
  read_msg_file(g);
  EXPECT_EQ(counting.opens, 1);
  // Equality rules out both stopping early and reading any part twice, which would push the count
  // above the file's size.
  EXPECT_EQ(counting.bytes_read, bytes.size());
  // Key section n % 20 with subject n % 1000: 1000 distinct keys, the last
  // message of each wins.
  EXPECT_EQ(g.forum.keys_to_user.size(), 1000u);
  // Since 20 divides 1000, the subject number fixes the section, which is why there are not more
  // keys than subjects. The last n with n % 1000 == 0 is 199000, and 100000 + 199000 gives 299000.
  EXPECT_EQ(g.forum.keys_to_user[" 0subject 0"], "299000");
}

}  // namespace
}  // namespace marker
