// A run that ends early is finished by the next one: every message ends up
// in its file exactly once, whatever was done before the end.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>

#include "merger/merge_run_rig.h"
#include "merger/run/run_journal.h"
#include "platform/dos/interrupt_check.h"

namespace merger {
namespace {

using dos::FaultOperation;
using rig::message;
using rig::PigeonRig;

const std::vector<std::string> kAutoDelete = {"/A", "/D"};
const std::vector<std::string> kMessageFiles = {"ARCHER.M", "BAKER.M", "COLE.M",
                                                "DODD.M"};

// Messages of four correspondents, a day apart; Dan's are mail sent.
std::string mail(int first_day, int days, bool sent) {
  // day % 3 picks the name: day 1 is Bob, day 2 Cy, day 3 Ann. The day stands in both date and
  // body, so no two messages of a mail are alike.
  const char* const names[] = {"Ann Archer 100,1", "Bob Baker 200,2",
                               "Cy Cole 300,3"};
  std::string text;
  for (int day = first_day; day < first_day + days; ++day) {
    std::string date =
        (day < 10 ? "0" : "") + std::to_string(day) + "-Mar-92 10:00";
    text += sent ? message("Dan Dodd 400,4", date + "1",
                           "sent " + std::to_string(day) + "\r\n")
                 : message(names[day % 3], date,
                           "body " + std::to_string(day) + "\r\n");
  }
  return text;
}

// Twelve received messages, four for each of three names, and Dan's four from days 3 to 6, so each
// message file ends up with four. kLateMail adds one more for Cy, Ann and Bob.
const std::string kMsg = mail(1, 12, false);
const std::string kSav = mail(3, 4, true);
const std::string kLateMail = mail(20, 3, false);

// The message files of one uninterrupted run on this mail.
std::map<std::string, std::string> filed_whole(const std::string& msg) {
  PigeonRig r;
  r.easyplex(msg, kSav);
  EXPECT_EQ(r.run(kAutoDelete, {}), 0) << r.screen();
  std::map<std::string, std::string> files;
  for (const auto& name : kMessageFiles) files[name] = r.file(name);
  return files;
}

// The journals in the state folder; the lock of each EasyPlex directory
// stays there for the next run.
std::vector<std::string> state_files(PigeonRig& r) {
  std::vector<std::string> journals;
  for (const std::string& name : r.scenario.state_dir().list()) {
    // The length test comes first: for a shorter name size() - 5 would wrap round and compare
    // would throw. Journals set aside are listed too.
    if (name.size() < 5 || name.compare(name.size() - 5, 5, ".lock") != 0) {
      journals.push_back(name);
    }
  }
  return journals;
}

// Each case lets the nth write to a matching file fail with a full disk, then runs again without
// the fault. The files must equal, byte for byte, those of one run on the final mail, so a message
// lost, repeated or out of order fails the test.
TEST(JournalResume, ARunEndedByAFaultIsFinishedByTheNextRun) {
  const struct {
    const char* what;
    dos::Fault fault;
    std::string appended;  // new mail in EASYPLEX.MSG before the rerun
  } cases[] = {
      {"the fifth message cannot be written",
       {FaultOperation::kWrite, 5, ENOSPC, "*.M"},
       ""},
      {"the first message to a new file cannot be written",
       {FaultOperation::kWrite, 1, ENOSPC, "COLE.M"},
       ""},
      {"the tenth message cannot be written, new mail came after",
       {FaultOperation::kWrite, 10, ENOSPC, "*.M"},
       kLateMail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PigeonRig r;
    r.easyplex(kMsg, kSav);
    r.scenario.files().arm(c.fault);
    ASSERT_EQ(r.run(kAutoDelete, {}), 1) << r.screen();
    r.scenario.files().disarm_all();
    ASSERT_EQ(state_files(r).size(), 1u) << "the journal stays";
    // The new mail goes behind the old bytes, so the processed prefix still has its recorded hash
    // and the rerun goes on after it.
    if (!c.appended.empty()) r.easyplex(kMsg + c.appended);

    // No question stops the rerun: a file the first run created and left
    // empty is gone, so its name is not found taken.
    EXPECT_EQ(r.run(kAutoDelete, {}), 0) << r.screen();
    std::map<std::string, std::string> whole = filed_whole(kMsg + c.appended);
    for (const auto& name : kMessageFiles) {
      EXPECT_EQ(r.file(name), whole[name]) << name;
    }
    EXPECT_FALSE(r.exists("EASYPLEX.MSG"));
    EXPECT_FALSE(r.exists("EASYPLEX.SAV"));
    EXPECT_TRUE(state_files(r).empty()) << "a normal end removes the journal";
  }
}

// Stands for a signal that arrives before the nth file service call.
int calls_left = 0;
// With calls_left at 3, two calls pass and the third throws. At zero it stays quiet, so file calls
// made while the run winds down go through. A value still above zero afterwards means that the run
// made fewer calls than that.
void interrupt_at_nth_call() {
  if (calls_left > 0 && --calls_left == 0) throw platform::Interrupted(15);
}

TEST(JournalResume, ASignalAtAnyPointThenARerunFilesEveryMessageOnce) {
  std::map<std::string, std::string> whole = filed_whole(kMsg);
  bool finished = false;
  // Takes every third call as the moment of the signal, until n is beyond the calls a whole run
  // makes; that last run ends undisturbed and is compared too.
  for (int n = 1; !finished; n += 3) {
    SCOPED_TRACE("signal before file call " + std::to_string(n));
    PigeonRig r;
    r.easyplex(kMsg, kSav);
    calls_left = n;
    dos::set_interrupt_check(interrupt_at_nth_call);
    int status = r.run(kAutoDelete, {});
    dos::set_interrupt_check(nullptr);
    finished = calls_left > 0;
    if (!finished) {
      ASSERT_EQ(status, 128 + 15);
      // Looked at before the rerun: a signal after both files were deleted leaves no mail, and a
      // run without mail ends with 1.
      bool mail_gone = !r.exists("EASYPLEX.MSG") && !r.exists("EASYPLEX.SAV");
      ASSERT_EQ(r.run(kAutoDelete, {}), mail_gone ? 1 : 0) << r.screen();
    }
    for (const auto& name : kMessageFiles) {
      ASSERT_EQ(r.file(name), whole[name]) << name;
    }
    ASSERT_LT(n, 2000);
  }
}

// The fault hits the step that deletes or replaces the mail, when EASYPLEX.MSG is already dealt
// with and EASYPLEX.SAV is not. The rerun has to judge each file by itself (source_mismatch) and
// file nothing twice.
TEST(JournalResume, ARunEndedWhileTheMailIsDeletedOrReplacedIsFinished) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> keys;
    dos::Fault fault;
    std::vector<std::string> rerun_keys;
  } cases[] = {
      {"EASYPLEX.MSG is deleted, EASYPLEX.SAV cannot be",
       kAutoDelete,
       {},
       {FaultOperation::kRemove, 1, EACCES, "EASYPLEX.SAV"},
       {}},
      // Each correspondent asked to be stopped at again, and still is.
      {"after a quit EASYPLEX.MSG is replaced, EASYPLEX.SAV cannot be",
       {"/A", "/M", "/D"},
       {"Alt-Q", "Enter"},
       {FaultOperation::kRename, 1, EACCES, "EASYSAV.$$$"},
       {"Alt-S", "Alt-S", "Alt-S", "Alt-S"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PigeonRig r;
    r.easyplex(kMsg, kSav);
    r.scenario.files().arm(c.fault);
    ASSERT_EQ(r.run(c.args, test_support::keys_of(c.keys)), 1) << r.screen();
    r.scenario.files().disarm_all();
    // There is no /M here: the stops that the Alt-S keys answer come from stop_next in the
    // journal, which restore_decisions puts back.
    EXPECT_EQ(r.run(kAutoDelete, test_support::keys_of(c.rerun_keys)), 0)
        << r.screen();
    std::map<std::string, std::string> whole = filed_whole(kMsg);
    for (const auto& name : kMessageFiles) {
      EXPECT_EQ(r.file(name), whole[name]) << name;
    }
    EXPECT_FALSE(r.exists("EASYPLEX.MSG"));
    EXPECT_FALSE(r.exists("EASYPLEX.SAV"));
    EXPECT_TRUE(state_files(r).empty());
  }
}

TEST(JournalResume, AJournalThatNoLongerFitsIsSetAsideAndTheRunStartsOver) {
  const struct {
    const char* what;
    std::function<void(PigeonRig&)> change;
  } cases[] = {
      {"EASYPLEX.MSG no longer begins as it did",
       [](PigeonRig& r) {
         std::string changed = kMsg;
         // The first "body 1" is that of day 1, in the part already processed. One letter changes
         // and the length does not, so it takes the prefix hash to tell.
         changed[changed.find("body 1")] = 'B';
         r.easyplex(changed);
       }},
      {"the journal is damaged",
       [](PigeonRig& r) {
         std::string name = state_files(r).at(0);
         std::string bytes = r.scenario.state_dir().read_file(name);
         // One bit near the start, with more records after it, reads as damage and not as a torn
         // tail, so the journal is refused as a whole.
         bytes[12] ^= 1;
         r.scenario.state_dir().write_file(name, bytes);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PigeonRig r;
    r.easyplex(kMsg, kSav);
    r.scenario.files().arm({FaultOperation::kWrite, 8, ENOSPC, "*.M"});
    ASSERT_EQ(r.run(kAutoDelete, {}), 1) << r.screen();
    r.scenario.files().disarm_all();
    std::map<std::string, std::string> before;
    for (const auto& name : kMessageFiles) before[name] = r.file(name);
    c.change(r);
    std::string msg = r.file("EASYPLEX.MSG");

    EXPECT_EQ(r.run(kAutoDelete, {}), 0) << r.screen();
    // Nothing is cut or lost: each file holds what it held, then every
    // message of the mail once more.
    PigeonRig fresh;
    fresh.easyplex(msg, kSav);
    ASSERT_EQ(fresh.run(kAutoDelete, {}), 0);
    for (const auto& name : kMessageFiles) {
      // file() gives "<absent>" for a file that does not exist, which here counts as holding
      // nothing.
      std::string held = before[name] == "<absent>" ? "" : before[name];
      EXPECT_EQ(r.file(name), held + fresh.file(name)) << name;
    }
    std::vector<std::string> state = state_files(r);
    // The rerun's own journal went at its normal end; what is left is the old one under its new
    // name.
    ASSERT_EQ(state.size(), 1u);
    EXPECT_NE(state[0].find(".set-aside"), std::string::npos) << state[0];
  }
}

TEST(JournalResume, ADataDirectoryOnAnInferredDriveHasItsJournal) {
  PigeonRig r;
  std::vector<std::string> lines(82, "");
  lines[13] = "C:\\TAPCIS\\";
  r.scenario.dir().make_dir("Tapcis");
  r.scenario.dir().write_params_cis(lines, "Tapcis");
  r.scenario.dir().write_file("Tapcis/EASYPLEX.MSG", kMsg);
  r.scenario.env()["PIGEON"] = "/TAPPATH=Tapcis";
  r.scenario.files().arm({FaultOperation::kWrite, 3, ENOSPC, "*.M"});
  ASSERT_EQ(r.run(kAutoDelete, {}), 1) << r.screen();
  std::vector<std::string> state = state_files(r);
  ASSERT_EQ(state.size(), 1u);
  // The name is made from the host directory, not from the C: path in the parameters, and the
  // rerun must arrive at the same one to find the journal.
  EXPECT_EQ(state[0], journal_name(r.scenario.dir().path("Tapcis")));
  r.scenario.files().disarm_all();
  EXPECT_EQ(r.run(kAutoDelete, {}), 0) << r.screen();
  // A journal set aside would still be listed, so the empty list also shows that the rerun took
  // this one over.
  EXPECT_TRUE(state_files(r).empty());
}

TEST(JournalResume, WithoutAJournalTheRunGoesOnAsBefore) {
  PigeonRig r;
  r.easyplex(kMsg, kSav);
  // A directory where the journal is to be started: it cannot be written.
  r.scenario.state_dir().make_dir(journal_name(r.scenario.dir().root()) +
                                  ".new");
  // A journal that cannot be started must not stop the run: it still ends with 0 and files the
  // same bytes.
  EXPECT_EQ(r.run(kAutoDelete, {}), 0) << r.screen();
  std::map<std::string, std::string> whole = filed_whole(kMsg);
  for (const auto& name : kMessageFiles) {
    EXPECT_EQ(r.file(name), whole[name]) << name;
  }
}

// True when text is nothing but whole messages of the mail.
bool whole_messages(std::string text, const std::string& mail) {
  while (!text.empty()) {
    // Starts at 2 to pass the "#:" that text itself begins with; from 0 it would find that one,
    // cut off nothing and loop for ever. On the last message next is npos and substr takes the
    // rest.
    size_t next = text.find("#:", 2);
    std::string first = text.substr(0, next);
    if (mail.find(first) == std::string::npos) return false;
    text.erase(0, first.size());
  }
  return true;
}

TEST(JournalResume, AJournalThatLostItsLastRecordsDuplicatesButLosesNothing) {
  // The run that was cut off, and what it left.
  PigeonRig cut_off;
  cut_off.easyplex(kMsg, kSav);
  cut_off.scenario.files().arm({FaultOperation::kWrite, 9, ENOSPC, "*.M"});
  ASSERT_EQ(cut_off.run(kAutoDelete, {}), 1) << cut_off.screen();
  std::map<std::string, std::string> left;
  for (const auto& name : kMessageFiles) {
    if (cut_off.exists(name)) left[name] = cut_off.file(name);
  }
  std::string journal =
      cut_off.scenario.state_dir().read_file(state_files(cut_off).at(0));

  // A power loss keeps any first part of the journal, the rest unwritten.
  for (size_t kept = 0; kept <= journal.size(); kept += 5) {
    SCOPED_TRACE("journal kept to byte " + std::to_string(kept));
    PigeonRig r;
    r.easyplex(kMsg, kSav);
    for (const auto& [name, bytes] : left)
      r.scenario.dir().write_file(name, bytes);
    // This rig has another data directory than the cut-off one, so the journal goes under the name
    // that belongs here; otherwise the run would not find it.
    r.scenario.state_dir().write_file(journal_name(r.scenario.dir().root()),
                                      journal.substr(0, kept));
    ASSERT_EQ(r.run(kAutoDelete, {}), 0) << r.screen();
    std::string filed;
    for (const auto& name : kMessageFiles) {
      EXPECT_TRUE(whole_messages(r.file(name), kMsg + kSav)) << name;
      filed += r.file(name);
    }
    for (const std::string& mail : {kMsg, kSav}) {
      for (size_t at = 0; at < mail.size();) {
        size_t next = mail.find("#:", at + 2);
        std::string m = mail.substr(at, next - at);
        // At least once, not exactly once: a message whose record was cut away may be filed again.
        EXPECT_NE(filed.find(m), std::string::npos) << "lost:\n" << m;
        at = next == std::string::npos ? mail.size() : next;
      }
    }
  }
}

}  // namespace
}  // namespace merger
