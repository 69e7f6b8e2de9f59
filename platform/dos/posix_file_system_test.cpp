#include "platform/dos/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/dos/directory_times_for_tests.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/interrupt_check.h"
#include "testing/temp_dir.h"

namespace dos {
namespace {

class PosixFileSystemTest : public ::testing::Test {
 protected:
  PosixFileSystemTest() : fs_(dir_.root(), "") {}

  static std::string read_with(FileSystem& fs, const std::string& path) {
    std::unique_ptr<File> file;
    Status status = fs.open(path, OpenMode::kRead, &file);
    if (!status.ok()) return "error " + std::to_string(status.error);
    std::string text;
    char buf[7];
    size_t got = 0;
    while (file->read(buf, sizeof buf, &got).ok() && got > 0) {
      text.append(buf, got);
    }
    return text;
  }

  static Status write_with(FileSystem& fs, const std::string& path,
                           const std::string& bytes) {
    std::unique_ptr<File> file;
    Status status = fs.open(path, OpenMode::kCreate, &file);
    if (status.ok()) status = file->write(bytes.data(), bytes.size());
    if (status.ok()) status = file->close();
    return status;
  }

  std::string read_all(const std::string& path) { return read_with(fs_, path); }
  Status write_all(const std::string& path, const std::string& bytes) {
    return write_with(fs_, path, bytes);
  }

  // Sorted, because the order of find depends on the host directory and on which names this file
  // system added itself. The DOS error goes out through error, so a test can tell "nothing
  // matches" from "no such directory".
  std::vector<std::string> found_names(const std::string& pattern, int* error) {
    std::vector<FoundFile> found;
    *error = fs_.find(pattern, &found).error;
    std::vector<std::string> names;
    for (const FoundFile& f : found) names.push_back(f.name);
    std::sort(names.begin(), names.end());
    return names;
  }

