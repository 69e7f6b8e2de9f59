#include "marker/forum_loop.h"

#include <gtest/gtest.h>

#include "testing/key_script.h"
#include "testing/scenario.h"

namespace marker {
namespace {

using test_support::keys;

class ForumLoopTest : public ::testing::Test {
 protected:
  ForumLoopTest() { build_catalogue(g); }

  // A forum of the current directory named name, with one thread per
  // (mark, section + subject, message numbers).
  void forum(
      const std::string& name,
      const std::vector<std::tuple<char, std::string, std::string>>& threads) {
    g.fora.names = {name};
    g.fora.position = 1;
    g.forum = ForumData{};
    g.forum.name = name;
    g.forum.qsn_path = name + ".QSN";
    g.forum.msg_path = name + ".MSG";
    g.forum.history_path = name + ".GLN";
    g.forum.mark_path = name + ".MRK";
    for (const auto& [mark, entry, numbers] : threads) {
      ThreadRecord thread;
      thread.mark = mark;
      thread.subject = *g.store.store(entry);
      thread.numbers = numbers;
      g.forum.threads.push_back(thread);
    }
    g.forum.thread_count = static_cast<int>(g.forum.threads.size());
  }

  // Runs the forum loop to its end; the status when it ended the program.
  int loop() {
    try {
      run_forum_loop(g);
    } catch (const platform::ProgramExit& end) {
      return end.status();
    }
    return -1;
  }

