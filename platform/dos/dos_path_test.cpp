/*
 * Checks the two stages of path handling separately. The parsing test is a table of texts compared
 * with the expected root and components, and touches no files. The resolving tests build a small
 * tree in a temporary directory and send DOS paths through parse_dos_path and resolve_host_path
 * with one DirectoryCache per test. The tree holds names that differ only in case, so the host
 * file system must tell case apart.
 */
#include "platform/dos/dos_path.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace dos {
namespace {

TEST(ParseDosPath, SplitsDrivesRootsAndDots) {
  // The entries cover a plain root, a host directory with a trailing slash, and a lower-case entry
  // nested below C:. The nested one shows that the longest entry wins, and that
  // "C:\TAPCIS\MAIL\..\X" falls back to the root of C:.
  const DriveMap drives =
      parse_drive_map("C=/home/jane/dos;D=/mnt/cd/;c:\\tapcis\\mail=/mail");
  struct Case {
    const char* path;
    int error;
    const char* root;
    std::vector<std::string> components;
  } cases[] = {
      {"FOO.TXT", 0, "/", {"work", "data", "FOO.TXT"}},
      {"SUB\\FOO.TXT", 0, "/", {"work", "data", "SUB", "FOO.TXT"}},
      {"SUB/FOO.TXT", 0, "/", {"work", "data", "SUB", "FOO.TXT"}},
      {"SUB\\\\FOO.TXT", 0, "/", {"work", "data", "SUB", "FOO.TXT"}},
      {".\\A\\.\\B", 0, "/", {"work", "data", "A", "B"}},
      {"..\\X", 0, "/", {"work", "X"}},
      {"\\TMP\\X", 0, "/", {"TMP", "X"}},
      {"/TMP/X", 0, "/", {"TMP", "X"}},
      {"\\..\\..\\X", 0, "/", {"X"}},
      {"..\\..\\..\\..\\X", 0, "/", {"X"}},
      {"C:X", 0, "/home/jane/dos/", {"X"}},
      {"c:\\MAIL\\X", 0, "/home/jane/dos/", {"MAIL", "X"}},
      {"C:..\\X", 0, "/home/jane/dos/", {"X"}},
      {"C:", 0, "/home/jane/dos/", {}},
      {"D:X", 0, "/mnt/cd/", {"X"}},
      {"C:\\TAPCIS\\MAIL\\X", 0, "/mail/", {"X"}},
      {"C:\\TapCis\\.\\Mail", 0, "/mail/", {}},
      {"C:\\TAPCIS\\MAIL\\..\\X", 0, "/home/jane/dos/", {"TAPCIS", "X"}},
      {"Q:X", kInvalidDrive, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    DosPath parsed;
    Status status = parse_dos_path(c.path, "/work/data", drives, &parsed);
    EXPECT_EQ(status.error, c.error);
    // A failed parse promises nothing about parsed, so the empty root in the Q: row is not
    // compared.
    if (!status.ok()) continue;
    EXPECT_EQ(parsed.root, c.root);
    EXPECT_EQ(parsed.components, c.components);
  }
}

// Three files share one name apart from case, so a lookup has to choose between an exact match and
// the first twin in byte order. PLAIN.TXT serves as a middle component that exists but is no
// directory.
class ResolveHostPath : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.make_dir("Mail");
    dir_.write_file("Mail/abc.txt", "lower");
    dir_.write_file("Mail/Abc.TXT", "mixed");
    dir_.write_file("Mail/ABC.txt", "first in byte order");
    dir_.write_file("Mail/exact.M", "x");
    dir_.write_file("PLAIN.TXT", "a file, not a directory");
  }

  // The temporary directory is the current directory and no drive is mapped, so the paths in the
  // tables are relative. On a resolving error, resolved keeps its defaults and host_path becomes
  // empty.
  Status resolve(const std::string& dos_path, LastComponent last,
                 std::string* host_path) {
    DosPath parsed;
    Status status = parse_dos_path(dos_path, dir_.root(), DriveMap{}, &parsed);
    if (!status.ok()) return status;
    HostPath resolved;
    status = resolve_host_path(parsed, last, cache_, &resolved);
    *host_path = resolved.path();
    return status;
  }

  test_support::TempDir dir_;
  DirectoryCache cache_;
};

// "ABC.TXT" matches no file exactly; "ABC.txt" is chosen because "B" sorts before "b". "abc.txt"
// and "Abc.TXT" exist as written and win over that order. A new name keeps the case given, below
// the directory's real name "Mail". A missing directory is an error even with kMayBeNew.
TEST_F(ResolveHostPath, FindsEachComponentIgnoringCase) {
  struct Case {
    const char* path;
    LastComponent last;
    int error;
    const char* host_name;  // below the temporary directory
  } cases[] = {
      {"MAIL\\ABC.TXT", LastComponent::kMustExist, 0, "Mail/ABC.txt"},
      {"mail\\abc.txt", LastComponent::kMustExist, 0, "Mail/abc.txt"},
      {"MAIL\\Abc.TXT", LastComponent::kMustExist, 0, "Mail/Abc.TXT"},
      {"MAIL\\EXACT.M", LastComponent::kMustExist, 0, "Mail/exact.M"},
      {"MAIL\\ABC.TXT", LastComponent::kMayBeNew, 0, "Mail/ABC.txt"},
      {"MAIL\\New.Txt", LastComponent::kMayBeNew, 0, "Mail/New.Txt"},
      {"MAIL\\NEW.TXT", LastComponent::kMustExist, kFileNotFound, ""},
      {"NOWHERE\\ABC.TXT", LastComponent::kMustExist, kPathNotFound, ""},
      {"NOWHERE\\ABC.TXT", LastComponent::kMayBeNew, kPathNotFound, ""},
      {"PLAIN.TXT\\ABC.TXT", LastComponent::kMustExist, kPathNotFound, ""},
      {"MAIL\\..\\PLAIN.TXT", LastComponent::kMustExist, 0, "PLAIN.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string host_path;
    Status status = resolve(c.path, c.last, &host_path);
    EXPECT_EQ(status.error, c.error);
    if (status.ok()) {
      EXPECT_EQ(host_path, dir_.path(c.host_name));
    }
  }
}

// With kMayBeNew a missing name would succeed, so the error can come only from the length check:
// 300 characters exceed the usual NAME_MAX of 255.
TEST_F(ResolveHostPath, RefusesANameBeyondTheHostLimit) {
  std::string host_path;
  EXPECT_EQ(resolve(std::string(300, 'A'), LastComponent::kMayBeNew, &host_path)
                .error,
            kPathNotFound);
}

}  // namespace
}  // namespace dos