  // Must stay declared before fs_: members are built in this order, and fs_ takes its root from
  // dir_.
  test_support::TempDir dir_;
  PosixFileSystem fs_;
};

TEST_F(PosixFileSystemTest, ADirectoryHasOneIdentityThroughLinksAndCase) {
  dir_.make_dir("Mail");
  ASSERT_EQ(symlink(dir_.path("Mail").c_str(), dir_.path("link").c_str()), 0);
  DirectoryIdentity direct, linked;
  ASSERT_TRUE(fs_.directory_identity("MAIL\\", &direct).ok());
  ASSERT_TRUE(fs_.directory_identity("link\\", &linked).ok());
  EXPECT_EQ(linked.resolved_path, direct.resolved_path);
  EXPECT_EQ(linked.inode, direct.inode);
  EXPECT_EQ(linked.device, direct.device);
  EXPECT_TRUE(fs_.sync_directory("MAIL\\").ok());
  EXPECT_FALSE(fs_.sync_directory("NONE\\").ok());
}

TEST_F(PosixFileSystemTest, KeepsBytesExactlyAsWritten) {
  // The length is given because the text holds a NUL, which would otherwise end it after 12 bytes.
  // CR LF, a lone LF and the DOS end-of-file mark 1A are there to show that no text translation
  // takes place.
  const std::string bytes("line\r\nnext\n\x1A\0\xFF", 14);
  ASSERT_TRUE(write_all("DATA.BIN", bytes).ok());
  EXPECT_EQ(dir_.read_file("DATA.BIN"), bytes);
  EXPECT_EQ(read_all("data.bin"), bytes);
}

TEST_F(PosixFileSystemTest, CreatesNewFilesAsNamedAndReusesCaseTwins) {
  dir_.write_file("readme.txt", "old text");
  ASSERT_TRUE(write_all("README.TXT", "new").ok());
  ASSERT_TRUE(write_all("New.Txt", "x").ok());
  // README.TXT went into readme.txt, so the host keeps the old spelling; New.Txt had no twin and
  // keeps the case it was given.
  EXPECT_EQ(dir_.list(), (std::vector<std::string>{"New.Txt", "readme.txt"}));
  EXPECT_EQ(dir_.read_file("readme.txt"), "new");

  // The umask can only be read by setting it, so it is set to 0 and put back at once. With a umask
  // of 077, for example, the expected permissions are 0600.
  mode_t mask = umask(0);
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat(dir_.path("New.Txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644 & ~mask);
}

// Follows one position through a file of 8 bytes: 2 before the end is 6, writing 3 bytes leads to
// 9 and makes "abcdefXYZ", 8 back is 1, and reading 4 bytes leads to 5.
TEST_F(PosixFileSystemTest, UpdateReadsWritesSeeksAndTruncates) {
  dir_.write_file("F.TXT", "abcdefgh");
  std::unique_ptr<File> file;
  ASSERT_TRUE(fs_.open("F.TXT", OpenMode::kUpdate, &file).ok());
  EXPECT_EQ(file->tell(), 0);
  ASSERT_TRUE(file->seek(-2, Whence::kEnd).ok());
  EXPECT_EQ(file->tell(), 6);
  ASSERT_TRUE(file->write("XYZ", 3).ok());
  EXPECT_EQ(file->tell(), 9);
  ASSERT_TRUE(file->seek(-8, Whence::kCurrent).ok());
  char buf[4];
  size_t got = 0;
  ASSERT_TRUE(file->read(buf, 4, &got).ok());
  EXPECT_EQ(std::string(buf, got), "bcde");
  // Truncating leaves the position alone, even though 5 now lies beyond the end at 3.
  ASSERT_TRUE(file->truncate(3).ok());
  EXPECT_EQ(file->tell(), 5);
  ASSERT_TRUE(file->sync().ok());
  EXPECT_EQ(file->seek(-1, Whence::kSet).error, kGeneralFailure);
  EXPECT_EQ(file->tell(), 5);
  ASSERT_TRUE(file->close().ok());
  EXPECT_EQ(dir_.read_file("F.TXT"), "abc");

  // Closing twice is allowed and succeeds, while reading or writing after the close is error 6.
  EXPECT_TRUE(file->close().ok());
  EXPECT_EQ(file->read(buf, 1, &got).error, kInvalidHandle);
  EXPECT_EQ(file->write("x", 1).error, kInvalidHandle);
}

// The refused write must not move the position, so a caller can go on reading from where it was.
TEST_F(PosixFileSystemTest, WritingAFileOpenedForReadingFailsInPlace) {
  dir_.write_file("F.TXT", "abc");
  std::unique_ptr<File> file;
  ASSERT_TRUE(fs_.open("F.TXT", OpenMode::kRead, &file).ok());
  ASSERT_TRUE(file->seek(1, Whence::kSet).ok());
  EXPECT_EQ(file->write("x", 1).error, kInvalidHandle);
  EXPECT_EQ(file->tell(), 1);
}

// A descriptor let go by a file opened to be written may serve the next
// open of its path, whatever its mode: the mode still decides what the file
// may do, and a file opened to be made anew is cut to nothing.
TEST_F(PosixFileSystemTest, AReopenDoesWhatItsModeAllowsAndNoMore) {
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(write_all("F.TXT", "abc").ok());
  std::unique_ptr<File> file;
  ASSERT_TRUE(fs_.open("F.TXT", OpenMode::kRead, &file).ok());
  EXPECT_EQ(file->write("x", 1).error, kInvalidHandle);
  EXPECT_EQ(file->truncate(0).error, kInvalidHandle);
  ASSERT_TRUE(file->close().ok());
  ASSERT_TRUE(fs_.open("F.TXT", OpenMode::kCreate, &file).ok());
  char buf[4];
  size_t got = 0;
  EXPECT_EQ(file->read(buf, sizeof buf, &got).error, kInvalidHandle);
  ASSERT_TRUE(file->write("z", 1).ok());
  ASSERT_TRUE(file->close().ok());
  EXPECT_EQ(read_all("F.TXT"), "z");
  EXPECT_EQ(dir_.read_file("F.TXT"), "z");
}

// The error depends on which part of the path fails: a missing last name is 2, a missing directory
// before it is 3, and so is a plain file standing where a directory is needed. An unmapped drive
// is 15. Creating does not make missing directories.
TEST_F(PosixFileSystemTest, ReportsDosErrorsForBadPaths) {
  dir_.make_dir("SUB");
  dir_.write_file("PLAIN.TXT", "x");
  struct Case {
    const char* path;
    OpenMode mode;
    int error;
  } cases[] = {
      {"MISSING.TXT", OpenMode::kRead, kFileNotFound},
      {"MISSING.TXT", OpenMode::kUpdate, kFileNotFound},
      {"NODIR\\X.TXT", OpenMode::kRead, kPathNotFound},
      {"NODIR\\X.TXT", OpenMode::kCreate, kPathNotFound},
      {"PLAIN.TXT\\X.TXT", OpenMode::kCreate, kPathNotFound},
      {"SUB", OpenMode::kRead, kAccessDenied},
      {"sub", OpenMode::kUpdate, kAccessDenied},
      {"SUB", OpenMode::kCreate, kAccessDenied},
      {"Q:X.TXT", OpenMode::kRead, kInvalidDrive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::unique_ptr<File> file;
    EXPECT_EQ(fs_.open(c.path, c.mode, &file).error, c.error);
    // A failed open leaves no file behind, so callers may test the pointer as well as the status.
    EXPECT_EQ(file, nullptr);
  }
  EXPECT_EQ(fs_.remove("MISSING.TXT").error, kFileNotFound);
  EXPECT_EQ(fs_.remove("SUB").error, kAccessDenied);
  EXPECT_EQ(fs_.rename("MISSING.TXT", "B.TXT").error, kFileNotFound);
  EXPECT_EQ(fs_.rename("PLAIN.TXT", "NODIR\\B.TXT").error, kPathNotFound);
  EXPECT_TRUE(fs_.exists("plain.txt"));
  EXPECT_FALSE(fs_.exists("SUB"));
  EXPECT_FALSE(fs_.exists("MISSING.TXT"));
}

// Mode 0444 still allows reading; update and create both need to write, so both must fail, the
// latter without replacing the file.
TEST_F(PosixFileSystemTest, ReadOnlyFileIsAccessDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
  dir_.write_file("LOCKED.TXT", "x");
  ASSERT_EQ(chmod(dir_.path("LOCKED.TXT").c_str(), 0444), 0);
  std::unique_ptr<File> file;
  EXPECT_EQ(fs_.open("LOCKED.TXT", OpenMode::kUpdate, &file).error,
            kAccessDenied);
  EXPECT_EQ(fs_.open("LOCKED.TXT", OpenMode::kCreate, &file).error,
            kAccessDenied);
}

TEST_F(PosixFileSystemTest, DrivesMapToHostDirectories) {
  test_support::TempDir other;
  other.make_dir("Mail");
  other.write_file("Mail/easyplex.msg", "mail");
  // The current directory is "/" here, so a drive path that was wrongly resolved from it would
  // miss both temporary directories. "D:NEW.TXT" has no separator after the colon and still lands
  // in the directory mapped to D.
  PosixFileSystem fs("/", "C=" + other.root() + ";D=" + dir_.root());
  std::vector<FoundFile> found;
  ASSERT_TRUE(fs.find("c:\\MAIL\\*.MSG", &found).ok());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "EASYPLEX.MSG");
  EXPECT_EQ(found[0].size, 4);
  std::unique_ptr<File> file;
  ASSERT_TRUE(fs.open("D:NEW.TXT", OpenMode::kCreate, &file).ok());
  file->close();
  EXPECT_TRUE(dir_.exists("NEW.TXT"));
  EXPECT_EQ(fs.open("E:NEW.TXT", OpenMode::kRead, &file).error, kInvalidDrive);
  EXPECT_EQ(fs.find("E:*.*", &found).error, kInvalidDrive);
}

// The DOS text is matched to the host's own spelling, so "DATA\MAIL\" gives Data/Mail. The result
// has no trailing separator, whether or not the DOS text has one, and an empty text is the current
// directory.
TEST_F(PosixFileSystemTest, GivesTheHostPathOfADosDirectoryAsOpensFindIt) {
  dir_.make_dir("Data/Mail");
  dir_.make_dir("home/tapcis");
  PosixFileSystem fs(dir_.root(), "D=" + dir_.path("Data"));
  ASSERT_TRUE(fs.infer_drive("HOME\\TAPCIS\\", "C:\\TAPCIS\\"));
  const struct {
    const char* dos_dir;
    std::string host_path;
  } cases[] = {
      {"", dir_.root()},
      {"DATA\\MAIL\\", dir_.path("Data/Mail")},
      {"D:MAIL", dir_.path("Data/Mail")},
      {"C:\\TAPCIS\\", dir_.path("home/tapcis")},
  };
  for (const auto& c : cases) {
    std::string found;
    EXPECT_TRUE(fs.host_directory(c.dos_dir, &found).ok()) << c.dos_dir;
    EXPECT_EQ(found, c.host_path) << c.dos_dir;
  }
  std::string found;
  EXPECT_EQ(fs.host_directory("NONE\\", &found).error, kPathNotFound);
  EXPECT_EQ(fs.host_directory("E:\\", &found).error, kInvalidDrive);
}

// The drive itself is mapped, so this is error 3 and not 15. Reading and removing also give 3
// rather than 2, because it is the directory that is missing, not just the file.
TEST_F(PosixFileSystemTest, ADriveWhoseDirectoryIsMissingIsPathNotFound) {
  PosixFileSystem fs("/", "M=" + dir_.path("gone"));
  std::unique_ptr<File> file;
  EXPECT_EQ(fs.open("M:X.TXT", OpenMode::kRead, &file).error, kPathNotFound);
  EXPECT_EQ(fs.open("M:X.TXT", OpenMode::kCreate, &file).error, kPathNotFound);
  EXPECT_EQ(fs.remove("M:X.TXT").error, kPathNotFound);
  std::vector<FoundFile> found;
  EXPECT_EQ(fs.find("M:*.*", &found).error, kPathNotFound);
}

TEST_F(PosixFileSystemTest, RenameReplacesTheTargetAndItsCaseTwin) {
  dir_.write_file("NEW.TMP", "fresh");
  dir_.write_file("forum.mrk", "stale");
  ASSERT_TRUE(fs_.rename("NEW.TMP", "FORUM.MRK").ok());
  // One file remains, under the spelling the target already had. Renaming straight to FORUM.MRK
  // would leave the stale forum.mrk beside it.
  EXPECT_EQ(dir_.list(), std::vector<std::string>{"forum.mrk"});
  EXPECT_EQ(dir_.read_file("forum.mrk"), "fresh");
  ASSERT_TRUE(fs_.remove("Forum.Mrk").ok());
  EXPECT_TRUE(dir_.list().empty());
}

// Each name left out breaks one condition: LongForumName has more than 8 characters before the
// dot, "A B" contains a space, and DIR.QSN is a directory.
TEST_F(PosixFileSystemTest, FindShowsOnlyRegularEightDotThreeFiles) {
  dir_.write_file("report.qsn", "123");
  dir_.write_file("IBMPRO.QSN", "");
  dir_.write_file("LongForumName.qsn", "");
  dir_.write_file("A B.QSN", "");
  dir_.make_dir("DIR.QSN");
  dir_.write_file("notes.txt", "");
  int error = 0;
  EXPECT_EQ(found_names("*.QSN", &error),
            (std::vector<std::string>{"IBMPRO.QSN", "REPORT.QSN"}));
  EXPECT_EQ(error, 0);
  EXPECT_EQ(
      found_names("*.*", &error),
      (std::vector<std::string>{"IBMPRO.QSN", "NOTES.TXT", "REPORT.QSN"}));
  EXPECT_TRUE(found_names("*.MRK", &error).empty());
  // No match in an existing directory is error 18; a directory part that is missing, or is a plain
  // file, is error 3.
  EXPECT_EQ(error, kNoMoreFiles);
  EXPECT_TRUE(found_names("NODIR\\*.*", &error).empty());
  EXPECT_EQ(error, kPathNotFound);
  EXPECT_TRUE(found_names("notes.txt\\*.*", &error).empty());
  EXPECT_EQ(error, kPathNotFound);
}

// Neither host name is exactly MAIL.TXT, so the first in byte order is taken: "Mail.txt", since M
// sorts before m. The contents differ in length, so size 6 shows that find describes the same file
// that open reads.
TEST_F(PosixFileSystemTest, FindListsCaseTwinsOnceWithTheFileOpenFinds) {
  dir_.write_file("mail.txt", "lower");
  dir_.write_file("Mail.txt", "mixed!");
  std::vector<FoundFile> found;
  ASSERT_TRUE(fs_.find("*.TXT", &found).ok());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "MAIL.TXT");
  EXPECT_EQ(found[0].size, 6);
  EXPECT_EQ(read_all("MAIL.TXT"), "mixed!");
}

// Each find leaves a kept listing behind, and the next create, remove or rename goes through the
// same object. The following find and open then show whether that listing was brought up to date,
// for the name that went as well as for the one that came.
TEST_F(PosixFileSystemTest, FindAndOpenFollowItsOwnChanges) {
  int error = 0;
  ASSERT_TRUE(write_all("A.M", "a").ok());
  EXPECT_EQ(found_names("*.M", &error), std::vector<std::string>{"A.M"});
  ASSERT_TRUE(write_all("b.m", "bb").ok());
  EXPECT_EQ(found_names("*.M", &error),
            (std::vector<std::string>{"A.M", "B.M"}));
  EXPECT_EQ(read_all("B.M"), "bb");

  ASSERT_TRUE(fs_.remove("a.m").ok());
  EXPECT_EQ(found_names("*.M", &error), std::vector<std::string>{"B.M"});
  EXPECT_EQ(read_all("A.M"), "error 2");

  ASSERT_TRUE(fs_.rename("B.M", "c.m").ok());
  EXPECT_EQ(found_names("*.M", &error), std::vector<std::string>{"C.M"});
  EXPECT_EQ(read_all("C.M"), "bb");
  EXPECT_EQ(read_all("B.M"), "error 2");

  ASSERT_TRUE(fs_.remove("C.M").ok());
  EXPECT_TRUE(found_names("*.M", &error).empty());
  EXPECT_EQ(error, kNoMoreFiles);
  EXPECT_EQ(dir_.list(), std::vector<std::string>{});
}

// An append opens for update and, when the file is not there, creates it.
TEST_F(PosixFileSystemTest, CreateRightAfterAFailedOpenMakesTheFileOnce) {
  ASSERT_TRUE(write_all("A.M", "a").ok());
  std::unique_ptr<File> file;
  int error = 0;
  for (const char* name : {"NEW.M", "LATE.M"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(fs_.open(name, OpenMode::kUpdate, &file).error, kFileNotFound);
    // One made by someone else in between is opened, not made a second time.
    if (std::string(name) == "LATE.M") dir_.write_file(name, "theirs");
    ASSERT_TRUE(write_all(name, "ours").ok());
    EXPECT_EQ(read_all(name), "ours");
  }
  EXPECT_EQ(found_names("*.M", &error),
            (std::vector<std::string>{"A.M", "LATE.M", "NEW.M"}));
  EXPECT_EQ(dir_.list(), (std::vector<std::string>{"A.M", "LATE.M", "NEW.M"}));
}

TEST_F(PosixFileSystemTest, SeesFilesChangedBehindItsBack) {
  dir_.write_file("old.m", "");
  dir_.write_file("moved.m", "");
  int error = 0;
  // Outside changes are noticed through the directory's modification time, so the directory is
  // aged before the find that reads it. A change made right after the read could otherwise carry
  // the same time and pass unnoticed.
  age_directory(dir_.root());
  ASSERT_EQ(found_names("*.M", &error),
            (std::vector<std::string>{"MOVED.M", "OLD.M"}));
  dir_.write_file("new.m", "new");
  EXPECT_EQ(found_names("*.M", &error),
            (std::vector<std::string>{"MOVED.M", "NEW.M", "OLD.M"}));
  EXPECT_EQ(read_all("NEW.M"), "new");

  // Aged and read again, so that the removal and the rename below are tested against a fresh
  // listing and not against one already known to be out of date.
  age_directory(dir_.root());
  ASSERT_EQ(found_names("*.M", &error).size(), 3u);
  ASSERT_EQ(unlink(dir_.path("old.m").c_str()), 0);
  ASSERT_EQ(
      std::rename(dir_.path("moved.m").c_str(), dir_.path("there.m").c_str()),
      0);
  EXPECT_EQ(found_names("*.M", &error),
            (std::vector<std::string>{"NEW.M", "THERE.M"}));
  EXPECT_FALSE(fs_.exists("OLD.M"));
  // moved.m is gone, so no twin is left to reuse and the file is made as MOVED.M. A stale listing
  // would have led to the old lower-case name.
  ASSERT_TRUE(write_all("MOVED.M", "again").ok());
  EXPECT_EQ(dir_.list(),
            (std::vector<std::string>{"MOVED.M", "new.m", "there.m"}));
}

TEST_F(PosixFileSystemTest, FindReadsAgainWhenAListedFileVanished) {
  dir_.write_file("mail.txt", "lower");
  std::vector<FoundFile> found;
  ASSERT_TRUE(fs_.find("*.TXT", &found).ok());
  // The directory keeps its time, so the kept listing still looks current although its "mail.txt"
  // no longer exists. Find has to notice this from the file itself and read the directory again;
  // dropping the entry would lose a file that is still there.
  change_keeping_directory_time(dir_.root(), [&] {
    ASSERT_EQ(std::rename(dir_.path("mail.txt").c_str(),
                          dir_.path("Mail.txt").c_str()),
              0);
  });
  ASSERT_TRUE(fs_.find("*.TXT", &found).ok());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "MAIL.TXT");
  EXPECT_EQ(found[0].size, 5);
  EXPECT_EQ(read_all("MAIL.TXT"), "lower");
}

// Changes made to SMITH.M behind the file system's back.
void rename_to_lower_case(const test_support::TempDir& d) {
  ASSERT_EQ(std::rename(d.path("SMITH.M").c_str(), d.path("smith.m").c_str()),
            0);
}
void remove_exact(const test_support::TempDir& d) {
  ASSERT_EQ(unlink(d.path("SMITH.M").c_str()), 0);
}
void create_exact(const test_support::TempDir& d) {
  d.write_file("SMITH.M", "new");
}
void create_earlier_twin(const test_support::TempDir& d) {
  d.write_file("Smith.m", "new");
}
void replace_by_rename(const test_support::TempDir& d) {
  d.write_file("NEW.TMP", "new");
  ASSERT_EQ(std::rename(d.path("NEW.TMP").c_str(), d.path("SMITH.M").c_str()),
            0);
}

// A file opened once is opened again at the host path found then, through
// the descriptor let go when the first was opened for writing; a change
// made behind the file system's back between the two opens gives what a
// fresh look-up gives.
TEST_F(PosixFileSystemTest, AReopenFollowsChangesMadeBehindItsBack) {
  struct Case {
    const char* what;
    std::string first;  // host name of the file at the first open
    void (*change)(const test_support::TempDir& dir);
    OpenMode mode;
    std::string read;                // what the second open reads, or "error N"
    std::vector<std::string> files;  // the directory afterwards
  };
  const Case cases[] = {
      {"renamed to another case",
       "SMITH.M",
       rename_to_lower_case,
       OpenMode::kUpdate,
       "old",
       {"smith.m"}},
      {"renamed to another case, then created: the twin is truncated",
       "SMITH.M",
       rename_to_lower_case,
       OpenMode::kCreate,
       "",
       {"smith.m"}},
      {"removed", "SMITH.M", remove_exact, OpenMode::kRead, "error 2", {}},
      {"removed, then opened to be written",
       "SMITH.M",
       remove_exact,
       OpenMode::kUpdate,
       "error 2",
       {}},
      {"another file renamed onto it",
       "SMITH.M",
       replace_by_rename,
       OpenMode::kUpdate,
       "new",
       {"SMITH.M"}},
      {"removed, then created anew",
       "SMITH.M",
       remove_exact,
       OpenMode::kCreate,
       "",
       {"SMITH.M"}},
      {"the exact name appears beside the twin found first",
       "smith.m",
       create_exact,
       OpenMode::kRead,
       "new",
       {"SMITH.M", "smith.m"}},
      {"an earlier twin appears beside the one found first",
       "smith.m",
       create_earlier_twin,
       OpenMode::kRead,
       "new",
       {"Smith.m", "smith.m"}},
  };
  for (OpenMode first_mode : {OpenMode::kRead, OpenMode::kUpdate})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) +
                   (first_mode == OpenMode::kRead
                        ? ", first read"
                        : ", first opened to be written"));
      test_support::TempDir dir;
      PosixFileSystem fs(dir.root(), "");
      dir.write_file(c.first, "old");
      std::unique_ptr<File> file;
      // Twice, so that the file's directory is watched before the descriptor
      // of the second open is let go.
      for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(fs.open("SMITH.M", first_mode, &file).ok());
        ASSERT_TRUE(file->close().ok());
      }
      c.change(dir);
      Status status = fs.open("SMITH.M", c.mode, &file);
      std::string read = "error " + std::to_string(status.error);
      if (status.ok()) {
        char buf[8];
        size_t got = 0;
        read = c.mode == OpenMode::kCreate ||
                       file->read(buf, sizeof buf, &got).ok()
                   ? std::string(buf, got)
                   : "read failed";
        ASSERT_TRUE(file->close().ok());
      }
      EXPECT_EQ(read, c.read);
      EXPECT_EQ(dir.list(), c.files);
    }
}

