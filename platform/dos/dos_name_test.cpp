/*
 * Checks the 8.3 name rules with tables of names and patterns: wildcard matching, validity, and
 * the way from a name to its search form and back. Bytes above 127 appear in several tests, since
 * only ASCII letters may change case.
 */
#include "platform/dos/dos_name.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

// Both sides are padded to 8 + 3 characters before they are compared. In "A?.B" against "A.B" the
// "?" meets a blank and matches; against "ABC.B" the pattern's third character is a blank and
// meets "C", so it fails.
TEST(DosNameMatches, FollowsTheSearchBlockRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"SMIT*.M", "SMITH.M", true},
      {"SMIT*.M", "SMIT.M", true},
      {"SMIT*.M", "SMITHERS.M", true},
      {"SMIT*.M", "SMITH.MD", false},
      {"A?.B", "A.B", true},
      {"A?.B", "AB.B", true},
      {"A?.B", "ABC.B", false},
      {"*.QSN", "REPORT.QSN", true},
      {"*.QSN", "X.QS", false},
      {"*", "README", true},
      {"*", "READ.ME", false},
      // Whatever follows "*" in its part is ignored.
      {"*A.TXT", "B.TXT", true},
      {"*A.TXT", "B.TXA", false},
      {"A*B.TXT", "AXYZ.TXT", true},
      {"A*B.TXT", "A.TXT", true},
      {"A*B.TXT", "B.TXT", false},
      {"*.?", "X", true},
      {"*.?", "X.Y", true},
      {"*.?", "X.YZ", false},
      {"*.*", "X", true},
      {"*.*", "ABCDEFGH.IJK", true},
      {"FORUM.QSN", "FORUM.QSN", true},
      {"FORUM.QSN", "FORUM.QSX", false},
      {"smit*.m", "SMITH.M", true},
      {"SMITH.M", "smith.m", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos_name_matches(c.pattern, c.name), c.matches)
        << c.pattern << " against " << c.name;
  }
}

TEST(IsValidDosName, AcceptsOnlyEightDotThree) {
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"A", true},
      {"README", true},
      {"ABCDEFGH.IJK", true},
      {"x.txt", true},
      {"\x80\xE9T\xE9.M", true},
      {"ABC-_!#.$%&", true},
      {"", false},
      {".", false},
      {"..", false},
      {".TXT", false},
      {"ABC.", false},
      {"ABCDEFGHI", false},
      {"A.TXTX", false},
      {"A.B.C", false},
      {"LongFileName.txt", false},
      {"A B", false},
      {"A\tB", false},
      {"A\x7F", false},
      {"AB.C.", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_valid_dos_name(c.name), c.valid) << "name \"" << c.name << '"';
    // The one-pass form agrees, and lays out what dos_search_form makes.
    char form[kSearchFormLength];
    ASSERT_EQ(valid_name_search_form(c.name, form), c.valid) << c.name;
    // A refused name leaves form in no particular state, so only valid ones are compared. The
    // array has no terminating zero, hence the explicit length.
    if (c.valid) {
      EXPECT_EQ(std::string(form, sizeof form), dos_search_form(c.name))
          << c.name;
    }
  }
  // Each character sits inside an otherwise valid name, so it alone can cause the refusal.
  for (char refused : std::string("\"*+,/:;<=>?[\\]|")) {
    std::string name = std::string("A") + refused + "B";
    EXPECT_FALSE(is_valid_dos_name(name)) << "name " << name;
  }
}

TEST(SearchForm, ANameComesBackFromItsForm) {
  for (const char* name :
       {"A", "README", "ABCDEFGH.IJK", "x.txt", "A.B", "\x80\xE9t\xE9.M"}) {
    EXPECT_EQ(name_of_search_form(dos_search_form(name)), dos_upper(name))
        << name;
  }
  // The round trip would also pass if both functions padded wrongly in the same way, so one form
  // is spelled out.
  EXPECT_EQ(dos_search_form("smith.m"), "SMITH   M  ");
}

TEST(DosUpper, ChangesOnlyAsciiLetters) {
  EXPECT_EQ(dos_upper("smith.m \x82\xE9z"), "SMITH.M \x82\xE9Z");
  EXPECT_TRUE(equal_ignoring_case("Easyplex.Msg", "EASYPLEX.MSG"));
  // In Latin-1 these bytes are the two cases of one letter, yet they must stay different.
  EXPECT_FALSE(equal_ignoring_case("\xE9", "\xC9"));
  EXPECT_FALSE(equal_ignoring_case("A", "AA"));
}

}  // namespace
}  // namespace dos
