/*
 * Passes operations on to the inner file system and logs those that succeed under the host path
 * their DOS path leads to. open hands out a RecordingFile, which logs later writes, truncates and
 * syncs under the path and handle fixed at the open, even after a rename. Names are resolved
 * before the call in remove and rename, which take the old name away, and after it in open, which
 * may make the file. A success without a host path throws std::logic_error, so the log cannot
 * silently miss a change.
 */
#include "testing/recording_file_system.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/dos/ascii.h"

namespace test_support {

namespace {

namespace fs = std::filesystem;

bool same_ignoring_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return dos::ascii_upper(x) == dos::ascii_upper(y);
         });
}

// A file opened through the wrapper: what changes it goes to the log under
// its handle.
class RecordingFile : public dos::ForwardingFile {
 public:
  RecordingFile(OperationLog& log, std::string host_path, int handle,
                std::unique_ptr<dos::File> inner)
      : ForwardingFile(std::move(inner)),
        log_(log),
        host_path_(std::move(host_path)),
        handle_(handle) {}

  dos::Status write(const void* buf, size_t n) override {
    // The position is taken before the write moves it: 2 bytes written at the end of a 3-byte file
    // are logged at offset 3, not 5.
    const int64_t at = inner().tell();
    dos::Status status = inner().write(buf, n);
    if (status.ok()) {
      Operation op = noted(OpKind::kWrite);
      op.offset = at;
      // The log keeps its own copy, since buf belongs to the caller, who may reuse it after the
      // write.
      op.bytes.assign(static_cast<const char*>(buf), n);
      log_.add(std::move(op));
    }
    return status;
  }
  dos::Status truncate(int64_t len) override {
    dos::Status status = inner().truncate(len);
    if (status.ok()) {
      Operation op = noted(OpKind::kTruncate);
      op.offset = len;
      log_.add(std::move(op));
    }
    return status;
  }
  dos::Status sync() override {
    dos::Status status = inner().sync();
    if (status.ok()) log_.add(noted(OpKind::kSync));
    return status;
  }

 private:
  Operation noted(OpKind kind) const {
    return operation_on(kind, host_path_, handle_);
  }

  OperationLog& log_;
  std::string host_path_;
  int handle_;
};

// An operation that succeeded must have a host path.
void check_found(const Operation& op, const std::string& dos_path) {
  if (op.path.empty() || (op.kind == OpKind::kRename && op.to.empty())) {
    throw std::logic_error("no host path for \"" + dos_path + "\"");
  }
}

}  // namespace

std::string RecordingFileSystem::host_directory_of(const std::string& dos_dir) {
  auto known = host_dirs_.find(dos_dir);
  if (known != host_dirs_.end()) return known->second;
  std::string host_dir;
  // A failed lookup is not put in the map, so the inner file system is asked again next time.
  if (!inner().host_directory(dos_dir, &host_dir).ok()) return "";
  return host_dirs_[dos_dir] = host_dir;
}

std::string RecordingFileSystem::host_path_of(const std::string& dos_path) {
  // The directory part keeps its separator: in "MAIL\ARCHER.M" the cut is at 4 and the name starts
  // at 5, giving "MAIL\" and "ARCHER.M". A drive colon splits too, so "C:X" gives "C:" and "X". A
  // bare name gives an empty directory text.
  const size_t cut = dos_path.find_last_of("\\/:");
  const size_t name_at = cut == std::string::npos ? 0 : cut + 1;
  const std::string dir = host_directory_of(dos_path.substr(0, name_at));
  if (dir.empty()) return "";
  const std::string name = dos_path.substr(name_at);
  std::error_code error;
  if (fs::exists(fs::path(dir) / name, error)) return dir + "/" + name;
  std::vector<std::string> matches;
  // With the error code, a directory that cannot be opened yields no entries instead of an
  // exception, and the name comes back as given.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
    std::string entry_name = entry.path().filename().string();
    if (same_ignoring_case(entry_name, name)) matches.push_back(entry_name);
  }
  if (matches.empty()) return dir + "/" + name;
  // The host lists entries in no fixed order, so the least name is taken to make the result
  // repeatable: of "a.txt" and "A.txt" it is "A.txt".
  return dir + "/" + *std::min_element(matches.begin(), matches.end());
}

dos::Status RecordingFileSystem::open(const std::string& path,
                                      dos::OpenMode mode,
                                      std::unique_ptr<dos::File>* file) {
  file->reset();
  std::unique_ptr<dos::File> opened;
  dos::Status status = inner().open(path, mode, &opened);
  if (!status.ok()) return status;
  // The handle is drawn only after the inner open succeeded, so a failed open uses up no number.
  Operation op = operation_on(
      mode == dos::OpenMode::kCreate ? OpKind::kCreate : OpKind::kOpen,
      host_path_of(path), log_.new_handle());
  check_found(op, path);
  *file = std::make_unique<RecordingFile>(log_, op.path, op.handle,
                                          std::move(opened));
  // op is moved away only here, because the wrapper above takes its path and handle from it.
  log_.add(std::move(op));
  return status;
}

dos::Status RecordingFileSystem::remove(const std::string& path) {
  // Resolved while the file still exists: once it is gone, "archer.m" would no longer lead to the
  // host's "Archer.M".
  Operation op = operation_on(OpKind::kRemove, host_path_of(path));
  dos::Status status = inner().remove(path);
  if (!status.ok()) return status;
  check_found(op, path);
  log_.add(std::move(op));
  return status;
}

dos::Status RecordingFileSystem::rename(const std::string& from,
                                        const std::string& to) {
  Operation op = operation_on(OpKind::kRename, host_path_of(from));
  op.to = host_path_of(to);
  dos::Status status = inner().rename(from, to);
  if (!status.ok()) return status;
  // The inner quotes close and reopen the pair that check_found puts around its argument, so the
  // message reads "A" to "B".
  check_found(op, from + "\" to \"" + to);
  log_.add(std::move(op));
  return status;
}

dos::Status RecordingFileSystem::sync_directory(const std::string& dos_dir) {
  dos::Status status = inner().sync_directory(dos_dir);
  if (status.ok()) {
    Operation op =
        operation_on(OpKind::kSyncDirectory, host_directory_of(dos_dir));
    check_found(op, dos_dir);
    log_.add(std::move(op));
  }
  return status;
}

}  // namespace test_support
