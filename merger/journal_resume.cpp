#include "merger/journal_resume.h"

#include <algorithm>
#include <vector>

#include "merger/console/file_routines.h"
#include "merger/console/stream.h"
#include "merger/merge/output_files.h"
#include "merger/reading/easyplex_files.h"
#include "merger/reading/message_reader.h"
#include "merger/run/correspondent.h"
#include "merger/screen/fatal_error.h"
#include "table/table.h"

namespace merger {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Reads the first point.offset bytes of the slot's file and tells whether
// they hash as recorded; the slot's reading then goes on after them.
bool skip_processed_prefix(Slot& slot, const ReadPoint& point) {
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

// True when the slot's whole file has this size and PrefixHash: the
// remainder that the end of the run put in its place. The file is read
// from its start afterwards either way.
bool holds_exactly(Slot& slot, const EndIntent& remainder) {
  rewind(slot);
  std::vector<char> block(kTextBufferSize);
  PrefixHash hash;
  uint64_t size = 0;
  while (size_t got = slot.stream->read(block.data(), block.size())) {
    hash.add(block.data(), got);
    size += got;
  }
  rewind(slot);
  return !slot.stream->error() && size == remainder.size &&
         hash.value() == remainder.hash;
}

// Whether an EasyPlex file is as the journal left it. The file itself
// decides, since a power loss may keep a record of a step and lose the
// step: one that still begins with the processed mail goes on after it;
// one that is missing, where nothing of it was processed or the end was
// deleting it, is absent; one that is the remainder the end recorded, or a
// new file where the journal says the end deleted or replaced the old
// one, holds no processed message: it is read from its start, and its
// point is zero.
std::string source_mismatch(Slot& slot, const char* name, int index,
                            JournalState* state) {
  const EndIntent* intent =
      state->end_intent ? &(*state->end_intent)[index] : nullptr;
  auto read_afresh = [&] {
    state->done[index] = true;
    state->points[index] = ReadPoint();
    rewind(slot);
    return std::string();
  };
  if (slot.stream == nullptr) {
    if (state->points[index].offset == 0 || state->done[index] ||
        (intent && intent->step == EndStep::kDelete)) {
      return read_afresh();
    }
    return std::string(name) + " is missing";
  }
  if (skip_processed_prefix(slot, state->points[index])) {
    state->done[index] = false;
    return "";
  }
  if (intent && intent->step == EndStep::kReplace &&
      holds_exactly(slot, *intent)) {
    return read_afresh();
  }
  if (state->done[index]) return read_afresh();
  return std::string(name) + " has changed";
}

// The message directory of the journal is this run's however each names
// it: through a link, or another drive.
bool same_directory(Run& run, const std::string& a, const std::string& b) {
  if (a == b) return true;
  dos::DirectoryIdentity first, second;
  return run.host.files.directory_identity(a, &first).ok() &&
         run.host.files.directory_identity(b, &second).ok() &&
         first.device == second.device && first.inode == second.inode;
}

std::string first_mismatch(Run& run, JournalState* state) {
  if (!same_directory(run, state->message_dir, run.settings.message_dir)) {
    return "messages now go to another directory";
  }
  std::string why =
      source_mismatch(run.inputs.msg_slot, kMsgFile, kMsgPoint, state);
  if (why.empty()) {
    why = source_mismatch(run.inputs.sav_slot, kSavFile, kSavPoint, state);
  }
  return why;
}

// The messages of the EasyPlex files at the offsets the journal gives, as
// the reader hands them over; each file is opened once.
class SourceReader {
 public:
  explicit SourceReader(Run& run) : run_(run) {}
  // False when the message cannot be read.
  bool message_at(int source, uint64_t offset, std::string* text) {
    std::unique_ptr<Stream>& file = files_[source];
    if (!file) {
      file = file_open(run_.host.files, run_.settings.easyplex_dir,
                       source == kSavPoint ? kSavFile : kMsgFile, "rb");
    }
    if (!file || !file->seek(static_cast<int64_t>(offset), dos::Whence::kSet))
      return false;
    Slot slot;
    slot.read_offset = offset;
    if (!read_message(*file, slot)) return false;
    *text = std::move(slot.text);
    return true;
  }

 private:
  Run& run_;
  std::unique_ptr<Stream> files_[2];
};

// Writes the message at `at`, after a line end when the byte before is not
// one; returns where it ends.
int64_t write_at(Run& run, Stream& out, const std::string& file_name,
                 int64_t at, bool line_end_first, const std::string& text) {
  if (!out.seek(at, dos::Whence::kSet) ||
      (line_end_first && !out.write(kLineEnd)) || !out.write(text) ||
      !out.flush()) {
    fatal_error(run, "error %d writing to %s", out.dos_error(),
                file_name.c_str());
  }
  return out.tell();
}

// True when the file's bytes from `at` on are `bytes`, as far as the file
// reaches (up to its append point, `end`): all of them when whole is set,
// else a first part of them at least one byte long.
bool stands_at(Stream& file, int64_t at, int64_t end, const std::string& bytes,
               bool whole) {
  if (at < 0 || at >= end) return false;
  const size_t part = std::min(bytes.size(), static_cast<size_t>(end - at));
  if (whole && part != bytes.size()) return false;
  std::string there(part, '\0');
  return file.seek(at, dos::Whence::kSet) &&
         file.read(there.data(), part) == part &&
         bytes.compare(0, part, there) == 0;
}

// What the journal recorded processed into the file and the file no longer
// holds where it was written (a power loss took what had not reached the
// disk, and a hand may have written there since): exactly the messages
// missing from it are filed again, read from their EasyPlex files, which
// still hold them whole. A message counts as held only where its bytes
// compare equal, never by the file's length alone. The first missing one
// may have left a first part at the file's end, which is written over only
// when it is, byte for byte, the start of that message; anything else
// stays, and the messages follow it.
void refile_lost(Run& run, SourceReader& sources, const std::string& file_name,
                 const std::vector<FiledMessage>& filed, JournalState* state) {
  dos::Status status;
  std::unique_ptr<Stream> in = file_open(
      run.host.files, run.settings.message_dir, file_name, "rb", &status);
  if (!in && !status.not_found()) {
    fatal_error(run, "error %d opening %s", status.error, file_name.c_str());
  }
  int64_t end = 0;
  if (in) {
    seek_append_point(in.get());
    end = in->tell();
  }
  std::vector<std::pair<const FiledMessage*, std::string>> missing;
  for (const FiledMessage& m : filed) {
    // An EasyPlex file read afresh is no longer the one the message was
    // read from: the end of the run had made every file it wrote safe on
    // the disk before that file went.
    if (state->done[m.source]) continue;
    std::string text;
    if (!sources.message_at(m.source, m.source_start, &text)) break;
    const int64_t text_start =
        static_cast<int64_t>(m.file_end) - static_cast<int64_t>(text.size());
    if (!in || !stands_at(*in, text_start, end, text, true)) {
      missing.emplace_back(&m, std::move(text));
    }
  }
  in.reset();
  if (missing.empty()) return;
  int byte_before_end = -1;
  std::unique_ptr<Stream> out =
      file_open(run.host.files, run.settings.message_dir, file_name, "ab",
                &status, nullptr, &byte_before_end);
  if (!out) {
    fatal_error(run, "error %d opening %s", status.error, file_name.c_str());
  }
  end = out->tell();
  bool line_start_at_end = byte_before_end < 0 || byte_before_end == '\n';
  for (size_t i = 0; i < missing.size(); ++i) {
    const std::string& text = missing[i].second;
    int64_t at = end;
    bool line_end_first = !line_start_at_end;
    if (i == 0) {
      const int64_t start = static_cast<int64_t>(missing[i].first->file_start);
      const bool line_end_at_start =
          start > 0 && start < end && out->byte_at(start - 1) != '\n';
      const std::string unit =
          line_end_at_start ? std::string(kLineEnd) + text : text;
      if (start < end && static_cast<size_t>(end - start) <= unit.size() &&
          stands_at(*out, start, end, unit, false)) {
        at = start;
        line_end_first = line_end_at_start;
      }
    }
    end = write_at(run, *out, file_name, at, line_end_first, text);
    line_start_at_end = true;  // a message ends with its line end
  }
  if (!out->close()) {
    fatal_error(run, "error %d writing to %s", out->dos_error(),
                file_name.c_str());
  }
  state->lengths[file_name] = static_cast<uint64_t>(end);
}

void refile_lost_messages(Run& run, JournalState* state) {
  SourceReader sources(run);
  for (const auto& [file_name, filed] : state->filed) {
    refile_lost(run, sources, file_name, filed, state);
  }
}

// Where each message file the journal knows ended when the interrupted run
// last said so: from there, this run compares before it writes.
// A write that had begun there counts as the end known: this run's journal
// carries it as the file's length, so that a second interruption still
// compares from there.
void set_resume_cursors(Run& run, JournalState* state) {
  if (const std::optional<PendingWrite>& write = state->pending_write) {
    state->lengths[write->file_name] = write->length_before;
  }
  for (const auto& [file_name, length] : state->lengths) {
    file_state(run.correspondents, file_name).resume_cursor =
        static_cast<int64_t>(length);
  }
}

void remove_empty_created_files(Run& run, JournalState* state) {
  for (auto it = state->created.begin(); it != state->created.end();) {
    dos::Status status;
    std::unique_ptr<Stream> file =
        file_open(run.host.files, run.settings.message_dir, *it, "rb", &status);
    int64_t size = -1;
    if (file && !file->size(&size)) size = -1;
    file.reset();
    if (size == 0) {
      file_remove(run.host.files, run.settings.message_dir, *it);
      it = state->created.erase(it);
    } else {
      ++it;
    }
  }
}

// What the interrupted run wrote may still be only in the operating
// system's hands: it reaches the disk before this run's journal, which
// takes the lengths as known, replaces the earlier one.
void sync_known_files(Run& run, const JournalState& state) {
  for (const auto& [name, length] : state.lengths) {
    dos::Status status =
        file_sync(run.host.files, run.settings.message_dir, name);
    if (!status.ok() && !status.not_found()) {
      fatal_error(run, "error %d writing to %s", status.error, name.c_str());
    }
  }
  dos::Status status = run.host.files.sync_directory(run.settings.message_dir);
  if (!status.ok()) {
    fatal_error(run, "error %d writing to %s", status.error,
                run.settings.message_dir.empty()
                    ? "."
                    : run.settings.message_dir.c_str());
  }
}

void restore_decisions(Run& run, const JournalState& state) {
  for (const JournalCorrespondent& c : state.correspondents) {
    Correspondent record{};
    c.name.copy(record.name, sizeof record.name - 1);
    c.file_name.copy(record.file_name, sizeof record.file_name - 1);
    record.stop_next = c.stop_next ? 1 : 0;
    record.list_row = -1;  // shown once this run writes to it
    tbl_put(run.correspondents.ppn_table, c.ppn.c_str(), &record);
    track_correspondent(run.correspondents, c.ppn);
    if (!tbl_exists(run.correspondents.file_table, c.file_name.c_str())) {
      tbl_put(run.correspondents.file_table, c.file_name.c_str(),
              static_cast<Stream*>(nullptr));
    }
  }
  for (const std::string& ppn : state.killed) {
    tbl_put(run.correspondents.kill_table, ppn.c_str());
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
  std::string mismatch = first_mismatch(run, state);
  if (!mismatch.empty()) {
    rewind(run.inputs.msg_slot);
    rewind(run.inputs.sav_slot);
    return {TakeOver::kSetAside, mismatch};
  }
  // Both EasyPlex files are new: the interrupted run had done all but
  // remove its journal.
  if (state->done[kMsgPoint] && state->done[kSavPoint]) {
    return {TakeOver::kFinished, ""};
  }
  refile_lost_messages(run, state);
  set_resume_cursors(run, state);
  remove_empty_created_files(run, state);
  restore_decisions(run, *state);
  sync_known_files(run, *state);
  state->pending_write.reset();
  state->filed.clear();
  return {TakeOver::kResumed, ""};
}

}  // namespace merger
