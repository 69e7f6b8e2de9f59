// The review dialogue as the user meets it in a whole pigeon run: its
// prompts, confirmations, help lines, the message panel and the F1 panel.
#include <gtest/gtest.h>

#include "merger/merge_run_rig.h"

namespace merger {
namespace {

using rig::message;
using rig::PigeonRig;
using test_support::keys;
using test_support::keys_of;

const std::string kA1 =
    message("Ann Archer 100,1", "01-Mar-92 10:00", "a1\r\n");
const std::string kB1 = message("Bob Baker 200,2", "02-Mar-92 10:00", "b1\r\n");
const std::string kA2 =
    message("Ann Archer 100,1", "03-Mar-92 10:00", "a2\r\n");
// Ann's second message comes after Bob's, so a test can meet a new correspondent, another new one
// and then a known one in a single run.
const std::string kMail = kA1 + kB1 + kA2;

constexpr const char* kConfirm =
    "  Press <Enter> to confirm, any other key to cancel";

// Runs pigeon on kMail up to the wait after the keys.
std::string waiting_prompt(PigeonRig& r, const std::vector<std::string>& args,
                           const std::vector<pc::KeyEvent>& keys) {
  // The key list must end while pigeon still wants input; a run that finishes fails the
  // expectation here. Rows count from 0, so 23 and 24 are the two lines of the prompt on a 25-line
  // screen.
  r.easyplex(kMail);
  EXPECT_EQ(r.run(args, keys), PigeonRig::kWaiting) << r.screen();
  return r.screen_row(23) + "\n" + r.screen_row(24);
}

// Each case is run three times: up to the question, with Esc as the answer, and in expert mode.
// The keys before the last one bring the run to the right prompt. For the quit case, Enter first
// files Ann's message, since a quit with nothing written would not ask. For the save prompt, two
// Enters under /M file Ann's and Bob's first messages, and Ann's second one then asks.
TEST(ReviewConfirmations, AskedUnlessExpertAndCancelledByAnyOtherKey) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> keys;  // the last one asks the question
    std::string question;
    std::string prompt;  // the first prompt line, back after the cancel
  } cases[] = {
      {"kill this",
       {},
       {"Alt-K"},
       std::string("  Kill this message from Ann Archer [100,1]?\n") + kConfirm,
       "  Edit file name for Ann Archer [100,1]"},
      {"kill all",
       {},
       {"F10"},
       std::string("  Kill ALL messages to and from Ann Archer [100,1]?\n") +
           kConfirm,
       "  Edit file name for Ann Archer [100,1]"},
      {"misc file",
       {"/MEXT=TXT"},
       {"F4"},
       std::string("  Put message from Ann Archer [100,1] in MISC.TXT?\n") +
           kConfirm,
       "  Edit file name for Ann Archer [100,1]"},
      {"save this, stop at the next",
       {},
       {"Alt-S"},
       "  Save THIS message from Ann Archer [100,1], but\n  stop on next "
       "one?  Press <Enter> to confirm, any other key to cancel",
       "  Edit file name for Ann Archer [100,1]"},
      {"quit once something was written",
       {},
       {"Enter", "Alt-Q"},
       "  Quit PIGEON?  Press <Enter> to confirm, any other key to resume\n",
       "  Edit file name for Bob Baker [200,2]"},
      {"kill all in the save prompt names the record's name",
       {"/M"},
       {"Enter", "Enter", "P"},
       std::string("  Kill ALL messages to and from Ann Archer [100,1]?\n") +
           kConfirm,
       "  Save this message from Ann Archer [100,1]?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      PigeonRig r;
      EXPECT_EQ(waiting_prompt(r, c.args, keys_of(c.keys)), c.question);
    }
    {
      PigeonRig r;
      std::vector<std::string> cancelled = c.keys;
      cancelled.push_back("Esc");
      waiting_prompt(r, c.args, keys_of(cancelled));
      // Only the first row is compared: it shows that the dialogue is still at the same message
      // and did not take the cancelled action.
      EXPECT_EQ(r.screen_row(23), c.prompt);
    }
    {
      // In expert mode the key acts at once: the dialogue is over and the
      // next prompt (or the end of the run) follows.
      PigeonRig r;
      std::vector<std::string> args = c.args;
      args.push_back("/X");
      r.easyplex(kMail);
      r.run(args, keys_of(c.keys));
      EXPECT_EQ(r.screen().find(c.question), std::string::npos);
    }
  }
}

