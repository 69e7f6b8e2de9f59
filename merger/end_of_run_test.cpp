// The end of a run: the delete question, the remainder files of a quit run
// and the deletion of the EasyPlex files, checked byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "merger/journal/journal_state.h"
#include "merger/merge_run_rig.h"

namespace merger {
namespace {

using dos::FaultOperation;
using rig::message;
using rig::PigeonRig;
using test_support::keys;
using test_support::keys_of;

// The dates rise in the order kM1, kS1, kM2, kS2, kM3 across the two files. Ann's and Bob's
// messages come from both files and Cy's only from EASYPLEX.MSG, so a quit after Ann leaves kM2 +
// kM3 in one file and kS2 in the other.
const std::string kM1 =
    message("Ann Archer 100,1", "01-Mar-92 10:00", "m1\r\n");
const std::string kS1 =
    message("Ann Archer 100,1", "02-Mar-92 10:00", "s1\r\n");
const std::string kM2 = message("Bob Baker 200,2", "03-Mar-92 10:00", "m2\r\n");
const std::string kS2 = message("Bob Baker 200,2", "04-Mar-92 10:00", "s2\r\n");
const std::string kM3 = message("Cy Cole 300,3", "05-Mar-92 10:00", "m3\r\n");
const std::string kMsg = kM1 + kM2 + kM3;
const std::string kSav = kS1 + kS2;
// Stands for a file that must not exist, so that absence and content go through the same
// comparison with r.file().
const std::string kAbsent = "<absent>";

// With deletion, by /D or a Y, the rest is written back into the EasyPlex files. With /S or an N
// they stay whole and the rest goes to EASYMSG.PGN and EASYSAV.PGN. A rest begins with an empty
// line: Enter files kM1 and kS1, so a quit at Bob leaves "\r\n" + kM2 + kM3 and "\r\n" + kS2. A
// quit at Cy leaves no message for the second file, which then holds just "\r\n". A quit at the
// first prompt changes nothing under any of the settings.
TEST(EndOfRunQuit, RemainderFilesHoldExactlyTheUnprocessedMessages) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> keys;
    std::string msg, sav, msg_remainder, sav_remainder, archer;
  } cases[] = {
      {"quit at the first prompt, ask",
       {},
       {"Alt-Q"},
       kMsg,
       kSav,
       kAbsent,
       kAbsent,
       kAbsent},
      {"quit at the first prompt, save",
       {"/S"},
       {"Alt-Q"},
       kMsg,
       kSav,
       kAbsent,
       kAbsent,
       kAbsent},
      {"quit at the first prompt, delete",
       {"/D"},
       {"F2"},
       kMsg,
       kSav,
       kAbsent,
       kAbsent,
       kAbsent},
      {"quit in the middle, ask answered Y",
       {},
       {"Enter", "Alt-Q", "Enter", "y"},
       "\r\n" + kM2 + kM3,
       "\r\n" + kS2,
       kAbsent,
       kAbsent,
       kM1 + kS1},
      {"quit in the middle, ask answered N",
       {},
       {"Enter", "Alt-Q", "Enter", "n"},
       kMsg,
       kSav,
       "\r\n" + kM2 + kM3,
       "\r\n" + kS2,
       kM1 + kS1},
      {"quit in the middle, save",
       {"/S"},
       {"Enter", "Alt-Q", "Enter"},
       kMsg,
       kSav,
       "\r\n" + kM2 + kM3,
       "\r\n" + kS2,
       kM1 + kS1},
      {"quit in the middle, delete",
       {"/D"},
       {"Enter", "F2", "Enter"},
       "\r\n" + kM2 + kM3,
       "\r\n" + kS2,
       kAbsent,
       kAbsent,
       kM1 + kS1},
      {"quit at the last message, delete",
       {"/D"},
       {"Enter", "Enter", "Alt-Q", "Enter"},
       "\r\n" + kM3,
       "\r\n",
       kAbsent,
       kAbsent,
       kM1 + kS1},
      {"quit at the last message, save",
       {"/S"},
       {"Enter", "Enter", "Alt-Q", "Enter"},
       kMsg,
       kSav,
       "\r\n" + kM3,
       "\r\n",
       kM1 + kS1},
      {"quit in expert mode needs no confirmation",
       {"/D", "/X"},
       {"Enter", "Alt-Q"},
       "\r\n" + kM2 + kM3,
       "\r\n" + kS2,
       kAbsent,
       kAbsent,
       kM1 + kS1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PigeonRig r;
    r.easyplex(kMsg, kSav);
    // The keys must match the prompts exactly: a quit after work takes a confirming Enter, except
    // with /X, and the ask setting takes one more key for the answer.
    ASSERT_EQ(r.run(c.args, keys_of(c.keys)), 0) << r.screen();
    EXPECT_EQ(r.file("EASYPLEX.MSG"), c.msg);
    EXPECT_EQ(r.file("EASYPLEX.SAV"), c.sav);
    EXPECT_EQ(r.file("EASYMSG.PGN"), c.msg_remainder);
    EXPECT_EQ(r.file("EASYSAV.PGN"), c.sav_remainder);
    EXPECT_EQ(r.file("ARCHER.M"), c.archer);
    // The reserve file must be gone after every way of quitting, including the one where nothing
    // was processed.
    EXPECT_FALSE(r.exists("PIGEON.TMP"));
  }
}

// The new remainder is built as EASYMSG.$$$ and takes the name EASYMSG.PGN only once it is written
// and closed. A failure at any of these steps must therefore leave the earlier remainder, here
// "\r\n" + kM3, byte for byte as it was.
TEST(EndOfRunQuit, AnEarlierRemainderStaysUntilTheNewOneIsWhole) {
  const std::string kEarlier = "\r\n" + kM3;
  const struct {
    const char* what;
    FaultOperation operation;  // on either name of the remainder
    int err;
    std::string message;  // the prompt window's first line at the end
    std::string remainder;
  } cases[] = {
      {"no failure", FaultOperation::kRead, 0, "  Thanks for using PIGEON!",
       "\r\n" + kM2 + kM3},
      {"create", FaultOperation::kCreate, EACCES, "can't create EASYMSG.PGN",
       kEarlier},
      {"write", FaultOperation::kWrite, ENOSPC,
       "error 39 writing to EASYMSG.PGN", kEarlier},
      {"close", FaultOperation::kClose, EIO, "error 31 writing to EASYMSG.PGN",
       kEarlier},
      {"rename", FaultOperation::kRename, EACCES,
       "error 5 renaming EASYMSG.$$$ to EASYMSG.PGN", kEarlier},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PigeonRig r;
    r.easyplex(kMsg, kSav);
    r.scenario.dir().write_file("EASYMSG.PGN", kEarlier);
    // An err of 0 arms no fault, so the first case is the control that shows the earlier remainder
    // really is replaced. The pattern covers both the temporary and the final name, so the case
    // does not depend on which of them an operation is given.
    if (c.err != 0) {
      r.scenario.files().arm({c.operation, 1, c.err, "EASYMSG.*"});
    }
    // Ann's first message is filed at once, her second one is asked about.
    EXPECT_EQ(r.run({"/S", "/A", "/M"}, keys("Alt-Q", "Enter")),
              c.err != 0 ? 1 : 0);
    // The message carries a DOS error number in place of the host's errno: ENOSPC appears as 39,
    // EIO as 31 and EACCES in the rename as 5.
    EXPECT_EQ(r.screen_row(23), c.message);
    EXPECT_EQ(r.file("EASYMSG.PGN"), c.remainder);
    // The mail must survive a failed remainder, since the kept EasyPlex file is then the only
    // place that holds kM2 and kM3 together.
    EXPECT_EQ(r.file("EASYPLEX.MSG"), kMsg);
    EXPECT_EQ(r.file("ARCHER.M"), kM1);
    // After success the rename has taken this name away; after a failure no half-written file may
    // stay behind under it.
    EXPECT_FALSE(r.exists("EASYMSG.$$$"));
  }
}

// The wording depends on how the run ended: a whole run offers to delete the files, a quit only
// the processed messages in them. Killing counts as work, so the question comes even when no
// message file was written.
TEST(EndOfRunQuestion, NamesWhatIsDeletedAndComesOnlyAfterWork) {
  const struct {
    const char* what;
    std::string msg;
    std::vector<std::string> keys;
    std::string question;  // the prompt window's first line at the wait
  } cases[] = {
      {"after a whole run",
       kM1,
       {"Enter"},
       "  Delete EASYPLEX.MSG and EASYPLEX.SAV?  (Y/N)"},
      {"after a quit",
       kM1 + kM2,
       {"Enter", "Alt-Q", "Enter"},
       "  Delete processed messages from EASYPLEX.MSG and EASYPLEX.SAV?  "
       "(Y/N)"},
      {"after killing only",
       kM1,
       {"Alt-K", "Enter"},
       "  Delete EASYPLEX.MSG and EASYPLEX.SAV?  (Y/N)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PigeonRig r;
    r.easyplex(c.msg);
    // The keys stop short of an answer, so the run is left waiting at the question and the screen
    // still shows it.
    ASSERT_EQ(r.run({}, keys_of(c.keys)), PigeonRig::kWaiting);
    EXPECT_EQ(r.screen_row(23), c.question);
  }
}

// Files that hold only blank lines contain no message. No key is supplied, so a question would
// leave the run waiting and the status would not be 0.
TEST(EndOfRunQuestion, NoMessagesMeansNoQuestionAndNoChange) {
  PigeonRig r;
  r.easyplex("\r\n  \r\n", "\r\n");
  EXPECT_EQ(r.run({}, {}), 0);
  EXPECT_EQ(r.file("EASYPLEX.MSG"), "\r\n  \r\n");
  EXPECT_EQ(r.file("EASYPLEX.SAV"), "\r\n");
}

TEST(EndOfRunDelete, ShowsTheDeletionAndRemovesBothFiles) {
  PigeonRig r;
  r.easyplex(kMsg, kSav);
  ASSERT_EQ(r.run({"/D", "/A"}, {}), 0);
  EXPECT_FALSE(r.exists("EASYPLEX.MSG"));
  EXPECT_FALSE(r.exists("EASYPLEX.SAV"));
  EXPECT_EQ(r.file("ARCHER.M"), kM1 + kS1);
  EXPECT_EQ(r.file("BAKER.M"), kM2 + kS2);
  EXPECT_EQ(r.file("COLE.M"), kM3);
  // Every message file is written and closed before an EasyPlex file goes.
  const auto& events = r.scenario.files().events();
  // The start value events.size() means that no removal was seen; it lies behind every real index,
  // which makes the later comparisons tell absence from order.
  size_t last_message_file_event = 0, first_easyplex_removal = events.size();
  for (size_t i = 0; i < events.size(); ++i) {
    const dos::FileEvent& e = events[i];
    if (e.path.size() > 2 && e.path.substr(e.path.size() - 2) == ".M") {
      last_message_file_event = i;
    }
    // rfind with position 0 can match only at the start, so this is a test for the prefix and
    // takes in both EasyPlex files.
    if (e.operation == dos::FaultOperation::kRemove &&
        e.path.rfind("EASYPLEX.", 0) == 0) {
      first_easyplex_removal = std::min(first_easyplex_removal, i);
    }
  }
  EXPECT_LT(last_message_file_event, first_easyplex_removal);
  // Without this check the one before it would also pass in a run that removed nothing, because
  // the start value is larger than any index.
  EXPECT_LT(first_easyplex_removal, events.size());
}

// What a power loss may take: before an EasyPlex file goes, every message
// file is synced, its directory too (a file made in the run keeps its name
// only so), and the journal holds on the disk what the end is about to do;
// the deletions reach the disk before the journal goes.
TEST(EndOfRunDelete, EverythingIsOnTheDiskBeforeTheMailGoes) {
  PigeonRig r;
  r.easyplex(kMsg, kSav);
  bool intent_on_disk = false;
  // The watcher is called before the operation is carried out, so the journal is read as it stands
  // while EASYPLEX.MSG still exists.
  r.scenario.files().watch([&](FaultOperation op, const std::string& path) {
    if (op != FaultOperation::kRemove || path != "EASYPLEX.MSG") return;
    for (const std::string& name : r.scenario.state_dir().list()) {
      JournalState state;
      if (replay(read_records(r.scenario.state_dir().read_file(name)).records,
                 &state)) {
        // The state directory may hold more than one file, and one that does not replay is passed
        // over; a single journal with the end intent is enough.
        intent_on_disk = intent_on_disk || state.end_intent.has_value();
      }
    }
  });
  ASSERT_EQ(r.run({"/D", "/A"}, {}), 0) << r.screen();
  // The watcher refers to local variables of this test, so it is taken off once the run is over.
  r.scenario.files().watch(nullptr);
  EXPECT_TRUE(intent_on_disk);

  const auto& events = r.scenario.files().events();
  // Gives the index of the first successful event of this kind, or events.size() when there is
  // none. A sync that failed or never happened thus counts as later than the removal and fails the
  // comparison.
  auto first = [&](FaultOperation op, const std::string& path) {
    for (size_t i = 0; i < events.size(); ++i) {
      if (events[i].operation == op && events[i].path == path &&
          events[i].status.ok()) {
        return i;
      }
    }
    return events.size();
  };
  const size_t removal = first(FaultOperation::kRemove, "EASYPLEX.MSG");
  ASSERT_LT(removal, events.size());
  for (const char* file : {"ARCHER.M", "BAKER.M", "COLE.M"}) {
    EXPECT_LT(first(FaultOperation::kSync, file), removal) << file;
  }
  // The message files are in the data directory here, "" to the DOS layer.
  EXPECT_LT(first(FaultOperation::kSyncDirectory, ""), removal);
  // The last directory sync is wanted here, as earlier ones belong to the message files and prove
  // nothing about the deletions.
  size_t last_sync = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].operation == FaultOperation::kSyncDirectory) last_sync = i;
  }
  // If EASYPLEX.SAV was never removed, first() gives events.size(), which no index exceeds, so the
  // check fails then too.
  EXPECT_GT(last_sync, first(FaultOperation::kRemove, "EASYPLEX.SAV"));
}

}  // namespace
}  // namespace merger
