// pigeon run whole on the headless terminal: what each decision does to the
// messages of a correspondent, with both key sets and the two stop modes.
#include <gtest/gtest.h>

#include "merger/merge_run_rig.h"

namespace merger {
namespace {

using rig::message;
using rig::PigeonRig;
using test_support::keys;

const std::string kA1 =
    message("Ann Archer 100,1", "01-Mar-92 10:00", "a1\r\n");
const std::string kB1 = message("Bob Baker 200,2", "02-Mar-92 10:00", "b1\r\n");
const std::string kA2 =
    message("Ann Archer 100,1", "03-Mar-92 10:00", "a2\r\n");
const std::string kB2 = message("Bob Baker 200,2", "04-Mar-92 10:00", "b2\r\n");
const std::string kAbsent = "<absent>";

TEST(MergeRunDecisions, EachDecisionFilesOrKillsTheRightMessages) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::vector<pc::KeyEvent> keys;  // the last one answers the delete question
    std::string archer, baker;
    const char* shared_name;  // the misc file, or the merge file
    std::string shared;
    const char* counters;
  } cases[] = {
      {"stop once: Enter saves all of a correspondent",
       {},
       keys("Enter", "Enter", "y"),
       kA1 + kA2,
       kB1 + kB2,
       "MISC.M",
       kAbsent,
       "  Written:    4 msgs   2 PPN's   2 files    Killed:    0 msgs   0 "
       "PPN's"},
      {"stop once: S saves this one and asks again at the next",
       {},
       keys("Alt-S", "Enter", "Enter", "Enter", "y"),
       kA1 + kA2,
       kB1 + kB2,
       "MISC.M",
       kAbsent,
       "  Written:    4 msgs   2 PPN's   2 files    Killed:    0 msgs   0 "
       "PPN's"},
      {"stop once: the save prompt's S saves all from then on",
       {},
       keys("F7", "Enter", "Enter", "F7", "y"),
       kA1 + kA2,
       kB1 + kB2,
       "MISC.M",
       kAbsent,
       "  Written:    4 msgs   2 PPN's   2 files    Killed:    0 msgs   0 "
       "PPN's"},
      {"kill this at a new correspondent: it is new again next time",
       {},
       keys("Alt-K", "Enter", "Enter", "Enter", "y"),
       kA2,
       kB1 + kB2,
       "MISC.M",
       kAbsent,
       "  Written:    3 msgs   2 PPN's   2 files    Killed:    1 msg   0 "
       "PPN's"},
      {"kill all: the later messages go without a prompt",
       {},
       keys("Alt-P", "Enter", "Enter", "y"),
       kAbsent,
       kB1 + kB2,
       "MISC.M",
       kAbsent,
       "  Written:    2 msgs   1 PPN   1 file    Killed:    2 msgs   1 PPN"},
      {"kill this in the save prompt, then save all",
       {"/M"},
       keys("Enter", "Enter", "K", "Enter", "Alt-S", "y"),
       kA1,
       kB1 + kB2,
       "MISC.M",
       kAbsent,
       "  Written:    3 msgs   2 PPN's   2 files    Killed:    1 msg   0 "
       "PPN's"},
      {"kill all in the save prompt",
       {"/M"},
       keys("Enter", "Alt-S", "F10", "Enter", "y"),
       kA1,
       kB1 + kB2,
       "MISC.M",
       kAbsent,
       "  Written:    3 msgs   2 PPN's   2 files    Killed:    1 msg   1 PPN"},
      {"misc file: two correspondents share it",
       {},
       keys("Alt-M", "Enter", "F4", "Enter", "y"),
       kAbsent,
       kAbsent,
       "MISC.M",
       kA1 + kB1 + kA2 + kB2,
       "  Written:    4 msgs   2 PPN's   1 file    Killed:    0 msgs   0 "
       "PPN's"},
      {"stop every: Enter saves this one, S saves all without a question",
       {"/M"},
       keys("Enter", "Alt-S", "Alt-S", "y"),
       kA1 + kA2,
       kB1 + kB2,
       "MISC.M",
       kAbsent,
       "  Written:    4 msgs   2 PPN's   2 files    Killed:    0 msgs   0 "
       "PPN's"},
      {"function keys work with the Alt key set shown, and the reverse",
       {"/K"},
       keys("Alt-K", "Enter", "F9", "Enter", "Enter", "Enter", "y"),
       kA2,
       kB2,
       "MISC.M",
       kAbsent,
       "  Written:    2 msgs   2 PPN's   2 files    Killed:    2 msgs   0 "
       "PPN's"},
      {"expert: kill, kill all and misc act without a question",
       {"/X"},
       keys("Alt-K", "Alt-P", "Alt-M", "y"),
       kAbsent,
       kAbsent,
       "MISC.M",
       kA2,
       "  Written:    1 msg   1 PPN   1 file    Killed:    3 msgs   1 PPN"},
      {"merge mode: everything to one file, no prompt",
       {"/MERGE=ALL"},
       keys("y"),
       kAbsent,
       kAbsent,
       "ALL.M",
       kA1 + kB1 + kA2 + kB2,
       "  Written:    4 msgs   2 PPN's   1 file    Killed:    0 msgs   0 "
       "PPN's"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PigeonRig r;
    r.easyplex(kA1 + kB1 + kA2 + kB2);
    ASSERT_EQ(r.run(c.args, c.keys), 0) << r.screen();
    EXPECT_EQ(r.file("ARCHER.M"), c.archer);
    EXPECT_EQ(r.file("BAKER.M"), c.baker);
    EXPECT_EQ(r.file(c.shared_name), c.shared);
    EXPECT_EQ(r.screen_row(21), c.counters);
    EXPECT_FALSE(r.exists("EASYPLEX.MSG")) << "the last key answered Y";
  }
}

}  // namespace
}  // namespace merger
