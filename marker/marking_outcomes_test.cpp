// The marking screen inside a whole gleaner run: what the forum loop does
// with the ways the screen is left.
#include <gtest/gtest.h>

#include "marker/gleaner.h"
#include "testing/key_script.h"
#include "testing/scenario.h"

namespace marker {
namespace {

using test_support::keys;

// n threads "Subject 1" ... in section 1, numbers from first.
std::string qsn_of(int n, int first) {
  std::string text;
  for (int i = 0; i < n; ++i)
    text += std::to_string(first + i) + ": Subject " + std::to_string(i + 1) +
            "  S 1 / General\r\n   0 replies\r\n";
  return text;
}

class MarkingOutcomeTest : public ::testing::Test {
 protected:
  MarkingOutcomeTest() {
    std::vector<std::string> params(82, "x");
    params[13] = "";  // the current directory
    params[81] = "Martha Ellison";
    s.dir().write_params_cis(params);
  }

  int run() {
    return s.run([](platform::Host& h) { return gleaner_run(h, {}); });
  }

  test_support::Scenario s;
};

TEST_F(MarkingOutcomeTest, AltRForgetsTheMarksAndStartsTheForumAgain) {
  s.dir().write_file("ALPHA.QSN", qsn_of(2, 500));
  s.script(keys("R", "Alt-R", "Down", "R", "Right"));
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(s.dir().read_file("ALPHA.MRK"), "RT 501 ONLY\r\n");
  EXPECT_EQ(s.dir().read_file("ALPHA.GLN"), "  1subject 1\r\nR 1subject 2\r\n");
}

TEST_F(MarkingOutcomeTest, AGroupOver300ThreadsSkipsTheForum) {
  s.dir().write_file("ALPHA.QSN", qsn_of(301, 10000));
  s.dir().write_file("BETA.QSN", qsn_of(300, 20000));
  // Any key leaves the limit's message; BETA's group of 300 is shown.
  s.script(keys("Esc", "End", "R", "Right"));
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(s.dir().exists("ALPHA.MRK"));
  EXPECT_FALSE(s.dir().exists("ALPHA.GLN"));
  // The last thread by subject is "Subject 99".
  EXPECT_EQ(s.dir().read_file("BETA.MRK"), "RT 20098 ONLY\r\n");
}

}  // namespace
}  // namespace marker