TEST_F(PosixFileSystemTest, AReopenFollowsADirectoryRenamedBehindItsBack) {
  dir_.make_dir("SUB");
  dir_.write_file("SUB/A.M", "text");
  EXPECT_EQ(read_all("SUB\\A.M"), "text");
  // The path and its directory are both known as SUB by now, and that name no longer exists. Find
  // and open must each fall back to a look-up that ignores case, which leads to sub.
  ASSERT_EQ(std::rename(dir_.path("SUB").c_str(), dir_.path("sub").c_str()), 0);
  int error = 0;
  EXPECT_EQ(found_names("SUB\\*.M", &error), std::vector<std::string>{"A.M"});
  EXPECT_EQ(read_all("SUB\\A.M"), "text");
  ASSERT_EQ(unlink(dir_.path("sub/A.M").c_str()), 0);
  EXPECT_EQ(read_all("SUB\\A.M"), "error 2");
  // With the directory gone the create has to fail with 3, yet that failure must not stick: once
  // Sub exists, the same DOS path leads there.
  ASSERT_EQ(rmdir(dir_.path("sub").c_str()), 0);
  EXPECT_EQ(write_all("SUB\\B.M", "x").error, kPathNotFound);
  dir_.make_dir("Sub");
  EXPECT_TRUE(write_all("SUB\\B.M", "x").ok());
  EXPECT_EQ(dir_.read_file("Sub/B.M"), "x");
}

