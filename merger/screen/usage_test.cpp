/*
 * Checks the finished usage text as a caller receives it: sample rows in full, both rules, the
 * divider's place and the 80-character limit.
 */
#include "merger/screen/usage.h"

#include <gtest/gtest.h>

namespace merger {
namespace {

TEST(UsageLines, RulesAndColumnsAreDrawnWithLineCharacters) {
  const auto& lines = usage_lines();
  EXPECT_EQ(lines[0],
            "PIGEON is a TAPCIS add-on program which merges messages from "
            "EASYPLEX.MSG");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[4], std::string(72, '\xC4'));
  EXPECT_EQ(lines[11], std::string(72, '\xC4'));
  EXPECT_EQ(lines[12],
            "/A autoname files   {confirm}   \xB3 create message file name "
            "from: {/NL}");
  EXPECT_EQ(lines[19],
            "/#=n max # files    {10, min 4} \xB3    or /NL.FMI    last.first "
            "initials");
  // From row 12 on the rows have two columns; find returns the first divider, so 32 also proves
  // that none stands earlier.
  for (int i = 12; i < kUsageLineCount; ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_EQ(lines[i].find('\xB3'), 32u) << "the left column is 32 characters";
  }
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
}  // namespace merger
