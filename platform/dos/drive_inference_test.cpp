/*
 * Checks how an unmapped drive is worked out from a known directory, first as a comparison of two
 * texts and then through PosixFileSystem with real files. In the second part a drive is inferred
 * between or before reads, and the text that a read returns shows which host directory the drive
 * now stands for.
 */
#include "platform/dos/drive_inference.h"

#include <gtest/gtest.h>

#include "platform/dos/posix_file_system.h"
#include "testing/temp_dir.h"

namespace dos {
namespace {

TEST(InferDriveRoot, TheHostDirectoryEndsWithTheDosNames) {
  struct Case {
    const char* dos_dir;
    const char* host_dir;
    char letter;  // 0: nothing inferred
    const char* root;
  } cases[] = {
      {"C:\\TAPCIS\\", "/home/jane/tapcis", 'C', "/home/jane"},
      {"c:\\tapcis", "/home/jane/TAPCIS/", 'C', "/home/jane"},
      {"D:\\COMM\\TAPCIS\\", "/srv/Comm/TapCis", 'D', "/srv"},
      {"C:/TAPCIS/", "/tapcis", 'C', "/"},
      {"C:\\", "/home/jane/tapcis", 'C', "/home/jane/tapcis"},
      {"C:TAPCIS\\", "/home/jane/tapcis", 'C', "/home/jane"},
      {"C:\\OLD\\..\\TAPCIS\\", "/home/jane/tapcis", 'C', "/home/jane"},
      // Names that differ, or more of them than the host directory has.
      {"C:\\TAPCIS\\", "/home/jane/tapcis2", 0, ""},
      {"C:\\COMM\\TAPCIS\\", "/home/jane/tapcis", 0, ""},
      {"C:\\A\\B\\", "/b", 0, ""},
      // No drive to infer.
      {"\\TAPCIS\\", "/home/jane/tapcis", 0, ""},
      {"TAPCIS\\", "/home/jane/tapcis", 0, ""},
      {"1:\\TAPCIS\\", "/home/jane/tapcis", 0, ""},
      {"", "/home/jane", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dos_dir) + " at " + c.host_dir);
    // Host components left over after matching the DOS names from the end form the root: two names
    // against three components keep one, "/srv", and one name against one keeps none, which gives
    // "/". "C:\" has no names, so the whole host directory is the root. "C:\A\B\" has more names
    // than "/b" and is refused before any are compared.
    std::optional<InferredDrive> drive =
        infer_drive_root(c.dos_dir, c.host_dir);
    if (c.letter == 0) {
      EXPECT_FALSE(drive.has_value());
      continue;
    }
    // ASSERT ends the test here, because the lines below would read an empty optional.
    ASSERT_TRUE(drive.has_value());
    EXPECT_EQ(drive->letter, c.letter);
    EXPECT_EQ(drive->root, c.root);
  }
}

TEST(UnmappedDriveHint, GivesAnExampleForTheLetter) {
  // The letter is kept as given in the message and the mapping; only the example directory has it
  // in lower case.
  EXPECT_EQ(unmapped_drive_hint('C'),
            "drive C: is not mapped; try DOS_DRIVES='C=/path/to/drive/c'");
  EXPECT_EQ(unmapped_drive_hint('Q'),
            "drive Q: is not mapped; try DOS_DRIVES='Q=/path/to/drive/q'");
}

// The file system learns a drive from the directory a parameter file was
// read from; a data directory copied from the PC keeps its names.
class DriveInferenceOnFiles : public ::testing::Test {
 protected:
  DriveInferenceOnFiles() {
    // Both directories answer to the same DOS name but their files hold different text, so
    // "threads" or "mapped" tells which was reached. The mixed case of this one makes the
    // inference ignore case.
    dir_.make_dir("home/Tapcis");
    dir_.write_file("home/Tapcis/PCHARD.QSN", "threads");
    dir_.make_dir("elsewhere/TAPCIS");
    dir_.write_file("elsewhere/TAPCIS/PCHARD.QSN", "mapped");
  }

  // Gives the text of the file or "error N", so that success and failure can be compared as one
  // string. The buffer takes 16 bytes, more than either file holds.
  std::string read(FileSystem& fs, const std::string& path) {
    std::unique_ptr<File> file;
    Status status = fs.open(path, OpenMode::kRead, &file);
    if (!status.ok()) return "error " + std::to_string(status.error);
    char buf[16];
    size_t got = 0;
    file->read(buf, sizeof buf, &got);
    return std::string(buf, got);
  }

  test_support::TempDir dir_;
};

TEST_F(DriveInferenceOnFiles, AnUnmappedDriveIsTakenFromWhereTheFileWasFound) {
  PosixFileSystem fs(dir_.path("home/Tapcis"), "");
  // This read must come before the inference: it fails because C: has no directory yet, and it is
  // what makes unmapped_drive report 'C'.
  EXPECT_EQ(read(fs, "C:\\TAPCIS\\PCHARD.QSN"), "error 15");
  EXPECT_EQ(fs.unmapped_drive(), 'C');
  EXPECT_TRUE(fs.infer_drive("", "C:\\TAPCIS\\"));
  EXPECT_EQ(read(fs, "C:\\TAPCIS\\PCHARD.QSN"), "threads");
  // C: now stands for "home", so this path looks for a second "home" inside it. Error 3 instead of
  // 15 shows that the drive is mapped, and not one level too high.
  EXPECT_EQ(read(fs, "c:\\home\\tapcis\\pchard.qsn"), "error 3");
}

TEST_F(DriveInferenceOnFiles, TheFoundDirectoryMayBeADosPath) {
  PosixFileSystem fs(dir_.root(), "");
  // The place found is given relative to the current directory and in another case; it leads to
  // "home/Tapcis", which makes E: the "home" directory. No open has failed on E: before, so
  // unmapped_drive stays 0.
  EXPECT_TRUE(fs.infer_drive("HOME\\TAPCIS\\", "E:\\TAPCIS\\"));
  EXPECT_EQ(read(fs, "E:\\TAPCIS\\PCHARD.QSN"), "threads");
  EXPECT_EQ(fs.unmapped_drive(), 0);
}

TEST_F(DriveInferenceOnFiles, AGivenMappingWins) {
  PosixFileSystem fs(dir_.path("home/Tapcis"), "C=" + dir_.path("elsewhere"));
  // The current directory would give "home" for C:, but the mapping from the constructor stays,
  // and the read finds the file below "elsewhere".
  EXPECT_FALSE(fs.infer_drive("", "C:\\TAPCIS\\"));
  EXPECT_EQ(read(fs, "C:\\TAPCIS\\PCHARD.QSN"), "mapped");
}

TEST_F(DriveInferenceOnFiles, OtherNamesLeaveTheDriveUnmapped) {
  PosixFileSystem fs(dir_.path("elsewhere"), "");
  EXPECT_FALSE(fs.infer_drive("", "C:\\TAPCIS\\"));
  // The two names agree here, but no such directory exists on the host, so nothing is inferred.
  EXPECT_FALSE(fs.infer_drive("NOWHERE\\", "C:\\NOWHERE\\"));
  EXPECT_EQ(read(fs, "C:\\TAPCIS\\PCHARD.QSN"), "error 15");
  EXPECT_EQ(read(fs, "D:\\X"), "error 15");
  // D: failed after C:, yet the first unmapped letter is the one reported.
  EXPECT_EQ(fs.unmapped_drive(), 'C');
}

}  // namespace
}  // namespace dos
