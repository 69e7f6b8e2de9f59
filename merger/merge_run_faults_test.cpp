// Failures and interruptions in the middle of a run: whatever goes wrong,
// every message is in a message file or still in an EasyPlex file, and no
// message file holds part of a message.
#include <gtest/gtest.h>

#include <cerrno>

#include "merger/merge_run_rig.h"
#include "platform/dos/interrupt_check.h"

namespace merger {
namespace {

using dos::FaultOperation;
using rig::message;
using rig::PigeonRig;
using test_support::keys_of;

// The mail is dated so that the merge has to switch files: a1 and b1 come from EASYPLEX.MSG, c1
// from EASYPLEX.SAV, then a2 from EASYPLEX.MSG again. Ann writes twice, so ARCHER.M takes a second
// message after other files were opened.
const std::string kA1 =
    message("Ann Archer 100,1", "01-Mar-92 10:00", "a1\r\n");
const std::string kB1 = message("Bob Baker 200,2", "03-Mar-92 10:00", "b1\r\n");
const std::string kC1 = message("Cy Cole 300,3", "04-Mar-92 10:00", "c1\r\n");
const std::string kA2 =
    message("Ann Archer 100,1", "05-Mar-92 10:00", "a2\r\n");
const std::string kMsg = kA1 + kB1 + kA2;
const std::string kSav = kC1;
// Lists every message of both files. The checks below know a message only by finding its exact
// bytes here, so a message added to kMsg or kSav must be added here too.
const std::vector<std::string> kMessages = {kA1, kB1, kC1, kA2};
const char* const kMessageFiles[] = {"ARCHER.M", "BAKER.M", "COLE.M"};

// True when text is nothing but whole messages of the mail, one after
// another.
bool whole_messages(std::string text) {
  // Peels one known message off the front per round. A message cut short matches none of them and
  // gives false, while an empty file passes.
  while (!text.empty()) {
    bool found = false;
    for (const std::string& m : kMessages) {
      if (text.compare(0, m.size(), m) == 0) {
        text.erase(0, m.size());
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

// Looks at the message files twice: first that each one present holds whole messages only, then
// that each message is somewhere. A message found both in its message file and in an EasyPlex file
// passes, since a failed run may leave such a double.
void expect_nothing_lost(PigeonRig& r) {
  for (const char* name : kMessageFiles) {
    if (r.exists(name)) {
      EXPECT_TRUE(whole_messages(r.file(name))) << name << ": " << r.file(name);
    }
  }
  for (const std::string& m : kMessages) {
    bool kept = false;
    for (const char* name :
         {"ARCHER.M", "BAKER.M", "COLE.M", "EASYPLEX.MSG", "EASYPLEX.SAV"}) {
      // A search inside the file, not a comparison of all of it, because a remainder has a blank
      // line before its first message.
      if (r.exists(name) && r.file(name).find(m) != std::string::npos) {
        kept = true;
      }
    }
    EXPECT_TRUE(kept) << "lost:\n" << m;
  }
}

// Each case arms one fault, runs pigeon over the same mail and compares the status, the error line
// and the files left.
TEST(MergeRunFaults, EachFailureEndsTheRunWithItsMessageAndLosesNothing) {
  const std::vector<std::string> kWhole = {"/A", "/D"};
  // Stop every message, so that Ann's second one meets the save prompt.
  const std::vector<std::string> kQuit = {"/A", "/M", "/D"};
  const std::vector<std::string> kQuitKeys = {"Alt-Q", "Enter"};
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> keys;
    dos::Fault fault;
    // The errno of the fault shows up as a DOS error number: EACCES as 5, ENOSPC as 39 and EIO as
    // 31.
    std::string message;
    // Stays kMsg in each case but the last. There the first remainder has already replaced
    // EASYPLEX.MSG, which then holds only Ann's unhandled second message after a blank line.
    std::string easyplex_msg;  // EASYPLEX.MSG afterwards
  } cases[] = {
      {"a message file cannot be created",
       kWhole,
       {},
       {FaultOperation::kCreate, 1, EACCES, "ARCHER.M"},
       "error 5 opening ARCHER.M",
       kMsg},
      {"a message cannot be written",
       kWhole,
       {},
       {FaultOperation::kWrite, 2, ENOSPC, "ARCHER.M"},
       "error 39 writing to ARCHER.M",
       kMsg},
      {"a message file cannot be closed at the end",
       kWhole,
       {},
       {FaultOperation::kClose, 1, EIO, "ARCHER.M"},
       "error 31 writing to ARCHER.M",
       kMsg},
      {"a message file cannot be synced at the end",
       kWhole,
       {},
       {FaultOperation::kSync, 1, EIO, "BAKER.M"},
       "error 31 writing to BAKER.M",
       kMsg},
      {"the message directory cannot be synced at the end",
       kWhole,
       {},
       {FaultOperation::kSyncDirectory, 1, EIO, ""},
       "error 31 writing to .",
       kMsg},
      {"a message file closed for a slot cannot be synced",
       {"/A", "/D", "/#4"},
       {},
       {FaultOperation::kClose, 2, EIO, "BAKER.M"},
       "error 31 writing to BAKER.M",
       kMsg},
      {"EASYPLEX.MSG cannot be read to its end",
       kWhole,
       {},
       {FaultOperation::kRead, 2, EIO, "EASYPLEX.MSG"},
       "error 31 reading EASYPLEX.MSG",
       kMsg},
      {"EASYPLEX.MSG cannot be deleted",
       kWhole,
       {},
       {FaultOperation::kRemove, 1, EACCES, "EASYPLEX.MSG"},
       "error 5 deleting EASYPLEX.MSG",
       kMsg},
      {"a remainder cannot be created",
       kQuit,
       kQuitKeys,
       {FaultOperation::kCreate, 1, EACCES, "EASYMSG.$$$"},
       "can't create EASYMSG.PGN",
       kMsg},
      {"a remainder cannot be written",
       kQuit,
       kQuitKeys,
       {FaultOperation::kWrite, 1, ENOSPC, "EASYMSG.$$$"},
       "error 39 writing to EASYMSG.PGN",
       kMsg},
      {"a remainder cannot be closed",
       kQuit,
       kQuitKeys,
       {FaultOperation::kClose, 1, EIO, "EASYMSG.$$$"},
       "error 31 writing to EASYMSG.PGN",
       kMsg},
      {"a remainder cannot take the source's name",
       kQuit,
       kQuitKeys,
       {FaultOperation::kRename, 1, EACCES, "EASYMSG.$$$"},
       "error 5 renaming EASYMSG.$$$ to EASYPLEX.MSG",
       kMsg},
      {"the second remainder cannot take its source's name",
       kQuit,
       kQuitKeys,
       {FaultOperation::kRename, 1, EACCES, "EASYSAV.$$$"},
       "error 5 renaming EASYSAV.$$$ to EASYPLEX.SAV",
       "\r\n" + kA2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PigeonRig r;
    r.easyplex(kMsg, kSav);
    r.scenario.files().arm(c.fault);
    // A run that stopped for a key it was not given would return kWaiting, so 1 also shows that no
    // unexpected question came up.
    EXPECT_EQ(r.run(c.args, keys_of(c.keys)), 1) << r.screen();
    EXPECT_EQ(r.screen_row(23), c.message);
    EXPECT_EQ(r.file("EASYPLEX.MSG"), c.easyplex_msg);
    // Holds in the last case too, where c1 was handled but the rename that would replace this file
    // failed.
    EXPECT_EQ(r.file("EASYPLEX.SAV"), kSav);
    EXPECT_FALSE(r.exists("EASYMSG.PGN")) << "no partial remainder is left";
    EXPECT_FALSE(r.exists("EASYMSG.$$$")) << "nor its scratch copy";
    EXPECT_FALSE(r.exists("PIGEON.TMP"));
    expect_nothing_lost(r);
  }
}

// Stands for a signal that arrives before the nth file service call.
int calls_left = 0;
// Throws once, at the call that brings the count to 0; with n = 3 two calls pass and the third
// throws. Later calls find 0 and pass, so the clean-up after the signal can still use the file
// services.
void interrupt_at_nth_call() {
  if (calls_left > 0 && --calls_left == 0) throw platform::Interrupted(15);
}

// Repeats the same run with the signal one call later each time, until a run ends before its
// signal is due.
TEST(MergeRunInterrupted, ASignalAtAnyPointLeavesTheEasyplexFilesWhole) {
  for (const auto& args : {std::vector<std::string>{"/A", "/D"},
                           std::vector<std::string>{"/A", "/M", "/D"}}) {
    bool finished = false;
    for (int n = 1; !finished; ++n) {
      SCOPED_TRACE(args.size() == 2 ? "whole run" : "quit run");
      SCOPED_TRACE(n);
      PigeonRig r;
      r.easyplex(kMsg, kSav);
      calls_left = n;
      dos::set_interrupt_check(interrupt_at_nth_call);
      // The signal's end travels up to the program's caller as its status.
      int status = r.run(args, keys_of({"Alt-Q", "Enter"}));
      bool interrupted = status == 128 + 15;
      // The check is not part of the rig and would outlast it, so it is taken off after each run.
      dos::set_interrupt_check(nullptr);
      // A count left over means that the run made fewer than n calls. A run of 40 calls is
      // interrupted for n = 1 to 40 and finishes at n = 41 with 1 left.
      finished = calls_left > 0;
      if (finished) {
        EXPECT_EQ(status, 0) << r.screen();
      } else {
        // Once the signal has been thrown, any other status would mean that it was swallowed on
        // its way up.
        EXPECT_TRUE(interrupted);
      }
      expect_nothing_lost(r);
      if (interrupted) {
        EXPECT_FALSE(r.exists("PIGEON.TMP"));
      }
      // Ends the test if the number of calls never runs out, which would otherwise loop forever.
      ASSERT_LT(n, 1000);
    }
  }
}

}  // namespace
}  // namespace merger
