/*
 * Keeps named files in one folder of the host's file system and reports failures as DOS error
 * codes. A name becomes a path under that folder, and an empty folder makes every operation return
 * kPathNotFound before it touches the system. Opening for writing and taking the lock make the
 * folder on demand, while reading, removing, renaming and syncing take it as they find it.
 * Appenders and locks own their descriptor, so destroying the object closes it.
 */
#include "platform/posix_state_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {
namespace {

// Reads errno, so it has to be called straight after the failed call, before a close() or anything
// else can overwrite it.
dos::Status errno_status() {
  return dos::Status::Error(dos::dos_error_from_errno(errno));
}

std::string value_of(const Environment& env, const char* name) {
  auto it = env.find(name);
  return it == env.end() ? "" : it->second;
}

// Makes every missing directory of path (absolute, without a trailing "/").
dos::Status make_directories(const std::string& path) {
  // The search starts at 1 to skip the leading slash. For "/a/b" the first part is "/a"; then find
  // returns npos, and substr(0, npos) gives the whole "/a/b" as the last part.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    // EEXIST is the normal case for the upper directories and also covers another process making
    // the same one. If a plain file has that name, the next mkdir or open below it fails instead.
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      return errno_status();
    }
    if (slash == std::string::npos) return dos::Status::Ok();
  }
}

class PosixAppender : public StateAppender {
 public:
  explicit PosixAppender(int fd) : fd_(fd) {}
  ~PosixAppender() override { ::close(fd_); }

  dos::Status append(const void* data, size_t n) override {
    const char* in = static_cast<const char*>(data);
    // One call carries the whole record; a short write (a full disk) is
    // completed or reported, never left for the caller to notice.
    while (n > 0) {
      ssize_t w = ::write(fd_, in, n);
      // Interrupted before a byte was taken: in and n are unchanged, so the same bytes are tried
      // again.
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno_status();
      in += w;
      // If 4 of 10 bytes went out, the next round writes the other 6 or gets the error that cut
      // the first write short. The 4 bytes stay in the file even when an error is returned.
      n -= static_cast<size_t>(w);
    }
    return dos::Status::Ok();
  }

  dos::Status sync() override {
    // Covers the file's contents and the size needed to read them back; the file's entry in the
    // folder is the business of sync_folder().
    return fdatasync(fd_) == 0 ? dos::Status::Ok() : errno_status();
  }

 private:
  int fd_;
};

// Holds the flock taken in PosixStateStore::lock for as long as it lives. The lock file itself
// stays in the folder, so its presence does not mean that someone holds the lock.
class PosixLock : public StateLock {
 public:
  explicit PosixLock(int fd) : fd_(fd) {}
  ~PosixLock() override { ::close(fd_); }  // the lock goes with the file

 private:
  int fd_;
};

}  // namespace

std::string state_folder(const Environment& env, const std::string& program) {
  std::string base = value_of(env, "XDG_STATE_HOME");
  if (base.empty() || base[0] != '/') {
    std::string home = value_of(env, "HOME");
    if (home.empty()) return "";
    base = home + "/.local/state";
  }
  return base + "/" + program;
}

PosixStateStore::PosixStateStore(std::string folder)
    : folder_(std::move(folder)) {}

std::string PosixStateStore::path_of(const std::string& name) const {
  return folder_ + "/" + name;
}

// After an error part way through, bytes holds what was read up to then, so the status has to be
// checked before the contents are used.
dos::Status PosixStateStore::read(const std::string& name, std::string* bytes) {
  bytes->clear();
  if (!available()) return dos::Status::Error(dos::kPathNotFound);
  // Neither a link nor a pipe is followed or waited on: a journal is only
  // ever a file this program wrote.
  int fd = ::open(path_of(name).c_str(),
                  O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  // With O_NOFOLLOW a link as the last part of the path gives ELOOP; it gets the same error as the
  // other things that are not regular files.
  if (fd < 0 && errno == ELOOP) return dos::Status::Error(dos::kAccessDenied);
  if (fd < 0) return errno_status();
  struct stat st;
  // O_NONBLOCK lets the open of a pipe without a writer return at once, and this check then turns
  // it away before any read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return dos::Status::Error(dos::kAccessDenied);
  }
  char block[65536];
  dos::Status status;
  for (;;) {
    ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) status = errno_status();
    if (got <= 0) break;
    bytes->append(block, static_cast<size_t>(got));
  }
  ::close(fd);
  return status;
}

// O_APPEND puts each write at the current end of the file. extra_flags is 0 to keep the contents
// or O_TRUNC to drop them as the file is opened.
dos::Status PosixStateStore::open_for_append(
    const std::string& name, int extra_flags,
    std::unique_ptr<StateAppender>* file) {
  file->reset();
  if (!available()) return dos::Status::Error(dos::kPathNotFound);
  dos::Status made = make_directories(folder_);
  if (!made.ok()) return made;
  int fd =
      ::open(path_of(name).c_str(),
             O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | extra_flags, 0600);
  if (fd < 0) return errno_status();
  *file = std::make_unique<PosixAppender>(fd);
  return dos::Status::Ok();
}

dos::Status PosixStateStore::open_append(const std::string& name,
                                         std::unique_ptr<StateAppender>* file) {
  return open_for_append(name, 0, file);
}

dos::Status PosixStateStore::create(const std::string& name,
                                    std::unique_ptr<StateAppender>* file) {
  return open_for_append(name, O_TRUNC, file);
}

dos::Status PosixStateStore::remove(const std::string& name) {
  if (!available()) return dos::Status::Error(dos::kPathNotFound);
  return unlink(path_of(name).c_str()) == 0 ? dos::Status::Ok()
                                            : errno_status();
}

dos::Status PosixStateStore::rename(const std::string& from,
                                    const std::string& to) {
  if (!available()) return dos::Status::Error(dos::kPathNotFound);
  // An existing file called to is replaced in one step: other processes see either the old file or
  // the new one.
  return ::rename(path_of(from).c_str(), path_of(to).c_str()) == 0
             ? dos::Status::Ok()
             : errno_status();
}

dos::Status PosixStateStore::sync_folder() {
  if (!available()) return dos::Status::Error(dos::kPathNotFound);
  int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno_status();
  // Syncing the directory makes created, renamed and removed entries last through a crash. The
  // status is taken before close(), which may change errno.
  dos::Status status = fsync(fd) == 0 ? dos::Status::Ok() : errno_status();
  ::close(fd);
  return status;
}

dos::Status PosixStateStore::lock(const std::string& name,
                                  std::unique_ptr<StateLock>* held) {
  held->reset();
  if (!available()) return dos::Status::Error(dos::kPathNotFound);
  dos::Status made = make_directories(folder_);
  if (!made.ok()) return made;
  int fd = ::open(path_of(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return errno_status();
  // LOCK_NB returns at once instead of waiting for the holder. Each call opens the file anew, so a
  // second lock is refused even within the same process.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    dos::Status status = errno == EWOULDBLOCK
                             ? dos::Status::Error(dos::kSharingViolation)
                             : errno_status();
    ::close(fd);
    return status;
  }
  *held = std::make_unique<PosixLock>(fd);
  return dos::Status::Ok();
}

}  // namespace platform
