// The run journal: how far a run has come, kept outside the data directory
// (platform::StateStore) so that a run that ends early, by an error, a
// signal, a kill or a power loss, is finished by the next run, and no
// message is filed twice where the journal said it was filed.
//
// Three places speak to it while a run files mail: the merge loop, once a
// message is processed, with what was decided at it (merger/start_up.cpp);
// the opening of a message file, before a file that did not exist is
// created (merger/merge/output_files.cpp); and the writing of a message, before
// a file is first written in the run, with where and which message
// (merger/merge/write_message.cpp). Those two file steps are handed to the
// operating system by one write before the step; the processed records are
// held and go out with them, or when many are held. The end of the run is
// the fourth place (merger/merge/end_of_run.cpp): nothing is synced before it,
// and it puts every message file, then the journal with what the end is
// about to do, on the disk before either EasyPlex file is touched.
//
// Why nothing is lost, whatever a kill or a power loss keeps of the
// journal and the message files: nothing is taken out of the EasyPlex
// files before that end, so every message not recorded processed is
// filed again. A resume never cuts a byte it cannot prove a copy of a
// message it is about to write there (merger/merge/write_message.cpp compares
// them), and a message file found shorter than the journal knows gets the
// messages it lost filed again (merger/journal_resume.cpp). One run at a
// time holds the EasyPlex directory, by a lock in the state folder.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "merger/journal/journal_state.h"
#include "merger/journal/record_log.h"
#include "platform/dos/file_system.h"
#include "platform/state_store.h"

namespace merger {

struct Slot;
struct OutputFile;
struct MessageDecision;

// What the journal works with, and how it ends the run on a failure.
struct JournalHost {
  platform::StateStore& store;
  dos::FileSystem& files;
  std::string easyplex_dir;
  std::string message_dir;
  std::ostream& err;  // where every notice is told as well
  // Ends the run with the message of format ("error %d writing to %s",
  // say), the DOS error and the journal's name; does not return.
  std::function<void(const char* format, int error, const std::string& name)>
      fail;
};

// Takes the journal of an interrupted run over, given its bytes: see
// take_over_journal (merger/journal_resume.h).
using TakeOverJournal =
    std::function<TakeOver(const std::string& bytes, JournalState* state)>;

class RunJournal {
 public:
  // Hands held records to the operating system: a run that ends otherwise
  // than normally keeps them.
  ~RunJournal();

  // Before anything of the EasyPlex directory is touched: takes the lock of
  // the directory. False, with *holder the directory's resolved path, when
  // another run holds it; true too when no lock can be had (no state
  // folder), for the run to go on without one.
  bool lock(const JournalHost& host, std::string* holder);
  // At start-up, once the EasyPlex files are open and the tables made:
  // takes over the journal of an interrupted run in this EasyPlex directory
  // when it still fits the files, else sets it aside, then starts this
  // run's journal. Without a state folder, or when no journal can be
  // started, the run goes on without one; but an earlier journal that
  // cannot be taken over and replaced ends the run first.
  void start(JournalHost host, const TakeOverJournal& take_over);

  // A line for the user about the start, or empty; it is also written to
  // the host's error stream.
  const std::string& notice() const { return notice_; }
  // Messages were processed by an interrupted run that this one finishes:
  // the end of run treats them as processed here.
  bool resumed() const { return resumed_; }

  // Before a message file in the message directory is opened for
  // appending. The file's marks say whether it was checked before.
  void before_open(OutputFile& file);
  // Before the slot's message, length bytes, is written at offset `at` of
  // the file. The file outlives the processed call of its message.
  void writing(OutputFile& file, const Slot& slot, uint64_t at,
               uint64_t length);
  // The slot's message is processed (written, killed or set aside), with
  // what was decided at it.
  void processed(const Slot& slot, const MessageDecision& decision,
                 int16_t no_ppn_counter);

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
  // Writes the journal's first records under a name of its own and puts it
  // in place of the earlier one.
  dos::Status begin(std::unique_ptr<platform::StateAppender> file,
                    const JournalState& state, bool replacing);
  void say(const std::string& notice);

  std::unique_ptr<JournalHost> host_;  // set while a journal is kept
  std::unique_ptr<platform::StateLock> lock_;
  std::string name_;
  std::unique_ptr<RecordWriter> writer_;
  std::array<ReadPoint, 2> points_;
  // The file of the message being processed (the name of its OutputFile),
  // or empty.
  std::string_view written_file_;
  uint64_t length_after_ = 0;
  std::string notice_;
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