TEST(ReviewQuit, WithNothingWrittenOrKilledNeedsNoConfirmation) {
  PigeonRig r;
  r.easyplex(kMail);
  EXPECT_EQ(r.run({}, keys("Alt-Q")), 0);
  EXPECT_EQ(r.screen_row(23), "  Thanks for using PIGEON!");
}

// The expected lines follow the group order with the empty groups left out, and several lists end
// with their first line again to show the wrap. The "m" and "Alt-M" cases differ because Alt-M has
// an action, which the save prompt ignores, while a plain M has none and turns the page.
TEST(ReviewHelpLines, SpaceAndKeysWithoutMeaningCycleThroughTheGroups) {
  const char* kSave1 =
      "<Enter> saves THIS msg; AltS saves ALL msgs to/from this PPN.";
  const char* kKill = "AltK kills msg; AltP kills ALL msgs to/from this PPN.";
  const char* kQuit = "AltQ quits.  AltV toggles MESSAGE and FILE windows.";
  const char* kMisc = "AltM saves msgs to/from this PPN to misc. file.";
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> keys;  // to reach the prompt
    std::string next;               // the key pressed between the lines
    // The edit prompt has 2 blanks, an undotted field of 8 and 1 blank before the help, hence 11;
    // the save prompt has just the 2 blanks.
    size_t help_at;                 // where the help line starts on row 25
    std::vector<std::string> lines;
  } cases[] = {
      {"edit prompt, stop once",
       {},
       {},
       "Space",
       11,
       {"<Enter> saves ALL msgs to/from this PPN.", kKill,
        "AltS saves THIS msg, stops next msg to/from this PPN.", kMisc, kQuit,
        "<Enter> saves ALL msgs to/from this PPN."}},
      {"edit prompt, stop every",
       {"/M"},
       {},
       "Space",
       11,
       {"<Enter> saves THIS msg; AltS saves ALL to/from PPN.", kKill, kMisc,
        kQuit, "<Enter> saves THIS msg; AltS saves ALL to/from PPN."}},
      {"edit prompt, function key names",
       {"/K"},
       {},
       "Space",
       11,
       {"<Enter> saves ALL msgs to/from this PPN.",
        "F9 kills msg; F10 kills ALL msgs to/from this PPN.",
        "F7 saves THIS msg, stops next msg to/from this PPN.",
        "F4 saves msgs to/from this PPN to miscellaneous file.",
        "F2 quits.  F3 toggles MESSAGE and FILE windows."}},
      {"save prompt: groups 3 and 4 have no line",
       {"/M"},
       {"Enter", "Enter"},
       "Space",
       2,
       {kSave1, kKill, kQuit, kSave1}},
      {"save prompt: a plain M is no command",
       {"/M"},
       {"Enter", "Enter"},
       "m",
       2,
       {kSave1, kKill, kQuit}},
      {"save prompt: Alt-M is ignored and asks the same again",
       {"/M"},
       {"Enter", "Enter"},
       "Alt-M",
       2,
       {kSave1, kSave1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> pressed = c.keys;
    // Each expected line gets a fresh run with one more key than the last, so line i is seen after
    // i presses of the key under test.
    for (size_t i = 0; i < c.lines.size(); ++i) {
      SCOPED_TRACE(i);
      PigeonRig r;
      waiting_prompt(r, c.args, keys_of(pressed));
      std::string row = r.screen_row(24);
      EXPECT_EQ(row.substr(c.help_at, c.lines[i].size()), c.lines[i]);
      // Position 69 counted from 0 is column 70, the same in both prompts whatever the length of
      // the help line.
      EXPECT_EQ(row.substr(69), "(SP=more)");
      pressed.push_back(c.next);
    }
  }
}

TEST(ReviewEditPrompt, SpaceNeverGoesIntoTheFileName) {
  PigeonRig r;
  r.easyplex(kA1);
  // Space comes back as a help key and not as text. The letters before and after it still join
  // into one name, which shows that redrawing the prompt keeps the typed text.
  EXPECT_EQ(r.run({"/S"}, keys("Space", "ab", "Space", "c", "Enter")), 0);
  EXPECT_EQ(r.file("ABC.M"), kA1);
}

// After the first Enter Ann's message is filed and the run waits at Bob's prompt, so the file list
// has one message for her. Enter there files Bob's, and Ann's second message follows without a
// prompt because her first Enter meant save all; her count is then 2.
TEST(ReviewMessagePanel, VTogglesItAndTheDialogueEndsOnTheFileList) {
  const std::string kAnnLine =
      "  100,1        Ann Archer                        ARCHER.M       1 "
      "message";
  const std::string kAnnLater =
      "  100,1        Ann Archer                        ARCHER.M       2 "
      "messages";
  const struct {
    const char* what;
    std::vector<std::string> keys;
    std::string row5;  // the work area's first row at the wait
  } cases[] = {
      {"the prompt shows the message", {"Enter"}, "  #: 12345 S1/Mail"},
      {"V puts the file list back", {"Enter", "Alt-V"}, kAnnLine},
      {"V twice shows the message again",
       {"Enter", "Alt-V", "F3"},
       "  #: 12345 S1/Mail"},
      {"the end of the dialogue shows the file list",
       {"Enter", "F3", "Enter"},
       kAnnLater},
      {"also when the panel is up", {"Enter", "Enter"}, kAnnLater},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PigeonRig r;
    waiting_prompt(r, {}, keys_of(c.keys));
    EXPECT_EQ(r.screen_row(4), c.row5);
  }
}

// The clock is the evidence for the panel: 105 + 500 = 605 means that it was shown once, as a
// second showing would add another 500. In the even case the time stays at 0. Enter afterwards
// still files the message, so F1 leaves the dialogue usable.
TEST(ReviewRtfm, F1ShowsThePanelOncePerRunOnAnOddTick) {
  const struct {
    const char* what;
    uint64_t start_ms;
    uint64_t end_ms;  // the panel stays up for 500 ms
  } cases[] = {
      {"odd tick: shown once, the second F1 does nothing", 105, 605},
      {"even tick: nothing", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PigeonRig r;
    r.easyplex(kA1);
    r.scenario.clock().set_ms(c.start_ms);
    EXPECT_EQ(r.run({"/S"}, keys("F1", "F1", "Enter")), 0);
    EXPECT_EQ(r.scenario.clock().milliseconds(), c.end_ms);
    EXPECT_EQ(r.file("ARCHER.M"), kA1);
  }
}

// Under /M the automatic proposal is taken with the decision to stop again, so Ann's second
// message brings up the save prompt with no key pressed before. At that wait her file holds the
// first message alone.
TEST(ReviewAutoname, StopEveryFilesTheFirstMessageAndAsksAtTheSecond) {
  PigeonRig r;
  EXPECT_EQ(waiting_prompt(r, {"/A", "/M"}, {}),
            "  Save this message from Ann Archer [100,1]?\n  <Enter> saves "
            "THIS msg; AltS saves ALL msgs to/from this PPN.      (SP=more)");
  EXPECT_EQ(r.file("ARCHER.M"), kA1);
  EXPECT_EQ(r.file("BAKER.M"), kB1);
}

// The second Enter accepts ARCHER.M for Al while Ann's message is already in it, and that raises
// the question. S appends his message to hers; with another key he gets a file of his own and hers
// stays unchanged.
TEST(ReviewShareQuestion, ASecondPpnMayShareAFileOrNameAnother) {
  const std::string kAl =
      message("Al Archer 300,3", "02-Mar-92 10:00", "al\r\n");
  const struct {
    const char* what;
    std::vector<std::string> keys;
    std::string archer, aarcher;
  } cases[] = {
      {"S shares the file", {"Enter", "Enter", "s"}, kA1 + kAl, "<absent>"},
      {"another key edits the name again",
       {"Enter", "Enter", "n", "aarcher", "Enter"},
       kA1,
       kAl},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PigeonRig r;
    r.easyplex(kA1 + kAl);
    EXPECT_EQ(r.run({"/S"}, keys_of(c.keys)), 0) << r.screen();
    EXPECT_EQ(r.file("ARCHER.M"), c.archer);
    EXPECT_EQ(r.file("AARCHER.M"), c.aarcher);
  }
}

}  // namespace
}  // namespace merger
