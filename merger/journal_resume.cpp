#include "merger/journal_resume.h"

#include <algorithm>
#include <vector>

#include "merger/console/file_routines.h"
#include "merger/console/stream.h"
#include "merger/decide.h"
#include "merger/output_files.h"
#include "table/table.h"

namespace merger {
namespace {

constexpr char kMsgFile[] = "EASYPLEX.MSG";
constexpr char kSavFile[] = "EASYPLEX.SAV";

// Reads the first point.offset bytes of the slot's file and tells whether
// they hash as recorded; the slot's reading then goes on after them.
bool skip_processed_prefix(Slot& slot, const ReadPoint& point) {
  if (slot.stream == nullptr) return true;
  std::vector<char> block(kTextBufferSize);
  PrefixHash hash;
  uint64_t left = point.offset;
  while (left > 0) {
    size_t want = left < block.size() ? size_t(left) : block.size();
    size_t got = slot.stream->read(block.data(), want);
    if (got == 0) return false;
    hash.add(block.data(), got);
    left -= got;
  }
  slot.read_offset = point.offset;
  slot.read_hash = hash;
  return hash.value() == point.hash;
}

void rewind(Slot& slot) {
  slot.read_offset = 0;
  slot.read_hash = PrefixHash();
  if (slot.stream) slot.stream->seek(0, dos::Whence::kSet);
}

// The file's length, or -1 when it cannot be opened.
int64_t file_length(Run& run, const std::string& file_name) {
  std::unique_ptr<Stream> file =
      file_open(run.host.files, run.settings.mpath, file_name, "rb");
  if (!file || !file->seek(0, dos::Whence::kEnd)) return -1;
  return file->tell();
}

std::string first_mismatch(Run& run, const JournalState& state) {
  if (state.mpath != run.settings.mpath) {
    return "messages now go to another directory";
  }
  const std::pair<Slot*, const char*> sources[] = {{&run.msg_slot, kMsgFile},
                                                   {&run.sav_slot, kSavFile}};
  for (int index : {kMsgPoint, kSavPoint}) {
    auto [slot, name] = sources[index];
    if (!state.done[index] &&
        !skip_processed_prefix(*slot, state.points[index])) {
      return std::string(name) + " has changed";
    }
  }
  auto shorter = [&](const std::string& file_name, uint64_t length) {
    // A missing file is as long as an empty one.
    return std::max<int64_t>(file_length(run, file_name), 0) <
           static_cast<int64_t>(length);
  };
  for (const auto& [file_name, length] : state.lengths) {
    if (shorter(file_name, length))
      return file_name + " is shorter than before";
  }
  const std::optional<PendingWrite>& write = state.pending_write;
  if (write && shorter(write->file_name, write->length_before)) {
    return write->file_name + " is shorter than before";
  }
  return "";
}

// Writes the journal does not know as processed are undone: the bytes of a
// message file past the length the journal knows are messages written after
// the last one recorded processed (the one being written, whole or in
// part, and perhaps more whose records were still held), all of which this
// run files again. Bytes that do not begin a message are not this run's,
// and stay.
void cut_back(Run& run, const std::string& file_name, uint64_t length) {
  std::unique_ptr<Stream> file =
      file_open(run.host.files, run.settings.mpath, file_name, "r+b");
  if (!file) return;
  char start[2] = {};
  if (file->seek(static_cast<int64_t>(length), dos::Whence::kSet) &&
      file->read(start, 2) == 2 && start[0] == '#' && start[1] == ':') {
    file->truncate(static_cast<int64_t>(length));
  }
  file->close();
}

void remove_empty_created_files(Run& run, JournalState* state) {
  for (auto it = state->created.begin(); it != state->created.end();) {
    if (file_length(run, *it) == 0) {
      file_remove(run.host.files, run.settings.mpath, *it);
      it = state->created.erase(it);
    } else {
      ++it;
    }
  }
}

void restore_decisions(Run& run, const JournalState& state) {
  for (const JournalCorrespondent& c : state.correspondents) {
    Correspondent record{};
    c.name.copy(record.name, sizeof record.name - 1);
    c.file_name.copy(record.file_name, sizeof record.file_name - 1);
    record.stop_next = c.stop_next ? 1 : 0;
    record.list_row = -1;  // shown once this run writes to it
    tbl_put(run.ppn_table, c.ppn.c_str(), &record);
    track_correspondent(run, c.ppn);
    if (!tbl_exists(run.file_table, c.file_name.c_str())) {
      tbl_put(run.file_table, c.file_name.c_str(),
              static_cast<Stream*>(nullptr));
    }
  }
  for (const std::string& ppn : state.killed) {
    tbl_put(run.kill_table, ppn.c_str());
  }
  run.counters.no_ppn_counter = state.no_ppn_counter;
}

}  // namespace

TakeOver take_over_journal(Run& run, const std::string& bytes,
                           JournalState* state) {
  ReadLog log = read_records(bytes);
  if (log.damaged || !replay(log.records, state)) {
    return {TakeOver::kSetAside, "it is damaged"};
  }
  if (state->done[kMsgPoint] && state->done[kSavPoint]) {
    return {TakeOver::kFinished, ""};
  }
  std::string mismatch = first_mismatch(run, *state);
  if (!mismatch.empty()) {
    rewind(run.msg_slot);
    rewind(run.sav_slot);
    return {TakeOver::kSetAside, mismatch};
  }
  for (const auto& [file_name, length] : state->lengths) {
    cut_back(run, file_name, length);
  }
  if (const std::optional<PendingWrite>& write = state->pending_write) {
    cut_back(run, write->file_name, write->length_before);
  }
  state->pending_write.reset();
  remove_empty_created_files(run, state);
  restore_decisions(run, *state);
  return {TakeOver::kResumed, ""};
}

}  // namespace merger
