#include "merger/run/run_journal.h"

#include <cstdio>
#include <string>

#include "merger/console/file_routines.h"
#include "merger/run/decision.h"
#include "merger/run/run_state.h"

namespace merger {
namespace {

constexpr char kJournalSuffix[] = ".journal";
// A journal that did not fit the files is kept under this suffix, for a
// look by hand; a later one replaces it.
constexpr char kSetAsideSuffix[] = ".set-aside";
// Host file names stay well below the usual limit of 255 bytes.
constexpr size_t kNameLimit = 200;

std::string started_name(const std::string& name) { return name + ".new"; }

constexpr char kWriteError[] = "error %d writing to %s";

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

std::string lock_name(const dos::DirectoryIdentity& directory) {
  char name[64];
  std::snprintf(name, sizeof name, "%llx-%llx.lock",
                static_cast<unsigned long long>(directory.device),
                static_cast<unsigned long long>(directory.inode));
  return name;
}

void RunJournal::say(const std::string& notice) {
  notice_ = notice;
  std::string_view line = notice;
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  if (host_) host_->err << "pigeon: " << line << "\n";
}

bool RunJournal::lock(const JournalHost& host, std::string* holder) {
  dos::DirectoryIdentity id;
  if (!host.store.available() ||
      !host.files.directory_identity(host.easyplex_dir, &id).ok()) {
    return true;
  }
  // Any other failure leaves the run without a journal (see start).
  if (host.store.lock(lock_name(id), &lock_).error != dos::kSharingViolation) {
    return true;
  }
  *holder = id.resolved_path;
  return false;
}

void RunJournal::start(JournalHost host, const TakeOverJournal& take_over) {
  host_ = std::make_unique<JournalHost>(std::move(host));
  platform::StateStore& store = host_->store;
  dos::DirectoryIdentity id;
  dos::Status status = dos::Status::Error(dos::kPathNotFound);
  if (store.available()) {
    status = host_->files.directory_identity(host_->easyplex_dir, &id);
  }
  auto without_journal = [&](const std::string& notice) {
    say(notice);
    writer_.reset();
    host_.reset();
  };
  if (!status.ok()) {
    return without_journal(
        "  No run journal (no state folder): a run ended early will start "
        "over.");
  }
  name_ = journal_name(id.resolved_path);
  std::string bytes;
  dos::Status read = store.read(name_, &bytes);
  const bool earlier_exists = !read.not_found();

  // This run's journal is made before the earlier one is looked at: an
  // earlier journal that could not be replaced would stay behind, to be
  // applied to mail it was never about. With no earlier journal to keep,
  // this one starts under its own name.
  std::unique_ptr<platform::StateAppender> file;
  std::string started = earlier_exists ? started_name(name_) : name_;
  status = store.create(started, &file);
  if (!status.ok()) {
    if (earlier_exists) host_->fail(kWriteError, status.error, name_);
    return without_journal("  No run journal (error " +
                           std::to_string(status.error) +
                           "): a run ended early will start over.");
  }

  JournalState state;
  TakeOver earlier{TakeOver::kFinished, ""};
  if (read.ok()) {
    earlier = take_over(bytes, &state);
  } else if (earlier_exists) {
    earlier = {TakeOver::kSetAside, "it cannot be read"};
  }
  if (earlier.outcome == TakeOver::kSetAside) {
    status = store.rename(name_, name_ + kSetAsideSuffix);
    if (!status.ok()) {
      store.remove(started);
      host_->fail(kWriteError, status.error, name_);
    }
    say("  Journal of an earlier run set aside: " + earlier.why + ".");
  }
  if (earlier.outcome != TakeOver::kResumed) state = JournalState();
  state.message_dir = host_->message_dir;
  resumed_ = state.processed > 0;
  if (resumed_) say("  Finishing a run that was interrupted.");
  points_ = state.points;

  status = begin(std::move(file), state, earlier_exists);
  if (!status.ok()) {
    writer_.reset();
    store.remove(started);
    if (earlier_exists) host_->fail(kWriteError, status.error, name_);
    // The run goes on as it would without a journal: filing the mail
    // matters more than finishing an interrupted run some day.
    without_journal("  No run journal (error " + std::to_string(status.error) +
                    "): a run ended early will start over.");
  }
}

// In place of an earlier journal, the journal starts whole under another
// name and takes the journal's name by one rename, so that the earlier one
// stays until the new one can stand in for it; the folder is synced so that
// the rename outlives a power loss. A journal that replaces none needs
// neither: losing it to a power cut only costs what losing its records
// would.
dos::Status RunJournal::begin(std::unique_ptr<platform::StateAppender> file,
                              const JournalState& state, bool replacing) {
  writer_ = std::make_unique<RecordWriter>(std::move(file));
  dos::Status status = write_state(state, *writer_);
  if (!replacing) return status;
  platform::StateStore& store = host_->store;
  if (status.ok()) status = writer_->sync();
  if (status.ok()) status = store.rename(started_name(name_), name_);
  if (status.ok()) status = store.sync_folder();
  return status;
}

RunJournal::~RunJournal() {
  if (writer_) writer_->flush();
}

// Only a record about a file step (one to be created, or first written to)
// must reach the operating system before that step. The others are held
// until then: if they are lost, the messages they describe are processed
// again, and their copies in the files are found again where the journal
// knew each file to end (merger/merge/write_message.cpp). A long run of held
// records is handed over now and then.
void RunJournal::hold(uint8_t type, const std::string& payload) {
  writer_->hold(type, payload);
  limit_held();
}

void RunJournal::limit_held() {
  constexpr size_t kHeldLimit = 64 * 1024;
  if (writer_->held() > kHeldLimit) add_held();
}

void RunJournal::add_held() {
  dos::Status status = writer_->flush();
  if (!status.ok()) host_->fail(kWriteError, status.error, name_);
}

void RunJournal::add(uint8_t type, const std::string& payload) {
  if (!host_) return;
  dos::Status status = writer_->add(type, payload);
  if (!status.ok()) host_->fail(kWriteError, status.error, name_);
}

// The existence check and the open that follows come within one decision,
// with no wait for the user and no change to the message directory by this
// run between them. A file that someone else makes in between is in the
// same place as one made just after this check would be: the run takes it
// as new here, and the open, which looks for the file afresh, finds it and
// appends to it.
void RunJournal::before_open(OutputFile& file) {
  if (!host_ || file.journal_checked) return;
  file.journal_checked = true;
  // Only a file that did not exist matters: if the run ends before its
  // first message is in it, the next run removes it, so that proposing its
  // name again does not find it taken.
  if (!host_->files.exists(path_join(host_->message_dir, file.name))) {
    add(kJournalOpening, opening_record(file.name, false));
  }
}

void RunJournal::writing(OutputFile& file, const Slot& slot, uint64_t at,
                         uint64_t length) {
  if (!host_) return;
  written_file_ = file.name;
  length_after_ = at + length;
  if (file.journal_written) return;
  file.journal_written = true;
  // Later writes to the file are known by the length after the write
  // before them, which its processed record holds. The message begins
  // where its EasyPlex file was processed to.
  const int source = slot.from_sav ? kSavPoint : kMsgPoint;
  add(kJournalWriting,
      writing_record(file.name, at, source, points_[source].offset));
}

void RunJournal::processed(const Slot& slot, const MessageDecision& decision,
                           int16_t no_ppn_counter) {
  if (!host_) return;
  for (const JournalCorrespondent& c : decision.correspondents) {
    hold(kJournalCorrespondent, correspondent_record(c));
  }
  for (const std::string& ppn : decision.killed) {
    hold(kJournalKilled, killed_record(ppn));
  }
  points_[slot.from_sav ? kSavPoint : kMsgPoint] = {slot.end_offset,
                                                    slot.end_hash};
  hold_processed(*writer_, points_, no_ppn_counter, written_file_,
                 length_after_);
  limit_held();
  written_file_ = std::string_view();
}

void RunJournal::end_intent(const std::array<EndIntent, 2>& intent) {
  add(kJournalEndIntent, end_intent_record(intent));
}

void RunJournal::settle() {
  if (!host_) return;
  dos::Status status = writer_->sync();
  if (!status.ok()) host_->fail(kWriteError, status.error, name_);
}

void RunJournal::easyplex_done(bool sav) {
  if (!host_) return;
  points_[sav ? kSavPoint : kMsgPoint] = ReadPoint();
  add(kJournalEasyplexDone, easyplex_done_record(sav ? kSavPoint : kMsgPoint));
}

void RunJournal::finish() {
  if (!host_) return;
  writer_.reset();  // what it holds is of no use any more
  std::unique_ptr<JournalHost> host = std::move(host_);
  dos::Status status = host->store.remove(name_);
  if (!status.ok() && !status.not_found()) {
    host->fail("error %d deleting %s", status.error, name_);
  }
}

}  // namespace merger