// Appends made through one path over several opens reach the host in one
// piece; the file system answers for them until then: a reopen's length and
// last byte, a read, a find. Whatever else the host's file went through in
// the meantime, nothing on it is written over.
TEST_F(PosixFileSystemTest, AppendsHeldBackAreTheFileAsTheFileSystemTellsIt) {
  // Held tails are a cache: on whatever the setting.
  PosixFileSystem fs(dir_.root(), "", PathCache::kOn);
  ASSERT_TRUE(write_with(fs, "OTHER.M", "o").ok());  // the directory is watched
  auto append = [&](const char* bytes) {
    std::unique_ptr<File> file;
    int64_t size = -1;
    if (!fs.open("A.M", OpenMode::kUpdate, &file).ok() ||
        !file->seek(0, Whence::kEnd).ok() || !file->size(&size).ok() ||
        !file->write(bytes, std::strlen(bytes)).ok() || !file->close().ok()) {
      return int64_t{-1};
    }
    return size;
  };
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(write_with(fs, "A.M", "head ").ok());
  EXPECT_EQ(append("one "), 5);
  EXPECT_EQ(append("two "), 9);
  std::vector<FoundFile> found;
  ASSERT_TRUE(fs.find("A.M", &found).ok());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].size, 13);
  EXPECT_EQ(read_with(fs, "A.M"), "head one two ");
  EXPECT_EQ(dir_.read_file("A.M"), "head one two ");  // the read handed over

  // Someone else appends while "three " is held: it goes after theirs.
  EXPECT_EQ(append("three "), 13);
  EXPECT_EQ(append("and "), 19);  // the tail seen where it starts
  dir_.write_file("A.M", "head one two THEIRS ");
  EXPECT_EQ(append("four"), 30);
  {
    std::unique_ptr<File> file;
    ASSERT_TRUE(fs.open("A.M", OpenMode::kRead, &file).ok());
    ASSERT_TRUE(file->sync().ok());
  }
  EXPECT_EQ(dir_.read_file("A.M"), "head one two THEIRS three and four");
}

