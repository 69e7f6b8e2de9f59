/*
 * Checks that a rewrite either replaces the file completely or leaves the old one, and that no
 * temporary file stays behind. Scenario supplies the directory, records the file operations and
 * can make the nth call of one kind fail. The writers mostly live in an inner block, so that the
 * destructor has run before the directory is inspected.
 */
#include "marker/safe_write.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "testing/scenario.h"

namespace marker {
namespace {

using dos::FaultOperation;

// The extension keeps its first two characters behind "$". In the last row the point in the
// directory name must not be taken for the start of an extension.
TEST(SafeTextWriterTest, TemporaryNameSitsNextToTheFile) {
  const struct {
    const char* path;
    const char* temp;
  } cases[] = {
      {"IBMSYS.MRK", "IBMSYS.$MR"},
      {"C:\\TAPCIS\\IBMSYS.GLN", "C:\\TAPCIS\\IBMSYS.$GL"},
      {"A:GLEANER.GLN", "A:GLEANER.$GL"},
      {"C:\\A.B\\NOEXT", "C:\\A.B\\NOEXT.$$$"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SafeTextWriter::temporary_name(c.path), c.temp) << c.path;
}

TEST(SafeTextWriterTest, CommitReplacesTheFileAndLeavesNoTemporary) {
  test_support::Scenario s;
  s.dir().write_file("F.GLN", "old\r\n");
  {
    SafeTextWriter writer(s.host().files, "F.GLN");
    writer.line("one");
    writer.line("");
    writer.line(std::string(40000, 'z'));  // more than one write
    EXPECT_TRUE(writer.commit());
  }
  EXPECT_EQ(s.dir().read_file("F.GLN"),
            "one\r\n\r\n" + std::string(40000, 'z') + "\r\n");
  EXPECT_EQ(s.dir().list(), std::vector<std::string>{"F.GLN"});
}

// A rename is lasting only once the directory is synced, so the two must be the last events, in
// this order. The directory keeps its separator, and a bare file name gives "".
TEST(SafeTextWriterTest, TheDirectoryIsSyncedAfterTheRename) {
  const struct {
    const char* path;
    const char* directory;
  } cases[] = {{"F.GLN", ""}, {"SUB\\F.GLN", "SUB\\"}};
  for (const auto& c : cases) {
    test_support::Scenario s;
    s.dir().make_dir("SUB");
    {
      SafeTextWriter writer(s.host().files, c.path);
      writer.line("one");
      EXPECT_TRUE(writer.commit()) << c.path;
    }
    const std::vector<dos::FileEvent>& events = s.files().events();
    // Stops the test here if there are fewer than two events, since size() - 2 would wrap around
    // and index far outside the vector.
    ASSERT_GE(events.size(), 2u) << c.path;
    EXPECT_EQ(events[events.size() - 2].operation, FaultOperation::kRename);
    EXPECT_EQ(events.back().operation, FaultOperation::kSyncDirectory);
    EXPECT_EQ(events.back().path, c.directory);
  }
}

// This is the one failure that comes after the rename: commit returns false although the new text
// is already at the path. The temporary name no longer exists, so a removal would be a mistake.
TEST(SafeTextWriterTest, AFailedDirectorySyncFailsWithTheNewFileInPlace) {
  test_support::Scenario s;
  s.dir().write_file("F.MRK", "RT 1 ONLY\r\n");
  s.files().fail_nth(FaultOperation::kSyncDirectory, 1, EIO);
  {
    SafeTextWriter writer(s.host().files, "F.MRK");
    writer.line("RT 2 ONLY");
    EXPECT_FALSE(writer.commit());
  }
  EXPECT_EQ(s.dir().read_file("F.MRK"), "RT 2 ONLY\r\n");
  EXPECT_EQ(s.dir().list(), std::vector<std::string>{"F.MRK"});
  EXPECT_TRUE(s.files().done(FaultOperation::kRemove).empty())
      << "nothing is removed once the rename is done";
}

// Each row breaks a step up to and including the rename, so the old text must survive in all of
// them. The failed create also covers a commit without an open file.
TEST(SafeTextWriterTest, AnyFailureKeepsTheOldFile) {
  const struct {
    const char* name;
    FaultOperation operation;
    int nth;
  } cases[] = {
      {"create", FaultOperation::kCreate, 1},
      {"first write", FaultOperation::kWrite, 1},
      {"second write", FaultOperation::kWrite, 2},
      {"sync", FaultOperation::kSync, 1},
      {"close", FaultOperation::kClose, 1},
      {"rename", FaultOperation::kRename, 1},
  };
  for (const auto& c : cases) {
    test_support::Scenario s;
    s.dir().write_file("F.MRK", "RT 1 ONLY\r\n");
    s.files().fail_nth(c.operation, c.nth, ENOSPC);
    {
      SafeTextWriter writer(s.host().files, "F.MRK");
      // Each line is longer than the 16 KB piece and is written at once. This gives two separate
      // writes, which the "second write" row needs.
      writer.line(std::string(20000, 'a'));
      writer.line(std::string(20000, 'b'));
      EXPECT_FALSE(writer.commit()) << c.name;
    }
    EXPECT_EQ(s.dir().read_file("F.MRK"), "RT 1 ONLY\r\n") << c.name;
    EXPECT_EQ(s.dir().list(), std::vector<std::string>{"F.MRK"}) << c.name;
  }
}

// The short line is still in the buffer when the block ends. The destructor drops it, closes the
// file and removes the empty temporary one.
TEST(SafeTextWriterTest, AWriterLeftWithoutCommitWritesNothing) {
  test_support::Scenario s;
  {
    SafeTextWriter writer(s.host().files, "NEW.GLN");
    writer.line("never");
  }
  EXPECT_TRUE(s.dir().list().empty());
}

}  // namespace
}  // namespace marker
