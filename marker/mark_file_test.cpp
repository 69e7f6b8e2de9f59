/*
 * Checks the two line forms of the mark file and the question put when one exists. The tests of
 * the question write TEST.MRK, script the keys in advance, and judge the result by the returned
 * choice, append_mode, the collected numbers, the beeps or the screen. Since the question beeps
 * once each time it is put, the beep count tells how often it was asked.
 */
#include "marker/mark_file.h"

#include <gtest/gtest.h>

#include "marker/mark_file_test_fixture.h"

namespace marker {
namespace {

using test_support::keys;

TEST(MarkFileLineTest, LinesOfBothForms) {
  // In the old form both runs of blanks are required, "RT" and "ONLY" must be in capitals, and
  // text after "ONLY" is ignored. The number stays text, so "0012" keeps its zeros.
  const struct {
    const char* line;
    bool new_format;
    const char* number;  // nullptr: an unknown line
  } cases[] = {
      {"RT 1234 ONLY", false, "1234"},
      {"RT   0012  ONLY and more", false, "0012"},
      {"RT 1234 ONLYX", false, "1234"},
      {"RT1234 ONLY", false, nullptr},
      {"RT 1234ONLY", false, nullptr},
      {"RT 12a4 ONLY", false, nullptr},
      {"RT 1234 only", false, nullptr},
      {"rt 1234 ONLY", false, nullptr},
      {"RT  ONLY", false, nullptr},
      {"REA THR NUM:1234", false, nullptr},
      {"REA THR NUM:1234", true, "1234"},
      {"REA THR NUM:1234 extra", true, "1234"},
      {"REA THR NUM: 1234", true, nullptr},
      {"REA THR NUM:", true, nullptr},
      {"RT 1234 ONLY", true, nullptr},
      {"", true, nullptr},
  };
  for (const auto& c : cases) {
    std::optional<std::string> number = parse_mark_line(c.line, c.new_format);
    std::string name = std::string(c.line) + (c.new_format ? " (N)" : "");
    // For a known line, value_or turns an unexpected nullopt into a plain mismatch that names the
    // case, and the loop goes on.
    if (!c.number)
      EXPECT_FALSE(number) << name;
    else
      EXPECT_EQ(number.value_or("<unknown>"), c.number) << name;
  }
  EXPECT_EQ(mark_line("1234", false), "RT 1234 ONLY");
  EXPECT_EQ(mark_line("1234", true), "REA THR NUM:1234");
}

class MarkFileCheckTest : public ForumFilesTest {};

TEST_F(MarkFileCheckTest, NoMarkFileGoesOnAtOnce) {
  EXPECT_EQ(check_mark_file(g), MarkFileChoice::kGoOn);
  EXPECT_FALSE(g.forum.append_mode);
  EXPECT_EQ(s.terminal().beeps(), 0);
  EXPECT_EQ(s.screen_text(), "");
}

TEST_F(MarkFileCheckTest, TheQuestionAndItsKeys) {
  const struct {
    const char* key;
    MarkFileChoice choice;
  } cases[] = {
      {"Esc", MarkFileChoice::kFinish},
      {"F7", MarkFileChoice::kFinish},
      {"q", MarkFileChoice::kFinish},
      {"Enter", MarkFileChoice::kNextForum},
      {"Right", MarkFileChoice::kNextForum},
      {"Ctrl-D", MarkFileChoice::kNextForum},
      {"Alt-N", MarkFileChoice::kNextForum},
      {"Left", MarkFileChoice::kPreviousForum},
      {"Ctrl-S", MarkFileChoice::kPreviousForum},
      {"O", MarkFileChoice::kGoOn},
      {"o", MarkFileChoice::kGoOn},
      {"0", MarkFileChoice::kGoOn},
      {"a", MarkFileChoice::kGoOnAppending},
      {"A", MarkFileChoice::kGoOnAppending},
  };
  for (const auto& c : cases) {
    // Each key gets its own terminal, so the beep count starts at zero and 1 means that the key
    // was taken at once.
    ForumCase fc;
    fc.write_lines("TEST.MRK", {"RT 1 ONLY"});
    fc.s.script(keys(c.key));
    EXPECT_EQ(check_mark_file(fc.g), c.choice) << c.key;
    EXPECT_EQ(fc.g.forum.append_mode,
              c.choice == MarkFileChoice::kGoOnAppending)
        << c.key;
    EXPECT_EQ(fc.s.terminal().beeps(), 1) << c.key;
  }
}

TEST_F(MarkFileCheckTest, ScreenTextAndOtherKeysAskAgain) {
  write_lines("TEST.MRK", {"RT 1 ONLY"});
  // x and Up are no answers, so the question is put three times, once for each scripted key.
  s.script(keys("x", "Up", "o"));
  EXPECT_EQ(check_mark_file(g), MarkFileChoice::kGoOn);
  EXPECT_EQ(s.terminal().beeps(), 3);
  // The text holds the question once although it was put three times, as new_screen starts each
  // round afresh.
  EXPECT_EQ(s.screen_text(),
            "\nGLEANER V1.43\n\n\nTEST.MRK already exists!\n\n"
            "Press A to append or change marks for this forum.\n"
            "Press O to overwrite (redo) this forum.\n\n"
            "Press <right arrow> to skip to the next forum.\n"
            "Press <left arrow> to skip to the previous forum.\n"
            "Press <Esc> if you are finished marking all forums.\n");
}

TEST_F(MarkFileCheckTest, AltCTakesTheQuickEnd) {
  write_lines("TEST.MRK", {"RT 1 ONLY"});
  s.script(keys("Alt-C"));
  // The quick end leaves check_mark_file by an exception carrying the exit status, so there is no
  // choice to compare.
  EXPECT_EQ(exit_status([&] { check_mark_file(g); }), 0);
  EXPECT_FALSE(g.term.started());
}

TEST_F(MarkFileCheckTest, AppendReadsTheNumbersAndShowsUnknownLines) {
  // The second line has the new form and is unknown while new_format is off; the repeated 1234
  // collapses in the set, and 0077 keeps its zeros.
  write_lines("TEST.MRK", {"RT 1234 ONLY", "REA THR NUM:99", "RT 0077 ONLY",
                           "RT 1234 ONLY", std::string(100, 'w')});
  s.script(keys("a"));
  EXPECT_EQ(check_mark_file(g), MarkFileChoice::kGoOnAppending);
  EXPECT_EQ(g.forum.marked_numbers, (std::set<std::string>{"0077", "1234"}));
  // The question fills rows 0 to 11, so the running text goes on at row 12; each unknown line
  // takes two rows.
  EXPECT_EQ(s.row(12), "Processing TEST.MRK...");
  EXPECT_EQ(s.row(13), "Unknown line in mark file:");
  EXPECT_EQ(s.row(14), "REA THR NUM:99");
  EXPECT_EQ(s.row(15), "Unknown line in mark file:");
  EXPECT_EQ(s.row(16), std::string(80, 'w'));  // cut to the screen's width
}

TEST_F(MarkFileCheckTest, AppendWithNewFormatMarks) {
  g.settings.new_format = true;
  // With the option on the roles are swapped, and the RT line is now the unknown one.
  write_lines("TEST.MRK", {"REA THR NUM:1250", "RT 1234 ONLY"});
  s.script(keys("A"));
  EXPECT_EQ(check_mark_file(g), MarkFileChoice::kGoOnAppending);
  EXPECT_EQ(g.forum.marked_numbers, std::set<std::string>{"1250"});
  EXPECT_EQ(s.row(13), "Unknown line in mark file:");
  EXPECT_EQ(s.row(14), "RT 1234 ONLY");
}

}  // namespace
}  // namespace marker
