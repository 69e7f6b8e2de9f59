/*
 * Builds journal records in memory, replays them into a JournalState and compares the result field
 * by field, with no message file involved. One record list, a run cut off in its third message,
 * serves two tests: replayed directly, and replayed again after write_state has turned its state
 * back into bytes. A separate table holds record lists that replay must refuse.
 */
#include "merger/journal_state.h"

#include <gtest/gtest.h>

#include "testing/memory_appender.h"

namespace merger {
namespace {

using test_support::MemoryAppender;

// The two points differ in offset and hash, so a mix-up of kMsgPoint and kSavPoint would show.
const std::array<ReadPoint, 2> kPoints = {ReadPoint{120, 7}, ReadPoint{0, 9}};

// The last kJournalProcessed record divides the list: what precedes it counts, while the three
// records after it leave only a pending write.
std::vector<LogRecord> interrupted_run() {
  return {
      {kJournalBegin, begin_record("MAIL\\")},
      {kJournalCorrespondent,
       correspondent_record({"100,1", "Ann", "ANN.M", true})},
      {kJournalOpening, opening_record("ANN.M", false)},
      {kJournalWriting, writing_record("ANN.M", 0)},
      {kJournalProcessed, processed_record(kPoints, 3, "ANN.M", 120)},
      {kJournalKilled, killed_record("300,3")},
      {kJournalProcessed, processed_record(kPoints, 3, "", 0)},
      // Bob's message was being written when the run ended.
      {kJournalCorrespondent,
       correspondent_record({"200,2", "Bob", "BOB.M", false})},
      {kJournalCorrespondent,
       correspondent_record({"100,1", "Ann", "ANN.M", false})},
      {kJournalWriting, writing_record("BOB.M", 50)},
  };
}

TEST(JournalState, DecisionsCountOnceTheirMessageIsProcessed) {
  JournalState state;
  ASSERT_TRUE(replay(interrupted_run(), &state));
  EXPECT_EQ(state.mpath, "MAIL\\");
  ASSERT_EQ(state.correspondents.size(), 1u)
      << "Bob's message is decided again";
  EXPECT_EQ(state.correspondents[0].file_name, "ANN.M");
  // Ann's later record with stop_next false follows the last processed message, so the earlier
  // true stands.
  EXPECT_TRUE(state.correspondents[0].stop_next);
  EXPECT_EQ(state.killed, std::vector<std::string>{"300,3"});
  EXPECT_EQ(state.points, kPoints);
  EXPECT_EQ(state.no_ppn_counter, 3);
  EXPECT_EQ(state.processed, 2u);
  // The second processed record names no file, so its length 0 neither adds an entry nor changes
  // ANN.M's 120.
  EXPECT_EQ(state.lengths, (std::map<std::string, uint64_t>{{"ANN.M", 120}}));
  EXPECT_EQ(state.created, std::set<std::string>{"ANN.M"});
  ASSERT_TRUE(state.pending_write.has_value());
  EXPECT_EQ(state.pending_write->file_name, "BOB.M");
  EXPECT_EQ(state.pending_write->length_before, 50u);
}

TEST(JournalState, AWrittenStateReplaysToItselfWithoutItsPendingWrite) {
  JournalState state;
  ASSERT_TRUE(replay(interrupted_run(), &state));
  std::string bytes;
  RecordWriter writer(std::make_unique<MemoryAppender>(&bytes));
  ASSERT_TRUE(write_state(state, writer).ok());
  JournalState again;
  ASSERT_TRUE(replay(read_records(bytes).records, &again));
  EXPECT_EQ(again.mpath, state.mpath);
  EXPECT_EQ(again.correspondents.size(), 1u);
  EXPECT_EQ(again.killed, state.killed);
  EXPECT_EQ(again.points, state.points);
  EXPECT_EQ(again.no_ppn_counter, 3);
  // Only a count above zero is asked for: replayed decisions need a processed record after them,
  // but not one per original message.
  EXPECT_GT(again.processed, 0u);
  EXPECT_EQ(again.lengths, state.lengths);
  EXPECT_EQ(again.created, state.created);
  EXPECT_FALSE(again.pending_write.has_value());
}

// The unknown type, short and long payload cases start with a valid begin record, so the refusal
// must come from the second one.
TEST(JournalState, RecordsThatMakeNoSenseAreRefused) {
  const struct {
    const char* what;
    std::vector<LogRecord> records;
  } cases[] = {
      {"empty", {}},
      {"no begin", {{kJournalKilled, killed_record("1,1")}}},
      {"unknown type", {{kJournalBegin, begin_record("")}, {99, ""}}},
      {"short payload",
       {{kJournalBegin, begin_record("")}, {kJournalWriting, "\x05"}}},
      // The begin record of another version, its mpath as this one's.
      {"other version",
       {{kJournalBegin,
         char(kJournalVersion + 1) + begin_record("").substr(1)}}},
      {"long payload",
       {{kJournalBegin, begin_record("")},
        {kJournalKilled, killed_record("1,1") + "x"}}},
  };
  for (const auto& c : cases) {
    JournalState state;
    EXPECT_FALSE(replay(c.records, &state)) << c.what;
  }
}

}  // namespace
}  // namespace merger
