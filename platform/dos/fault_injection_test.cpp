/*
 * Checks the fault wrapper over a real PosixFileSystem in a temporary directory. The tests arm
 * faults, run operations through fs_, and compare the DOS errors returned with what the directory
 * then holds, which dir_ reads without going through the wrapper. Together they cover when
 * counting starts, which paths count, how long a fault lasts and what the event list keeps.
 */
#include "platform/dos/fault_injection.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/dos/posix_file_system.h"
#include "testing/temp_dir.h"

namespace dos {
namespace {

class FaultInjectionTest : public ::testing::Test {
 protected:
  FaultInjectionTest() : posix_(dir_.root(), ""), fs_(posix_) {}

  // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value; after
  // a failed open the caller gets a null pointer.
  std::unique_ptr<File> create(const std::string& path) {
    std::unique_ptr<File> file;
    EXPECT_TRUE(fs_.open(path, OpenMode::kCreate, &file).ok()) << path;
    return file;
  }

  // The order of these members matters: posix_ is built from dir_ and fs_ from posix_, and they
  // are destroyed in reverse.
  test_support::TempDir dir_;
  PosixFileSystem posix_;
  FaultInjectingFileSystem fs_;
};

TEST_F(FaultInjectionTest, NthWriteFailsCountingFromArming) {
  std::unique_ptr<File> file = create("OUT.TXT");
  ASSERT_TRUE(file->write("before ", 7).ok());
  // The write of "before " is already done and does not count, so "one " is the first and "two "
  // the second, which fails.
  fs_.fail_nth(FaultOperation::kWrite, 2, ENOSPC);
  EXPECT_TRUE(file->write("one ", 4).ok());
  EXPECT_EQ(file->write("two ", 4).error, kDiskFull);
  EXPECT_TRUE(file->write("three", 5).ok());
  ASSERT_TRUE(file->close().ok());
  // The failed write left no bytes behind, and the next one continued right after "one ".
  EXPECT_EQ(dir_.read_file("OUT.TXT"), "before one three");
}

TEST_F(FaultInjectionTest, PatternLimitsWhichPathsCount) {
  fs_.fail_nth(FaultOperation::kWrite, 1, EIO, "*.MRK");
  std::unique_ptr<File> other = create("IBMPRO.GLN");
  // Only the last component, "ibmpro.mrk", is compared with "*.MRK", and case is ignored.
  std::unique_ptr<File> marks = create("sub\\..\\ibmpro.mrk");
  EXPECT_TRUE(other->write("x", 1).ok());
  EXPECT_EQ(marks->write("y", 1).error, kGeneralFailure);
  // The fault has fired on its first match; without every_after it does not fire again.
  EXPECT_TRUE(marks->write("z", 1).ok());
}

TEST_F(FaultInjectionTest, EveryAfterKeepsFailing) {
  Fault fault;
  fault.operation = FaultOperation::kWrite;
  fault.nth = 2;
  fault.err = ENOSPC;
  fault.every_after = true;
  fs_.arm(fault);
  std::unique_ptr<File> file = create("OUT.TXT");
  EXPECT_TRUE(file->write("a", 1).ok());
  EXPECT_EQ(file->write("b", 1).error, kDiskFull);
  EXPECT_EQ(file->write("c", 1).error, kDiskFull);
  fs_.disarm_all();
  // The write would be the fourth since arming and would fail too if the fault were still armed.
  EXPECT_TRUE(file->write("d", 1).ok());
}

TEST_F(FaultInjectionTest, CreateRenameRemoveAndCloseFail) {
  dir_.write_file("OLD.TXT", "x");
  // Each fault counts only its own kind, so these four do not disturb one another.
  fs_.fail_nth(FaultOperation::kCreate, 1, EROFS);
  fs_.fail_nth(FaultOperation::kRename, 1, EXDEV);
  fs_.fail_nth(FaultOperation::kRemove, 1, EBUSY);
  fs_.fail_nth(FaultOperation::kClose, 1, EIO);
  std::unique_ptr<File> file;
  EXPECT_EQ(fs_.open("NEW.TXT", OpenMode::kCreate, &file).error, kAccessDenied);
  EXPECT_EQ(file, nullptr);
  EXPECT_FALSE(dir_.exists("NEW.TXT"));
  EXPECT_EQ(fs_.rename("OLD.TXT", "NEW.TXT").error, kNotSameDevice);
  EXPECT_EQ(fs_.remove("OLD.TXT").error, kSharingViolation);
  // The failed create, rename and remove never reached the disk, so the directory still holds just
  // the old file.
  EXPECT_EQ(dir_.list(), std::vector<std::string>{"OLD.TXT"});

  // Reading opens are not creates; the failing close still closes the file.
  ASSERT_TRUE(fs_.open("OLD.TXT", OpenMode::kRead, &file).ok());
  EXPECT_EQ(file->close().error, kGeneralFailure);
  char buf[1];
  size_t got = 0;
  // No read fault is armed; the error comes from the inner file, which was really closed.
  EXPECT_EQ(file->read(buf, 1, &got).error, kInvalidHandle);
}

TEST_F(FaultInjectionTest, OpenFailsOnlyForAFileThatExists) {
  dir_.write_file("MAIL.MSG", "x");
  // Both faults count the same opens. The first open of MAIL.MSG brings each to 1 and fires the
  // first; the second open brings them to 2 and fires the second; the third finds neither due.
  fs_.fail_nth(FaultOperation::kOpen, 1, EACCES, "*.MSG");
  fs_.fail_nth(FaultOperation::kOpen, 2, EACCES, "*.MSG");
  std::unique_ptr<File> file;
  // A missing file stays "not found" and does not use up the fault.
  EXPECT_EQ(fs_.open("GONE.MSG", OpenMode::kRead, &file).error, kFileNotFound);
  EXPECT_EQ(fs_.open("MAIL.MSG", OpenMode::kRead, &file).error, kAccessDenied);
  EXPECT_EQ(fs_.open("MAIL.MSG", OpenMode::kUpdate, &file).error,
            kAccessDenied);
  EXPECT_TRUE(fs_.open("MAIL.MSG", OpenMode::kRead, &file).ok());
  EXPECT_EQ(dir_.read_file("MAIL.MSG"), "x");
}

TEST_F(FaultInjectionTest, RecordsWhatHappenedInOrder) {
  dir_.write_file("FORUM.MRK", "old");
  std::unique_ptr<File> file = create("FORUM.TMP");
  file->write("12345", 5);
  file->write("678", 3);
  file->sync();
  file->close();
  fs_.rename("FORUM.TMP", "FORUM.MRK");
  fs_.sync_directory("");
  // Fails because the file is not there, not through a fault; the event still has to appear, with
  // that error.
  fs_.remove("GONE.TXT");

  struct Expected {
    FaultOperation operation;
    const char* path;
    const char* to;
    size_t bytes;
    int error;
  } expected[] = {
      {FaultOperation::kCreate, "FORUM.TMP", "", 0, 0},
      {FaultOperation::kWrite, "FORUM.TMP", "", 5, 0},
      {FaultOperation::kWrite, "FORUM.TMP", "", 3, 0},
      {FaultOperation::kSync, "FORUM.TMP", "", 0, 0},
      {FaultOperation::kClose, "FORUM.TMP", "", 0, 0},
      {FaultOperation::kRename, "FORUM.TMP", "FORUM.MRK", 0, 0},
      {FaultOperation::kSyncDirectory, "", "", 0, 0},
      {FaultOperation::kRemove, "GONE.TXT", "", 0, kFileNotFound},
  };
  const std::vector<FileEvent>& events = fs_.events();
  // Has to stop the test on a mismatch, since the loop below indexes expected by the event count.
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_EQ(events[i].operation, expected[i].operation);
    EXPECT_EQ(events[i].path, expected[i].path);
    EXPECT_EQ(events[i].to, expected[i].to);
    EXPECT_EQ(events[i].bytes, expected[i].bytes);
    EXPECT_EQ(events[i].status.error, expected[i].error);
  }
  // The writes of 5 and 3 bytes both succeeded, while the only remove failed and so is left out of
  // done.
  EXPECT_EQ(fs_.done(FaultOperation::kWrite).size(), 2u);
  EXPECT_TRUE(fs_.done(FaultOperation::kRemove).empty());
  EXPECT_EQ(dir_.read_file("FORUM.MRK"), "12345678");
}

}  // namespace
}  // namespace dos
