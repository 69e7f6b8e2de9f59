#include "merger/run/run_journal.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "merger/journal/journal_state.h"
#include "merger/run/decision.h"
#include "merger/run/run_test_rig.h"
#include "merger/start_up.h"

namespace merger {
namespace {

// A run that files three messages to a new file and a file that existed,
// and kills a fourth, as the merge loop makes the calls; the journal is read
// back as the run leaves it, unfinished.
TEST(RunJournal, AFileIsCheckedOnceAndItsFirstWriteRecordedOnce) {
  rig::RunRig r;
  r.write_mail_file("OLD.M", std::string(50, 'x'));
  std::map<std::string, OutputFile> files;
  auto file = [&](const std::string& name) -> OutputFile& {
    OutputFile& f = files[name];
    f.name = name;
    return f;
  };
  int status = r.run({}, [&](merger::Run& run) {
    start_journal(run);
    auto processed = [&](bool from_sav, uint64_t offset,
                         MessageDecision decision = {}) {
      Slot slot;
      slot.from_sav = from_sav;
      slot.end_offset = offset;
      slot.end_hash = offset * 31;
      run.journal.processed(slot, decision, 0);
    };
    run.journal.before_open(file("ANN.M"));
    run.journal.before_open(file("OLD.M"));
    Slot msg, sav;
    sav.from_sav = true;
    run.journal.writing(file("ANN.M"), msg, 0, 10);
    MessageDecision ann;
    ann.correspondents.push_back({"100,1", "Ann", "ANN.M", false});
    ann.killed.push_back("300,3");
    processed(false, 100, ann);
    run.journal.before_open(file("ANN.M"));
    run.journal.writing(file("OLD.M"), sav, 50, 20);
    processed(true, 200);
    run.journal.writing(file("ANN.M"), msg, 10, 5);
    processed(false, 300);
    processed(true, 400);
  });
  ASSERT_EQ(status, 0);
  std::vector<std::string> names = r.scenario.state_dir().list();
  ASSERT_EQ(names.size(), 1u);
  std::string journal = r.scenario.state_dir().read_file(names[0]);

  ReadLog log = read_records(journal);
  EXPECT_FALSE(log.torn_tail || log.damaged);
  JournalState state;
  ASSERT_TRUE(replay(log.records, &state));
  EXPECT_EQ(state.created, std::set<std::string>{"ANN.M"});
  EXPECT_EQ(state.lengths,
            (std::map<std::string, uint64_t>{{"ANN.M", 15}, {"OLD.M", 70}}));
  EXPECT_EQ(state.processed, 4u);
  // The decisions made at a message are recorded with it.
  ASSERT_EQ(state.correspondents.size(), 1u);
  EXPECT_EQ(state.correspondents[0].file_name, "ANN.M");
  EXPECT_EQ(state.killed, std::vector<std::string>{"300,3"});
  EXPECT_EQ(state.points[kMsgPoint], (ReadPoint{300, 300 * 31}));
  EXPECT_EQ(state.points[kSavPoint], (ReadPoint{400, 400 * 31}));
  // One writing record for each file: a later write is known by the length
  // of the processed record before it.
  int writing_records = 0;
  for (const LogRecord& record : log.records) {
    writing_records += record.type == kJournalWriting;
  }
  EXPECT_EQ(writing_records, 2);
}

}  // namespace
}  // namespace merger