// What the host refuses when a tail is handed over is told by the file's
// own sync, as the failure of the write itself would have been; the tail
// stays for the next try.
TEST_F(PosixFileSystemTest, ATailTheHostRefusesFailsTheFilesSync) {
  // Held tails are a cache: on whatever the setting.
  PosixFileSystem fs(dir_.root(), "", PathCache::kOn);
  ASSERT_TRUE(write_with(fs, "OTHER.M", "o").ok());  // the directory is watched
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(write_with(fs, "A.M", "0123").ok());
  std::unique_ptr<File> file;
  ASSERT_TRUE(fs.open("A.M", OpenMode::kCreate, &file).ok());
  ASSERT_TRUE(file->write("0123456789", 10).ok());
  // The host lets no file grow past 4 bytes for a while.
  struct rlimit was;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  struct rlimit small = was;
  small.rlim_cur = 4;
  void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Status refused = file->sync();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &was), 0);
  signal(SIGXFSZ, old_handler);
  EXPECT_EQ(refused.error, dos_error_from_errno(EFBIG));
  EXPECT_EQ(dir_.read_file("A.M"), "0123");
  EXPECT_TRUE(file->sync().ok());
  EXPECT_EQ(dir_.read_file("A.M"), "0123456789");
}

// Where the directory is watched for its files, a listing is checked
// through the watch, which sees what its time cannot: an entry made or
// removed behind the file system's back within the same tick of the host's
// clock. The file system's own new files keep the listing as it is.
TEST_F(PosixFileSystemTest, AWatchedDirectorySeesChangesItsTimeDoesNot) {
  PosixFileSystem fs(dir_.root(), "", PathCache::kOn);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(write_with(fs, "A.M", "a").ok());
  auto names = [&] {
    std::vector<FoundFile> found;
    std::vector<std::string> out;
    if (fs.find("*.M", &found).ok()) {
      for (const FoundFile& f : found) out.push_back(f.name);
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(), std::vector<std::string>{"A.M"});
  ASSERT_TRUE(write_with(fs, "OURS.M", "o").ok());
  change_keeping_directory_time(dir_.root(),
                                [&] { dir_.write_file("THEIRS.M", "t"); });
  EXPECT_EQ(names(), (std::vector<std::string>{"A.M", "OURS.M", "THEIRS.M"}));
  change_keeping_directory_time(dir_.root(), [&] {
    ASSERT_EQ(unlink(dir_.path("THEIRS.M").c_str()), 0);
  });
  EXPECT_EQ(names(), (std::vector<std::string>{"A.M", "OURS.M"}));
  std::unique_ptr<File> file;
  EXPECT_EQ(fs.open("THEIRS.M", OpenMode::kRead, &file).error, kFileNotFound);
}

// A file written through a path is written again through it into the file
// that the path leads to now, not into the one that the directory above it
// held before it was replaced.
TEST_F(PosixFileSystemTest, AReopenFollowsADirectoryReplacedBehindItsBack) {
  dir_.make_dir("SUB");
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(write_all("SUB\\A.M", "old").ok());
  ASSERT_EQ(std::rename(dir_.path("SUB").c_str(), dir_.path("OLD").c_str()), 0);
  dir_.make_dir("SUB");
  dir_.write_file("SUB/A.M", "new");
  std::unique_ptr<File> file;
  ASSERT_TRUE(fs_.open("SUB\\A.M", OpenMode::kUpdate, &file).ok());
  ASSERT_TRUE(file->seek(0, Whence::kEnd).ok());
  ASSERT_TRUE(file->write("+", 1).ok());
  ASSERT_TRUE(file->sync().ok());
  ASSERT_TRUE(file->close().ok());
  EXPECT_EQ(dir_.read_file("SUB/A.M"), "new+");
  EXPECT_EQ(dir_.read_file("OLD/A.M"), "old");
}

// Changes made to A.M behind the file system's back, after "abcd".
void append_ef(const test_support::TempDir& d) {
  d.write_file("A.M", "abcdef");
}
void cut_to_two(const test_support::TempDir& d) {
  ASSERT_EQ(truncate(d.path("A.M").c_str(), 2), 0);
}
void cut_to_none(const test_support::TempDir& d) {
  ASSERT_EQ(truncate(d.path("A.M").c_str(), 0), 0);
}
void replace_as_long(const test_support::TempDir& d) {
  d.write_file("NEW.TMP", "wxyz");
  ASSERT_EQ(rename(d.path("NEW.TMP").c_str(), d.path("A.M").c_str()), 0);
}
void rename_to_lower(const test_support::TempDir& d) {
  ASSERT_EQ(rename(d.path("A.M").c_str(), d.path("a.m").c_str()), 0);
}

// Where the last write through a path ended is where the next file of that
// path looks first for its length; whatever was done to the file since,
// the length and the last byte are those of the file as it is now.
TEST_F(PosixFileSystemTest, ALengthRememberedIsCheckedOnTheFileAsItIsNow) {
  struct Case {
    const char* what;
    bool write_inside;  // the last write ended before the file's end
    void (*change)(const test_support::TempDir& dir);
    int64_t size;
    int last;  // -1 for an empty file
  };
  const Case cases[] = {
      {"unchanged", false, nullptr, 4, 'd'},
      {"the last write ended inside the file", true, nullptr, 4, 'd'},
      {"grown", false, append_ef, 6, 'f'},
      {"cut", false, cut_to_two, 2, 'b'},
      {"emptied", false, cut_to_none, 0, -1},
      {"replaced by a file as long", false, replace_as_long, 4, 'z'},
      {"renamed to another case", false, rename_to_lower, 4, 'd'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempDir dir;
    PosixFileSystem fs(dir.root(), "");
    std::unique_ptr<File> file;
    ASSERT_TRUE(fs.open("A.M", OpenMode::kCreate, &file).ok());
    ASSERT_TRUE(file->write("abcd", 4).ok());
    if (c.write_inside) {
      ASSERT_TRUE(file->seek(1, Whence::kSet).ok());
      ASSERT_TRUE(file->write("b", 1).ok());
    }
    ASSERT_TRUE(file->close().ok());
    if (c.change) c.change(dir);
    ASSERT_TRUE(fs.open("A.M", OpenMode::kUpdate, &file).ok());
    int64_t size = -1;
    ASSERT_TRUE(file->size(&size).ok());
    EXPECT_EQ(size, c.size);
    if (size > 0) {
      unsigned char last = 0;
      size_t got = 0;
      ASSERT_TRUE(file->read_at(size - 1, &last, 1, &got).ok());
      EXPECT_EQ(got == 1 ? last : -1, c.last);
    }
    EXPECT_EQ(file->tell(), 0);
    ASSERT_TRUE(file->close().ok());
  }
}

// The last byte that size saw serves only the call right after it.
TEST_F(PosixFileSystemTest, TheLastByteSeenIsNotKeptPastAWrite) {
  ASSERT_TRUE(write_all("A.M", "abcd").ok());
  std::unique_ptr<File> file;
  ASSERT_TRUE(fs_.open("A.M", OpenMode::kUpdate, &file).ok());
  int64_t size = 0;
  ASSERT_TRUE(file->size(&size).ok());
  ASSERT_EQ(size, 4);
  ASSERT_TRUE(file->seek(3, Whence::kSet).ok());
  ASSERT_TRUE(file->write("Q", 1).ok());
  unsigned char last = 0;
  size_t got = 0;
  ASSERT_TRUE(file->read_at(3, &last, 1, &got).ok());
  EXPECT_EQ(got, 1u);
  EXPECT_EQ(last, 'Q');
  ASSERT_TRUE(file->close().ok());
  EXPECT_EQ(file->size(&size).error, kInvalidHandle);
}

// A file let go, by open or by its owner, gives its room to the next file,
// which starts afresh on its own path; a failed open gives no file.
TEST_F(PosixFileSystemTest, AFileLetGoGivesItsRoomToTheNextFile) {
  ASSERT_TRUE(write_all("A.M", "aaaa").ok());
  dir_.write_file("B.M", "bb");
  std::unique_ptr<File> file;
  ASSERT_TRUE(fs_.open("A.M", OpenMode::kUpdate, &file).ok());
  ASSERT_TRUE(file->seek(3, Whence::kSet).ok());
  ASSERT_TRUE(file->close().ok());
  const File* closed = file.get();

  ASSERT_TRUE(fs_.open("B.M", OpenMode::kUpdate, &file).ok());
  EXPECT_EQ(file.get(), closed);
  EXPECT_EQ(file->tell(), 0);
  char buf[8] = {};
  size_t got = 0;
  ASSERT_TRUE(file->read(buf, sizeof buf, &got).ok());
  EXPECT_EQ(std::string(buf, got), "bb");
  ASSERT_TRUE(file->write("B", 1).ok());
  ASSERT_TRUE(file->close().ok());
  EXPECT_EQ(dir_.read_file("B.M"), "bbB");
  EXPECT_EQ(dir_.read_file("A.M"), "aaaa");

  const File* dropped = file.get();
  file.reset();
  ASSERT_TRUE(fs_.open("A.M", OpenMode::kUpdate, &file).ok());
  EXPECT_EQ(file.get(), dropped);
  int64_t size = 0;
  ASSERT_TRUE(file->size(&size).ok());  // A.M's own end, not B.M's
  EXPECT_EQ(size, 4);
  ASSERT_TRUE(file->close().ok());
  EXPECT_EQ(fs_.open("NONE.M", OpenMode::kUpdate, &file).error, kFileNotFound);
  EXPECT_EQ(file, nullptr);
}

// A directory part is kept by its text; texts that parse to one directory,
// or did not name one before, give what a fresh look-up gives.
TEST_F(PosixFileSystemTest, DirectoryPartsGiveWhatAFreshLookUpGives) {
  dir_.make_dir("home/tapcis");
  dir_.write_file("A.M", "here");
  dir_.write_file("home/tapcis/A.M", "tapcis");
  EXPECT_EQ(read_all("A.M"), "here");
  // NONE does not exist, yet the path works: the ".." cancels it in the text of the path, before
  // the host is asked.
  EXPECT_EQ(read_all("NONE\\..\\A.M"), "here");
  EXPECT_EQ(read_all(".\\HOME\\TAPCIS\\..\\..\\A.M"), "here");
  EXPECT_EQ(read_all("HOME\\TAPCIS\\A.M"), "tapcis");
  // Found through names of another case, so not kept: the exact names,
  // once there, are taken first.
  dir_.make_dir("HOME/TAPCIS");
  dir_.write_file("HOME/TAPCIS/A.M", "exact");
  EXPECT_EQ(read_all("HOME\\TAPCIS\\A.M"), "exact");
  EXPECT_EQ(read_all("home\\tapcis\\A.M"), "tapcis");
  // Asked for before C: is mapped, through open, find and exists alike. None of these failures may
  // be kept for the text "C:\TAPCIS\", because the same text must work once the drive is inferred
  // below.
  EXPECT_EQ(read_all("C:\\TAPCIS\\A.M"), "error 15");
  std::vector<FoundFile> found;
  EXPECT_EQ(fs_.find("C:\\TAPCIS\\*.M", &found).error, kInvalidDrive);
  EXPECT_FALSE(fs_.exists("C:\\TAPCIS\\A.M"));
  ASSERT_TRUE(fs_.infer_drive("HOME\\TAPCIS\\", "C:\\TAPCIS\\"));
  EXPECT_EQ(read_all("C:\\TAPCIS\\A.M"), "exact");
  EXPECT_TRUE(fs_.exists("C:\\TAPCIS\\A.M"));
  ASSERT_TRUE(fs_.find("C:\\TAPCIS\\*.M", &found).ok());
  EXPECT_EQ(found.size(), 1u);
  // The root of C: exists but holds no A.M, hence 2. The A.M in the current directory must not be
  // found in its place.
  EXPECT_EQ(read_all("C:\\A.M"), "error 2");
}

// A reopen finds its way from what the first open learnt, for a path of any
// form: one with a drive or without, absolute or relative, held on the host
// under its very names or, as a host path a program upper-cased is, under
// names of another case. With the caches off every open looks names up.
TEST(PosixFileSystemLookUps, AReopenOfAnyPathLooksNoNameUp) {
  test_support::TempDir dir;
  dir.make_dir("home/jane/mail");
  dir.make_dir("C/MAIL");
  const std::string upper_root = dos_upper(dir.root());
  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"a DOS path", "C:\\MAIL\\A.M"},
      {"a host path upper-cased", upper_root + "/HOME/JANE/MAIL/A.M"},
      {"a host path as it stands", dir.root() + "/home/jane/mail/A.M"},
      {"a relative path", "HOME\\JANE\\MAIL\\A.M"},
  };
  for (PathCache cache : {PathCache::kOn, PathCache::kOff}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) +
                   (cache == PathCache::kOn ? "" : ", caches off"));
      PosixFileSystem fs(dir.root(), "C=" + dir.path("C"), cache);
      std::unique_ptr<File> file;
      ASSERT_TRUE(fs.open(c.path, OpenMode::kCreate, &file).ok());
      ASSERT_TRUE(file->write("a", 1).ok());
      ASSERT_TRUE(file->close().ok());
      const uint64_t before = fs.names_looked_up();
      ASSERT_TRUE(fs.open(c.path, OpenMode::kUpdate, &file).ok());
      ASSERT_TRUE(file->close().ok());
      EXPECT_EQ(fs.names_looked_up() == before, cache == PathCache::kOn);
    }
  }
}

