// The message files of a run: opened for appending on demand, kept open
// between messages, closed for a slot when the open-file limit is reached,
// and closed, checked and synced at the end of the run. file_table maps each
// file name to its open stream (none while closed); the streams themselves
// are owned by run.correspondents.output_streams.
#pragma once

#include <string>

#include "merger/run/run_state.h"

namespace merger {

// The stream of file_name as file_table holds it, or nullptr when the file
// is closed or not in the table.
Stream* output_stream(Correspondents& known, const std::string& file_name);

// The run's record of the message file file_name, made on first use.
OutputFile& file_state(Correspondents& known, const std::string& file_name);

// Makes sure the file (file.name in message_dir) is open for appending and
// returns its stream. Within max_open files it opens a new one; past the limit,
// or when an open fails, it closes the least recently written file and tries
// once more. Ends the run with "error %d opening %s" when the file still cannot
// be opened (with no open tried, the error is 4, too many open files).
Stream& open_output_file(Run& run, OutputFile& file);

// Takes the record just added to ppn_table under key into the run's
// tracking: its place in the walking order, its file, and its file list row
// when it has one. Every record that is to be written comes this way, in
// the order the records were added.
void track_correspondent(Correspondents& known, const std::string& key);
// The same for the record itself, as the caller that added it holds it;
// returns its place.
TrackedRecord& track_correspondent(Correspondents& known, Correspondent& record,
                                   const std::string& key);

// The place of a record that track_correspondent took in; nullptr for any
// other.
TrackedRecord* tracked_place(Correspondents& known,
                             const Correspondent& record);

// Sets a record's last_write (0 stands for never written) and, for a
// tracked record (its place from tracked_place; nullptr for an untracked
// one), keeps its file's standing for close_lru_file current; the only way
// last_write changes.
void set_last_write(const TrackedRecord* place, Correspondent& record,
                    int32_t last_write);

// Closes the open file whose correspondent was written least recently
// (smallest last_write that is not 0; on a tie the first in ppn_table
// order) and marks it closed in file_table. False when no written
// correspondent's file is open. The slot is reused by the next open:
// open_slots is not lowered. Ends the run with "error %d writing to %s"
// when the close fails. Looks at the open files only, each holding its
// correspondents in that order.
bool close_lru_file(Run& run);

// Closes every open message file (the file_table values are left as they
// are), then forces every file of the run to the disk, those closed earlier
// for a slot included, and their directory, so that the EasyPlex files may
// then be replaced or deleted. Ends the run with "error %d writing to %s"
// on the first failure.
void close_output_files(Run& run);

}  // namespace merger
