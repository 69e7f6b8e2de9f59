/*
 * Drives run_marking_screen with scripted keys on a headless terminal and checks the return value,
 * the outcome, the marks, the highlight, the beeps and the drawn rows. A script either ends the
 * call with a key such as Esc or runs out on purpose, which freezes the screen as it looks while
 * waiting for input. The Gleaner and the terminal live through a whole test, so tests with a table
 * of cases rebuild the forum or put the tags back before each case, and take beeps as a difference
 * where they have piled up from earlier cases.
 */
#include "marker/screen/marking_loop.h"

#include <gtest/gtest.h>

#include "marker/screen/marking_fixture.h"

namespace marker {
namespace {

using MarkingLoopTest = MarkingFixture;

// The third thread carries tag '4' and so lies outside the group: the title row counts all 3
// threads of the forum, while the position reads 1 of 2 and END OF GROUP stands on the second
// thread's row.
TEST_F(MarkingLoopTest, DrawsTheStatusRowsTheListAndTheHelpRows) {
  add_thread(3, "Modem help", '0', 4, " Hardware");
  add_thread(12, "Printer drivers", '0', 2, "Software");
  add_thread(12, "Other group", '4', 1, "Software");
  mark_until_keys_run_out({});
  const std::string rows[] = {
      "  GLEANER 1.43                                        IBMSYS: 3 threads",
      "  Heading                                             (at 1 of 2 in "
      "group)",
      "    [4]  R  Modem help                S 3 /  Hardware",
      "    [2]  R  Printer drivers           S12 / Software" +
          std::string(15, ' ') + "END OF GROUP",
      "",
  };
  for (int r = 0; r < 5; ++r) EXPECT_EQ(s.row(r), rows[r]) << "row " << r;
  EXPECT_EQ(s.row(23),
            "    Select thread with up/down arrows.  Press R to read, <space> "
            "to bypass.");
  EXPECT_EQ(s.row(24),
            "    Press right arrow when you are finished marking each group.  "
            "<F1>=more keys");
  const struct {
    // Row 2 holds the highlight on the first thread, so its attribute differs from that of list
    // rows 3 to 22; the status and help rows share one.
    int row, attr;
  } colours[] = {{0, 111}, {1, 111},  {2, 31},  {3, 27},
                 {22, 27}, {23, 111}, {24, 111}};
  for (const auto& c : colours)
    EXPECT_EQ(s.attr(c.row, 40), c.attr) << "row " << c.row;
  EXPECT_EQ(s.terminal().cursor_row(), 2);
  EXPECT_EQ(s.terminal().cursor_col(), kMarkColumn);
  EXPECT_EQ(mark_of(3), '4') << "a thread of another group";
}

// Without colour the status, list and help rows all take attribute 7, and only the highlighted row
// stands out with 15.
TEST_F(MarkingLoopTest, MonochromeUsesAttributes7And15) {
  g.settings.use_colour = false;
  add_threads(2);
  mark_until_keys_run_out({});
  EXPECT_EQ(s.attr(0, 0), 7);
  EXPECT_EQ(s.attr(2, 0), 15);
  EXPECT_EQ(s.attr(3, 0), 7);
  EXPECT_EQ(s.attr(24, 0), 7);
}

// Both texts stop after 67 columns, which is two leading blanks and 65 characters, and 13 more
// columns fill the row to 80. In the second row 44 columns precede the section name, so 23 of its
// 60 letters fit. In the first the long subject is kept whole and the section name is what gives
// way.
TEST_F(MarkingLoopTest, ThreadRowsAreCutTo65CharactersBeforeEndOfGroup) {
  add_thread(7, "A subject much longer than twenty-four characters", 'R', 1234,
             "A section name that goes on");
  add_thread(7, "Short", 'R', 9, std::string(60, 'x'));
  // The group is set up by hand because the screen is not run. Entry 0 is a filler, so that group
  // positions count from 1, and entries 1 and 2 hold the indexes 0 and 1 into the forum's threads.
  g.mark.positions = {0, 0, 1};
  g.mark.group_size = 2;
  EXPECT_EQ(
      thread_row_text(g, 1),
      "  [1234]  R  A subject much longer than twenty-four characters  S 7" +
          std::string(13, ' '));
  EXPECT_EQ(thread_row_text(g, 2),
            "    [9]  R  Short                     S 7 / " +
                std::string(23, 'x') + "END OF GROUP ");
}

TEST_F(MarkingLoopTest, AnEmptyGroupDrawsNothing) {
  add_threads(3, '4');
  // The empty script proves that no key is read: the call has to return before the key loop, or
  // the script would run out.
  EXPECT_TRUE(mark_group({}));
  EXPECT_EQ(s.terminal().shows(), 0);
  EXPECT_EQ(mark_of(1), '4');
}

TEST_F(MarkingLoopTest, TheGroupGetsItsInitialMarkInThreadOrder) {
  add_thread(1, "a", '0');
  add_thread(1, "b", '3');
  add_thread(2, "c", '0');
  EXPECT_TRUE(mark_group(keys("Esc"), '0', ' '));
  EXPECT_EQ(g.mark.group_size, 2);
  // After the filler in entry 0 come the indexes of "a" and "c"; "b" has tag '3', so it is passed
  // over and keeps its mark.
  EXPECT_EQ(g.mark.positions, (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(mark_of(1), ' ');
  EXPECT_EQ(mark_of(2), '3');
  EXPECT_EQ(mark_of(3), ' ');
}

TEST_F(MarkingLoopTest, AGroupOfOneThread) {
  add_threads(1);
  EXPECT_TRUE(mark_group(keys("Up", "Down", "Space", "Esc")));
  // Space also tries to move down and fails, but the marking keys ignore that result, so only Up
  // and Down beep.
  EXPECT_EQ(s.terminal().beeps(), 2) << "up and down cannot move";
  EXPECT_EQ(mark_of(1), ' ');
  EXPECT_EQ(g.mark.current, 1);
}

// Space and Enter blank threads 1 and 2, r marks thread 3 and stays there, Up returns to 2, R
// marks it and moves on, and Space blanks 3. The marks therefore end as blank, R, blank.
TEST_F(MarkingLoopTest, MarkKeysSetTheMarkAndMoveDown) {
  add_threads(3);
  EXPECT_TRUE(
      mark_group(keys("Space", "Enter", "r", "Up", "R", "Space", "Esc")));
  EXPECT_EQ(std::string() + mark_of(1) + mark_of(2) + mark_of(3), " R ");
  EXPECT_EQ(g.mark.current, 3) << "the last thread keeps the highlight";
  EXPECT_EQ(s.terminal().beeps(), 0) << "marking the last thread is no error";
}

// Where the highlight and the list stand after a sequence of keys.
TEST_F(MarkingLoopTest, MovesAndScrolling) {
  // The list has 21 rows, 2 to 22. In the line-wise cases ten Downs take the highlight from row 2
  // to row 12, and the eleventh scrolls instead, leaving thread 12 on row 12 with thread 2 on top.
  // Page-wise, 50 threads split into pages starting at 1, 22 and 43, so thread 50 stands on row 9.
  const struct {
    const char* name;
    int threads;
    bool page_wise;
    std::vector<std::string> keys;
    // Compared with g.mark's current, current_row and first_shown, and with the beeps of this case
    // alone.
    int krow, currow, kfirst, beeps;
  } cases[] = {
      {"21 threads fill the list", 21, false, {"End"}, 21, 22, 1, 0},
      {"down to row 12 then the list scrolls",
       22,
       false,
       {"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
        "Down", "Down"},
       12,
       12,
       2,
       0},
      {"once the last thread shows the highlight walks on",
       22,
       false,
       {"End", "Up", "Down", "Down"},
       22,
       22,
       2,
       1},
      {"up on row 12 scrolls back",
       40,
       false,
       {"End", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up",
        "Up"},
       29,
       12,
       19,
       0},
      {"up at the top beeps", 40, false, {"Up"}, 1, 2, 1, 1},
      {"End and Home", 40, false, {"End", "Home"}, 1, 2, 1, 0},
      {"Home on the first thread", 40, false, {"Home"}, 1, 2, 1, 0},
      {"PgDn: the thread after the former bottom",
       60,
       false,
       {"PgDn"},
       22,
       2,
       22,
       0},
      {"PgDn near the end", 40, false, {"PgDn"}, 22, 4, 20, 0},
      {"PgDn with the last thread shown", 21, false, {"PgDn"}, 21, 22, 1, 0},
      {"PgDn on the last thread beeps",
       40,
       false,
       {"End", "PgDn"},
       40,
       22,
       20,
       1},
      {"PgUp: the thread before the former top",
       60,
       false,
       {"PgDn", "PgUp"},
       21,
       22,
       1,
       0},
      {"PgUp on the first page",
       60,
       false,
       {"Down", "Down", "PgUp"},
       1,
       2,
       1,
       0},
      {"PgUp on the first thread beeps", 60, false, {"PgUp"}, 1, 2, 1, 1},
      {"Ctrl-C and Ctrl-R page",
       60,
       false,
       {"Ctrl-C", "Ctrl-C", "Ctrl-R"},
       39,
       22,
       19,
       0},
      {"Ctrl-Z: the thread left the screen", 40, false, {"Ctrl-Z"}, 2, 2, 2, 0},
      {"Ctrl-Z: the highlight stays on its thread",
       40,
       false,
       {"Down", "Down", "Down", "Ctrl-Z"},
       4,
       4,
       2,
       0},
      {"Ctrl-W keeps the thread",
       40,
       false,
       {"End", "Up", "Ctrl-W"},
       39,
       22,
       19,
       0},
      {"Ctrl-W at the top beeps", 40, false, {"Down", "Ctrl-W"}, 2, 3, 1, 1},
      {"Ctrl-Z at the end beeps", 40, false, {"End", "Ctrl-Z"}, 40, 22, 20, 1},
      {"Ctrl-E and Ctrl-X",
       40,
       false,
       {"Ctrl-X", "Ctrl-X", "Ctrl-E"},
       2,
       3,
       1,
       0},
      {"page-wise: down from row 22 shows the next page",
       50,
       true,
       {"PgDn", "Up", "Down"},
       22,
       2,
       22,
       0},
      {"page-wise: up from row 2 shows the page before",
       50,
       true,
       {"PgDn", "Up"},
       21,
       22,
       1,
       0},
      {"page-wise: no scrolling on row 12",
       50,
       true,
       {"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
        "Down", "Down"},
       12,
       13,
       1,
       0},
      {"page-wise: PgDn pages to the last page, then its end",
       50,
       true,
       {"PgDn", "PgDn", "PgDn"},
       50,
       9,
       43,
       0},
      {"page-wise: PgDn on the last thread beeps",
       50,
       true,
       {"End", "PgDn"},
       50,
       9,
       43,
       1},
      {"page-wise: PgUp from the last page",
       50,
       true,
       {"End", "PgUp"},
       22,
       2,
       22,
       0},
      {"page-wise: Ctrl-W and Ctrl-Z page",
       50,
       true,
       {"Ctrl-Z", "Ctrl-Z", "Ctrl-W"},
       22,
       2,
       22,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The threads hold handles into the side store, so the store and the forum are emptied
    // together before new threads are added.
    g.store.release();
    g.forum = ForumData();
    g.mark = MarkScreen();
    add_threads(c.threads);
    g.settings.page_scrolling = c.page_wise;
    // Row 12 is where the line-wise cases start to scroll. The page-wise cases run with -1, and
    // one of them walks through row 12 to row 13 without scrolling.
    g.settings.freeze_row = c.page_wise ? -1 : 12;
    int beeps = s.terminal().beeps();
    std::vector<std::string> script = c.keys;
    script.push_back("Esc");
    EXPECT_TRUE(mark_group(test_support::keys_of(script)));
    EXPECT_EQ(g.mark.current, c.krow);
    EXPECT_EQ(g.mark.current_row, c.currow);
    EXPECT_EQ(g.mark.first_shown, c.kfirst);
    EXPECT_EQ(s.terminal().beeps() - beeps, c.beeps);
    // Checks the drawn rows against the list state, which catches a scroll that updates the
    // positions but draws the wrong thread.
    expect_list_shown();
  }
}

TEST_F(MarkingLoopTest, WaysOut) {
  const struct {
    const char* key;
    bool finished;
    MarkingOutcome outcome;
  } cases[] = {
      {"Esc", true, MarkingOutcome::kAllDone},
      {"F7", true, MarkingOutcome::kAllDone},
      {"Q", true, MarkingOutcome::kAllDone},
      {"q", true, MarkingOutcome::kAllDone},
      {"Right", true, MarkingOutcome::kAllDone},
      {"Ctrl-D", true, MarkingOutcome::kAllDone},
      {"Left", false, MarkingOutcome::kPrevious},
      {"Ctrl-S", false, MarkingOutcome::kPrevious},
      {"Alt-K", false, MarkingOutcome::kKill},
      {"Alt-R", false, MarkingOutcome::kRedo},
      {"Alt-N", false, MarkingOutcome::kSkip},
  };
  add_threads(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The run before replaced every tag with 'R' or a blank. Without this the group would be empty
    // and the call would return true at once, whatever the key.
    for (ThreadRecord& t : g.forum.threads) t.mark = '0';
    // A stale outcome from before, never the one expected.
    g.mark.outcome = c.outcome == MarkingOutcome::kRedo ? MarkingOutcome::kSkip
                                                        : MarkingOutcome::kRedo;
    // Down and Space blank the second thread before the way out is taken, which lets the check
    // below tell that leaving does not undo marks.
    EXPECT_EQ(mark_group(keys("Down", "Space", c.key)), c.finished);
    EXPECT_EQ(g.mark.outcome, c.outcome);
    EXPECT_EQ(mark_of(2), ' ') << "marks stay as the user left them";
    EXPECT_EQ(s.row(1).substr(54), "   *** WORKING ***")
        << "the working indicator shows before the way out";
  }
}

TEST_F(MarkingLoopTest, QuickEnds) {
  // The capital O has the same key code as Ctrl-Break, 79, so it ends the program too. The key
  // loop tests that code before the key table, whereas Alt-C is a row of the table.
  for (const char* key : {"Alt-C", "Ctrl-Break", "O"}) {
    SCOPED_TRACE(key);
    g.store.release();
    g.forum = ForumData();
    add_threads(2);
    EXPECT_EQ(exit_status_of_marking(keys(key)), 0);
    EXPECT_FALSE(s.terminal().started()) << "the screen is given back";
    EXPECT_EQ(s.terminal().last_end(), pc::EndPicture::kClear);
  }
}

TEST_F(MarkingLoopTest, KeysWithoutMeaningBeepAndChangeNothing) {
  add_threads(3);
  // Five keys that match no row of the key table give five beeps. The lower-case o is among them,
  // since only the capital shares the break code.
  EXPECT_TRUE(mark_group(keys("Down", "o", "x", "F2", "Ins", "Alt-A", "Esc")));
  EXPECT_EQ(s.terminal().beeps(), 5);
  EXPECT_EQ(g.mark.current, 2);
  EXPECT_EQ(std::string() + mark_of(1) + mark_of(2) + mark_of(3), "RRR");
}

// The presses add up over the cases because g.mark is kept: the screens shown are 0, 1, 2, 0 and
// then, after two presses, 2. Resetting g.mark between cases would break the expectations.
TEST_F(MarkingLoopTest, F1CyclesTheHelpScreensAndTheChoiceStays) {
  add_threads(2);
  const struct {
    int presses;
    const char* first_line;
  } cases[] = {
      {0, "Select thread with up/down arrows."},
      {1,
       "Press S to mark/unmark an entire section, Alt-S for permanent "
       "section"},
      {1,
       "These keys \"forget\" all current marks:  Alt-K kills .MRK & .QSN "
       "file, Alt-R"},
      {1, "Select thread with up/down arrows."},
      {2, "These keys \"forget\" all current marks:"},
  };
  // Each case is a new group: the help screen of the one before stays.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.presses);
    for (ThreadRecord& t : g.forum.threads) t.mark = '0';
    std::vector<pc::KeyEvent> script(static_cast<size_t>(c.presses),
                                     test_support::key("F1"));
    mark_until_keys_run_out(script);
    EXPECT_EQ(s.row(23).substr(4, std::string(c.first_line).size()),
              c.first_line);
    // The last 14 characters of the lower help row are the same on all three screens.
    EXPECT_EQ(s.row(24).substr(s.row(24).size() - 14), "<F1>=more keys");
  }
  EXPECT_EQ(s.terminal().beeps(), 0);
}

// Tests both sides of the limit: 300 threads run normally, while collect_group gives up on the
// 301st and the call returns false without entering the key loop.
TEST_F(MarkingLoopTest, AGroupOver300ThreadsSkipsTheForum) {
  add_threads(300);
  EXPECT_TRUE(mark_group(keys("End", "Esc"))) << "300 threads fit";
  EXPECT_EQ(g.mark.current, 300);
  expect_list_shown();

  g.store.release();
  g.forum = ForumData();
  add_threads(301);
  // The one key answers the prompt on the refusal screen and is not treated as a command.
  s.script(keys("x"));
  EXPECT_FALSE(run_marking_screen(g, '0', 'R', "Heading"));
  EXPECT_EQ(g.mark.outcome, MarkingOutcome::kSkip);
  EXPECT_EQ(s.screen_text(),
            "Maximum of 300 threads exceeded.\n"
            "Press any key to skip this forum.\n");
  EXPECT_EQ(s.terminal().keys_left(), 0u) << "one key was waited for";
}

// Sections 1 1 2 2 2 3, every thread first marked "R".
TEST_F(MarkingLoopTest, SectionKeys) {
  // Three Downs reach thread 4, in the middle of section 2. S then climbs to thread 3, blanks 3 to
  // 5 and stops on 6, the first thread after the run. In the second case Space has blanked thread
  // 4 first, so S turns the whole run back to R, including threads 3 and 5, which were R already.
  const struct {
    const char* name;
    std::vector<std::string> keys;
    std::string marks;
    int krow, beeps;
  } cases[] = {
      {"S on a read thread bypasses its run",
       {"Down", "Down", "Down", "s"},
       "RR   R",
       6,
       0},
      {"S takes the opposite of the highlighted mark",
       {"Down", "Down", "Down", "Space", "Up", "S"},
       "RRRRRR",
       6,
       0},
      {"S on the last run ends on the last thread",
       {"End", "S"},
       "RRRRR ",
       6,
       0},
      {"S on the first run", {"S"}, "  RRRR", 3, 0},
      {"Tab to the next section", {"Tab", "Tab"}, "RRRRRR", 6, 0},
      {"Tab in the last section beeps on the last thread",
       {"Down", "Down", "Tab", "Tab"},
       "RRRRRR",
       6,
       1},
      {"Shift-Tab inside a run goes to its start",
       {"End", "Up", "Up", "Shift-Tab"},
       "RRRRRR",
       3,
       0},
      {"Shift-Tab at a run's start goes to the run before",
       {"Tab", "Shift-Tab"},
       "RRRRRR",
       1,
       0},
      {"Shift-Tab on the first thread beeps", {"Shift-Tab"}, "RRRRRR", 1, 1},
  };
  const int sections[] = {1, 1, 2, 2, 2, 3};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g.store.release();
    g.forum = ForumData();
    for (int i = 0; i < 6; ++i)
      add_thread(sections[i], "Subject " + std::to_string(i + 1));
    int beeps = s.terminal().beeps();
    std::vector<std::string> script = c.keys;
    script.push_back("Esc");
    EXPECT_TRUE(mark_group(test_support::keys_of(script)));
    std::string marks;
    for (int k = 1; k <= 6; ++k) marks += mark_of(k);
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(g.mark.current, c.krow);
    EXPECT_EQ(s.terminal().beeps() - beeps, c.beeps);
    expect_list_shown();
  }
}

// After End the list shows threads 10 to 30, so the run's start at thread 4 is off the screen and
// S has to scroll back to it and forward again. It blanks the 27 threads 4 to 30; Home and Tab
// then land on thread 4.
TEST_F(MarkingLoopTest, SRunsAcrossAScrolledList) {
  for (int i = 1; i <= 30; ++i)
    add_thread(i <= 3 ? 1 : 2, "Subject " + std::to_string(i));
  EXPECT_TRUE(mark_group(keys("End", "S", "Home", "Tab", "Esc")));
  std::string marks;
  for (int k = 1; k <= 30; ++k) marks += mark_of(k);
  EXPECT_EQ(marks, "RRR" + std::string(27, ' '));
  EXPECT_EQ(g.mark.current, 4);
  expect_list_shown();
}

TEST_F(MarkingLoopTest, OptionDShowsTheFreeMemory) {
  // The field starts at column 68; a number too wide for the columns left
  // there moves it left so that it ends on the last column.
  g.settings.show_free_memory = true;
  add_threads(3);
  // Read after the threads are added, since their subjects take space from the store too.
  const int first_free = g.store.free_bytes();
  // From column 68 there are 12 columns left, and the field needs 6 besides its digits. Six digits
  // just fit, and a seventh moves the start to column 67. The sizes must fall from case to case,
  // because the store is only ever filled here.
  const struct {
    const char* what;
    int free_bytes;
    size_t column;
  } cases[] = {
      {"the side store as the catalogue leaves it", first_free, 67},
      {"a store with fewer than a million bytes free", 999999, 68},
      {"a store with 42 bytes free", 42, 68},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each stored string costs its length plus 2 bytes, so a filler takes 80. Going from 999999 to
    // 42 free bytes takes 12499 fillers, which leaves 37 bytes for a last string of 35 characters.
    const std::string filler(78, 'f');
    while (g.store.free_bytes() - c.free_bytes >= 2 + 78)
      ASSERT_TRUE(g.store.store(filler));
    if (g.store.free_bytes() > c.free_bytes) {
      const int rest = g.store.free_bytes() - c.free_bytes - 2;
      ASSERT_TRUE(g.store.store(std::string(static_cast<size_t>(rest), 'f')));
    }
    // Confirms the 2 bytes of overhead that the filling relies on before the screen is looked at.
    ASSERT_EQ(g.store.free_bytes(), c.free_bytes);
    for (ThreadRecord& t : g.forum.threads) t.mark = '0';
    mark_until_keys_run_out({});
    const std::string field = "(mem=" + std::to_string(c.free_bytes) + ")";
    EXPECT_EQ(s.row(2).substr(c.column), field);
    EXPECT_EQ(s.row(2).substr(2, 20), "  [1]  R  Thread 1  ");
  }
}

// A one-line scroll moves the buffer's rows and draws one: the terminal
// sees no more updates for it than for a plain move (a repaint would add
// the working indicator's).
TEST_F(MarkingLoopTest, ScrollingOneLineCostsNoMoreThanAMove) {
  add_threads(40);
  // Each call starts a new marking screen on thread 1 and returns the terminal updates of the
  // whole run, so only differences between calls tell the cost of a single key.
  auto shows_for_downs = [&](size_t downs) {
    for (ThreadRecord& t : g.forum.threads) t.mark = '0';
    const int before = s.terminal().shows();
    mark_until_keys_run_out(
        std::vector<pc::KeyEvent>(downs, test_support::key("Down")));
    return s.terminal().shows() - before;
  };
  shows_for_downs(0);  // the terminal's start is not counted below
  const int walk_9 = shows_for_downs(9), walk_10 = shows_for_downs(10);
  const int scroll_1 = shows_for_downs(11);
  // Looks at the latest run, so the run of eleven Downs has to come last.
  EXPECT_EQ(g.mark.first_shown, 2) << "the eleventh key scrolls";
  // The eleventh Down, which scrolls, must cost the same number of updates as the tenth, which
  // only moves the highlight.
  EXPECT_EQ(scroll_1 - walk_10, walk_10 - walk_9);
}

}  // namespace
}  // namespace marker
