// The run journal: how far a run has come, kept outside the data directory
// (platform::StateStore) so that a run that ends early, by an error, a
// signal, a kill or a power loss, is finished by the next run, and no
// message is filed twice where the journal said it was filed.
//
// The merge loop tells the journal where it stands: before a message file
// is opened (whether it existed), before each message is written (where it
// goes), and after each message is processed (how far each EasyPlex file
// is processed, and the written file's length after it). Each decision
// that later messages depend on is recorded as it is made. A record about
// a file step (a file about to be created, a file about to be written for
// the first time in the run, with where and which message) is handed to
// the operating system by one write before that step; the others go out
// with it, or when many are held. Nothing is synced before the end, and the
// end syncs every message file, then the journal with what the end is
// about to do, before either EasyPlex file is touched.
//
// Why nothing is lost, whatever a kill or a power loss keeps of the
// journal and the message files: nothing is taken out of the EasyPlex
// files before that end, so every message not recorded processed is
// filed again. A resume never cuts a byte it cannot prove a copy of a
// message it is about to write there (merger/write_message.cpp compares
// them), and a message file found shorter than the journal knows gets the
// messages it lost filed again (merger/journal_resume.cpp). One run at a
// time holds the EasyPlex directory, by a lock in the state folder.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "merger/journal_state.h"
#include "merger/record_log.h"
#include "platform/dos/file_system.h"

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

  // Before anything of the EasyPlex directory is touched: takes the lock of
  // the directory, or ends the run when another run holds it.
  void lock(Run& run);
  // At start-up, once the EasyPlex files are open and the tables made:
  // takes over the journal of an interrupted run in this EasyPlex directory
  // when it still fits the files (see take_over_journal), else sets it
  // aside, then starts this run's journal. Without a state folder, or when
  // no journal can be started, the run goes on without one; but an earlier
  // journal that cannot be taken over and replaced ends the run first.
  void start(Run& run);

  // A line for the user about the start, or empty; it is also written to
  // the host's error stream.
  const std::string& notice() const { return notice_; }
  // Messages were processed by an interrupted run that this one finishes:
  // the end of run treats them as processed here.
  bool resumed() const { return resumed_; }

  void correspondent_decided(const std::string& ppn,
                             const Correspondent& record);
  void killed(const std::string& ppn);
  // The naming has just found no plain file file_name in message_dir, for the
  // file about to be opened: the check before that open (and that one
  // only) takes the answer instead of looking again.
  void found_absent(const std::string& file_name);
  // Before a message file in message_dir is opened for appending. The file's
  // marks (Run::file_states) say whether it was checked before.
  void before_open(OutputFile& file);
  // Before the slot's message, length bytes, is written at offset `at` of
  // the file. The file outlives the processed call of its message.
  void writing(OutputFile& file, const Slot& slot, uint64_t at,
               uint64_t length);
  // The slot's message is processed (written, killed or set aside).
  void processed(const Slot& slot);

  // What the end is about to do to the EasyPlex files, handed over with
  // the held records; settle then puts them on the disk, once every message
  // file is there too and before either EasyPlex file is deleted or
  // replaced.
  void end_intent(const std::array<EndIntent, 2>& intent);
  void settle();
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
  // Writes the journal's first records under a name of its own and puts it
  // in place of the earlier one.
  dos::Status begin(platform::StateStore& store,
                    std::unique_ptr<platform::StateAppender> file,
                    const JournalState& state, bool replacing);
  void say(const std::string& notice);

  Run* run_ = nullptr;  // set while a journal is kept
  std::unique_ptr<platform::StateLock> lock_;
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
  // The host's error stream, where every notice is told as well.
  std::ostream* err_ = nullptr;
  bool resumed_ = false;
};

// The name of the journal of the EasyPlex directory at host_dir, its path
// with every link resolved: the path with "%" written as "%25" and "/" as
// "%2F" (readable, and one name per directory).
std::string journal_name(const std::string& host_dir);

// The name of the lock of the EasyPlex directory with this identity: one
// lock for every path that leads to the directory.
std::string lock_name(const dos::DirectoryIdentity& directory);

}  // namespace merger
