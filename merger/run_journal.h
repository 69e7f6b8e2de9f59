// The run journal: how far a run has come, kept outside the data directory
// (platform::StateStore) so that a run that ends early, by an error, a
// signal, a kill or a power loss, is finished by the next run, and no
// message is filed twice.
//
// The merge loop tells the journal where it stands: before a message file
// is opened (whether it existed), before each message is written (the
// file's length before it), and after each message is processed (how far
// each EasyPlex file is processed, and the written file's length after it).
// Each decision that later messages depend on is recorded as it is made.
// A record about a file step (a file that did not exist about to be
// created, a file about to be written for the first time in the run, with
// its length) is handed to the operating system by one write before that
// step; the others go out with it, or when many are held. Later writes to
// a file need no record of their own: the length after the write before
// is known, and every byte past it was written after the last message
// recorded processed. Nothing is synced.
//
// Why a power loss can duplicate but never lose: nothing is taken out of
// the EasyPlex files before the end of a run, and the end syncs every
// message file before it deletes or replaces them, then removes the
// journal. Whatever of the journal and the message files the disk kept, a
// resumed run starts after a message whose processing the journal
// recorded; if the disk lost any part of a recorded write, the file is
// shorter than the journal says and the journal is set aside, so the run
// starts from the first message. Lost journal records only move the resume
// point back, so messages are filed again. The one cut a resume makes
// takes a file back to the length recorded before a write, and only when
// the bytes past it begin a message: those are messages after the resume
// point, which the resumed run files again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "merger/journal_state.h"
#include "merger/record_log.h"

namespace merger {

struct Run;
struct Slot;
struct Correspondent;
struct OutputFile;

class RunJournal {
 public:
  // Hands held records to the operating system: a run that ends otherwise
  // than normally keeps them.
  ~RunJournal();

  // At start-up, once the EasyPlex files are open and the tables made:
  // takes over the journal of an interrupted run in this EasyPlex directory
  // when it still fits the files (see resume), else sets it aside, then
  // starts this run's journal. Without a state folder, or when the journal
  // cannot be started, the run goes on without one.
  void start(Run& run);

  // A line for the user about the start, or empty.
  const std::string& notice() const { return notice_; }
  // Messages were processed by an interrupted run that this one finishes:
  // the end of run treats them as processed here.
  bool resumed() const { return resumed_; }

  void correspondent_decided(const std::string& ppn,
                             const Correspondent& record);
  void killed(const std::string& ppn);
  // The naming has just found no plain file file_name in mpath, for the
  // file about to be opened: the check before that open (and that one
  // only) takes the answer instead of looking again.
  void found_absent(const std::string& file_name);
  // Before a message file in mpath is opened for appending. The file's
  // marks (Run::file_states) say whether it was checked before.
  void before_open(OutputFile& file);
  // Before length bytes are written at length_before of the file. The file
  // outlives the processed call of its message.
  void writing(OutputFile& file, uint64_t length_before, uint64_t length);
  // The slot's message is processed (written, killed or set aside).
  void processed(const Slot& slot);

  // An EasyPlex file was deleted, or replaced by its remainder, at the end
  // of the run (or was not there to be).
  void easyplex_done(bool sav);

  // The normal end, after the EasyPlex files were deleted, replaced or
  // kept: the journal is removed.
  void finish();

 private:
  void add(uint8_t type, const std::string& payload);
  void hold(uint8_t type, const std::string& payload);
  void add_held();
  // Hands the held records over when there are many.
  void limit_held();
  void check_created(const std::string& file_name, bool known_absent);
  void first_write(const std::string& file_name, uint64_t length_before);

  Run* run_ = nullptr;  // set while a journal is kept
  std::string name_;
  std::unique_ptr<RecordWriter> writer_;
  std::array<ReadPoint, 2> points_;
  // The file of the message being processed (the name of its OutputFile),
  // or empty.
  std::string_view written_file_;
  uint64_t length_after_ = 0;
  // The name that found_absent gave, until the next before_open; empty
  // when none.
  std::string found_absent_;
  std::string notice_;
  bool resumed_ = false;
};

// The name of the journal of the EasyPlex directory at host_dir: the path
// with "%" written as "%25" and "/" as "%2F" (readable, and one name per
// directory).
std::string journal_name(const std::string& host_dir);

}  // namespace merger
