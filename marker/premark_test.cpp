/*
 * Checks the order in which the tagging rules win and what PREMARK does to a whole forum. The
 * table test calls thread_tag directly on one set of keys and word lists, built so that several
 * rules fit the same thread. The fixture tests go through QARRAY and the side store instead.
 */
#include "marker/premark.h"

#include <gtest/gtest.h>

#include "marker/mark_file_test_fixture.h"

namespace marker {
namespace {

TEST(ThreadTagTest, TheRulesInOrderOfStrength) {
  ForumData forum;
  // Keys carry the section in two characters, as " 3", and the subject in lower case, since
  // thread_tag looks up the result of thread_key.
  forum.MYKEYS = {{" 3modem help", "1301"}, {" 3read too", "5"}};
  // " 3read too" is in MYKEYS as well, and " 4both" in NOKEYS as well, so the cases show which set
  // wins.
  forum.YESKEYS = {" 3read too", " 4read before", " 4both"};
  forum.NOKEYS = {" 4bypassed", " 4both"};
  forum.PREMARKSECT = {" 7"};
  Preferences prefs;
  prefs.YESPREFS = {"modem", "tips"};
  prefs.NOPREFS = {"sale", "tips"};  // listed in both: counts as of interest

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

TEST_F(PremarkTest, TagsEveryThreadAndDropsTheMessageKeys) {
  g.settings.SUPPRESSFLAG = true;
  add_thread(" 3Modem help", ' ', "1301/");
  add_thread(" 3Other", ' ', "1302/");
  g.forum.MYKEYS[" 3modem help"] = "1301";
  // This thread has no entry in MYKEYS, so it falls through to NOKEYS and gets '3'.
  g.forum.NOKEYS.insert(" 3other");
  PREMARK(g);
  EXPECT_EQ(g.forum.QARRAY[0].mark, 'x');
  EXPECT_EQ(g.forum.QARRAY[1].mark, '3');
  EXPECT_TRUE(g.forum.MYKEYS.empty());
}

TEST_F(PremarkTest, AppendModeKeepsTheMarksOfTheOldMarkFile) {
  g.forum.APPENDMODE = true;
  add_thread(" 3Modem help", 'y', "1301/");
  add_thread(" 3Other", 'n', "1302/");
  // Without the append mode check these settings would change both marks: the second thread would
  // become '1' through its message key, the first '4' through "modem".
  g.forum.MYKEYS[" 3other"] = "1302";
  g.forum.YESKEYS.insert(" 3other");
  g.prefs.YESPREFS.insert("modem");
  PREMARK(g);
  EXPECT_EQ(g.forum.QARRAY[0].mark, 'y');
  EXPECT_EQ(g.forum.QARRAY[1].mark, 'n');
}

}  // namespace
}  // namespace marker
