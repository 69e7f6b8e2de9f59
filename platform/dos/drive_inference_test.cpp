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

TEST(UnmappedPathHint, NamesAnEntryForTheDirectoryOfThePath) {
  struct Case {
    const char* path;
    const char* hint;
  } cases[] = {
      {"C:\\PARAMS.CIS",
       "drive C: is not mapped; try DOS_DRIVES='C=/path/to/drive/c'"},
      {"q:X", "drive Q: is not mapped; try DOS_DRIVES='Q=/path/to/drive/q'"},
      {"C:\\TAPCIS\\PARAMS.CIS",
       "C:\\TAPCIS is not mapped; try DOS_DRIVES='C:\\TAPCIS=/path/to/tapcis'"},
      {"c:/tapcis/mail/*.M",
       "C:\\TAPCIS\\MAIL is not mapped; try "
       "DOS_DRIVES='C:\\TAPCIS\\MAIL=/path/to/mail'"},
      {"C:\\TAPCIS\\",
       "C:\\TAPCIS is not mapped; try "
       "DOS_DRIVES='C:\\TAPCIS=/path/to/tapcis'"},
      {"PARAMS.CIS", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(unmapped_path_hint(c.path), c.hint);
  }
}

TEST(GuessedDirectoryNote, SaysWhereAndHowToMapItElsewhere) {
  EXPECT_EQ(guessed_directory_note(
                DriveMapping{'C', {"TAPCIS"}, "/home/jane/mydata"}),
            "C:\\TAPCIS was taken to be /home/jane/mydata, where PARAMS.CIS "
            "was found; to map it elsewhere, set "
            "DOS_DRIVES='C:\\TAPCIS=/path/to/folder'");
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
  EXPECT_EQ(read(fs, "C:\\TAPCIS\\PCHARD.QSN"), "error 15");
  EXPECT_EQ(fs.unmapped_path(), "C:\\TAPCIS\\PCHARD.QSN");
  EXPECT_TRUE(fs.infer_drive("", "C:\\TAPCIS\\"));
  EXPECT_EQ(read(fs, "C:\\TAPCIS\\PCHARD.QSN"), "threads");
  EXPECT_EQ(read(fs, "c:\\home\\tapcis\\pchard.qsn"), "error 3");
  EXPECT_FALSE(fs.guessed_directory().has_value());
}

TEST_F(DriveInferenceOnFiles, TheFoundDirectoryMayBeADosPath) {
  PosixFileSystem fs(dir_.root(), "");
  EXPECT_TRUE(fs.infer_drive("HOME\\TAPCIS\\", "E:\\TAPCIS\\"));
  EXPECT_EQ(read(fs, "E:\\TAPCIS\\PCHARD.QSN"), "threads");
  EXPECT_EQ(fs.unmapped_path(), "");
}

// A mapping given for the drive or for the directory itself, in any case,
// is left as it is.
TEST_F(DriveInferenceOnFiles, AGivenMappingWins) {
  for (const std::string& given :
       {"C=" + dir_.path("elsewhere"),
        "c:/tapcis=" + dir_.path("elsewhere/TAPCIS")}) {
    SCOPED_TRACE(given);
    PosixFileSystem fs(dir_.path("home/Tapcis"), given);
    EXPECT_FALSE(fs.infer_drive("", "C:\\TAPCIS\\"));
    EXPECT_EQ(read(fs, "C:\\TAPCIS\\PCHARD.QSN"), "mapped");
    EXPECT_FALSE(fs.guessed_directory().has_value());
  }
}

// A copied data directory holds its own parameter file: under a name that
// is not the one it had, the directory it names is taken to be where the
// file was found, with what lies below it, and nothing else of the drive.
TEST_F(DriveInferenceOnFiles,
       UnderAnotherNameTheDirectoryIsTakenToBeTheFolder) {
  dir_.make_dir("mydata");
  dir_.write_file("mydata/PCHARD.QSN", "copied");
  dir_.make_dir("mydata/Mail");
  dir_.write_file("mydata/Mail/SMITH.M", "filed");
  PosixFileSystem fs(dir_.path("mydata"), "D=" + dir_.path("elsewhere"));
  EXPECT_TRUE(fs.infer_drive("", "c:\\tapcis\\"));
  EXPECT_EQ(read(fs, "C:\\TAPCIS\\PCHARD.QSN"), "copied");
  EXPECT_EQ(read(fs, "C:\\TAPCIS\\MAIL\\SMITH.M"), "filed");
  EXPECT_EQ(read(fs, "D:\\TAPCIS\\PCHARD.QSN"), "mapped");
  EXPECT_EQ(fs.unmapped_path(), "");
  EXPECT_EQ(read(fs, "C:\\MYDATA\\PCHARD.QSN"), "error 15");
  EXPECT_EQ(fs.unmapped_path(), "C:\\MYDATA\\PCHARD.QSN");
  EXPECT_EQ(fs.guessed_directory(),
            (DriveMapping{'C', {"TAPCIS"}, dir_.path("mydata")}));
  // Done once: the directory is mapped now.
  EXPECT_FALSE(fs.infer_drive("", "C:\\TAPCIS\\"));
}

TEST_F(DriveInferenceOnFiles, WithoutADriveOrAFolderNothingIsMapped) {
  PosixFileSystem fs(dir_.path("elsewhere"), "");
  EXPECT_FALSE(fs.infer_drive("", "\\TAPCIS\\"));
  EXPECT_FALSE(fs.infer_drive("", "TAPCIS\\"));
  EXPECT_FALSE(fs.infer_drive("NOWHERE\\", "C:\\NOWHERE\\"));
  EXPECT_EQ(read(fs, "C:\\NOWHERE\\PCHARD.QSN"), "error 15");
  EXPECT_FALSE(fs.guessed_directory().has_value());
}

}  // namespace
}  // namespace dos
