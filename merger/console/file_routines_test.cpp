/*
 * Runs the path, text and file routines on tables of cases, mostly against real files in a
 * temporary directory reached through a DOS file system laid over it. The file tests write through
 * a stream, close it, and then read the bytes back from the host side, so a result counts only
 * once it has left the stream's buffer. Appending gets the closest look: where the append point
 * falls among trailing 0x1A marks, how few bytes are examined to find it, and whether it still
 * holds after the file was changed from outside.
 */
#include "merger/console/file_routines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos/fault_injection.h"
#include "platform/dos/posix_file_system.h"
#include "testing/temp_dir.h"

namespace merger {
namespace {

// The longest path let through has 79 characters: 70 + 9 is joined, 70 + 10 gives an empty string.
// The limit is on the sum, so a directory of 80 fails even with an empty name.
TEST(PathJoin, JoinsBelowTheLimitOnly) {
  struct Case {
    std::string dir, name, path;
  };
  const Case cases[] = {
      {"C:\\MAIL\\", "EASYPLEX.MSG", "C:\\MAIL\\EASYPLEX.MSG"},
      {"", "EASYPLEX.MSG", "EASYPLEX.MSG"},
      {std::string(70, 'D'), std::string(10, 'N'), ""},
      {std::string(70, 'D'), std::string(9, 'N'),
       std::string(70, 'D') + std::string(9, 'N')},
      {std::string(80, 'D'), "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(path_join(c.dir, c.name), c.path)
        << c.dir.size() << " + " << c.name.size();
  }
}

TEST(TextRoutines, NormaliseDirectoriesAndExtensions) {
  struct Case {
    std::string in, dir, ext;
  };
  // A directory gains a closing backslash unless it is empty or already ends in a colon or
  // backslash. An extension gains a leading dot unless it has one, and is then cut to four
  // characters: "text" becomes ".TEX", and "c:\mail" becomes ".C:\".
  const Case cases[] = {
      {"", "", "."},
      {"c:", "C:", ".C:"},
      {"c:\\mail", "C:\\MAIL\\", ".C:\\"},
      {"C:\\MAIL\\", "C:\\MAIL\\", ".C:\\"},
      {"m", "M\\", ".M"},
      {"text", "TEXT\\", ".TEX"},
      {".txt", ".TXT\\", ".TXT"},
      {"\xE9t\xE9", "\xE9T\xE9\\", ".\xE9T\xE9"},  // only ASCII is upper-cased
  };
  for (const Case& c : cases) {
    // Both routines are given a string they may change, so each gets its own copy of the input.
    std::string dir = c.in, ext = c.in;
    EXPECT_EQ(dir_normalize(dir), c.dir) << "directory " << c.in;
    EXPECT_EQ(ext_normalize(ext), c.ext) << "extension " << c.in;
  }
}

TEST(TextRoutines, TrimSkipCopyAndLook) {
  struct Trim {
    std::string in, out;
  };
  // Only the right end is trimmed: " a b" keeps its leading blank, and a string of nothing but
  // blanks becomes empty.
  for (const Trim& c : {Trim{"SMITH.M   ", "SMITH.M"}, Trim{"   ", ""},
                        Trim{" a b", " a b"}, Trim{"", ""}}) {
    std::string text = c.in;
    trim_right(text);
    EXPECT_EQ(text, c.out) << "trim_right '" << c.in << "'";
  }

  EXPECT_EQ(skip_char("   Jane", ' '), "Jane");
  EXPECT_EQ(skip_char("----", '-'), "");
  EXPECT_EQ(skip_char("Jane", ' '), "Jane");

  char dest[8];
  // The limit of 5 leaves out the terminating NUL, so the destination needs six bytes. The
  // returned pointer stands on that NUL, which lets a caller go on writing from there.
  char* end = copy_max(dest, "SMITHERS", 5);
  EXPECT_STREQ(dest, "SMITH");
  EXPECT_EQ(end, dest + 5);
  end = copy_max(dest, "AB", 5);
  EXPECT_STREQ(dest, "AB");
  EXPECT_EQ(end, dest + 2);

  struct Lower {
    std::string text;
    size_t n;
    bool none;
  };
  // Only the first n characters count: "Smith" passes with n = 1 and fails with n = 2. An n beyond
  // the end is allowed, and a NUL ends the look early, so the 'c' behind it in the fourth case
  // goes unseen.
  const Lower lower[] = {
      {"Smith", 1, true},  {"Smith", 2, false},
      {"SMITH", 99, true}, {std::string("AB\0c", 4), 4, true},
      {"", 3, true},
  };
  for (const Lower& c : lower) {
    EXPECT_EQ(has_no_lower(c.text, c.n), c.none) << c.text << " n=" << c.n;
  }

  // The list ends at its 0 entry. The result is the place counted from 1, so 0x13B gives 2, and 0
  // means not found; looking for 0 itself therefore also gives 0.
  const uint16_t keys[] = {13, 0x13B, 0};
  EXPECT_EQ(find_code(0x13B, keys), 2);
  EXPECT_EQ(find_code(13, keys), 1);
  EXPECT_EQ(find_code(27, keys), 0);
  EXPECT_EQ(find_code(0, keys), 0);
}

class FileRoutinesTest : public ::testing::Test {
 protected:
  FileRoutinesTest() {
    tmp.make_dir("cur");
    tmp.make_dir("c/TAPCIS");
  }

  // tmp must be declared before fs, whose initialiser asks it for the two paths. "cur" serves as
  // the current directory and "c" as the root of drive C. The constructor's body makes the
  // directories after both members exist.
  test_support::TempDir tmp;
  dos::PosixFileSystem fs{tmp.path("cur"), "C=" + tmp.path("c")};
};

TEST_F(FileRoutinesTest, AppendWritesOverTrailingEndOfFileMarks) {
  struct Case {
    const char* name;
    std::string before, after;
  };
  // Trailing marks are written over, but the file's first byte is kept even when it is a mark:
  // three marks alone become one mark and "xyz". The literals with an inner mark are split because
  // 'b' is a hex digit and would otherwise be read as part of the escape.
  const Case cases[] = {
      {"no mark", "abc", "abcxyz"},
      {"one mark", "abc\x1A", "abcxyz"},
      {"several marks", "abc\x1A\x1A\x1A", "abcxyz"},
      {"a mark inside stays",
       "a\x1A"
       "b\x1A",
       "a\x1A"
       "bxyz"},
      {"one single mark", "\x1A", "\x1Axyz"},
      {"only marks", "\x1A\x1A\x1A", "\x1Axyz"},
      {"empty file", "", "xyz"},
  };
  // The three spellings must behave alike, so each runs through the whole table, with the file
  // written anew for each case.
  for (const char* mode : {"ab", "a+b", "a"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " mode " + mode);
      tmp.write_file("cur/SMITH.M", c.before);
      {
        // A file system of its own, which has handed every byte to the
        // host once it is gone.
        dos::PosixFileSystem files(tmp.path("cur"), "");
        dos::Status status;
        std::unique_ptr<Stream> s =
            file_open(files, "", "SMITH.M", mode, &status);
        ASSERT_TRUE(s);
        EXPECT_TRUE(status.ok());
        EXPECT_TRUE(s->write("xyz"));
        EXPECT_TRUE(s->close());
      }
      EXPECT_EQ(tmp.read_file("cur/SMITH.M"), c.after);
    }
  }
}

// An open file held in memory that counts how the append point is found.
class CountingFile : public dos::File {
 public:
  explicit CountingFile(std::string bytes) : bytes_(std::move(bytes)) {}
  int bytes_looked_at = 0;
  int other_calls = 0;  // reads and seeks of the position

