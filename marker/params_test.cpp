/*
 * Checks how the directory and the greeting are derived from their raw strings, then reads whole
 * parameter files through read_params. The fixture supplies a scratch directory and an
 * environment, and each test places a file, sets TAPPATH if it needs it, and compares the returned
 * data directory and the greeting name.
 */
#include "marker/params.h"

#include <gtest/gtest.h>

#include "testing/scenario.h"

namespace marker {
namespace {

// Blanks go first, so "   " becomes the empty string and gets no backslash, which would otherwise
// name the root. "C:" gets none either and keeps meaning the drive's current directory.
TEST(ParamsDirectory, TappathIsTrimmedUpperCasedAndEndsInABackslash) {
  const struct {
    std::optional<std::string> tappath;
    std::string dir;
  } cases[] = {
      {" c:\\tapcis   ", "C:\\TAPCIS\\"},
      {"C:", "C:"},
      {"c:\\tapcis\\", "C:\\TAPCIS\\"},
      {"   ", ""},
      {std::nullopt, ""},
      {"d\xe9j\xe0", "D\xe9J\xe0\\"},  // only a-z change case
  };
  for (const auto& c : cases)
    EXPECT_EQ(params_directory(c.tappath), c.dir)
        << (c.tappath ? "'" + *c.tappath + "'" : "no TAPPATH");
}

// The cut is at the first blank after trailing blanks are gone, so "Jane   " and "Jane Q. Public"
// give the same greeting, and a name of blanks gives no comma.
TEST(ParamsName, FirstNameAfterACommaOrNothing) {
  const struct {
    std::string line, name;
  } cases[] = {
      {"Jane Q. Public", ", Jane"},
      {"Jane   ", ", Jane"},
      {"  ", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(params_name(c.line), c.name) << "'" << c.line << "'";
}

// PARAMS.CIS of the given number of lines, each ended by CR LF, line 14
// and line 82 as given.
std::string params_text(int count, const std::string& line14,
                        const std::string& line82) {
  std::string text;
  for (int n = 1; n <= count; ++n)
    text += (n == 14 ? line14 : n == 82 ? line82 : "x") + "\r\n";
  return text;
}

class GetpathTest : public ::testing::Test {
 protected:
  GetpathTest() { build_catalogue(g); }

  // read_params's result; ending the program fails the test.
  std::string getpath() {
    try {
      return read_params(g);
    } catch (const platform::ProgramExit& end) {
      ADD_FAILURE() << "the program ended with status " << end.status();
    }
    // Reached after an early end of the program, which has already been recorded as a failure.
    return "";
  }

  test_support::Scenario s;
  // Built from s.host(), so s has to be declared first.
  Gleaner g{s.host()};
};

// " tapcis " becomes "TAPCIS\", so the file in that directory is read and the one beside it is
// not. The two blanks after the data directory come back unchanged.
TEST_F(GetpathTest, Line14AsReadIsTheDataDirectory) {
  s.dir().make_dir("TAPCIS");
  s.dir().write_params_cis({});  // the current directory's is not read
  s.dir().write_file("TAPCIS/PARAMS.CIS",
                     params_text(82, "C:\\TAPCIS\\  ", "Jane Q"));
  s.env()["TAPPATH"] = " tapcis ";
  EXPECT_EQ(getpath(), "C:\\TAPCIS\\  ");
  EXPECT_EQ(g.settings.greeting_name, ", Jane");
}

// The variable's name ends in a blank and is tried because plain TAPPATH is not set. The directory
// is made as "cis" but looked up as "CIS\".
TEST_F(GetpathTest, TappathWithATrailingBlankInItsName) {
  s.dir().make_dir("cis");
  s.dir().write_file("cis/PARAMS.CIS", params_text(82, "D:\\", "Bob"));
  s.env()["TAPPATH "] = "cis";
  EXPECT_EQ(getpath(), "D:\\");
  EXPECT_EQ(g.settings.greeting_name, ", Bob");
}

TEST_F(GetpathTest, ALastLineWithoutItsLineEndStillCounts) {
  s.dir().write_file("PARAMS.CIS", params_text(81, "DATA\\", "") + "Ann Lee");
  EXPECT_EQ(getpath(), "DATA\\");
  EXPECT_EQ(g.settings.greeting_name, ", Ann");
}

}  // namespace
}  // namespace marker
