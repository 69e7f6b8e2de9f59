#include "merger/run_journal.h"

#include <cstdio>
#include <string>

#include "merger/console/file_routines.h"
#include "merger/decide.h"
#include "merger/fatal_error.h"
#include "merger/journal_resume.h"
#include "merger/run_state.h"

namespace merger {
namespace {

constexpr char kJournalSuffix[] = ".journal";
// A journal that did not fit the files is kept under this suffix, for a
// look by hand; a later one replaces it.
constexpr char kSetAsideSuffix[] = ".set-aside";
// Host file names stay well below the usual limit of 255 bytes.
constexpr size_t kNameLimit = 200;

std::string started_name(const std::string& name) { return name + ".new"; }

}  // namespace

std::string journal_name(const std::string& host_dir) {
  std::string name;
  for (char c : host_dir) {
    if (c == '%') {
      name += "%25";
    } else if (c == '/') {
      name += "%2F";
    } else {
      name += c;
    }
  }
  if (name.size() > kNameLimit) {
    // The end of a long path says most about it; the hash keeps two paths
    // with the same end apart.
    PrefixHash hash;
    hash.add(host_dir.data(), host_dir.size());
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(hash.value()));
    name = std::string(hex) + name.substr(name.size() - kNameLimit + 17);
  }
  return name + kJournalSuffix;
}

void RunJournal::start(Run& run) {
  platform::StateStore& store = run.host.state;
  if (!store.available()) return;
  std::string host_dir;
  if (!run.host.files.host_directory(run.settings.easyplex_dir, &host_dir)
           .ok()) {
    return;
  }
  name_ = journal_name(host_dir);

  JournalState state;
  std::string bytes;
  dos::Status read = store.read(name_, &bytes);
  TakeOver earlier{TakeOver::kFinished, ""};
  if (read.ok()) {
    earlier = take_over_journal(run, bytes, &state);
  } else if (!read.not_found()) {
    earlier = {TakeOver::kSetAside, "it cannot be read"};
  }
  if (earlier.outcome == TakeOver::kSetAside) {
    store.rename(name_, name_ + kSetAsideSuffix);
    notice_ = "  Journal of an earlier run set aside: " + earlier.why + ".";
  }
  if (earlier.outcome != TakeOver::kResumed) state = JournalState();
  state.mpath = run.settings.mpath;
  resumed_ = state.processed > 0;
  if (resumed_) notice_ = "  Finishing a run that was interrupted.";
  points_ = state.points;

  // This run's journal starts whole under another name and takes the
  // journal's name by one rename, so that the journal of the interrupted
  // run stays until the new one can stand in for it.
  std::unique_ptr<platform::StateAppender> file;
  std::string started = started_name(name_);
  dos::Status status = store.create(started, &file);
  if (status.ok()) {
    writer_ = std::make_unique<RecordWriter>(std::move(file));
    status = write_state(state, *writer_);
  }
  if (status.ok()) status = writer_->sync();
  if (status.ok()) status = store.rename(started, name_);
  if (!status.ok()) {
    // The run goes on as it would without a journal: filing the mail
    // matters more than finishing an interrupted run some day.
    writer_.reset();
    store.remove(started);
    notice_ = "  No run journal (error " + std::to_string(status.error) +
              "): a run ended early will start over.";
    return;
  }
  run_ = &run;
}

RunJournal::~RunJournal() {
  if (writer_) writer_->flush();
}

// Only a record about a file step (one to be created, or first written to)
// must reach the operating system before that step. The others are held
// until then: if they are lost, the messages they describe are processed
// again, and their writes, past the lengths the journal knows, are undone
// first. A long run of held records is handed over now and then.
void RunJournal::hold(uint8_t type, const std::string& payload) {
  if (!run_) return;
  writer_->hold(type, payload);
  limit_held();
}

void RunJournal::limit_held() {
  constexpr size_t kHeldLimit = 64 * 1024;
  if (writer_->held() > kHeldLimit) add_held();
}

void RunJournal::add_held() {
  dos::Status status = writer_->flush();
  if (!status.ok()) {
    fatal_error(*run_, "error %d writing to %s", status.error, name_.c_str());
  }
}

void RunJournal::add(uint8_t type, const std::string& payload) {
  if (!run_) return;
  dos::Status status = writer_->add(type, payload);
  if (!status.ok()) {
    fatal_error(*run_, "error %d writing to %s", status.error, name_.c_str());
  }
}

void RunJournal::correspondent_decided(const std::string& ppn,
                                       const Correspondent& record) {
  if (!run_) return;
  hold(kJournalCorrespondent,
       correspondent_record({ppn, name_of(record), file_name_of(record),
                             record.stop_next != 0}));
}

void RunJournal::killed(const std::string& ppn) {
  hold(kJournalKilled, killed_record(ppn));
}

void RunJournal::found_absent(const std::string& file_name) {
  if (run_) found_absent_ = file_name;
}

void RunJournal::before_open(OutputFile& file) {
  const bool known_absent =
      !found_absent_.empty() && found_absent_ == file.name;
  found_absent_.clear();
  if (!run_ || file.journal_checked) return;
  file.journal_checked = true;
  check_created(file.name, known_absent);
}

// The naming's look at mpath and this check come within one decision, with
// no wait for the user and no change to mpath by this run between them. A
// file that someone else makes in between is in the same place as one made
// just after this check would be: the run takes it as new here, and the
// open that follows, which looks for the file afresh, finds it and appends
// to it.
void RunJournal::check_created(const std::string& file_name,
                               bool known_absent) {
  // Only a file that did not exist matters: if the run ends before its
  // first message is in it, the next run removes it, so that proposing its
  // name again does not find it taken.
  if (known_absent ||
      !run_->host.files.exists(path_join(run_->settings.mpath, file_name))) {
    add(kJournalOpening, opening_record(file_name, false));
  }
}

void RunJournal::writing(OutputFile& file, uint64_t length_before,
                         uint64_t length) {
  if (!run_) return;
  written_file_ = file.name;
  length_after_ = length_before + length;
  if (file.journal_written) return;
  file.journal_written = true;
  first_write(file.name, length_before);
}

void RunJournal::first_write(const std::string& file_name,
                             uint64_t length_before) {
  // Later writes to the file are known by the length after the write
  // before them, which its processed record holds.
  add(kJournalWriting, writing_record(file_name, length_before));
}

void RunJournal::processed(const Slot& slot) {
  if (!run_) return;
  points_[slot.from_sav ? kSavPoint : kMsgPoint] = {slot.end_offset,
                                                    slot.end_hash};
  hold_processed(*writer_, points_, run_->counters.no_ppn_counter,
                 written_file_, length_after_);
  limit_held();
  written_file_ = std::string_view();
}

void RunJournal::easyplex_done(bool sav) {
  if (!run_) return;
  points_[sav ? kSavPoint : kMsgPoint] = ReadPoint();
  add(kJournalEasyplexDone, easyplex_done_record(sav ? kSavPoint : kMsgPoint));
}

void RunJournal::finish() {
  if (!run_) return;
  Run& run = *run_;
  run_ = nullptr;
  writer_.reset();  // what it holds is of no use any more
  dos::Status status = run.host.state.remove(name_);
  if (!status.ok() && !status.not_found()) {
    fatal_error(run, "error %d deleting %s", status.error, name_.c_str());
  }
}

}  // namespace merger
