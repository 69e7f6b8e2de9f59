// Deciding where a message goes, seen through whole pigeon runs.
#include <gtest/gtest.h>

#include "merger/merge_run_rig.h"

namespace merger {
namespace {

using rig::message;
using rig::PigeonRig;

const std::string kA1 =
    message("Ann Archer 100,1", "01-Mar-92 10:00", "a1\r\n");
const std::string kB1 = message("Bob Baker 200,2", "02-Mar-92 10:00", "b1\r\n");

TEST(DecideMergeFile, AnOverLongMergeNameIsCutToEightDotThree) {
  const struct {
    const char* what;
    const char* option;
    const char* file;  // where every message goes
    const char* base;  // the file list's file name columns
    const char* ext;
  } cases[] = {
      {"long name", "/MERGE=ALLMYMAILFILE", "ALLMYMAI.M", "ALLMYMAI", "M  "},
      {"long extension", "/MERGE=ALL.LETTERS", "ALL.LET", "     ALL", "LET"},
      {"cut to a source's name", "/MERGE=EASYPLEX.MSGS", "EASYPLEX.MS2",
       "EASYPLEX", "MS2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PigeonRig r;
    r.easyplex(kA1 + kB1);
    ASSERT_EQ(r.run({c.option, "/D"}, {}), 0) << r.screen();
    EXPECT_EQ(r.file(c.file), kA1 + kB1);
    EXPECT_FALSE(r.exists("EASYPLEX.MSG"));
    EXPECT_EQ(r.screen_row(4).substr(47, 12),
              std::string(c.base) + "." + c.ext);
  }
}

}  // namespace
}  // namespace merger