// A path found under names of another case is looked up again when the
// names it went by change behind the file system's back: the exact names
// made beside them are taken first, as a fresh look-up takes them.
TEST(PosixFileSystemLookUps, AReopenFollowsDirectoriesOfAnotherCase) {
  test_support::TempDir dir;
  dir.make_dir("home/jane/mail");
  dir.write_file("home/jane/mail/A.M", "lower");
  const std::string path = dos_upper(dir.root()) + "/HOME/JANE/MAIL/A.M";
  PosixFileSystem fs(dir.root(), "", PathCache::kOn);
  auto read = [&] {
    std::unique_ptr<File> file;
    char buf[8];
    size_t got = 0;
    if (!fs.open(path, OpenMode::kRead, &file).ok() ||
        !file->read(buf, sizeof buf, &got).ok()) {
      return std::string("failed");
    }
    return std::string(buf, got);
  };
  EXPECT_EQ(read(), "lower");
  EXPECT_EQ(read(), "lower");
  dir.make_dir("home/JANE/MAIL");
  dir.write_file("home/JANE/MAIL/A.M", "middle");
  EXPECT_EQ(read(), "middle");
  ASSERT_EQ(
      rename(dir.path("home/JANE").c_str(), dir.path("home/Jane").c_str()), 0);
  EXPECT_EQ(read(), "middle");  // the first twin in byte order
  dir.make_dir("HOME/JANE/MAIL");
  dir.write_file("HOME/JANE/MAIL/A.M", "upper");
  EXPECT_EQ(read(), "upper");
}