  test_support::Scenario s;
  Gleaner g{s.host()};
};

TEST_F(ForumLoopTest, EachOutcomeWritesWhatItShouldAndGoesOn) {
  // The first thread's mark: a tag when its group was not shown yet.
  const struct {
    const char* what;
    MarkingOutcome outcome;
    char first_mark;
    ForumStep step;
    bool writes;
    std::string mark_file;  // "-" when there is none afterwards
    bool qsn_kept;
  } cases[] = {
      // "x" stays as it is: its one message is the user's own.
      {"all done", MarkingOutcome::kAllDone, ' ', ForumStep::kNext, true,
       "RT 20 ONLY\r\n", true},
      // Every tag left over takes its default: "x" is read now too.
      {"previous", MarkingOutcome::kPrevious, '4', ForumStep::kPrevious, true,
       "RT 10 ONLY\r\nRT 20 ONLY\r\nRT 30 ONLY\r\n", true},
      {"redo", MarkingOutcome::kRedo, '4', ForumStep::kRestart, false,
       "old\r\n", true},
      {"skip", MarkingOutcome::kSkip, '4', ForumStep::kNext, false, "old\r\n",
       true},
      {"kill", MarkingOutcome::kKill, '4', ForumStep::kNext, true, "-", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s.dir().write_file("ALPHA.QSN", "qsn");
    s.dir().write_file("ALPHA.MRK", "old\r\n");
    s.dir().write_file("ALPHA.GLN", "R 1old\r\n");
    forum("ALPHA", {{c.first_mark, " 1Alpha", "10/"},
                    {'R', " 1Beta", "20/"},
                    {' ', " 1Gamma", "25/"},
                    {'x', " 2Delta", "30/"}});
    EXPECT_EQ(act_on_outcome(g, c.outcome), c.step);
    if (c.mark_file == "-") {
      EXPECT_FALSE(s.dir().exists("ALPHA.MRK"));
    } else {
      EXPECT_EQ(s.dir().read_file("ALPHA.MRK"), c.mark_file);
    }
    EXPECT_EQ(s.dir().exists("ALPHA.QSN"), c.qsn_kept);
    EXPECT_EQ(s.dir().read_file("ALPHA.GLN") != "R 1old\r\n", c.writes);
  }
}

TEST_F(ForumLoopTest, AKilledForumIsRememberedAsBypassed) {
  s.dir().write_file("ALPHA.QSN", "qsn");
  forum("ALPHA", {{'1', " 1Alpha", "10/"}, {'R', " 2Beta", "20/"}});
  g.forum.premarked_sections = {" 2"};
  EXPECT_EQ(act_on_outcome(g, MarkingOutcome::kKill), ForumStep::kNext);
  EXPECT_EQ(s.dir().read_file("ALPHA.GLN"),
            "S  2\r\n"
            "  1alpha\r\n"
            "  2beta\r\n");
  EXPECT_EQ(s.terminal().beeps(), 0);  // no question asked
}

TEST_F(ForumLoopTest, AForumNameWithABlankIsNotRead) {
  g.fora.names = {"MY FORUM"};
  s.dir().write_file("MY FORUM.QSN", "1: a  S 1 / b\r\n\r\n");
  s.script(keys("Enter"));
  EXPECT_EQ(loop(), -1);
  EXPECT_EQ(s.screen_text(),
            "\n"
            "GLEANER V1.43\n"
            "\n"
            "Forum: MY FORUM\n"
            "\n"
            "Sorry, I can't handle a forum name with an embedded space.\n"
            "\n"
            "Press <right arrow> to skip to the next forum.\n"
            "Press <left arrow> to skip to the previous forum.\n"
            "Press <Esc> if you are finished marking all forums.\n");
  EXPECT_TRUE(s.files().events().empty());
}

TEST_F(ForumLoopTest, ADeletedQsnFileIsReportedAndTheLoopGoesOn) {
  g.fora.names = {"GONE"};
  g.settings.data_dir = "";
  s.script(keys("x", "Right"));  // any other key shows the prompt again
  EXPECT_EQ(loop(), -1);
  EXPECT_EQ(s.row(3), "Forum: GONE");
  EXPECT_EQ(s.row(4), "Processing GONE.QSN...");
  EXPECT_EQ(s.row(5), "GONE.QSN has been deleted!");
  EXPECT_EQ(s.row(6), "");
  EXPECT_EQ(s.row(10), "");
  EXPECT_EQ(s.row(11), "Press <right arrow> to skip to the next forum.");
  EXPECT_EQ(g.fora.position, 2);
}

TEST_F(ForumLoopTest, TheForumChoiceKeys) {
  const struct {
    const char* key;
    int status;  // -1: the loop returned
    int jforum;  // where it stopped
  } cases[] = {
      {"Esc", -1, 1},   {"q", -1, 1},      {"F7", -1, 1},   {"Enter", -1, 2},
      {"Alt-N", -1, 2}, {"Ctrl-D", -1, 2}, {"Alt-C", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    g.fora.names = {"GONE"};
    s.script(keys(c.key));
    EXPECT_EQ(loop(), c.status);
    EXPECT_EQ(g.fora.position, c.jforum);
  }
}

TEST_F(ForumLoopTest, ALeftKeyAtTheFirstForumBeepsUntilTheUserGoesRight) {
  g.fora.names = {"GONE", "LOST"};
  // GONE: left (at the first forum), left again, Enter (not a right key
  // there), right (GONE again), right (LOST), Esc.
  s.script(keys("Left", "Ctrl-S", "Enter", "Right", "Ctrl-D", "Esc"));
  EXPECT_EQ(loop(), -1);
  EXPECT_EQ(s.terminal().beeps(), 3);
  EXPECT_EQ(g.fora.position, 2);
  EXPECT_EQ(s.row(3), "Forum: LOST");
}

TEST_F(ForumLoopTest, TheFirstForumPromptShowsItsLine) {
  g.fora.names = {"GONE"};
  s.script(keys("Left", "Esc"));
  EXPECT_EQ(loop(), -1);
  EXPECT_EQ(s.screen_text(),
            "\n"
            "GLEANER V1.43\n"
            "\n"
            "You are already at the first forum.\n"
            "\n"
            "Press <right arrow> to skip to the next forum.\n"
            "Press <left arrow> to skip to the previous forum.\n"
            "Press <Esc> if you are finished marking all forums.\n");
  EXPECT_EQ(s.terminal().beeps(), 1);
}

}  // namespace
}  // namespace marker
