/*
 * Checks the tagging on two levels. The table test calls thread_tag directly with hand-made key
 * sets, so that each rule and each conflict between two rules can be tried alone. The PremarkTest
 * cases run premark_threads on a whole Gleaner, where the subjects come out of the side store and
 * the marks are written back to the thread records.
 */
#include "marker/premark.h"

#include <gtest/gtest.h>

#include "marker/mark_file_test_fixture.h"

namespace marker {
namespace {

TEST(ThreadTagTest, TheRulesInOrderOfStrength) {
  ForumData forum;
  // Keys are written lower-cased with a 2-character section, as thread_key makes them, while the
  // entries in the table keep mixed case. " 3read too" and " 4both" each stand in two collections
  // to show which rule wins.
  forum.keys_to_user = {{" 3modem help", "1301"}, {" 3read too", "5"}};
  forum.read_keys = {" 3read too", " 4read before", " 4both"};
  forum.bypassed_keys = {" 4bypassed", " 4both"};
  forum.premarked_sections = {" 7"};
  Preferences prefs;
  prefs.wanted_words = {"modem", "tips"};
  prefs.unwanted_words = {"sale",
                          "tips"};  // listed in both: counts as of interest

  // Only the entry, count, numbers and option vary from row to row. In the last row "12Modem Help"
  // becomes the key "12modem help", which misses " 3modem help", so the word "modem" decides and
  // gives "4" even with option S.
  const struct {
    const char* name;
    const char* entry;
    uint16_t count;
    const char* numbers;
    bool suppress;
    char tag;
  } cases[] = {
      {"to the user", " 3Modem Help", 1, "1301/", false, '1'},
      {"to the user, alone, option S", " 3Modem Help", 1, "1301/", true, 'x'},
      {"to the user, one reply, option S", " 3Modem Help", 2, "1301/", true,
       '1'},
      {"to the user, another first number", " 3Modem Help", 1, "1300/", true,
       '1'},
      {"to the user beats read before", " 3Read too", 4, "1/2/", false, '1'},
      {"read before", " 4Read Before", 1, "9/", false, '2'},
      {"read before beats bypassed", " 4both", 1, "9/", false, '2'},
      {"bypassed", " 4bypassed", 1, "9/", false, '3'},
      {"word of interest", " 4modem for sale", 1, "9/", false, '4'},
      {"word of interest, pre-marked section", " 7For sale: modem", 1, "9/",
       false, '6'},
      {"word of no interest in a pre-marked section", " 7Sale", 1, "9/", false,
       '5'},
      {"a word in both lists", " 4Tips", 1, "9/", false, '4'},
      {"no word, pre-marked section", " 7a b c", 1, "9/", false, '6'},
      {"nothing known", " 4Hello", 1, "9/", false, '0'},
      {"nothing known, pre-marked section", " 7Hello", 1, "9/", false, '6'},
      {"a key that differs only by section", "12Modem Help", 1, "1301/", true,
       '4'},
  };
  for (const auto& c : cases) {
    ThreadRecord thread;
    thread.count = c.count;
    thread.numbers = c.numbers;
    EXPECT_EQ(thread_tag(forum, prefs, c.suppress, c.entry, thread), c.tag)
        << c.name;
  }
}

class PremarkTest : public ForumFilesTest {};

// The first thread consists of just message 1301, which is to the user, so suppress_single turns
// its "1" into "x". The second has no message to the user and falls through to the bypassed keys.
TEST_F(PremarkTest, TagsEveryThreadAndDropsTheMessageKeys) {
  g.settings.suppress_single = true;
  add_thread(" 3Modem help", ' ', "1301/");
  add_thread(" 3Other", ' ', "1302/");
  g.forum.keys_to_user[" 3modem help"] = "1301";
  g.forum.bypassed_keys.insert(" 3other");
  premark_threads(g);
  EXPECT_EQ(g.forum.threads[0].mark, 'x');
  EXPECT_EQ(g.forum.threads[1].mark, '3');
  EXPECT_TRUE(g.forum.keys_to_user.empty());
}

// The sets are filled so that tagging would change both marks: "modem" would turn "y" into "4",
// and the key " 3other" would count as to the user. Unchanged marks thus prove the early return.
TEST_F(PremarkTest, AppendModeKeepsTheMarksOfTheOldMarkFile) {
  g.forum.append_mode = true;
  add_thread(" 3Modem help", 'y', "1301/");
  add_thread(" 3Other", 'n', "1302/");
  g.forum.keys_to_user[" 3other"] = "1302";
  g.forum.read_keys.insert(" 3other");
  g.prefs.wanted_words.insert("modem");
  premark_threads(g);
  EXPECT_EQ(g.forum.threads[0].mark, 'y');
  EXPECT_EQ(g.forum.threads[1].mark, 'n');
}

}  // namespace
}  // namespace marker
