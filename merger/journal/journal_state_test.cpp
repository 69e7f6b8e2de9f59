/*
 * Builds journals record by record, replays them and checks the state that comes back, then checks
 * the bytes of the records themselves. Three of the state tests start from interrupted_run(),
 * whose tail holds decisions that no processed record confirms; two of those write the replayed
 * state to memory and replay it again to see what is carried over. The byte tests pass records
 * through held_bytes(), which returns what the writer flushed, headers included, and compare them
 * as hex text.
 */
#include "merger/journal/journal_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "testing/memory_appender.h"

namespace merger {
namespace {

using test_support::MemoryAppender;

// The hashes 7 and 9 belong to no file: replay() is given only records, so it has nothing to
// compare them with. The points differ in both fields, so that swapped indices would show.
const std::array<ReadPoint, 2> kPoints = {ReadPoint{120, 7}, ReadPoint{0, 9}};

// The last processed record, the one after the killed PPN, divides what counts from what does not.
// Behind it stand a new correspondent and a changed Ann, so a replay that applied decisions at
// once would show both an added entry and an overwritten one. The last writing record has no
// processed record after it and must come back as the pending write.
std::vector<LogRecord> interrupted_run() {
  return {
      {kJournalBegin, begin_record("MAIL\\")},
      {kJournalCorrespondent,
       correspondent_record({"100,1", "Ann", "ANN.M", true})},
      {kJournalOpening, opening_record("ANN.M", false)},
      {kJournalWriting, writing_record("ANN.M", 0, kMsgPoint, 0)},
      {kJournalProcessed, processed_record(kPoints, 3, "ANN.M", 120)},
      {kJournalKilled, killed_record("300,3")},
      {kJournalProcessed, processed_record(kPoints, 3, "", 0)},
      // Bob's message was being written when the run ended.
      {kJournalCorrespondent,
       correspondent_record({"200,2", "Bob", "BOB.M", false})},
      {kJournalCorrespondent,
       correspondent_record({"100,1", "Ann", "ANN.M", false})},
      {kJournalWriting, writing_record("BOB.M", 50, kSavPoint, 0)},
  };
}

TEST(JournalState, DecisionsCountOnceTheirMessageIsProcessed) {
  JournalState state;
  ASSERT_TRUE(replay(interrupted_run(), &state));
  EXPECT_EQ(state.message_dir, "MAIL\\");
  ASSERT_EQ(state.correspondents.size(), 1u)
      << "Bob's message is decided again";
  EXPECT_EQ(state.correspondents[0].file_name, "ANN.M");
  // True comes from the first record of 100,1. The later one says false, but no processed record
  // follows it, so it must not replace the first.
  EXPECT_TRUE(state.correspondents[0].stop_next);
  EXPECT_EQ(state.killed, std::vector<std::string>{"300,3"});
  EXPECT_EQ(state.points, kPoints);
  EXPECT_EQ(state.no_ppn_counter, 3);
  EXPECT_EQ(state.processed, 2u);
  // The second processed record names no file and gives length 0, which must neither touch the 120
  // of ANN.M nor add an entry under an empty name. BOB.M is absent because its write was not
  // recorded complete.
  EXPECT_EQ(state.lengths, (std::map<std::string, uint64_t>{{"ANN.M", 120}}));
  EXPECT_EQ(state.created, std::set<std::string>{"ANN.M"});
  ASSERT_TRUE(state.pending_write.has_value());
  EXPECT_EQ(state.pending_write->file_name, "BOB.M");
  EXPECT_EQ(state.pending_write->length_before, 50u);
  EXPECT_EQ(state.pending_write->source, kSavPoint);
  // Ann's message is known down to where it stands in both files.
  ASSERT_EQ(state.filed["ANN.M"].size(), 1u);
  // The writing record gave offset 0 in the source and length 0 before the write, and the
  // processed record after it gave length 120: together they place the message in both files.
  const FiledMessage& ann = state.filed["ANN.M"][0];
  EXPECT_EQ(ann.source, kMsgPoint);
  EXPECT_EQ(ann.source_start, 0u);
  EXPECT_EQ(ann.file_start, 0u);
  EXPECT_EQ(ann.file_end, 120u);
}

TEST(JournalState, TheEndIntentAndTheFilesDoneAreReplayedButNotCarriedOver) {
  std::vector<LogRecord> records = interrupted_run();
  const EndIntent remainder{EndStep::kReplace, 300, 0x1234};
  // The entries stand in the order of kMsgPoint and kSavPoint: the first file is to be replaced by
  // a remainder of 300 bytes, the second deleted, which needs no size or hash.
  records.push_back(
      {kJournalEndIntent,
       end_intent_record({remainder, EndIntent{EndStep::kDelete, 0, 0}})});
  records.push_back({kJournalEasyplexDone, easyplex_done_record(kMsgPoint)});
  JournalState state;
  ASSERT_TRUE(replay(records, &state));
  ASSERT_TRUE(state.end_intent.has_value());
  EXPECT_EQ((*state.end_intent)[kMsgPoint].step, EndStep::kReplace);
  EXPECT_EQ((*state.end_intent)[kMsgPoint].size, 300u);
  EXPECT_EQ((*state.end_intent)[kMsgPoint].hash, 0x1234u);
  EXPECT_EQ((*state.end_intent)[kSavPoint].step, EndStep::kDelete);
  EXPECT_TRUE(state.done[kMsgPoint]);
  EXPECT_EQ(state.points[kMsgPoint], kPoints[kMsgPoint])
      << "kept, to tell whether the step reached the disk";

  // A run that takes this over reads EASYPLEX.MSG afresh: its journal
  // must not say the file is done, or a third run would read it from its
  // start again.
  std::string bytes;
  RecordWriter writer(std::make_unique<MemoryAppender>(&bytes));
  ASSERT_TRUE(write_state(state, writer).ok());
  JournalState again;
  ASSERT_TRUE(replay(read_records(bytes).records, &again));
  EXPECT_FALSE(again.done[kMsgPoint]);
  EXPECT_FALSE(again.end_intent.has_value());
  EXPECT_TRUE(again.filed.empty()) << "carried lengths are not messages";
  EXPECT_EQ(again.lengths, state.lengths);
}

TEST(JournalState, AWrittenStateReplaysToItselfWithoutItsPendingWrite) {
  JournalState state;
  ASSERT_TRUE(replay(interrupted_run(), &state));
  std::string bytes;
  RecordWriter writer(std::make_unique<MemoryAppender>(&bytes));
  ASSERT_TRUE(write_state(state, writer).ok());
  JournalState again;
  ASSERT_TRUE(replay(read_records(bytes).records, &again));
  EXPECT_EQ(again.message_dir, state.message_dir);
  EXPECT_EQ(again.correspondents.size(), 1u);
  EXPECT_EQ(again.killed, state.killed);
  EXPECT_EQ(again.points, state.points);
  EXPECT_EQ(again.no_ppn_counter, 3);
  // The exact count is left open, as a written state need not repeat the two messages counted
  // before. It cannot be zero: decisions count only once a processed record follows, and the
  // correspondent and the killed PPN did come back.
  EXPECT_GT(again.processed, 0u);
  EXPECT_EQ(again.lengths, state.lengths);
  EXPECT_EQ(again.created, state.created);
  EXPECT_FALSE(again.pending_write.has_value());
}

TEST(JournalState, RecordsThatMakeNoSenseAreRefused) {
  // The short payload is a single byte where the two-byte length of a file name begins. The long
  // one is a good killed record with one byte left over, so a payload must be used up exactly. The
  // version case changes only the first byte, from 3 to 4.
  const struct {
    const char* what;
    std::vector<LogRecord> records;
  } cases[] = {
      {"empty", {}},
      {"no begin", {{kJournalKilled, killed_record("1,1")}}},
      {"unknown type", {{kJournalBegin, begin_record("")}, {99, ""}}},
      {"short payload",
       {{kJournalBegin, begin_record("")}, {kJournalWriting, "\x05"}}},
      // The begin record of another version, its message_dir as this one's.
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

// Two digits a byte, high half first. The loop variable is unsigned because a negative char
// shifted right would index before kDigits.
std::string hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// What a writer hands over for the records that hold(writer) holds.
template <class Hold>
std::string held_bytes(const Hold& hold) {
  std::string bytes;
  RecordWriter writer(std::make_unique<MemoryAppender>(&bytes));
  hold(writer);
  // Holding only fills the writer's buffer; without the flush nothing would reach bytes.
  EXPECT_TRUE(writer.flush().ok());
  return bytes;
}

// The bytes of the first offset all differ, so a wrong order or a lost half shows: it must be
// stored as 08 07 down to 01. Both hashes have their top bit set, and 513, or 0x0201, is stored as
// 01 02 and six zeros.
const std::array<ReadPoint, 2> kHighPoints = {
    ReadPoint{0x0102030405060708ull, 0xF1E2D3C4B5A69788ull},
    ReadPoint{513, 0x8000000000000001ull}};

// The bytes of each kind of record, as journals of this version hold them:
// a journal written before must read the same, and one written now must
// read the same to a run of before.
TEST(JournalState, RecordsKeepTheirBytes) {
  using Hold = std::function<void(RecordWriter&)>;
  // The payload is captured by copy, since the returned function runs only in the loop below, when
  // the argument is long gone.
  auto as_string = [](uint8_t type, std::string payload) -> Hold {
    return [=](RecordWriter& w) { w.hold(type, payload); };
  };
  // In the first string 38bf482b is the checksum, 31000000 the payload length 49 and 06 the type.
  // The payload is four 8-byte numbers, feff for -2, 0500 and the letters of ANN.M, then
  // length_after: 32 + 2 + 2 + 5 + 8 = 49. Points given as {} still hold a hash that is not zero:
  // 364a12f4d612a73e is PrefixHash::kEmpty, low byte first.
  const struct {
    const char* what;
    Hold hold;
    const char* bytes;
  } cases[] = {
      {"processed, in place",
       [](RecordWriter& w) {
         hold_processed(w, kHighPoints, -2, "ANN.M", 0x123456789aull);
       },
       "38bf482b310000000608070605040302018897a6b5c4d3e2f1010200000000000001"
       "00000000000080feff0500414e4e2e4d9a78563412000000"},
      {"processed",
       as_string(kJournalProcessed,
                 processed_record(kHighPoints, -2, "ANN.M", 0x123456789aull)),
       "38bf482b310000000608070605040302018897a6b5c4d3e2f1010200000000000001"
       "00000000000080feff0500414e4e2e4d9a78563412000000"},
      {"processed, nothing written, in place",
       [](RecordWriter& w) { hold_processed(w, {}, 0, "", 0); },
       "9132b14a2c000000060000000000000000364a12f4d612a73e0000000000000000364a"
       "12f4d612a73e000000000000000000000000"},
      {"writing",
       as_string(kJournalWriting,
                 writing_record("BOB.M", 70000, kSavPoint, 0x0201)),
       "69b197de18000000050500424f422e4d7011010000000000010102000000000000"},
      {"end intent",
       as_string(kJournalEndIntent,
                 end_intent_record({EndIntent{EndStep::kReplace, 0x12, 0x34},
                                    EndIntent{EndStep::kDelete, 0, 0}})),
       "009eb5aa220000000802120000000000000034000000000000000100000000000000000"
       "0"
       "00000000000000"},
      {"opening", as_string(kJournalOpening, opening_record("CAROL.M", false)),
       "97b9cf410a0000000407004341524f4c2e4d00"},
      {"correspondent",
       as_string(kJournalCorrespondent,
                 correspondent_record(
                     {"70000,100", "Martha Ellison", "ELLISON.M", true})),
       "dc843ea52700000002090037303030302c3130300e004d617274686120456c6c69736f"
       "6e0900454c4c49534f4e2e4d01"},
      {"killed", as_string(kJournalKilled, killed_record("300,3")),
       "f222b50d070000000305003330302c33"},
      {"begin", as_string(kJournalBegin, begin_record("C:\\MAIL\\")),
       "525399780b00000001030800433a5c4d41494c5c"},
      {"easyplex done",
       as_string(kJournalEasyplexDone, easyplex_done_record(1)),
       "aeb49f79010000000701"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hex(held_bytes(c.hold)), c.bytes) << c.what;
  }
}

// Held one after another, as a run holds them, so that each record is built
// at a different place among the held bytes.
TEST(JournalState, AProcessedRecordBuiltInPlaceIsTheOneOfItsPayload) {
  // The counter and length_after reach the limits of their types, and a name of 300 letters needs
  // both bytes of its length. The payloads take 44, 45, 56, 344 and 47 bytes, so with 9-byte
  // headers the records start at 0, 53, 107, 172 and 525.
  const struct {
    std::array<ReadPoint, 2> points;
    int16_t no_ppn_counter;
    std::string written_file;
    uint64_t length_after;
  } cases[] = {
      {{}, 0, "", 0},
      {kPoints, 3, "A", 1},
      {kHighPoints, -32768, "LONGNAME.MSG", ~uint64_t{0}},
      {kHighPoints, 32767, std::string(300, 'f'), 1ull << 40},
      {{ReadPoint{~uint64_t{0}, 0}, ReadPoint{}}, -1, "X.M", 255},
  };
  std::string in_place = held_bytes([&](RecordWriter& w) {
    for (const auto& c : cases) {
      hold_processed(w, c.points, c.no_ppn_counter, c.written_file,
                     c.length_after);
    }
  });
  std::string from_payloads = held_bytes([&](RecordWriter& w) {
    for (const auto& c : cases) {
      w.hold(kJournalProcessed,
             processed_record(c.points, c.no_ppn_counter, c.written_file,
                              c.length_after));
    }
  });
  EXPECT_EQ(hex(in_place), hex(from_payloads));
  // Equal bytes could share the same fault. Reading them back checks the checksum and length of
  // each record; a bad one would end the log early and fail the count below, which also keeps the
  // indexing in range.
  ReadLog log = read_records(in_place);
  ASSERT_EQ(log.records.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(log.records[i].type, kJournalProcessed) << i;
    EXPECT_EQ(log.records[i].payload,
              processed_record(c.points, c.no_ppn_counter, c.written_file,
                               c.length_after))
        << i;
  }
}

}  // namespace
}  // namespace merger
