// The message files of a run: appending, the open-file limit with the least
// recently written file closed for a slot, and the file list on the screen.
#include "merger/merge/output_files.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <random>
#include <set>

#include "merger/merge_run_rig.h"
#include "merger/run/correspondent.h"
#include "merger/run/merge_steps.h"

namespace merger {
namespace {

using dos::FaultOperation;
using rig::message;
using rig::PigeonRig;
using test_support::keys;

int count_events(PigeonRig& r, FaultOperation op, const std::string& path) {
  int n = 0;
  for (const dos::FileEvent& e : r.scenario.files().done(op)) {
    if (e.path == path) ++n;
  }
  return n;
}

TEST(OutputFilesLimit, OneOpenFileIsReopenedForEachChangeOfCorrespondent) {
  std::string a[3], b[2];
  for (int i = 0; i < 3; ++i) {
    a[i] = message("Ann Archer 100,1",
                   "0" + std::to_string(2 * i + 1) + "-Mar-92 10:00",
                   "a" + std::to_string(i) + "\r\n");
  }
  for (int i = 0; i < 2; ++i) {
    b[i] = message("Bob Baker 200,2",
                   "0" + std::to_string(2 * i + 2) + "-Mar-92 10:00",
                   "b" + std::to_string(i) + "\r\n");
  }
  PigeonRig r;
  r.easyplex(a[0] + a[1] + a[2], b[0] + b[1]);
  ASSERT_EQ(r.run({"/#4", "/A", "/D"}, {}), 0) << r.screen();
  EXPECT_EQ(r.file("ARCHER.M"), a[0] + a[1] + a[2]);
  EXPECT_EQ(r.file("BAKER.M"), b[0] + b[1]);
  EXPECT_EQ(count_events(r, FaultOperation::kCreate, "ARCHER.M"), 1);
  // Ann's file is closed twice for Bob's and once at the end; Bob's twice
  // for Ann's. At the end each is opened once more to be synced.
  EXPECT_EQ(count_events(r, FaultOperation::kClose, "ARCHER.M"), 4);
  EXPECT_EQ(count_events(r, FaultOperation::kClose, "BAKER.M"), 3);
}

TEST(OutputFilesLimit, BelowFourFilesNothingCanBeOpened) {
  PigeonRig r;
  r.easyplex(message("Ann Archer 100,1"));
  EXPECT_EQ(r.run({"/#3", "/A"}, {}), 1);
  EXPECT_EQ(r.screen_row(23), "error 4 opening ARCHER.M");
  EXPECT_TRUE(r.exists("EASYPLEX.MSG"));
}

TEST(OutputFilesLimit, TheLeastRecentlyWrittenFileIsClosed) {
  rig::RunRig rr;
  rr.settings.max_files = 5;  // two message files at once
  rr.scenario.dir().write_file(
      "EASYPLEX.MSG", message("Ann Archer 100,1", "01-Mar-92 10:00") +
                          message("Bob Baker 200,2", "02-Mar-92 10:00") +
                          message("Ann Archer 100,1", "03-Mar-92 10:00") +
                          message("Cy Cole 300,3", "04-Mar-92 10:00"));
  rr.settings.autoname = true;
  rr.settings.beep = false;
  std::vector<int32_t> writes;
  ASSERT_EQ(
      rr.run(
          {},
          [&](merger::Run& run) {
            run.inputs.msg_stream =
                file_open(run.host.files, "", "EASYPLEX.MSG", "rb");
            run.inputs.msg_slot.stream = run.inputs.msg_stream.get();
            while (Slot* slot = next_message(run)) {
              const MessageDecision decision = decide_message(run, *slot);
              ASSERT_TRUE(decision.write);
              write_message(run, *slot, decision);
              writes.push_back(find_correspondent(run.correspondents, slot->ppn)
                                   ->last_write);
              slot->text.clear();
              rr.scenario.clock().advance_ms(1000);
            }
            // Ann was written after Bob, so Bob's file made room for
            // Cole.
            EXPECT_NE(output_stream(run.correspondents, "ARCHER.M"), nullptr);
            EXPECT_EQ(output_stream(run.correspondents, "BAKER.M"), nullptr);
            EXPECT_NE(output_stream(run.correspondents, "COLE.M"), nullptr);
            EXPECT_EQ(run.counters.open_slots, 2);
          }),
      0);
  // A write in the first clock tick is still told from "never written".
  EXPECT_EQ(writes, (std::vector<int32_t>{1, 18, 36, 54}));
}

// The choice made the plain way, as a reference: a walk over the whole of
// ppn_table for the first record, in table order, with the smallest
// last_write among the written records whose file is open.
std::string oldest_open_file_by_walk(Run& run) {
  const Correspondent* oldest = nullptr;
  tbl_rewind(run.correspondents.ppn_table);
  while (tbl_next_keep(run.correspondents.ppn_table)) {
    auto* record = static_cast<const Correspondent*>(
        tbl_cur_value(run.correspondents.ppn_table));
    if (record->last_write == 0) continue;
    if (output_stream(run.correspondents, file_name_of(*record)) == nullptr)
      continue;
    if (!oldest || record->last_write < oldest->last_write) oldest = record;
  }
  return oldest ? file_name_of(*oldest) : "";
}

std::set<std::string> open_files(Run& run, int file_count) {
  std::set<std::string> open;
  for (int f = 0; f < file_count; ++f) {
    std::string name = "F" + std::to_string(f) + ".M";
    if (output_stream(run.correspondents, name) != nullptr) open.insert(name);
  }
  return open;
}

// Random runs: many correspondents over a few shared files, most writes in
// the same clock tick, and now and then a file opened but not yet written.
// Every file closed for a slot is the one the walk over the table picks.
TEST(OutputFilesLimit, TheClosedFileIsTheOneAWalkOverTheTablePicks) {
  struct Case {
    unsigned seed;
    int16_t max_files;
    int file_count;
    uint32_t first_tick;  // near 2^31 the ticks turn negative as last_write
  } cases[] = {
      {1, 4, 3, 1}, {2, 5, 6, 1}, {3, 6, 8, 1}, {4, 5, 12, 0x7FFFFFF0u},
      {5, 7, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    rig::RunRig rr;
    rr.settings.max_files = c.max_files;
    int closes = 0;
    ASSERT_EQ(
        rr.run({},
               [&](merger::Run& run) {
                 std::mt19937 random(c.seed);
                 auto chance = [&](int percent) {
                   return static_cast<int>(random() % 100) < percent;
                 };
                 EXPECT_FALSE(close_lru_file(run));
                 std::vector<std::string> keys;
                 uint32_t tick = c.first_tick;
                 for (int step = 0; step < 1500; ++step) {
                   SCOPED_TRACE("step " + std::to_string(step));
                   if (keys.empty() || chance(keys.size() < 300 ? 30 : 3)) {
                     char key[16];
                     std::snprintf(
                         key, sizeof key, "%u,%u",
                         static_cast<unsigned>(random() % 90000 + 100),
                         static_cast<unsigned>(keys.size()));
                     Correspondent record{};
                     std::snprintf(record.file_name, sizeof record.file_name,
                                   "F%d.M",
                                   static_cast<int>(random() % c.file_count));
                     tbl_put(run.correspondents.ppn_table, key, &record);
                     track_correspondent(run.correspondents, key);
                     keys.push_back(key);
                   }
                   Correspondent& record = *find_correspondent(
                       run.correspondents, keys[random() % keys.size()]);
                   std::string file = file_name_of(record);
                   std::set<std::string> before = open_files(run, c.file_count);
                   std::string expected;
                   if (!before.count(file) &&
                       run.counters.open_slots >= run.settings.max_open()) {
                     expected = oldest_open_file_by_walk(run);
                     if (expected.empty()) {
                       // Every open file is yet unwritten: nothing can be
                       // closed.
                       ASSERT_FALSE(close_lru_file(run));
                       continue;
                     }
                     ++closes;
                   }
                   open_output_file(run, file_state(run.correspondents, file));
                   std::set<std::string> after = open_files(run, c.file_count);
                   std::set<std::string> closed;
                   for (const std::string& name : before) {
                     if (!after.count(name)) closed.insert(name);
                   }
                   ASSERT_EQ(closed, expected.empty()
                                         ? std::set<std::string>{}
                                         : std::set<std::string>{expected});
                   if (chance(5)) continue;  // opened, not yet written
                   if (chance(20)) ++tick;
                   set_last_write(tracked_place(run.correspondents, record),
                                  record, static_cast<int32_t>(tick));
                 }
               }),
        0);
    EXPECT_GT(closes, 200);
  }
}

TEST(OutputFilesAppend, EndOfFileMarksAreReplacedByTheNewMessages) {
  const std::string kOld =
      message("Ann Archer 100,1", "01-Feb-92 10:00", "old\r\n");
  const std::string kNew =
      message("Ann Archer 100,1", "01-Mar-92 10:00", "new\r\n");
  for (const char* marks : {"\x1a", "\x1a\x1a\x1a"}) {
    SCOPED_TRACE(std::string(marks).size());
    PigeonRig r;
    r.scenario.dir().write_file("ARCHER.M", kOld + marks);
    r.easyplex(kNew);
    // The file of an earlier run is found again: no prompt.
    ASSERT_EQ(r.run({"/S"}, {}), 0) << r.screen();
    EXPECT_EQ(r.file("ARCHER.M"), kOld + kNew);
  }
}

TEST(FileList, TheSeventeenthCorrespondentScrollsTheListUp) {
  const char* names[] = {"Alpha",   "Bravo", "Charlie", "Delta",    "Echo",
                         "Foxtrot", "Golf",  "Hotel",   "India",    "Juliet",
                         "Kilo",    "Lima",  "Mike",    "November", "Oscar",
                         "Papa",    "Quebec"};
  std::string mail;
  for (int i = 0; i < 17; ++i) {
    mail += message(
        std::string("Pat ") + names[i] + " " + std::to_string(1000 + i) + ",1",
        std::to_string(10 + i) + "-Mar-92 10:00");
  }
  PigeonRig r;
  r.easyplex(mail);
  ASSERT_EQ(r.run({"/A", "/S"}, {}), 0) << r.screen();
  EXPECT_EQ(r.screen_row(4),
            "  1001,1       Pat Bravo                          BRAVO.M       1 "
            "message");
  EXPECT_EQ(r.screen_row(18),
            "  1015,1       Pat Papa                            PAPA.M       1 "
            "message");
  EXPECT_EQ(r.screen_row(19),
            "  1016,1       Pat Quebec                        QUEBEC.M       1 "
            "message");
  EXPECT_EQ(r.screen_row(21),
            "  Written:   17 msgs  17 PPN's  17 files    Killed:    0 msgs   0 "
            "PPN's");
}

}  // namespace
}  // namespace merger
