#include "merger/run_journal.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "merger/journal_state.h"
#include "merger/run_test_rig.h"

namespace merger {
namespace {

// The calls of a run that files three messages to a new file and a file
// that existed, and kills a fourth, as the merge loop makes them. The
// journal is read back as the run leaves it, unfinished.
struct JournalCalls {
  std::function<void(Run&, const std::string&)> before_open;
  std::function<void(Run&, const std::string&, uint64_t, uint64_t)> writing;
};

std::string journal_of(const JournalCalls& calls) {
  rig::RunRig r;
  r.write_mail_file("OLD.M", std::string(50, 'x'));
  int status = r.run({}, [&](Run& run) {
    run.journal.start(run);
    auto processed = [&](bool from_sav, uint64_t offset) {
      Slot slot;
      slot.from_sav = from_sav;
      slot.end_offset = offset;
      slot.end_hash = offset * 31;
      run.journal.processed(slot);
    };
    calls.before_open(run, "ANN.M");
    calls.before_open(run, "OLD.M");
    calls.writing(run, "ANN.M", 0, 10);
    processed(false, 100);
    calls.before_open(run, "ANN.M");
    calls.writing(run, "OLD.M", 50, 20);
    processed(true, 200);
    calls.writing(run, "ANN.M", 10, 5);
    processed(false, 300);
    processed(true, 400);
  });
  EXPECT_EQ(status, 0);
  std::vector<std::string> names = r.scenario.state_dir().list();
  EXPECT_EQ(names.size(), 1u);
  return names.empty() ? "" : r.scenario.state_dir().read_file(names[0]);
}

TEST(RunJournal, TheOutputFileCallsKeepTheJournalTheNameCallsKeep) {
  std::string by_name = journal_of(
      {[](merger::Run& run, const std::string& name) { run.journal.before_open(name); },
       [](merger::Run& run, const std::string& name, uint64_t before, uint64_t n) {
         run.journal.writing(name, before, n);
       }});
  std::map<std::string, OutputFile> files;
  auto file = [&](const std::string& name) -> OutputFile& {
    OutputFile& f = files[name];
    f.name = name;
    return f;
  };
  std::string by_file = journal_of(
      {[&](merger::Run& run, const std::string& name) {
         run.journal.before_open(file(name));
       },
       [&](merger::Run& run, const std::string& name, uint64_t before, uint64_t n) {
         run.journal.writing(file(name), before, n);
       }});
  EXPECT_EQ(by_file, by_name);

  ReadLog log = read_records(by_file);
  EXPECT_FALSE(log.torn_tail || log.damaged);
  JournalState state;
  ASSERT_TRUE(replay(log.records, &state));
  EXPECT_EQ(state.created, std::set<std::string>{"ANN.M"});
  EXPECT_EQ(state.lengths,
            (std::map<std::string, uint64_t>{{"ANN.M", 15}, {"OLD.M", 70}}));
  EXPECT_EQ(state.processed, 4u);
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
