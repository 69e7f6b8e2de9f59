/*
 * Puts armed faults in front of file operations and notes how the operations ended. An operation
 * first asks check, which counts it against the faults and returns the failure to inject; on
 * success the call goes on to the inner file or file system, and the outcome is then recorded. A
 * close is the exception and reaches the inner file even when a fault fires. Files opened here
 * hold a reference to the wrapper, so they share its fault counters and its event list and must
 * not be used after it is gone. Seeks, tells and truncates pass through uncounted.
 */
#include "platform/dos/fault_injection.h"

#include "platform/dos/dos_name.h"
#include "platform/dos/forwarding_file_system.h"

namespace dos {

namespace {

// Cuts after the last separator or drive colon: "C:OUT.TXT" gives "OUT.TXT", and a path that ends
// in a separator gives an empty string.
std::string last_component(const std::string& path) {
  size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool path_matches(const std::string& pattern, const std::string& path) {
  return pattern.empty() || dos_name_matches(pattern, last_component(path));
}

FileEvent event_of(FaultOperation operation, const std::string& path,
                   Status status) {
  // Filled by position, so this line depends on the order of FileEvent's fields; write and rename
  // set bytes and to afterwards.
  FileEvent event{operation, path, "", 0, status};
  return event;
}

// A file opened through the wrapper: reads, writes and the close pass the armed
// faults first.
class FaultInjectingFile : public ForwardingFile {
 public:
  FaultInjectingFile(FaultInjectingFileSystem& fs, std::string path,
                     std::unique_ptr<File> inner)
      : ForwardingFile(std::move(inner)), fs_(fs), path_(std::move(path)) {}

  Status read(void* buf, size_t n, size_t* got) override {
    *got = 0;
    Status status = check_read();
    return status.ok() ? inner().read(buf, n, got) : status;
  }

  Status read_at(int64_t offset, void* buf, size_t n, size_t* got) override {
    *got = 0;
    // Counts as the same kind as read: a kRead fault with nth 2 fires on a read_at that follows
    // one read.
    Status status = check_read();
    return status.ok() ? inner().read_at(offset, buf, n, got) : status;
  }

  Status write(const void* buf, size_t n) override {
    Status status = fs_.check(FaultOperation::kWrite, path_);
    if (status.ok()) status = inner().write(buf, n);
    FileEvent event = event_of(FaultOperation::kWrite, path_, status);
    // The count asked for, kept even when the write failed.
    event.bytes = n;
    fs_.record(event);
    return status;
  }

  Status sync() override {
    Status status = fs_.check(FaultOperation::kSync, path_);
    if (status.ok()) status = inner().sync();
    fs_.record(event_of(FaultOperation::kSync, path_, status));
    return status;
  }

  Status close() override {
    // A repeated close goes straight to the inner file and is neither counted nor recorded, so one
    // file advances a close fault at most once.
    if (closed_) return inner().close();
    closed_ = true;
    // As on a real host, the file is closed even when the close fails.
    Status injected = fs_.check(FaultOperation::kClose, path_);
    Status status = inner().close();
    // An injected failure takes precedence over whatever the inner close returned.
    if (!injected.ok()) status = injected;
    fs_.record(event_of(FaultOperation::kClose, path_, status));
    return status;
  }

 private:
  // Records injected failures only; a read that goes on to the inner file leaves no event,
  // whatever its result.
  Status check_read() {
    Status status = fs_.check(FaultOperation::kRead, path_);
    if (!status.ok())
      fs_.record(event_of(FaultOperation::kRead, path_, status));
    return status;
  }

  FaultInjectingFileSystem& fs_;
  std::string path_;
  bool closed_ = false;
};

}  // namespace

void FaultInjectingFileSystem::arm(const Fault& fault) {
  faults_.push_back(ArmedFault{fault, 0});
}

void FaultInjectingFileSystem::fail_nth(FaultOperation operation, int nth,
                                        int err,
                                        const std::string& name_pattern) {
  Fault fault;
  fault.operation = operation;
  fault.nth = nth;
  fault.err = err;
  fault.name_pattern = name_pattern;
  arm(fault);
}

void FaultInjectingFileSystem::disarm_all() { faults_.clear(); }

std::vector<FileEvent> FaultInjectingFileSystem::done(
    FaultOperation operation) const {
  std::vector<FileEvent> out;
  for (const FileEvent& event : events_) {
    if (event.operation == operation && event.status.ok()) {
      out.push_back(event);
    }
  }
  return out;
}

Status FaultInjectingFileSystem::check(FaultOperation operation,
                                       const std::string& path,
                                       const std::string& other_path) {
  // Runs before the loop over faults_, so a watch that arms or clears faults already affects this
  // operation.
  if (watch_) watch_(operation, path);
  Status injected;
  for (ArmedFault& armed : faults_) {
    const Fault& fault = armed.fault;
    if (fault.operation != operation) continue;
    // A rename whose two names both match still counts once. An empty other_path means there is no
    // second name, so it is not compared.
    if (!path_matches(fault.name_pattern, path) &&
        (other_path.empty() || !path_matches(fault.name_pattern, other_path))) {
      continue;
    }
    ++armed.seen;
    bool fires = armed.seen == fault.nth ||
                 (fault.every_after && armed.seen > fault.nth);
    // The loop goes on after a fault fires, so faults armed later still count this operation; the
    // earliest armed one that fires decides the error.
    if (fires && injected.ok()) {
      injected = Status::Error(dos_error_from_errno(fault.err));
    }
  }
  return injected;
}

Status FaultInjectingFileSystem::open(const std::string& path, OpenMode mode,
                                      std::unique_ptr<File>* file) {
  file->reset();
  bool creating = mode == OpenMode::kCreate;
  // Stays a success when a file to be read or updated is missing: no fault counts that open, watch
  // is not called, and the inner open supplies the error. The look goes through inner() so that
  // looks() does not count it.
  Status status;
  if (creating) {
    status = check(FaultOperation::kCreate, path);
  } else if (inner().exists(path)) {
    status = check(FaultOperation::kOpen, path);
  }
  std::unique_ptr<File> opened;
  if (status.ok()) status = inner().open(path, mode, &opened);
  // A create is recorded whether it worked or not; other opens leave no event, even when a kOpen
  // fault fails them.
  if (creating) record(event_of(FaultOperation::kCreate, path, status));
  if (!status.ok()) return status;
  *file = std::make_unique<FaultInjectingFile>(*this, path, std::move(opened));
  return status;
}

Status FaultInjectingFileSystem::remove(const std::string& path) {
  Status status = check(FaultOperation::kRemove, path);
  if (status.ok()) status = inner().remove(path);
  record(event_of(FaultOperation::kRemove, path, status));
  return status;
}

Status FaultInjectingFileSystem::rename(const std::string& from,
                                        const std::string& to) {
  Status status = check(FaultOperation::kRename, from, to);
  if (status.ok()) status = inner().rename(from, to);
  FileEvent event = event_of(FaultOperation::kRename, from, status);
  event.to = to;
  record(event);
  return status;
}

Status FaultInjectingFileSystem::sync_directory(const std::string& dos_dir) {
  // The pattern is compared with the directory's own last name, such as "MAIL" for
  // "C:\TAPCIS\MAIL".
  Status status = check(FaultOperation::kSyncDirectory, dos_dir);
  if (status.ok()) status = inner().sync_directory(dos_dir);
  record(event_of(FaultOperation::kSyncDirectory, dos_dir, status));
  return status;
}

bool FaultInjectingFileSystem::exists(const std::string& path) {
  ++looks_;
  return inner().exists(path);
}

Status FaultInjectingFileSystem::find(const std::string& pattern,
                                      std::vector<FoundFile>* found) {
  ++looks_;
  return inner().find(pattern, found);
}

}  // namespace dos
