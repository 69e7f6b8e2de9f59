/*
 * Drives the section question through the marking screen with scripted keys, then looks at the
 * screen and at the pre-marked set. The first test stops inside the dialogue to see its rows and
 * cursor; the second answers it and leaves the marking screen.
 */
#include "marker/screen/section_dialog.h"

#include <gtest/gtest.h>

#include "marker/screen/marking_fixture.h"

namespace marker {
namespace {

using SectionDialogTest = MarkingFixture;

TEST_F(SectionDialogTest, AsksOnTheHelpRowsWithTheCursorOnTheMark) {
  const struct {
    bool premarked;
    const char* second_line;
  } cases[] = {
      {false, "    Press any other key to cancel this function."},
      {true,
       "    Press N to cancel pre-marking, any other key to leave it in "
       "effect."},
  };
  add_thread(3, "Modem help");
  add_thread(3, "Modem sale");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.premarked ? "pre-marked" : "not pre-marked");
    for (ThreadRecord& t : g.forum.threads) t.mark = '0';
    g.forum.premarked_sections.clear();
    // Section names are two characters wide, so section 3 is " 3"; the two blanks in the expected
    // question come from this.
    if (c.premarked) g.forum.premarked_sections.insert(" 3");
    // The keys end while the question waits for an answer, so its rows are still on the screen.
    mark_until_keys_run_out(keys("Down", "Alt-S"));
    EXPECT_EQ(s.row(23),
              "    Press Y to pre-mark Section  3 next time GLEANER is run.");
    EXPECT_EQ(s.row(24), c.second_line);
    EXPECT_EQ(s.attr(23, 0), 47);
    EXPECT_EQ(s.attr(24, 79), 47);
    EXPECT_EQ(s.attr(3, 0), 27) << "the highlight is off";
    EXPECT_EQ(s.terminal().cursor_row(), 3);
    EXPECT_EQ(s.terminal().cursor_col(), kMarkColumn);
  }
}

TEST_F(SectionDialogTest, AnswersChangeThePreMarkedSections) {
  const struct {
    bool premarked;
    const char* key;
    bool after;
  } cases[] = {
      {false, "y", true},         {false, "N", false}, {false, "x", false},
      {true, "Y", true},          {true, "n", false},  {true, "Esc", true},
      {true, "Ctrl-Break", true},
  };
  add_thread(12, "Printer drivers");
  add_thread(12, "Scanners");
  for (const auto& c : cases) {
    SCOPED_TRACE(
        std::string(c.premarked ? "pre-marked, " : "not pre-marked, ") + c.key);
    // The run before left the marks at R, so they go back to '0' for the next case.
    for (ThreadRecord& t : g.forum.threads) t.mark = '0';
    // Section " 4" is a bystander that has to survive each answer.
    g.forum.premarked_sections = {" 4"};
    if (c.premarked) g.forum.premarked_sections.insert("12");
    // The last Esc leaves the marking screen; an Esc from the case itself answers the question.
    EXPECT_TRUE(mark_group(keys("Down", "Alt-S", c.key, "Esc")));
    std::set<std::string> want = {" 4"};
    if (c.after) want.insert("12");
    EXPECT_EQ(g.forum.premarked_sections, want);
    EXPECT_EQ(std::string() + mark_of(1) + mark_of(2), "RR")
        << "no mark changes";
    EXPECT_EQ(g.mark.current, 2) << "the highlight stays";
  }
}

}  // namespace
}  // namespace marker
