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

#include "merger/journal/prefix_hash.h"
#include "merger/journal/record_log.h"

namespace merger {

enum JournalRecordType : uint8_t {
  kJournalBegin = 1,          // the version and message directory (message_dir)
  kJournalCorrespondent = 2,  // a correspondent as decided
  kJournalKilled = 3,         // a PPN whose messages are all killed
  kJournalOpening = 4,        // a message file about to be opened
  kJournalWriting = 5,        // a message about to be written to a file
  kJournalProcessed = 6,      // a message processed: where the reading is
  kJournalEasyplexDone = 7,   // an EasyPlex file deleted or replaced at the end
  kJournalEndIntent = 8,  // what the end is about to do to the EasyPlex files
};

// The format of the records and the PrefixHash they hold, the first byte of
// the begin record; a journal of any other version is set aside.
constexpr uint8_t kJournalVersion = 3;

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

// The index of each EasyPlex file's ReadPoint.
constexpr int kMsgPoint = 0, kSavPoint = 1;

// A write that may not have ended: the file, its length before it, and the
// message being written (its EasyPlex file and where it begins there).
struct PendingWrite {
  std::string file_name;
  uint64_t length_before = 0;
  int source = kMsgPoint;
  uint64_t source_offset = 0;
};

// One message that the run recorded processed into a message file: where it
// stands in its EasyPlex file and where in the message file.
struct FiledMessage {
  int source = kMsgPoint;
  uint64_t source_start = 0;
  uint64_t file_start = 0;
  uint64_t file_end = 0;
};

// What the end of the run is about to do to one EasyPlex file.
enum class EndStep : uint8_t {
  kKeep = 0,
  kDelete = 1,
  kReplace = 2,  // by its remainder, of the size and PrefixHash given
};
struct EndIntent {
  EndStep step = EndStep::kKeep;
  uint64_t size = 0;
  uint64_t hash = 0;
};

struct JournalState {
  std::string message_dir;
  // In the order they were first decided, the order the run added them to
  // its tables; a later record of the same PPN replaces the earlier one in
  // its place.
  std::vector<JournalCorrespondent> correspondents;
  std::vector<std::string> killed;
  std::array<ReadPoint, 2> points;
  // Each EasyPlex file recorded deleted or replaced by the end of the run.
  // Only a record: a power loss may have undone the step (see
  // merger/journal_resume.cpp), so its point stays.
  std::array<bool, 2> done{};
  int16_t no_ppn_counter = 0;
  uint64_t processed = 0;  // messages whose processing was recorded
  // Each message file's length after its last complete write.
  std::map<std::string, uint64_t> lengths;
  // Message files that did not exist when the run first opened them.
  std::set<std::string> created;
  std::optional<PendingWrite> pending_write;
  // Per message file, the messages recorded processed into it, in order.
  std::map<std::string, std::vector<FiledMessage>> filed;
  // Recorded once every message is processed and everything before it is on
  // the disk; empty until then.
  std::optional<std::array<EndIntent, 2>> end_intent;
};

// How taking an earlier journal over went.
struct TakeOver {
  enum Outcome {
    kResumed,   // the run goes on where the interrupted one stopped
    kFinished,  // the interrupted run had done all but remove its journal
    kSetAside,  // the journal does not fit: why says why
  } outcome;
  std::string why;
};

// Payloads of the records, as the run adds them.
std::string begin_record(const std::string& message_dir);
std::string correspondent_record(const JournalCorrespondent& c);
std::string killed_record(const std::string& ppn);
std::string opening_record(const std::string& file_name, bool existed);
std::string writing_record(const std::string& file_name, uint64_t length_before,
                           int source, uint64_t source_offset);
// written_file is empty for a message that was not written.
std::string processed_record(const std::array<ReadPoint, 2>& points,
                             int16_t no_ppn_counter,
                             const std::string& written_file,
                             uint64_t length_after);
// Holds in writer the record that hold(kJournalProcessed, processed_record(
// ...)) would, built in its place: the one record of every message.
void hold_processed(RecordWriter& writer,
                    const std::array<ReadPoint, 2>& points,
                    int16_t no_ppn_counter, std::string_view written_file,
                    uint64_t length_after);

std::string easyplex_done_record(int point_index);
std::string end_intent_record(const std::array<EndIntent, 2>& intent);

// Replays records into *state. Decisions count only once the message they
// were made for is recorded processed: a message whose processing was cut
// off is decided again, as if for the first time. False when a record
// cannot be understood, or the log does not begin with kJournalBegin.
bool replay(const std::vector<LogRecord>& records, JournalState* state);

// Adds records that replay to state, so that a journal can be started
// afresh from what an earlier one said: its decisions, the files it
// created, each file's length and each EasyPlex file's point. Not the
// pending write, the messages filed, the end intent nor the EasyPlex files
// done: the run that writes it has settled those with the files as they
// are, and an EasyPlex file done is read afresh, from a point of zero.
dos::Status write_state(const JournalState& state, RecordWriter& writer);

}  // namespace merger
