/*
 * Starts a real search over a small directory and lets collect_fora finish it.
 */
#include "marker/qsn_search.h"

#include <gtest/gtest.h>

#include "testing/scenario.h"

namespace marker {
namespace {

// "alpha.qsn" is written in lower case but expected as "ALPHA". The .MSG and .TXT files do not
// match the pattern, so they add no names.
TEST(CollectFora, NamesBeforeTheFirstPointEachOnceInOrder) {
  test_support::Scenario s;
  for (const char* name :
       {"ZETA.QSN", "alpha.qsn", "MIDAS.QSN", "MIDAS.MSG", "NOTES.TXT"})
    s.dir().write_file(name, "");
  Gleaner g{s.host()};
  std::optional<std::string> first = g.finder.find_file("*.QSN");
  ASSERT_TRUE(first);
  EXPECT_EQ(collect_fora(g.finder, *first),
            (std::vector<std::string>{"ALPHA", "MIDAS", "ZETA"}));
}

}  // namespace
}  // namespace marker