  dos::Status read(void*, size_t, size_t* got) override {
    // A plain read fails as well as being counted, so a search that used it could not go on to
    // find the right append point.
    ++other_calls;
    *got = 0;
    return dos::Status::Error(dos::kGeneralFailure);
  }
  dos::Status read_at(int64_t offset, void* buf, size_t n,
                      size_t* got) override {
    // Counts the bytes asked for, not those delivered, so fetching a whole block to look at one
    // byte would show up in the test.
    bytes_looked_at += static_cast<int>(n);
    // std::string::copy throws when its start lies beyond the end; clamping to the size turns such
    // an offset into a read of 0 bytes.
    size_t from = std::min(static_cast<size_t>(offset), bytes_.size());
    *got = bytes_.copy(static_cast<char*>(buf), n, from);
    return dos::Status::Ok();
  }
  dos::Status size(int64_t* bytes) override {
    *bytes = static_cast<int64_t>(bytes_.size());
    return dos::Status::Ok();
  }
  dos::Status seek(int64_t offset, dos::Whence whence) override {
    // An absolute seek is left out of the count, since placing the stream at the append point
    // needs one. Seeks relative to the end or to the current position do count.
    if (whence != dos::Whence::kSet) ++other_calls;
    position_ = offset;
    return dos::Status::Ok();
  }
  int64_t tell() const override { return position_; }
  dos::Status write(const void*, size_t) override { return dos::Status::Ok(); }
  dos::Status truncate(int64_t) override { return dos::Status::Ok(); }
  dos::Status sync() override { return dos::Status::Ok(); }
  dos::Status close() override { return dos::Status::Ok(); }

