/*
 * Plays scripted keys through the marking screen into the word selection and its confirmation. One
 * group of tests watches the cursor, beeps and help rows; the other, on a fixture of 30 threads,
 * checks the preference sets, the changed flag and the marks. A run whose keys end early leaves
 * the dialogue on the screen for inspection, while mark_group runs to the closing Esc. Tests that
 * loop over cases reset marks and preferences themselves, because one run's results would carry
 * into the next.
 */
#include "marker/screen/word_dialog.h"

#include <gtest/gtest.h>

#include "marker/screen/marking_fixture.h"
#include "marker/screen/update_prefs.h"

namespace marker {
namespace {

using WordDialogTest = MarkingFixture;

// The four leading blanks are added on the screen; the catalogue texts start at "Global" and
// "word".
const char kWordHelp1[] =
    "    Global preferences:  Select word with left/right arrows.  Press Y if";
const char kWordHelp2[] =
    "    word is of interest, N if word is not of interest, <Enter> when done.";

TEST_F(WordDialogTest, ASubjectWithoutWordsOnlyBeeps) {
  add_thread(1, "A B 1 x - ?");
  mark_until_keys_run_out(keys("G"));
  EXPECT_EQ(s.terminal().beeps(), 1);
  EXPECT_EQ(s.row(23).substr(4, 10), "Select thr") << "no dialogue";
  EXPECT_EQ(s.attr(2, 0), 31) << "the normal highlight again";
}

TEST_F(WordDialogTest, TheCursorWalksUnderTheWordsOfTheShownSubject) {
  // Only the 24 characters shown at the subject column count: "ok" is cut
  // to "o" and offers nothing.
  add_thread(1, "A Re: MODEM tips, 2 U  ok");
  // The words are "Re", "MODEM" and "tips" at offsets 2, 6 and 12, which the screen shows at
  // columns 14, 18 and 24. The single characters A, 2, U and the cut "o" are passed over, so a
  // third step right has nowhere to go and beeps.
  const struct {
    std::vector<std::string> keys;
    int col, beeps;
  } cases[] = {
      {{"g"}, 14, 0},
      {{"G", "Right"}, 18, 0},
      {{"G", "Right", "Ctrl-F", "Ctrl-D"}, 24, 1},
      {{"G", "Left"}, 14, 1},
      {{"G", "Right", "Right", "Ctrl-S"}, 18, 0},
      {{"G", "Right", "Ctrl-A"}, 14, 0},
      {{"G", "F2"}, 14, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.size());
    for (ThreadRecord& t : g.forum.threads) t.mark = '0';
    // The terminal's count runs on from case to case, so each case is measured from its own start.
    int beeps = s.terminal().beeps();
    mark_until_keys_run_out(test_support::keys_of(c.keys));
    EXPECT_EQ(s.terminal().cursor_row(), 2);
    EXPECT_EQ(s.terminal().cursor_col(), c.col);
    EXPECT_EQ(s.terminal().beeps() - beeps, c.beeps);
    EXPECT_EQ(s.row(23), kWordHelp1);
    EXPECT_EQ(s.row(24), kWordHelp2);
    EXPECT_EQ(s.attr(2, 0), 47) << "the word highlight";
    EXPECT_EQ(s.attr(23, 0), 47);
  }
}

// Thread 1 is highlighted; threads 1, 3 and 30 hold "modem", thread 30 past
// the shown part of its subject; "Modems" is another word; thread 4 is of
// another group.
class WordChoiceTest : public MarkingFixture {
 protected:
  WordChoiceTest() {
    add_thread(1, "Modem help", '0');
    add_thread(1, "Printers", '0');
    add_thread(2, "Fast MODEM", '0');
    add_thread(2, "Modem prices", '4');
    add_thread(2, "Modems", '0');
    // Five threads before this loop and 24 in it make the one after it thread 30.
    for (int i = 6; i <= 29; ++i)
      add_thread(3, "Thread " + std::to_string(i), '0');
    add_thread(4, "What to do with an old 1200 baud modem", '0');
  }

