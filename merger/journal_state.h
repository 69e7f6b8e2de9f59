// What a run journal says, record by record: the records pigeon adds while
// it runs, and the state of the run that replaying them gives back.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "merger/prefix_hash.h"
#include "merger/record_log.h"

namespace merger {

enum JournalRecordType : uint8_t {
  kJournalBegin = 1,          // the version and message directory (mpath)
  kJournalCorrespondent = 2,  // a correspondent as decided
  kJournalKilled = 3,         // a PPN whose messages are all killed
  kJournalOpening = 4,        // a message file about to be opened
  kJournalWriting = 5,        // a message about to be written to a file
  kJournalProcessed = 6,      // a message processed: where the reading is
  kJournalEasyplexDone = 7,   // an EasyPlex file deleted or replaced at the end
};

// The format of the records and the PrefixHash they hold, the first byte of
// the begin record; a journal of any other version is set aside.
constexpr uint8_t kJournalVersion = 2;

// How far an EasyPlex file has been processed: the offset of its next
// message not yet processed and the hash of every byte before it.
struct ReadPoint {
  uint64_t offset = 0;
  uint64_t hash = PrefixHash::kEmpty;
  bool operator==(const ReadPoint& o) const {
    return offset == o.offset && hash == o.hash;
  }
};

struct JournalCorrespondent {
  std::string ppn;
  std::string name;
  std::string file_name;
  bool stop_next = false;
};

// A write that may not have ended: the file and its length before it.
struct PendingWrite {
  std::string file_name;
  uint64_t length_before = 0;
};

// The index of each EasyPlex file's ReadPoint.
constexpr int kMsgPoint = 0, kSavPoint = 1;

struct JournalState {
  std::string mpath;
  // In the order they were first decided, the order the run added them to
  // its tables; a later record of the same PPN replaces the earlier one in
  // its place.
  std::vector<JournalCorrespondent> correspondents;
  std::vector<std::string> killed;
  std::array<ReadPoint, 2> points;
  // Each EasyPlex file deleted or replaced by the end of the run: what
  // stands under its name now holds no processed message.
  std::array<bool, 2> done{};
  int16_t no_ppn_counter = 0;
  uint64_t processed = 0;  // messages whose processing was recorded
  // Each message file's length after its last complete write.
  std::map<std::string, uint64_t> lengths;
  // Message files that did not exist when the run first opened them.
  std::set<std::string> created;
  std::optional<PendingWrite> pending_write;
};

// Payloads of the records, as the run adds them.
std::string begin_record(const std::string& mpath);
std::string correspondent_record(const JournalCorrespondent& c);
std::string killed_record(const std::string& ppn);
std::string opening_record(const std::string& file_name, bool existed);
std::string writing_record(const std::string& file_name,
                           uint64_t length_before);
// written_file is empty for a message that was not written.
std::string processed_record(const std::array<ReadPoint, 2>& points,
                             int16_t no_ppn_counter,
                             const std::string& written_file,
                             uint64_t length_after);
// Holds in writer the record that hold(kJournalProcessed, processed_record(
// ...)) would, built in its place: the one record of every message.
void hold_processed(RecordWriter& writer, const std::array<ReadPoint, 2>& points,
                    int16_t no_ppn_counter, std::string_view written_file,
                    uint64_t length_after);

std::string easyplex_done_record(int point_index);

// Replays records into *state. Decisions count only once the message they
// were made for is recorded processed: a message whose processing was cut
// off is decided again, as if for the first time. False when a record
// cannot be understood, or the log does not begin with kJournalBegin.
bool replay(const std::vector<LogRecord>& records, JournalState* state);

// Adds records that replay to state (pending write excepted), so that a
// journal can be started afresh from what an earlier one said.
dos::Status write_state(const JournalState& state, RecordWriter& writer);

}  // namespace merger
