/*
 * Passes state folder operations to the inner store and logs them under the folder's path plus the
 * name as given, with no search for another case. open_append and create hand out a
 * RecordingAppender, which works out each write's offset from a length it counts itself. Handles
 * come from the log, so recorders that share one log never give out the same number twice. lock is
 * logged by whether its file appeared, not by the status it returned.
 */
#include "testing/recording_state_store.h"

#include <filesystem>

namespace test_support {

namespace {

namespace fs = std::filesystem;

// An appender whose appends go to the log as writes at the file's end. It
// keeps the end itself: the file may be renamed while it is open, and only
// this appender adds to it.
class RecordingAppender : public platform::StateAppender {
 public:
  RecordingAppender(OperationLog& log, std::string path, int handle,
                    int64_t size,
                    std::unique_ptr<platform::StateAppender> inner)
      : log_(log),
        path_(std::move(path)),
        handle_(handle),
        end_(size),
        inner_(std::move(inner)) {}

  dos::Status append(const void* data, size_t n) override {
    dos::Status status = inner_->append(data, n);
    if (status.ok()) {
      Operation op = noted(OpKind::kWrite);
      // end_ is the length before this append, and it moves on only after a success: in a new file
      // "xy" is logged at 0 and a following "z" at 2.
      op.offset = end_;
      op.bytes.assign(static_cast<const char*>(data), n);
      log_.add(std::move(op));
      end_ += static_cast<int64_t>(n);
    }
    return status;
  }
  dos::Status sync() override {
    dos::Status status = inner_->sync();
    if (status.ok()) log_.add(noted(OpKind::kSync));
    return status;
  }

 private:
  Operation noted(OpKind kind) const {
    return operation_on(kind, path_, handle_);
  }

  OperationLog& log_;
  std::string path_;
  int handle_;
  int64_t end_;
  std::unique_ptr<platform::StateAppender> inner_;
};

// An error counts as no file, and the error code keeps the check from throwing.
bool is_file(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

void RecordingStateStore::wrap(const std::string& name, OpKind kind,
                               int64_t size,
                               std::unique_ptr<platform::StateAppender>* file) {
  // The wrapper gets the same handle that the open is logged with, so later appends can be matched
  // to it. It also takes over the inner appender from *file.
  Operation op = operation_on(kind, path_of(name), log_.new_handle());
  *file = std::make_unique<RecordingAppender>(log_, op.path, op.handle, size,
                                              std::move(*file));
  log_.add(std::move(op));
}

dos::Status RecordingStateStore::open_append(
    const std::string& name, std::unique_ptr<platform::StateAppender>* file) {
  // Checked before the open, which makes a missing file; afterwards the two cases would look
  // alike.
  const bool existed = is_file(path_of(name));
  dos::Status status = inner_.open_append(name, file);
  if (!status.ok()) return status;
  std::error_code error;
  // Read before the caller can append, so it is the offset of the first write: a file holding
  // "xyz" gives 3.
  const int64_t size =
      existed ? static_cast<int64_t>(fs::file_size(path_of(name), error)) : 0;
  wrap(name, existed ? OpKind::kOpen : OpKind::kCreate, size, file);
  return status;
}

dos::Status RecordingStateStore::create(
    const std::string& name, std::unique_ptr<platform::StateAppender>* file) {
  dos::Status status = inner_.create(name, file);
  // create leaves the file empty even if it held something before, so the count starts at 0.
  if (status.ok()) wrap(name, OpKind::kCreate, 0, file);
  return status;
}

dos::Status RecordingStateStore::remove(const std::string& name) {
  dos::Status status = inner_.remove(name);
  if (status.ok()) {
    // A remove acts on a name and not on an open file, so its handle stays 0, as it does for
    // renames and folder syncs.
    log_.add(operation_on(OpKind::kRemove, path_of(name)));
  }
  return status;
}

dos::Status RecordingStateStore::rename(const std::string& from,
                                        const std::string& to) {
  dos::Status status = inner_.rename(from, to);
  if (status.ok()) {
    Operation op = operation_on(OpKind::kRename, path_of(from));
    op.to = path_of(to);
    log_.add(std::move(op));
  }
  return status;
}

dos::Status RecordingStateStore::sync_folder() {
  dos::Status status = inner_.sync_folder();
  if (status.ok()) {
    log_.add(operation_on(OpKind::kSyncDirectory, folder_));
  }
  return status;
}

dos::Status RecordingStateStore::lock(
    const std::string& name, std::unique_ptr<platform::StateLock>* held) {
  // A lock on a file that is already there changes nothing in the folder and is not logged.
  const bool existed = is_file(path_of(name));
  dos::Status status = inner_.lock(name, held);
  // The file is made even when another process holds the lock.
  if (!existed && is_file(path_of(name))) {
    // The creation gets a number of its own, but the lock is handed out unwrapped, so no later
    // operation carries it.
    log_.add(operation_on(OpKind::kCreate, path_of(name), log_.new_handle()));
  }
  return status;
}

}  // namespace test_support
