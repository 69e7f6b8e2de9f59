#include "merger/settings/settings.h"

#include <gtest/gtest.h>

#include "platform/dos/posix_file_system.h"
#include "testing/temp_dir.h"

namespace merger {
namespace {

TEST(PrepareMergeName, NameDirectoryAndExtension) {
  const struct {
    const char* merge;
    const char* message_ext;
    const char* message_dir;  // after
    const char* name;         // after
  } cases[] = {
      {"D:\\X\\ALL", ".M", "D:\\X\\", "ALL.M"},
      {"easyplex.sav", ".M", "OUT\\", "EASYPLEX.SA2"},
      {"EASYPLEX.MSG", ".M", "OUT\\", "EASYPLEX.MS2"},
      {"easyplex", ".MSG", "OUT\\",
       "EASYPLEX.MS2"},  // made a source name by message_ext
      {"EASYPLEX", ".M", "OUT\\", "EASYPLEX.M"},
      {"all", ".TXT", "OUT\\", "ALL.TXT"},
      {"all.", ".TXT", "OUT\\", "ALL."},
      {"c:", ".M", "C:", "EASYPLEX.M"},
      {"a:b\\c.txt", ".M", "A:B\\", "C.TXT"},
      {"D:\\X\\", ".M", "D:\\X\\", "EASYPLEX.M"},
      {"D:ALL", ".M", "D:", "ALL.M"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.merge);
    Settings s;
    // Rows without a directory part expect this value back, which shows that message_dir is left
    // alone for them.
    s.message_dir = "OUT\\";
    s.merge = c.merge;
    s.message_ext = c.message_ext;
    prepare_merge_name(s);
    EXPECT_EQ(s.message_dir, c.message_dir);
    EXPECT_EQ(s.merge, c.name);
  }
}

// PARAMS.CIS with line 14 and line 82 as given and filler elsewhere.
std::vector<std::string> params_lines(const std::string& dir,
                                      const std::string& user,
                                      size_t count = 90) {
  std::vector<std::string> lines(count, "x");
  if (count >= 14) lines[13] = dir;
  if (count >= 82) lines[81] = user;
  return lines;
}

class PrepareSettings : public ::testing::Test {
 protected:
  // Declared before fs, whose initialiser calls dir.root(); members are built in this order.
  test_support::TempDir dir;
  dos::PosixFileSystem fs{dir.root(), ""};
};

TEST_F(PrepareSettings, ReadsParamsCisFromTappath) {
  dir.make_dir("tap");
  std::string text;
  for (const std::string& line : params_lines("c:\\tapcis", "Jane Q. Public")) {
    text += line + "\r\n";
  }
  dir.write_file("tap/PARAMS.CIS", text);
  Settings s;
  s.tappath = "tap";
  s.message_ext = "txt";
  prepare_settings(s, fs);
  EXPECT_EQ(s.tappath, "TAP\\");
  EXPECT_EQ(s.easyplex_dir, "C:\\TAPCIS\\");
  EXPECT_EQ(s.message_dir, "C:\\TAPCIS\\");
  EXPECT_EQ(s.user_first_name, "Jane");
  EXPECT_EQ(s.message_ext, ".TXT");
}

TEST_F(PrepareSettings, GivenMpathIsKeptNormalised) {
  dir.write_params_cis(params_lines("data", "John Smith"));
  Settings s;
  s.message_dir = "c:\\mail";
  // Without this flag message_dir would be replaced by DATA\, the EasyPlex directory.
  s.message_dir_given = true;
  prepare_settings(s, fs);
  EXPECT_EQ(s.easyplex_dir, "DATA\\");
  EXPECT_EQ(s.message_dir, "C:\\MAIL\\");
}

TEST_F(PrepareSettings, MissingFileOrLinesLeaveTheDefaults) {
  // The row without a file has to come first: the rows share one directory, and a PARAMS.CIS
  // written by an earlier row would still be there. The NUL row passes explicit lengths, 9 and 15,
  // since a string built from the bare literal would stop at the NUL.
  const struct {
    const char* what;
    bool write;
    std::vector<std::string> lines;
    const char* easyplex_dir;
    const char* first_name;
  } cases[] = {
      {"no PARAMS.CIS", false, {}, "", ""},
      {"ten lines", true, params_lines("data", "", 10), "", ""},
      {"no line 82", true, params_lines("data", "", 50), "DATA\\", ""},
      {"a single name", true, params_lines("data", "Smith"), "DATA\\", ""},
      {"a name past a byte above 127", true, params_lines("", "Jos\xe9 Diaz"),
       "", "Jos"},
      {"sysop first", true, params_lines("d:", "Sysop Fred Bloggs"),
       "D:", "Fred"},
      {"a NUL byte ends the line", true,
       params_lines(std::string("data\0junk", 9),
                    std::string("Jane Doe\0 Smith", 15)),
       "DATA\\", "Jane"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.write) dir.write_params_cis(c.lines);
    Settings s;
    prepare_settings(s, fs);
    EXPECT_EQ(s.easyplex_dir, c.easyplex_dir);
    EXPECT_EQ(s.message_dir, c.easyplex_dir);
    EXPECT_EQ(s.user_first_name, c.first_name);
  }
}

TEST_F(PrepareSettings, LineEndsAreStrippedWhateverTheirKind) {
  std::string text;
  // Thirteen bare LF lines put the CR LF line at number 14; the file ends there, so user_name
  // stays empty.
  for (int i = 1; i <= 13; ++i) text += "x\n";
  text += "d:\\in\r\n";
  dir.write_file("PARAMS.CIS", text);
  ParamsLines lines;
  ASSERT_TRUE(read_params_cis(fs, "", &lines));
  EXPECT_EQ(lines.data_dir, "d:\\in");
  EXPECT_EQ(lines.user_name, "");
}

TEST_F(PrepareSettings, MergeModeTakesItsDirectoryLast) {
  dir.write_params_cis(params_lines("data", "A B"));
  Settings s;
  s.merge_mode = true;
  s.merge = "e:\\all\\mail";
  prepare_settings(s, fs);
  EXPECT_EQ(s.message_dir, "E:\\ALL\\");
  EXPECT_EQ(s.merge, "MAIL.M");
}

}  // namespace
}  // namespace merger