  std::string marks() {
    std::string m;
    for (const ThreadRecord& t : g.forum.threads) m += t.mark;
    return m;
  }
};

TEST_F(WordChoiceTest, YesMarksTheGroupsThreadsHoldingTheWord) {
  const struct {
    const char* name;
    bool known;  // already a word of interest
  } cases[] = {{"a new word", false}, {"a known word", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Index 3 is thread 4, whose mark '4' keeps it outside the '0' group.
    for (size_t i = 0; i < g.forum.threads.size(); ++i)
      g.forum.threads[i].mark = i == 3 ? '4' : '0';
    g.prefs = Preferences();
    if (c.known) g.prefs.wanted_words.insert("modem");
    // In both cases the word has to leave this set, so words_changed is set even when "modem" is
    // already wanted.
    g.prefs.unwanted_words.insert("modem");
    // Threads of the '0' group that get no mark end with the last argument, here a blank.
    EXPECT_TRUE(mark_group(keys("G", "Y", "Enter", "Esc"), '0', ' '));
    EXPECT_EQ(g.prefs.wanted_words, std::set<std::string>{"modem"});
    EXPECT_EQ(g.prefs.unwanted_words, std::set<std::string>{});
    EXPECT_TRUE(g.prefs.words_changed)
        << "taken out of the words of no interest";
    // Threads 1, 3 and 30 are R, 2 and 5 blank, 4 untouched, and the 24 blanks are threads 6 to
    // 29: 5 + 24 + 1 = 30.
    EXPECT_EQ(marks(), "R R4 " + std::string(24, ' ') + "R");
    // Thread 1 stands on row 2, so row 4 is thread 3.
    EXPECT_EQ(s.row(4).substr(9, 1), "R") << "row drawn again";
    EXPECT_EQ(g.mark.current, 1);
  }
}

TEST_F(WordChoiceTest, YesOnAKnownWordLeavesTheFlagButStillMarks) {
  g.prefs.wanted_words.insert("modem");
  EXPECT_TRUE(mark_group(keys("G", "y", "Enter", "Esc"), '0', ' '));
  // "modem" is already wanted and not unwanted, so neither set changes.
  EXPECT_FALSE(g.prefs.words_changed);
  EXPECT_EQ(marks(), "R R4 " + std::string(24, ' ') + "R");
}

TEST_F(WordChoiceTest, NoMovesAWordOfInterestAndLeavesTheMarks) {
  g.prefs.wanted_words = {"modem", "help"};
  // Unmarked threads end as R here, so the R's checked below come from this argument and not from
  // the N answer.
  EXPECT_TRUE(mark_group(keys("G", "n", "Enter", "Esc"), '0', 'R'));
  EXPECT_EQ(g.prefs.wanted_words, std::set<std::string>{"help"});
  EXPECT_EQ(g.prefs.unwanted_words, std::set<std::string>{"modem"});
  EXPECT_TRUE(g.prefs.words_changed);
  EXPECT_EQ(marks(), "RRR4" + std::string(26, 'R'));
}

TEST_F(WordChoiceTest, AnUnconfirmedChoiceBeepsAndTheSelectionGoesOn) {
  // Y then x and N then Esc are two refusals, hence two beeps. Right moves from "modem" to "help",
  // which Y and Enter confirm, and the last Esc leaves the marking screen. Thread 1 alone holds
  // "help".
  EXPECT_TRUE(mark_group(
      keys("G", "Y", "x", "N", "Esc", "Right", "Y", "Enter", "Esc"), '0', ' '));
  EXPECT_EQ(s.terminal().beeps(), 2);
  EXPECT_EQ(g.prefs.wanted_words, std::set<std::string>{"help"});
  EXPECT_EQ(g.prefs.unwanted_words, std::set<std::string>{});
  EXPECT_EQ(marks(), "R  4" + std::string(26, ' '));
}

TEST_F(WordChoiceTest, TheConfirmationNamesVerbAndWord) {
  mark_until_keys_run_out(keys("G", "Y"));
  EXPECT_EQ(s.row(23),
            "              Automatically read threads containing \"modem\"");
  EXPECT_EQ(s.row(24),
            "              Press <Enter> to confirm, any other key to abort.");
  EXPECT_EQ(s.attr(23, 0), 47);
}

TEST_F(WordChoiceTest, ABreakKeyEndsTheProgram) {
  for (const char* at : {"selection", "confirmation"}) {
    SCOPED_TRACE(at);
    for (ThreadRecord& t : g.forum.threads) t.mark = '0';
    EXPECT_EQ(exit_status_of_marking(std::string(at) == "selection"
                                         ? keys("G", "Ctrl-Break")
                                         : keys("G", "N", "Ctrl-Break")),
              0);
    EXPECT_FALSE(s.terminal().started());
    // At the confirmation the break is handled before the sets are edited, so the N before it
    // stores nothing.
    EXPECT_TRUE(g.prefs.unwanted_words.empty());
  }
}

TEST_F(WordChoiceTest, UpAndDownLeaveTheSelectionAndMove) {
  // The first Down goes to thread 2, G opens the selection there, and the second Down both closes
  // it and moves on to thread 3 on row 4.
  mark_until_keys_run_out(keys("Down", "G", "Down"));
  EXPECT_EQ(g.mark.current, 3);
  EXPECT_EQ(s.attr(4, 0), 31);
  EXPECT_EQ(s.attr(3, 0), 27);
  EXPECT_EQ(s.row(23).substr(4, 10), "Select thr");
  EXPECT_EQ(s.attr(23, 0), 111);

  for (ThreadRecord& t : g.forum.threads) t.mark = '0';
  // Ctrl-E closes the selection on thread 2 and moves up to thread 1; of the two Escs, the first
  // ends the second selection and the other the marking.
  EXPECT_TRUE(mark_group(keys("Down", "G", "Ctrl-E", "G", "Esc", "Esc")));
  EXPECT_EQ(g.mark.current, 1);
  EXPECT_EQ(s.terminal().beeps(), 0);
}

TEST_F(WordChoiceTest, TheLongestConfirmationEndsInColumn79) {
  // The old subjects leave the store together with the threads that used them, so the new thread
  // becomes the highlighted one.
  g.store.release();
  g.forum = ForumData();
  add_thread(1, "abcdefghijklmnopqrstuvwx");
  mark_until_keys_run_out(keys("G", "N"));
  EXPECT_EQ(s.row(23),
            "              Automatically bypass threads containing "
            "\"abcdefghijklmnopqrstuvwx\"");
  // 14 blanks, 40 characters up to the quote and 24 letters with two quotes make 80, columns 0 to
  // 79.
  EXPECT_EQ(s.row(23).size(), 80u);
}

}  // namespace
}  // namespace marker