void throw_interrupt() { throw std::runtime_error("interrupted"); }

// The file is opened before the check is installed, because open is one of the calls that let it
// throw. Truncate, sync, close, rename and remove must run to their end undisturbed.
TEST_F(PosixFileSystemTest, InterruptCheckRunsOnlyWhereItMayThrow) {
  dir_.write_file("A.TXT", "abc");
  std::unique_ptr<File> file;
  ASSERT_TRUE(fs_.open("A.TXT", OpenMode::kUpdate, &file).ok());
  set_interrupt_check(throw_interrupt);
  // The check is shared by the whole process, so it is taken out again however the test ends; left
  // in place, it would make the tests after this one throw.
  struct Restore {
    ~Restore() { set_interrupt_check(nullptr); }
  } restore;
  std::unique_ptr<File> other;
  std::vector<FoundFile> found;
  char buf[1];
  size_t got = 0;
  EXPECT_THROW(fs_.open("A.TXT", OpenMode::kRead, &other), std::runtime_error);
  EXPECT_THROW(fs_.find("*.*", &found), std::runtime_error);
  EXPECT_THROW(file->read(buf, 1, &got), std::runtime_error);
  EXPECT_THROW(file->write("x", 1), std::runtime_error);
  EXPECT_NO_THROW(file->truncate(1));
  EXPECT_NO_THROW(file->sync());
  EXPECT_NO_THROW(file->close());
  EXPECT_NO_THROW(fs_.rename("A.TXT", "B.TXT"));
  EXPECT_NO_THROW(fs_.remove("B.TXT"));
  // Shows that the rename and the removal also did their work, beyond not throwing.
  EXPECT_TRUE(dir_.list().empty());
}

}  // namespace
}  // namespace dos