 private:
  std::string bytes_;
  int64_t position_ = 0;
};

// The append point comes from the file's size and a look at its last bytes
// alone: none for an empty file, one when the file ends in no mark.
TEST(SeekAppendPoint, LooksOnlyAtTheBytesItSteps) {
  struct Case {
    const char* name;
    std::string bytes;
    int looked_at;
    int64_t at;
  };
  // For "abc" and two marks, the size is 5 and the bytes at offsets 4, 3 and 2 are looked at; 'c'
  // stops the search, and the append point is 3. With two marks alone both bytes are looked at and
  // the point stays at 1.
  const Case cases[] = {
      {"empty", "", 0, 0},
      {"no mark", "abc", 1, 3},
      {"two marks", "abc\x1A\x1A", 3, 3},
      {"only marks", "\x1A\x1A", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto owned = std::make_unique<CountingFile>(c.bytes);
    // The stream takes ownership of the file; this pointer remains good for reading the counters
    // as long as the stream lives, which is to the end of the loop's body.
    CountingFile* file = owned.get();
    Stream stream(std::move(owned), true, true);
    seek_append_point(&stream);
    EXPECT_EQ(file->bytes_looked_at, c.looked_at);
    EXPECT_EQ(file->other_calls, 0);
    EXPECT_EQ(stream.tell(), c.at);
  }
}

// Changes made to SMITH.M behind the file system's back.
void replace(const test_support::TempDir& d, const std::string& bytes) {
  d.write_file("NEW.TMP", bytes);
  // The rename puts a different file under the old name, which tells this change apart from a
  // rewrite of the same file's bytes.
  ASSERT_EQ(std::rename(d.path("NEW.TMP").c_str(), d.path("SMITH.M").c_str()),
            0);
}
void cut_to(const test_support::TempDir& d, off_t length) {
  ASSERT_EQ(truncate(d.path("SMITH.M").c_str(), length), 0);
}

// The file system remembers where the last append ended; whatever happened
// to the file since, the next append goes where a look at the file as it
// is now puts it.
TEST(FileOpen, AReopenAppendsToTheFileAsItIsNow) {
  using Dir = const test_support::TempDir&;
  struct Case {
    const char* name;
    std::string before;  // the file before the first append, if any
    void (*change)(Dir);
    std::string after;  // after appending "xyz", the change, then "!"
  };
  // After the first append to a new file its length is 3. Several changes keep that length while
  // altering the bytes, so a remembered length alone cannot tell that the append point moved. In
  // the last case "xyz" covers three of five marks, leaving "abxyz" and two marks; "!" then covers
  // the first of these and the other stays.
  const Case cases[] = {
      {"unchanged", "", [](Dir) {}, "xyz!"},
      {"a mark added", "", [](Dir d) { d.write_file("SMITH.M", "xyz\x1A"); },
       "xyz!"},
      {"its last byte made a mark", "",
       [](Dir d) { d.write_file("SMITH.M", "xy\x1A"); }, "xy!"},
      {"replaced by a longer file", "", [](Dir d) { replace(d, "longer"); },
       "longer!"},
      {"replaced by one as long, ending in a mark", "",
       [](Dir d) { replace(d, "de\x1A"); }, "de!"},
      {"replaced by one as long", "", [](Dir d) { replace(d, "def"); }, "def!"},
      {"cut", "", [](Dir d) { cut_to(d, 1); }, "x!"},
      {"emptied", "", [](Dir d) { cut_to(d, 0); }, "!"},
      {"removed", "",
       [](Dir d) { ASSERT_EQ(unlink(d.path("SMITH.M").c_str()), 0); }, "!"},
      {"renamed to another case", "",
       [](Dir d) {
         ASSERT_EQ(
             std::rename(d.path("SMITH.M").c_str(), d.path("smith.m").c_str()),
             0);
       },
       "xyz!"},
      // The first append wrote over some of the marks only.
      {"marks left after the last write", "ab\x1A\x1A\x1A\x1A\x1A", [](Dir) {},
       "abxyz!\x1A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh directory and file system, so nothing remembered carries over between
    // cases. Both appends of one case share the file system, since its memory of the first is what
    // is being tested.
    test_support::TempDir dir;
    dos::PosixFileSystem files(dir.root(), "");
    if (!c.before.empty()) dir.write_file("SMITH.M", c.before);
    for (const char* text : {"xyz", "!"}) {
      std::unique_ptr<Stream> s = file_open(files, "", "SMITH.M", "ab");
      ASSERT_TRUE(s);
      EXPECT_TRUE(s->write(text));
      // On the host, for the change to start from.
      EXPECT_TRUE(s->sync());
      EXPECT_TRUE(s->close());
      // Only the first text starts with 'x', so the change falls between the two appends.
      if (*text == 'x') c.change(dir);
    }
    // The name is taken from the listing because one case changes its letters from upper to lower.
    // Exactly one file must be there: the second open has to find "smith.m" and not create a
    // second file beside it.
    std::vector<std::string> names = dir.list();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(dir.read_file(names[0]), c.after);
  }
}

TEST_F(FileRoutinesTest, AppendCreatesAMissingFile) {
  std::unique_ptr<Stream> s = file_open(fs, "C:\\TAPCIS\\", "NEW.M", "ab");
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->write("first"));
  EXPECT_TRUE(s->close());
  EXPECT_EQ(tmp.read_file("c/TAPCIS/NEW.M"), "first");
}

TEST_F(FileRoutinesTest, OtherModesAreUsedAsGiven) {
  dos::Status status;
  EXPECT_FALSE(file_open(fs, "", "NONE.MSG", "rb", &status));
  EXPECT_EQ(status.error, dos::kFileNotFound);

  tmp.write_file("cur/OLD.M", "old text");
  // "wb" empties the existing file first; otherwise "new" would leave the tail of "old text"
  // behind it.
  std::unique_ptr<Stream> s = file_open(fs, "", "OLD.M", "wb");
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->write("new"));
  EXPECT_TRUE(s->close());
  EXPECT_EQ(tmp.read_file("cur/OLD.M"), "new");

  s = file_open(fs, "", "OLD.M", "rb");
  ASSERT_TRUE(s);
  std::string line;
  EXPECT_TRUE(s->read_line(&line, 100));
  EXPECT_EQ(line, "new");
  EXPECT_FALSE(s->write("x"));  // opened for reading only
}

TEST_F(FileRoutinesTest, AnOverLongPathFailsAsAMissingFile) {
  dos::Status status;
  // 75 + 5 characters make 80, one more than a path may have, so the open fails before "ab" can
  // create anything.
  EXPECT_FALSE(file_open(fs, std::string(75, 'D'), "NEW.M", "ab", &status));
  EXPECT_TRUE(status.not_found());
  EXPECT_EQ(tmp.list().size(), 2u);  // cur and c only
  EXPECT_FALSE(file_exists(fs, std::string(75, 'D'), "*.*"));
  EXPECT_EQ(file_remove(fs, std::string(75, 'D'), "NEW.M"), -1);
}

TEST_F(FileRoutinesTest, SyncReportsTheStepThatFailed) {
  tmp.write_file("cur/SYNC.M", "text");
  tmp.make_dir("cur/DIR.M");
  dos::FaultInjectingFileSystem faulty{fs};
  EXPECT_TRUE(file_sync(faulty, "", "SYNC.M").ok());
  EXPECT_EQ(file_sync(faulty, "", "NONE.M").error, dos::kFileNotFound);
  EXPECT_EQ(file_sync(faulty, std::string(75, 'D'), "SYNC.M").error,
            dos::kPathNotFound);
  EXPECT_EQ(file_sync(faulty, "", "DIR.M").error, dos::kAccessDenied);
  // The count of 1 starts from this call: the file system has already seen opens above, and it is
  // the next one that fails. The host's EACCES comes back as the DOS access error, and EIO below
  // as a general failure.
  faulty.fail_nth(dos::FaultOperation::kOpen, 1, EACCES);
  EXPECT_EQ(file_sync(faulty, "", "SYNC.M").error, dos::kAccessDenied);
  faulty.fail_nth(dos::FaultOperation::kClose, 1, EIO);
  EXPECT_EQ(file_sync(faulty, "", "SYNC.M").error, dos::kGeneralFailure);
  // Each file opened was closed once: the first, and the one whose close
  // failed.
  std::vector<dos::Status> closes;
  for (const dos::FileEvent& e : faulty.events()) {
    if (e.operation == dos::FaultOperation::kClose) closes.push_back(e.status);
  }
  ASSERT_EQ(closes.size(), 2u);
  EXPECT_TRUE(closes[0].ok());
  EXPECT_EQ(closes[1].error, dos::kGeneralFailure);
  EXPECT_EQ(tmp.read_file("cur/SYNC.M"), "text");
}

TEST_F(FileRoutinesTest, ExistsMatchesPlainFilesWithWildcards) {
  tmp.write_file("cur/SMITH.M", "");
  tmp.write_file("c/TAPCIS/EASYPLEX.MSG", "");
  tmp.make_dir("cur/SMITHY.M");
  struct Case {
    const char* dir;
    const char* name;
    bool exists;
  };
  // SMITHY.M is a directory and so never counts as a match. That makes "SMITH?.M" match through
  // SMITH.M alone, which shows that '?' may also stand for no character at the end of the name.
  const Case cases[] = {
      {"", "SMITH.M", true},           {"", "smith.m", true},
      {"", "SMIT*.M", true},           {"", "SMITH.MD", false},
      {"", "SMITHY.M", false},         {"", "SMITH?.M", true},
      {"C:\\TAPCIS\\", "*.MSG", true}, {"C:\\TAPCIS\\", "*.SAV", false},
      {"C:\\NOWHERE\\", "*.*", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(file_exists(fs, c.dir, c.name), c.exists) << c.dir << c.name;
  }
}

TEST_F(FileRoutinesTest, RemoveAndRename) {
  tmp.write_file("c/TAPCIS/EASYMSG.PGN", "rest");
  tmp.write_file("c/TAPCIS/PIGEON.TMP", "");

  dos::Status status;
  EXPECT_EQ(file_remove(fs, "C:\\TAPCIS\\", "PIGEON.TMP", &status), 0);
  EXPECT_FALSE(tmp.exists("c/TAPCIS/PIGEON.TMP"));
  // The second removal finds nothing, and the same status object now has to report the missing
  // file in place of the earlier success.
  EXPECT_EQ(file_remove(fs, "C:\\TAPCIS\\", "PIGEON.TMP", &status), -1);
  EXPECT_EQ(status.error, dos::kFileNotFound);

  // The new name is taken as given: here, the current directory.
  EXPECT_EQ(file_rename(fs, "C:\\TAPCIS\\", "EASYMSG.PGN", "EASYPLEX.MSG"), 0);
  EXPECT_EQ(tmp.read_file("cur/EASYPLEX.MSG"), "rest");
  EXPECT_FALSE(tmp.exists("c/TAPCIS/EASYMSG.PGN"));
  EXPECT_EQ(file_rename(fs, "C:\\TAPCIS\\", "EASYMSG.PGN", "X", &status), -1);
  EXPECT_TRUE(status.not_found());
}

}  // namespace
}  // namespace merger
