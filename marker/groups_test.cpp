/*
 * Checks the order in which groups reach the marking screen, the early stop, and the default mark
 * of each tag. The sequence tests swap the real screen for a recorder that logs its arguments in
 * calls and can leave at a chosen call, so no keys need to be scripted. The default mark test
 * works on plain thread records without a gleaner.
 */
#include "marker/groups.h"

#include <gtest/gtest.h>

#include "marker/mark_file_test_fixture.h"

namespace marker {
namespace {

class GroupsTest : public ForumFilesTest {
 protected:
  // A marking screen that records its calls and leaves with outcome at the
  // call numbered leave_at (from 1; 0 never).
  GroupScreen recording(int leave_at, MarkingOutcome outcome) {
    return [this, leave_at, outcome](Gleaner& gl, char tag, char initmark,
                                     const std::string& heading) {
      calls.push_back(std::string(1, tag) + initmark + heading);
      // The call is already in calls here, so the size is its number from 1 and leave_at 0 matches
      // none.
      if (static_cast<int>(calls.size()) != leave_at) return true;
      gl.mark.outcome = outcome;
      return false;
    };
  }
  std::vector<std::string> calls;
};

TEST_F(GroupsTest, NineGroupsInOrderWithMarksAndHeadings) {
  EXPECT_EQ(mark_groups(g, recording(0, MarkingOutcome::kKill)),
            MarkingOutcome::kAllDone);
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "1RThese threads contain messages addressed to you.",
                       "2RYou've previously read these threads.",
                       "6RYou've indicated interest in these sections:",
                       "4RYou're probably interested in these threads.",
                       "3 You've previously bypassed these threads.",
                       "5 You're probably not interested in these threads.",
                       "0 I don't know anything about these threads.",
                       "yRYou've already marked these threads.",
                       "n You haven't marked these threads.",
                   }));
}

TEST_F(GroupsTest, TheFirstOutcomeStopsTheSequence) {
  for (MarkingOutcome outcome :
       {MarkingOutcome::kKill, MarkingOutcome::kPrevious, MarkingOutcome::kRedo,
        MarkingOutcome::kSkip}) {
    // The recorder counts by the size of calls, which must start at zero for each outcome.
    calls.clear();
    EXPECT_EQ(mark_groups(g, recording(4, outcome)), outcome);
    EXPECT_EQ(calls.size(), 4u) << static_cast<int>(outcome);
  }
}

TEST(DefaultMarksTest, TagsTakeTheirDefaultsAndFinalMarksStay) {
  std::vector<ThreadRecord> threads;
  // Eleven of these go through the table or are R already; the closing R and blank are final
  // marks, not tags, and must come out unchanged.
  const std::string marks = "1263450ynxR ";
  for (char mark : marks) {
    ThreadRecord thread;
    thread.mark = mark;
    threads.push_back(thread);
  }
  give_default_marks(threads);
  std::string got;
  for (const ThreadRecord& thread : threads) got += thread.mark;
  EXPECT_EQ(got, "RRR R  R RR ");
  EXPECT_FALSE(default_mark('R'));
}

}  // namespace
}  // namespace marker
