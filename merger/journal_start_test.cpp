// The start of a run and its journal: one run per EasyPlex directory, one
// journal for every way to it, no journal left behind to be applied later,
// and the user told what the journal did.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>

#include "merger/merge_run_rig.h"
#include "merger/run/run_journal.h"
#include "platform/posix_state_store.h"

namespace merger {
namespace {

namespace fs = std::filesystem;
using dos::FaultOperation;
using rig::message;
using rig::PigeonRig;

const std::vector<std::string> kAutoDelete = {"/A", "/D"};

std::string mail() {
  std::string text;
  const char* const names[] = {"Ann Archer 100,1", "Bob Baker 200,2"};
  for (int day = 1; day <= 6; ++day) {
    text += message(names[day % 2], "0" + std::to_string(day) + "-Mar-92 10:00",
                    "body " + std::to_string(day) + "\r\n");
  }
  return text;
}
const std::string kMail = mail();

// A run that ended early: a message file could not be written.
void interrupted_run(PigeonRig& r,
                     const std::vector<std::string>& args = kAutoDelete) {
  r.scenario.files().arm({FaultOperation::kWrite, 3, ENOSPC, "*.M"});
  ASSERT_EQ(r.run(args, {}), 1) << r.screen();
  r.scenario.files().disarm_all();
}

TEST(JournalStart, ASecondRunOnTheSameDirectoryTouchesNothing) {
  PigeonRig r;
  r.easyplex(kMail);
  dos::DirectoryIdentity id;
  ASSERT_TRUE(r.scenario.files().directory_identity("", &id).ok());
  // Another process's run holds the directory.
  platform::PosixStateStore other(r.scenario.state_dir().root());
  std::unique_ptr<platform::StateLock> held;
  ASSERT_TRUE(other.lock(lock_name(id), &held).ok());

  auto before = r.scenario.dir().files();
  EXPECT_EQ(r.run(kAutoDelete, {}), 1);
  EXPECT_NE(
      r.screen().find(id.resolved_path + " is in use by another pigeon run"),
      std::string::npos)
      << r.screen();
  EXPECT_EQ(r.scenario.dir().files(), before) << "not even PIGEON.TMP";

  held.reset();
  EXPECT_EQ(r.run(kAutoDelete, {}), 0) << r.screen();
  EXPECT_FALSE(r.exists("EASYPLEX.MSG"));
}

TEST(JournalStart, ADirectoryReachedThroughALinkHasTheSameJournal) {
  PigeonRig r;
  std::vector<std::string> params(82, "");
  r.scenario.dir().make_dir("Real");
  fs::create_directory_symlink(r.scenario.dir().path("Real"),
                               r.scenario.dir().path("Link"));
  r.scenario.dir().write_file("Real/EASYPLEX.MSG", kMail);
  params[13] = "REAL\\";
  r.scenario.dir().write_params_cis(params);
  interrupted_run(r);

  params[13] = "LINK\\";
  r.scenario.dir().write_params_cis(params);
  EXPECT_EQ(r.run(kAutoDelete, {}), 0) << r.screen();
  EXPECT_NE(
      r.scenario.err().find("pigeon: Finishing a run that was interrupted."),
      std::string::npos)
      << r.scenario.err();
  // Each message once: the journal was found through the link.
  for (const char* file : {"Real/ARCHER.M", "Real/BAKER.M"}) {
    std::string text = r.scenario.dir().read_file(file);
    for (int day = 1; day <= 6; ++day) {
      std::string body = "body " + std::to_string(day) + "\r\n";
      size_t first = text.find(body);
      if (first != std::string::npos) {
        EXPECT_EQ(text.find(body, first + 1), std::string::npos) << body;
      }
    }
  }
}

TEST(JournalStart, AnEarlierJournalThatCannotBeReplacedStopsTheRunFirst) {
  PigeonRig r;
  r.easyplex(kMail);
  interrupted_run(r);
  const std::string journal = r.journal_file();
  // Where this run's journal would be made, a directory stands.
  r.scenario.state_dir().make_dir(journal + ".new");
  auto data = r.scenario.dir().files();
  auto state = r.scenario.state_dir().files();

  EXPECT_EQ(r.run(kAutoDelete, {}), 1);
  EXPECT_NE(r.screen().find("error 5 writing to " + journal.substr(0, 20)),
            std::string::npos)
      << r.screen();
  data.erase("PIGEON.TMP");
  auto after = r.scenario.dir().files();
  after.erase("PIGEON.TMP");
  EXPECT_EQ(after, data) << "no message file and no EasyPlex file changed";
  EXPECT_EQ(r.scenario.state_dir().files(), state);
}

TEST(JournalStart, AJournalThatIsNotAFileIsSetAsideUnread) {
  PigeonRig r;
  r.easyplex(kMail);
  r.scenario.state_dir().make_dir(r.journal_file());
  EXPECT_EQ(r.run(kAutoDelete, {}), 0) << r.screen();
  EXPECT_NE(r.scenario.err().find(
                "pigeon: Journal of an earlier run set aside: it cannot be "
                "read."),
            std::string::npos)
      << r.scenario.err();
  EXPECT_TRUE(r.scenario.state_dir().exists(r.journal_file() + ".set-aside"));
  EXPECT_FALSE(r.exists("EASYPLEX.MSG"));
}

TEST(JournalStart, AUserWhoAnswersQuestionsSeesTheNoticeUntilAKey) {
  PigeonRig r;
  r.easyplex(kMail);
  interrupted_run(r);
  // Without /A the notice waits for a key before the first question.
  EXPECT_EQ(r.run({"/D"}, {}), PigeonRig::kWaiting);
  EXPECT_NE(r.screen().find("  Finishing a run that was interrupted.\n"
                            "  Press any key to go on."),
            std::string::npos)
      << r.screen();
}

}  // namespace
}  // namespace merger
