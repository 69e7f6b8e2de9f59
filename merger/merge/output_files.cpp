#include "merger/merge/output_files.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "merger/console/file_routines.h"
#include "merger/console/stream.h"
#include "merger/run/correspondent.h"
#include "merger/screen/fatal_error.h"
#include "table/table.h"

namespace merger {

namespace {

// Keeps file_table, the file's record of its stream and the list of open
// files in step.
void set_output_stream(Run& run, OutputFile& file, Stream* stream) {
  if (file.table_value == nullptr) {
    // A name that was decided on has its entry already: one look-up finds
    // it, or adds it as a put would.
    file.table_value =
        tbl_find_or_add(run.correspondents.file_table, file.name.c_str());
    // A failure other than memory is silent there: the put reports it as
    // it always has.
    if (file.table_value == nullptr && tbl_errno != TEMEM) {
      tbl_put(run.correspondents.file_table, file.name.c_str(), stream);
      file.table_value =
          tbl_find_value(run.correspondents.file_table, file.name.c_str());
    }
  }
  if (file.table_value != nullptr) {
    std::memcpy(file.table_value, &stream, sizeof stream);
  }
  bool was_open = file.stream != nullptr;
  file.stream = stream;
  if (was_open == (stream != nullptr)) return;
  auto& open = run.correspondents.open_files;
  if (stream != nullptr) {
    open.push_back(&file);
  } else {
    open.erase(std::find(open.begin(), open.end(), &file));
  }
}

// The file_table entries, name and stream, in table order.
std::vector<std::pair<std::string, Stream*>> output_files(Run& run) {
  std::vector<std::pair<std::string, Stream*>> files;
  tbl_rewind(run.correspondents.file_table);
  while (tbl_next_keep(run.correspondents.file_table)) {
    Stream* stream;
    std::memcpy(&stream, tbl_cur_value(run.correspondents.file_table),
                sizeof stream);
    files.emplace_back(
        static_cast<const char*>(tbl_cur_key(run.correspondents.file_table)),
        stream);
  }
  return files;
}

[[noreturn]] void writing_failed(Run& run, int error,
                                 const std::string& file_name) {
  fatal_error(run, "error %d writing to %s", error, file_name.c_str());
}

// A stream closed for a slot stays owned, last in the list, for the next
// open to take (take_closed_stream): a file that is closed for a slot is
// followed by an open, and reopening the closed stream saves making
// another and its buffer.
void keep_closed_stream(Run& run, Stream* stream) {
  auto& owned = run.correspondents.output_streams;
  auto kept = std::find_if(
      owned.begin(), owned.end(),
      [stream](const std::unique_ptr<Stream>& s) { return s.get() == stream; });
  // The streams after it move up one place, in their order.
  if (kept == owned.end()) return;
  std::unique_ptr<Stream> held = std::move(*kept);
  std::move(kept + 1, owned.end(), kept);
  owned.back() = std::move(held);
}

std::unique_ptr<Stream> take_closed_stream(Run& run) {
  auto& owned = run.correspondents.output_streams;
  if (owned.empty() || owned.back()->is_open()) return nullptr;
  std::unique_ptr<Stream> closed = std::move(owned.back());
  owned.pop_back();
  return closed;
}

}  // namespace

OutputFile& file_state(Correspondents& known, const std::string& file_name) {
  return known.file_states.try_emplace(file_name, file_name, &known.state_pool)
      .first->second;
}

Stream* output_stream(Correspondents& known, const std::string& file_name) {
  void* value = tbl_find_value(known.file_table, file_name.c_str());
  if (!value) return nullptr;
  Stream* stream;
  std::memcpy(&stream, value, sizeof stream);
  return stream;
}

Stream& open_output_file(Run& run, OutputFile& file) {
  // Only set_output_stream puts a stream into file_table, so the file's
  // record knows it.
  if (file.stream != nullptr) return *file.stream;
  const std::string& file_name = file.name;
  run.journal.before_open(file);
  dos::FileSystem& fs = run.host.files;
  const std::string& dir = run.settings.message_dir;
  dos::Status status = dos::Status::Error(dos::kTooManyOpenFiles);
  std::unique_ptr<Stream> spare = take_closed_stream(run);
  std::unique_ptr<Stream> opened;
  int byte_before = -1;
  if (run.counters.open_slots < run.settings.max_open()) {
    opened = file_open(fs, dir, file_name, "ab", &status, &spare, &byte_before);
    if (opened) ++run.counters.open_slots;
  }
  if (!opened && close_lru_file(run)) {
    if (!spare) spare = take_closed_stream(run);
    opened = file_open(fs, dir, file_name, "ab", &status, &spare, &byte_before);
  }
  if (!opened) {
    fatal_error(run, "error %d opening %s", status.error, file_name.c_str());
  }
  // Someone may have added a line without its end since the last write.
  file.at_line_start = byte_before < 0 || byte_before == '\n';
  Stream* stream = opened.get();
  run.correspondents.output_streams.push_back(std::move(opened));
  set_output_stream(run, file, stream);
  return *stream;
}

TrackedRecord* tracked_place(Correspondents& known,
                             const Correspondent& record) {
  auto tracked = known.tracked_records.find(&record);
  return tracked == known.tracked_records.end() ? nullptr : &tracked->second;
}

void track_correspondent(Correspondents& known, const std::string& key) {
  track_correspondent(known, *find_correspondent(known, key), key);
}

TrackedRecord& track_correspondent(Correspondents& known, Correspondent& record,
                                   const std::string& key) {
  uint32_t bucket = 0;
  tbl_key_bucket(known.ppn_table, &bucket, key.c_str());
  TrackedRecord& place = known.tracked_records[&record];
  place = {bucket, known.records_added++,
           &file_state(known, file_name_of(record))};
  if (record.list_row >= 0) known.listed_records.push_back(&record);
  return place;
}

void set_last_write(const TrackedRecord* tracked, Correspondent& record,
                    int32_t last_write) {
  if (tracked != nullptr) {
    const TrackedRecord& place = *tracked;
    OutputFile& file = *place.file;
    const WriteRank now{last_write, place.bucket, place.added, &record};
    if (file.written.empty() &&
        (file.lone.record == nullptr || file.lone.record == &record)) {
      file.lone = last_write != 0 ? now : WriteRank{};
      record.last_write = last_write;
      return;
    }
    std::pmr::set<WriteRank>& written = file.written;
    if (file.lone.record != nullptr) {
      written.insert(file.lone);
      file.lone = WriteRank{};
    }
    auto node = record.last_write != 0
                    ? written.extract({record.last_write, place.bucket,
                                       place.added, &record})
                    : std::pmr::set<WriteRank>::node_type();
    // The record's node moves to its new place, made again only when the
    // record was not in the set.
    if (last_write != 0 && node) {
      node.value() = now;
      written.insert(std::move(node));
    } else if (last_write != 0) {
      written.insert(now);
    }
  }
  record.last_write = last_write;
}

bool close_lru_file(Run& run) {
  const WriteRank* oldest = nullptr;
  OutputFile* oldest_file = nullptr;
  for (OutputFile* file : run.correspondents.open_files) {
    const WriteRank* first = file->first_written();
    if (!first || (oldest && !(*first < *oldest))) continue;
    oldest = first;
    oldest_file = file;
  }
  if (!oldest) return false;
  const std::string& file_name = oldest_file->name;
  Stream* stream = oldest_file->stream;
  if (!stream->close()) writing_failed(run, stream->dos_error(), file_name);
  keep_closed_stream(run, stream);
  set_output_stream(run, *oldest_file, nullptr);
  return true;
}

void close_output_files(Run& run) {
  std::vector<std::pair<std::string, Stream*>> files = output_files(run);
  // Every file is closed before the first is synced: a close starts the
  // file on its way to the disk (as it did for those closed for a slot),
  // so the syncs that follow wait for them all at once, not each in turn.
  for (const auto& [name, stream] : files) {
    if (stream == nullptr || !stream->is_open()) continue;
    if (!stream->close()) writing_failed(run, stream->dos_error(), name);
  }
  for (const auto& [name, stream] : files) {
    dos::Status status =
        file_sync(run.host.files, run.settings.message_dir, name);
    if (!status.ok()) writing_failed(run, status.error, name);
  }
  // A file made in the run keeps its name only once its directory is on
  // the disk too.
  if (!files.empty()) {
    dos::Status status =
        run.host.files.sync_directory(run.settings.message_dir);
    if (!status.ok()) {
      writing_failed(
          run, status.error,
          run.settings.message_dir.empty() ? "." : run.settings.message_dir);
    }
  }
}

}  // namespace merger
