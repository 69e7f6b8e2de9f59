/*
 * Keeps the message files of a run open for appending within a limit on open files, and gets them
 * onto the disk at the end. open_output_file hands back the stream a file already has or opens
 * one, and with no slot free it has close_lru_file give one up, chosen by the last_write of the
 * records that records_in_order lists. run.output_streams owns the streams, while file_table is
 * what they are looked up in by file name. close_output_files belongs at the end of the run, when
 * no more messages are to be written.
 */
#include "merger/output_files.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "merger/console/file_routines.h"
#include "merger/console/stream.h"
#include "merger/decide.h"
#include "merger/fatal_error.h"
#include "table/table.h"

namespace merger {

namespace {

void set_output_stream(Run& run, const std::string& file_name, Stream* stream) {
  tbl_put(run.file_table, file_name.c_str(), stream);
}

// The file_table entries, name and stream, in table order.
std::vector<std::pair<std::string, Stream*>> output_files(Run& run) {
  std::vector<std::pair<std::string, Stream*>> files;
  tbl_rewind(run.file_table);
  while (tbl_next_keep(run.file_table)) {
    Stream* stream;
    std::memcpy(&stream, tbl_cur_value(run.file_table), sizeof stream);
    files.emplace_back(static_cast<const char*>(tbl_cur_key(run.file_table)),
                       stream);
  }
  return files;
}

[[noreturn]] void writing_failed(Run& run, int error,
                                 const std::string& file_name) {
  fatal_error(run, "error %d writing to %s", error, file_name.c_str());
}

// Erasing the unique_ptr destroys the stream, so a raw pointer to it dangles afterwards.
void release_stream(Run& run, Stream* stream) {
  auto& owned = run.output_streams;
  owned.erase(std::remove_if(owned.begin(), owned.end(),
                             [stream](const std::unique_ptr<Stream>& s) {
                               return s.get() == stream;
                             }),
              owned.end());
}

}  // namespace

Stream* output_stream(Run& run, const std::string& file_name) {
  void* value = tbl_find_value(run.file_table, file_name.c_str());
  if (!value) return nullptr;
  Stream* stream;
  std::memcpy(&stream, value, sizeof stream);
  return stream;
}

Stream& open_output_file(Run& run, const std::string& file_name) {
  if (Stream* stream = output_stream(run, file_name)) return *stream;
  dos::FileSystem& fs = run.host.files;
  const std::string& dir = run.settings.mpath;
  // This status stands when no slot is free and no file can be closed: no open was tried then, yet
  // the message needs a number, as in "error 4 opening ARCHER.M".
  dos::Status status = dos::Status::Error(dos::kTooManyOpenFiles);
  std::unique_ptr<Stream> opened;
  if (run.counters.open_slots < run.settings.max_open()) {
    opened = file_open(fs, dir, file_name, "ab", &status);
    if (opened) ++run.counters.open_slots;
  }
  // Also reached when the first open failed although a slot was free. The closed file hands its
  // slot to the new one, so open_slots is not raised here.
  if (!opened && close_lru_file(run)) {
    opened = file_open(fs, dir, file_name, "ab", &status);
  }
  if (!opened) {
    fatal_error(run, "error %d opening %s", status.error, file_name.c_str());
  }
  Stream* stream = opened.get();
  run.output_streams.push_back(std::move(opened));
  set_output_stream(run, file_name, stream);
  return *stream;
}

const std::vector<std::pair<Correspondent*, const void*>>& records_in_order(
    Run& run) {
  auto& records = run.records_in_order;
  // The cached list counts as current while its length equals the number of records in ppn_table.
  if (records.size() == tbl_count(run.ppn_table)) return records;
  // Table order changes as records come in, yet mostly keeps the records
  // seen before in their order: those are matched in step with the walk,
  // and only the new or moved ones are looked up in file_table.
  std::vector<std::pair<Correspondent*, const void*>> refreshed;
  refreshed.reserve(tbl_count(run.ppn_table));
  size_t next_known = 0;
  tbl_rewind(run.ppn_table);
  while (tbl_next_keep(run.ppn_table)) {
    auto* record = static_cast<Correspondent*>(tbl_cur_value(run.ppn_table));
    const void* stream;
    // next_known advances only on a match. With A, B, C known and a table now reading A, X, B, C,
    // only X is looked up; a known record that turns up out of step is looked up as well.
    if (next_known < records.size() && records[next_known].first == record) {
      stream = records[next_known++].second;
    } else {
      stream = tbl_find_value(run.file_table, file_name_of(*record).c_str());
    }
    refreshed.emplace_back(record, stream);
  }
  records = std::move(refreshed);
  return records;
}

// Age is judged per record, not per file. If one file is shared by records last written at 5 and
// 90, and another file's record was written at 40, the shared file is closed because of the 5.
bool close_lru_file(Run& run) {
  if (run.output_streams.empty()) return false;
  const Correspondent* oldest = nullptr;
  Stream* oldest_stream = nullptr;
  for (const auto& [record, value] : records_in_order(run)) {
    // A last_write of 0 means never written. A file that is open but unwritten is passed over, so
    // the function can return false while files are open.
    if (record->last_write == 0 || value == nullptr) continue;
    // On equal ticks the record met first in table order stays the choice.
    if (oldest && record->last_write >= oldest->last_write) continue;
    Stream* stream;
    std::memcpy(&stream, value, sizeof stream);
    if (stream == nullptr) continue;
    oldest = record;
    oldest_stream = stream;
  }
  if (!oldest) return false;
  std::string file_name = file_name_of(*oldest);
  // The close and the reading of its error come before release_stream, which destroys the stream.
  if (!oldest_stream->close()) {
    writing_failed(run, oldest_stream->dos_error(), file_name);
  }
  release_stream(run, oldest_stream);
  set_output_stream(run, file_name, nullptr);
  return true;
}

void close_output_files(Run& run) {
  // Both loops work on this one snapshot. Streams closed by the first loop keep their non-null
  // pointer in it, so the second loop takes up just the files that had no stream at the start.
  std::vector<std::pair<std::string, Stream*>> files = output_files(run);
  for (const auto& [name, stream] : files) {
    if (stream == nullptr || !stream->is_open()) continue;
    if (!stream->sync() || !stream->close()) {
      writing_failed(run, stream->dos_error(), name);
    }
  }
  // Files closed earlier for a slot were flushed then, but not forced to
  // the disk: each is opened once more for that.
  for (const auto& [name, stream] : files) {
    if (stream != nullptr) continue;
    dos::Status status;
    std::unique_ptr<Stream> file =
        file_open(run.host.files, run.settings.mpath, name, "rb", &status);
    if (!file) writing_failed(run, status.error, name);
    // Each file is closed before the next is opened, so this pass needs one open file at a time.
    if (!file->sync() || !file->close()) {
      writing_failed(run, file->dos_error(), name);
    }
  }
}

}  // namespace merger
