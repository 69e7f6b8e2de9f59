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
// The text PigeonRig::file gives for a file that does not exist, so absence can be compared like
// contents.
const std::string kAbsent = "<absent>";

// The mail alternates between Ann and Bob, so each has a first message, met as a new
// correspondent, and a second, met under whatever was decided at the first. In the expert case
// Alt-K kills Ann's first, Alt-P kills Bob's first and with it his second, and Alt-M files Ann's
// second in MISC.M: one written, three killed.
TEST(MergeRunDecisions, EachDecisionFilesOrKillsTheRightMessages) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::vector<pc::KeyEvent> keys;  // the last one answers the delete question
    std::string archer, baker;
    const char* shared_name;  // the misc file, or the merge file
    std::string shared;
    // The killed PPN's count correspondents killed as a whole, not those who lost a single
    // message. One correspondent can count on both sides: with kill all in the save prompt, Ann is
    // among the 2 PPN's written and is also the 1 killed.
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
    // A script that is a key short gives kWaiting instead of 0, and the screen printed then shows
    // which question was left open.
    ASSERT_EQ(r.run(c.args, c.keys), 0) << r.screen();
    EXPECT_EQ(r.file("ARCHER.M"), c.archer);
    EXPECT_EQ(r.file("BAKER.M"), c.baker);
    EXPECT_EQ(r.file(c.shared_name), c.shared);
    // Rows count from 0, so this is the screen's 22nd line.
    EXPECT_EQ(r.screen_row(21), c.counters);
    EXPECT_FALSE(r.exists("EASYPLEX.MSG")) << "the last key answered Y";
  }
}

// Mail far longer than the message panel: every byte of it reaches its
// file, and after a quit every byte not filed is in the remainder.
TEST(MergeRunLongMail, MessagesOfAnyLengthAreFiledByteForByte) {
  // Lines of 70 bytes with their line end, added until the body reaches 102400 bytes: 1463 lines,
  // 102410 bytes.
  std::string body;
  while (body.size() < 100 * 1024) body += std::string(68, 'b') + "\r\n";
  const std::string long1 =
      message("Ann Archer 100,1", "01-Mar-92 10:00", body);
  // The extra last line makes the two long messages differ at their end as well as in their date,
  // so a lost tail or a swap would show.
  const std::string long2 =
      message("Ann Archer 100,1", "02-Mar-92 10:00", body + "end\r\n");
  // A "#:" line of 30 KB.
  const std::string long_start =
      "#: " + std::string(30 * 1024, '9') +
      message("Bob Baker 200,2", "03-Mar-92 10:00").substr(2);
  // The message with the long first line stands last, after more than 200 KB of mail. Its own "#:"
  // was cut off by substr(2), since the 30 KB line already starts with one.
  const std::string mail = long1 + long2 + long_start;
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> keys;
    // What a quit leaves depends on the switch. With /S EASYPLEX.MSG stays whole and the unfiled
    // mail goes to EASYMSG.PGN; with /D the unfiled mail takes the place of EASYPLEX.MSG and there
    // is no EASYMSG.PGN. In both, the remainder starts with an added line end.
    std::string archer, baker, easyplex, remainder;
  } cases[] = {
      {"a whole run",
       {"/A", "/D"},
       {},
       long1 + long2,
       long_start,
       kAbsent,
       kAbsent},
      {"a quit, save",
       {"/S", "/A", "/M"},
       {"Alt-Q", "Enter"},
       long1,
       kAbsent,
       mail,
       "\r\n" + long2 + long_start},
      {"a quit, delete",
       {"/D", "/A", "/M"},
       {"Alt-Q", "Enter"},
       long1,
       kAbsent,
       "\r\n" + long2 + long_start,
       kAbsent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PigeonRig r;
    r.easyplex(mail);
    EXPECT_EQ(r.run(c.args, test_support::keys_of(c.keys)), 0) << r.screen();
    // The 24 characters stop one short of the program's name, so the rest of the line, with or
    // without a user's name, is not checked.
    EXPECT_EQ(r.screen_row(23).substr(0, 24), "  Thanks for using PIGEO");
    // Compared by EXPECT_TRUE so that a failure does not print 100 KB.
    EXPECT_TRUE(r.file("ARCHER.M") == c.archer);
    EXPECT_TRUE(r.file("BAKER.M") == c.baker);
    EXPECT_TRUE(r.file("EASYPLEX.MSG") == c.easyplex);
    EXPECT_TRUE(r.file("EASYMSG.PGN") == c.remainder);
  }
}

// A file that ends inside a message's header: the header is read as the
// file holds it, whatever line end the reader keeps for writing.
TEST(MergeRunCutHeader, AHeaderCutOffByTheEndOfTheFileIsAnError) {
  const std::string good = message("Ann Archer 100,1", "01-Mar-92 10:00");
  const std::string start = "#: 2 S0/Mail\r\n 02-Mar-92 10:00\r\n";
  // The last case has Sb, Fm and To lines, but with LF alone as their line end they must fail just
  // as a header that stops early does.
  const struct {
    const char* what;
    std::string cut;
  } cases[] = {
      {"the file ends in line 3", start + "Sb: only three lines"},
      {"an EASYPLEX sender's file ends in line 4",
       start + "Sb: four\r\nFm: EASYPLEX"},
      {"lines 3 on end in LF alone", start + "Sb: lf\nFm: Bob 2,2\nTo: Me\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PigeonRig r;
    r.easyplex(good + c.cut);
    EXPECT_EQ(r.run({"/A", "/D"}, {}), 1) << r.screen();
    EXPECT_EQ(r.screen_row(23), "error in message header");
    // Although /D is given, an error leaves the source file untouched.
    EXPECT_EQ(r.file("EASYPLEX.MSG"), good + c.cut);
    // The complete message ahead of the damaged one has already been filed and stays there, so
    // after the error it is in both files.
    EXPECT_EQ(r.file("ARCHER.M"), good);
  }
}

}  // namespace
}  // namespace merger
