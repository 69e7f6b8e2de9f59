/*
 * Drives the marking screen with scripted wheel notches, clicks and keys, then checks the
 * highlight, marks, status field, colours and beeps. Each test queues its input first; nothing
 * happens until mark_until_keys_run_out or mark_group runs the screen over the queue.
 */
#include <gtest/gtest.h>

#include "marker/screen/marking_fixture.h"

namespace marker {
namespace {

using test_support::click;
using test_support::wheel_down;
using test_support::wheel_up;

class MarkingMouseTest : public MarkingFixture {
 protected:
  void mouse(const pc::MouseEvent& event, int times = 1) {
    for (int i = 0; i < times; ++i) s.script_mouse(event);
  }
  std::string status() { return s.row(kHeadingRow).substr(kPositionColumn); }
};

TEST_F(MarkingMouseTest, TheWheelMovesTheHighlightAsTheArrowKeysDo) {
  add_threads(25);
  mouse(wheel_up());
  // Ten notches take the highlight from row 2 to the freeze row 12, on thread 11; the eleventh
  // scrolls the list instead, so first_shown is 2 and thread 12 comes under it.
  mouse(wheel_down(), 11);
  mark_until_keys_run_out({});
  EXPECT_EQ(s.terminal().beeps(), 1) << "up on the first thread";
  EXPECT_EQ(g.mark.current_row, 12);
  EXPECT_EQ(g.mark.first_shown, 2) << "the list scrolls under the freeze row";
  EXPECT_EQ(g.mark.current, 12);
  EXPECT_EQ(status(), "(at 12 of 25 in group)");
  expect_list_shown();
}

TEST_F(MarkingMouseTest, AClickOnAThreadRowMovesTheHighlightOntoItsThread) {
  add_threads(30);
  s.script(keys("Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
                "Down", "Down", "Down", "Down", "Down"));
  // Thirteen Downs leave row 12 on thread 14 with first_shown 4, so row 3 shows thread 4 + 3 - 2 =
  // 5.
  mouse(click(3, 30));
  mark_until_keys_run_out({});
  EXPECT_EQ(g.mark.first_shown, 4);
  EXPECT_EQ(g.mark.current_row, 3);
  EXPECT_EQ(g.mark.current, 5);
  EXPECT_EQ(status(), "(at 5 of 30 in group)");
  EXPECT_EQ(s.attr(3, 40), 31) << "the highlight";
  EXPECT_EQ(s.attr(12, 40), 27) << "the row it left";
  for (int k = 1; k <= 30; ++k) EXPECT_EQ(mark_of(k), 'R') << "thread " << k;
  expect_list_shown();
}

TEST_F(MarkingMouseTest, ClicksOffTheListChangeNothing) {
  add_threads(3);
  s.script(keys("Down"));
  // Row 5 is the first blank row below three threads. The clicks use the mark column, so one
  // wrongly accepted would change a mark.
  for (int row : {0, kHeadingRow, 5, kLastThreadRow, kHelpRow1, kHelpRow2})
    mouse(click(row, kMarkColumn));
  mark_until_keys_run_out({});
  EXPECT_EQ(g.mark.current, 2);
  EXPECT_EQ(s.terminal().beeps(), 0);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(mark_of(k), 'R') << "thread " << k;
}

TEST_F(MarkingMouseTest, AClickOnTheMarkTogglesItAndMovesOnAsRAndSpaceDo) {
  add_threads(3);
  mouse(click(3, kMarkColumn));      // thread 2 blank, on to 3
  mouse(click(3, kMarkColumn - 1));  // thread 2 "R" again, on to 3
  mouse(
      click(4, kMarkColumn + 1));  // the last thread blank; the highlight stays
  mouse(
      click(2, kMarkColumn + 2));  // beside the mark field: only the highlight
  mark_until_keys_run_out({});
  EXPECT_EQ(mark_of(1), 'R');
  EXPECT_EQ(mark_of(2), 'R');
  EXPECT_EQ(mark_of(3), ' ');
  EXPECT_EQ(g.mark.current, 1);
  EXPECT_EQ(s.terminal().beeps(), 0);
  expect_list_shown();
}

TEST_F(MarkingMouseTest, TheMouseIsReportedOnlyWhileTheGroupIsShown) {
  add_threads(2);
  mouse(click(3, kMarkColumn));
  EXPECT_TRUE(mark_group(keys("Right")));
  EXPECT_EQ(mark_of(2), ' ');
  // One request covers the whole visit to the group, and leaving it with Right turns the reporting
  // off again.
  EXPECT_EQ(s.terminal().mouse_requests(), 1);
  EXPECT_FALSE(s.terminal().mouse_reported());
}

TEST_F(MarkingMouseTest, NoMouseKeepsTheMouseTheTerminals) {
  for (const char* no_mouse : {"1", ""}) {
    SCOPED_TRACE(std::string("NO_MOUSE=") + no_mouse);
    s.env()["NO_MOUSE"] = no_mouse;
    // Both passes share one fixture, so the threads are made anew to start from fresh marks.
    g.forum.threads.clear();
    add_threads(3);
    int requests = s.terminal().mouse_requests();
    mouse(wheel_down());
    // The wheel leaves thread 1 and this click returns to it, so its mark changes only if mouse
    // input is read.
    mouse(click(2, kMarkColumn));
    EXPECT_TRUE(mark_group(keys("Right")));
    bool used = *no_mouse == '\0';
    EXPECT_EQ(s.terminal().mouse_requests() - requests, used ? 1 : 0);
    EXPECT_EQ(mark_of(1), used ? ' ' : 'R');
  }
}

}  // namespace
}  // namespace marker
