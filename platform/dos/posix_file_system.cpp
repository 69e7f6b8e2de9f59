#include "platform/dos/posix_file_system.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <typeinfo>

#include "platform/dos/dos_name.h"
#include "platform/dos/drive_inference.h"
#include "platform/dos/interrupt_check.h"

namespace dos {

namespace {

Status errno_status() { return Status::Error(dos_error_from_errno(errno)); }

std::string absolute(const std::string& host_path) {
  if (!host_path.empty() && host_path[0] == '/') return host_path;
  std::string cwd = "/";
  if (char* here = getcwd(nullptr, 0)) {
    cwd = here;
    free(here);
  }
  if (host_path.empty() || host_path == ".") return cwd;
  return cwd + "/" + host_path;
}

// Reads and writes go to the file's own position with pread and pwrite, so
// moving costs no call to the host. A file opened through a known path
// notes there where each of its writes ended, for the next file of that
// path, which takes it for where to look first for its own length (see
// size).
// The rooms of the last few files let go on this thread, for the next files
// to take, so that a program that closes one file to open the next asks the
// heap for none.
struct FileRooms {
  static constexpr int kKept = 8;
  void* rooms[kKept];
  int count = 0;
  ~FileRooms() {
    while (count > 0) ::operator delete(rooms[--count]);
  }
};
thread_local FileRooms file_rooms;

// From this many files written and waiting for their sync, one sync of
// their whole file system costs less than theirs one by one; below it, it
// would also wait for what other programs left to be written.
constexpr size_t kManyUnsyncedFiles = 64;

// True when the kernel reports, through syncfs, an error that writing any
// file of the file system met (Linux 5.8 on); earlier kernels say nothing.
bool syncfs_reports_errors() {
#ifdef __linux__
  static const bool reports = [] {
    struct utsname name;
    int major = 0, minor = 0;
    return uname(&name) == 0 &&
           std::sscanf(name.release, "%d.%d", &major, &minor) == 2 &&
           (major > 5 || (major == 5 && minor >= 8));
  }();
  return reports;
#else
  return false;
#endif
}

// Forces every file of fd's file system to the disk; false when it cannot
// be trusted to have (an error, or a host that would not say).
bool whole_file_system_sync(int fd) {
#ifdef __linux__
  return syncfs_reports_errors() && syncfs(fd) == 0;
#else
  (void)fd;
  return false;
#endif
}

// A descriptor may be open for more than the file's mode allows, when it
// is one held to serve any later open (see open_for): the mode decides.
//
// A file whose descriptor is the one held for its path keeps what it
// appends at the end as the path's tail (see HeldFiles) while it knows
// where the end is: it has made the file anew, or found its length, and
// written nothing elsewhere since that it did not see the end of.
class PosixFile final : public File {
 public:
  PosixFile(int fd, OpenMode mode, OpenedThrough known)
      : fd_(fd),
        mode_(mode),
        known_(std::move(known)),
        known_end_(mode == OpenMode::kCreate ? 0 : -1) {}
  ~PosixFile() override { close(); }

  // Files come and go one after another, so the room of a file let go is
  // kept for the next (see FileRooms).
  static void* operator new(size_t size);
  static void operator delete(void* room, size_t size);

  Status read(void* buf, size_t n, size_t* got) override {
    Status status = read_at(position_, buf, n, got);
    if (status.ok()) position_ += static_cast<int64_t>(*got);
    return status;
  }

  // A failed read gives nothing.
  Status read_at(int64_t offset, void* buf, size_t n, size_t* got) override {
    *got = 0;
    run_interrupt_check();
    if (fd_ < 0) return Status::Error(kInvalidHandle);
    if (mode_ == OpenMode::kCreate) return not_allowed();
    const int64_t kept_at = last_byte_at_;
    last_byte_at_ = -1;
    if (n == 1 && kept_at >= 0 && offset == kept_at) {
      *static_cast<unsigned char*>(buf) = last_byte_;
      *got = 1;
      return Status::Ok();
    }
    if (has_tail() &&
        offset + static_cast<int64_t>(n) > known_.held->tail_at(place())) {
      Status status = known_.held->hand_over(place());
      if (!status.ok()) return status;
    }
    char* out = static_cast<char*>(buf);
    size_t done = 0;
    while (done < n) {
      ssize_t r =
          ::pread(fd_, out + done, n - done,
                  static_cast<off_t>(offset) + static_cast<off_t>(done));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return errno_status();
      if (r == 0) break;
      done += static_cast<size_t>(r);
    }
    *got = done;
    return Status::Ok();
  }

  // A failed write may have put some of its bytes in the file, as a write
  // that the disk cuts short does.
  Status write(const void* buf, size_t n) override {
    run_interrupt_check();
    last_byte_at_ = -1;
    if (fd_ < 0) return Status::Error(kInvalidHandle);
    if (mode_ == OpenMode::kRead) return not_allowed();
    if (known_.holding) {
      HeldFiles& held = *known_.held;
      const int64_t end =
          has_tail() ? held.tail_at(place()) +
                           static_cast<int64_t>(held.tail(place()).size())
                     : known_end_;
      if (end >= 0 && position_ == end) {
        Status status = held.append(place(), position_, buf, n);
        if (!status.ok()) return status;
        wrote(n);
        return Status::Ok();
      }
      if (has_tail()) {
        Status status = held.hand_over(place());
        if (!status.ok()) return status;
      }
    }
    const char* in = static_cast<const char*>(buf);
    size_t done = 0;
    while (done < n) {
      ssize_t w =
          ::pwrite(fd_, in + done, n - done,
                   static_cast<off_t>(position_) + static_cast<off_t>(done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno_status();
      done += static_cast<size_t>(w);
    }
    wrote(n);
    return Status::Ok();
  }

  Status seek(int64_t offset, Whence whence) override {
    last_byte_at_ = -1;
    if (fd_ < 0) return Status::Error(kInvalidHandle);
    int64_t from = 0;
    if (whence == Whence::kCurrent) from = position_;
    if (whence == Whence::kEnd) {
      Status status = size(&from);
      if (!status.ok()) return status;
    }
    if (from + offset < 0) return Status::Error(dos_error_from_errno(EINVAL));
    position_ = from + offset;
    return Status::Ok();
  }

  int64_t tell() const override { return position_; }

  // Where the last write through this path ended is only a guess at the
  // length: anyone may have appended to the file since, cut it or put
  // another file in its place, and a length and modification time that look
  // unchanged prove little while costing a call of their own. So the guess
  // only says where to look, on the file as it is now: one read of the two
  // bytes from the guessed last byte on. A read of a regular file gives
  // fewer bytes than asked only where the file ends, or when a signal comes
  // after some bytes, which Linux does not let happen to a read from the
  // page cache for a signal that is caught; so one byte back means the file
  // ends right after it. That byte is kept for the look at the last byte
  // that an append makes next, if the next call is that look. Any other
  // answer asks the host for the length.
  //
  // A path's tail is looked at the same way: the file has to end where the
  // tail starts. One that someone else has changed since gets the tail at
  // its end as it is now, and its length from the host. Where the file was
  // seen so before and the watch of its directory has told of no write to
  // any watched file since, no look is needed (the hand-over looks again).
  Status size(int64_t* bytes) override {
    last_byte_at_ = -1;
    if (fd_ < 0) return Status::Error(kInvalidHandle);
    if (has_tail()) {
      HeldFiles& held = *known_.held;
      const int64_t at = held.tail_at(place());
      if (held.tail_checked_in(place(), known_.modifications) ||
          HeldFiles::file_ends_at(fd_, at)) {
        held.note_tail_checked(place(), known_.modifications);
        const std::string& tail = held.tail(place());
        *bytes = known_end_ = at + static_cast<int64_t>(tail.size());
        last_byte_at_ = *bytes - 1;
        last_byte_ = static_cast<unsigned char>(tail.back());
        return Status::Ok();
      }
      Status status = held.hand_over(place());
      if (!status.ok()) return status;
    } else {
      const int64_t end = known_.paths ? known_.paths->end(place()) : -1;
      if (end > 0 && HeldFiles::file_ends_at(fd_, end, &last_byte_)) {
        *bytes = known_end_ = end;
        last_byte_at_ = end - 1;
        return Status::Ok();
      }
    }
    struct stat st;
    if (fstat(fd_, &st) != 0) return errno_status();
    *bytes = known_end_ = static_cast<int64_t>(st.st_size);
    return Status::Ok();
  }

  Status truncate(int64_t len) override {
    last_byte_at_ = -1;
    if (fd_ < 0) return Status::Error(kInvalidHandle);
    if (mode_ == OpenMode::kRead) return not_allowed();
    if (has_tail()) {
      Status status = known_.held->hand_over(place());
      if (!status.ok()) return status;
    }
    if (ftruncate(fd_, static_cast<off_t>(len)) != 0) return errno_status();
    known_end_ = len;
    return Status::Ok();
  }

  // The bytes and the length, which reading them back needs; not the
  // times.
  //
  // Where many files of one file system wait for their sync, as at the end
  // of a run that wrote to each, one sync of the whole file system takes
  // them all at once, and the syncs of the others that follow are answered
  // without a call; only where the host reports through it an error in the
  // writing of any file, and when it does, this file's own sync tells
  // whether the error was this file's. Every tail is handed over first, or
  // the files whose tails could not be are left to their own syncs.
  Status sync() override {
    last_byte_at_ = -1;
    if (fd_ < 0) return Status::Error(kInvalidHandle);
    if (has_tail()) {
      Status status = known_.held->hand_over(place());
      if (!status.ok()) return status;
    }
    KnownPaths* paths = known_.paths.get();
    if (paths && paths->synced(place())) return Status::Ok();
    if (paths && paths->unsynced(place()) &&
        paths->unsynced_count() >= kManyUnsyncedFiles &&
        (!known_.held || known_.held->hand_over_all()) &&
        whole_file_system_sync(fd_)) {
      paths->note_directory_synced(place());
      return Status::Ok();
    }
    if (fdatasync(fd_) != 0) return errno_status();
    if (paths) paths->note_synced(place());
    return Status::Ok();
  }

  Status close() override {
    last_byte_at_ = -1;
    if (fd_ < 0) return Status::Ok();
    int fd = fd_;
    fd_ = -1;
    if (known_.holding) {
      known_.held->let_go(place());
      return Status::Ok();
    }
    // The descriptor is gone whether or not close reports an error.
    if (::close(fd) != 0 && errno != EINTR) return errno_status();
    return Status::Ok();
  }

 private:
  // What the host says of a call that the descriptor's own mode refuses.
  static Status not_allowed() {
    return Status::Error(dos_error_from_errno(EBADF));
  }

  size_t place() const { return known_.place; }
  bool has_tail() const {
    return known_.holding && !known_.held->tail(place()).empty();
  }
  // After n bytes written at the position, which they move on.
  void wrote(size_t n) {
    position_ += static_cast<int64_t>(n);
    if (known_end_ >= 0) known_end_ = std::max(known_end_, position_);
    if (known_.paths) {
      known_.paths->end(place()) = position_;
      known_.paths->note_write(place());
    }
  }

  int fd_;
  const OpenMode mode_;
  int64_t position_ = 0;
  OpenedThrough known_;
  // The file's length as this file last found or made it, -1 when it has
  // not: good while no one else changes the file.
  int64_t known_end_;
  // The last byte as size found it, at last_byte_at_ (-1 when none): good
  // for the next call only.
  int64_t last_byte_at_ = -1;
  unsigned char last_byte_ = 0;
};

void* PosixFile::operator new(size_t size) {
  if (size == sizeof(PosixFile) && file_rooms.count > 0) {
    return file_rooms.rooms[--file_rooms.count];
  }
  return ::operator new(size);
}

// The room let go last is the one taken next; when all are kept, the
// room kept last before it goes back to the heap.
void PosixFile::operator delete(void* room, size_t size) {
  if (size != sizeof(PosixFile)) {
    ::operator delete(room);
    return;
  }
  if (file_rooms.count == FileRooms::kKept) {
    ::operator delete(file_rooms.rooms[--file_rooms.count]);
  }
  file_rooms.rooms[file_rooms.count++] = room;
}

int open_flags(OpenMode mode) {
  switch (mode) {
    case OpenMode::kRead:
      return O_CLOEXEC | O_RDONLY;
    case OpenMode::kCreate:
      return O_CLOEXEC | O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::kUpdate:
      break;
  }
  return O_CLOEXEC | O_RDWR;
}

// Opens host_path with flags (open_flags and more). A file made or cut for
// writing is opened for reading too where the host allows it, so that when
// it is let go its descriptor can serve any later open of the path; one
// that may only be written is opened as asked. *both (when given) tells
// whether the descriptor reads and writes.
int open_for(const char* host_path, int flags, bool* both) {
  const bool write_only = (flags & O_ACCMODE) == O_WRONLY;
  int fd = -1;
  if (write_only && both) {
    fd = ::open(host_path, (flags & ~O_ACCMODE) | O_RDWR, 0644);
    if (fd >= 0 || errno != EACCES) {
      *both = fd >= 0;
      return fd;
    }
  }
  fd = ::open(host_path, flags, 0644);
  if (both) *both = fd >= 0 && (flags & O_ACCMODE) == O_RDWR;
  return fd;
}

// Makes the file of a descriptor just opened. Linux opens a directory for
// reading, DOS refuses it; opened for writing the host refuses it itself.
Status file_of(int fd, OpenMode mode, std::unique_ptr<File>* file,
               OpenedThrough known = {}, bool regular = false) {
  struct stat st;
  int err = mode != OpenMode::kRead || regular ? 0
            : fstat(fd, &st) != 0              ? errno
            : S_ISDIR(st.st_mode)              ? EISDIR
                                               : 0;
  if (err != 0) {
    ::close(fd);
    return Status::Error(dos_error_from_errno(err));
  }
  // A file made anew, or cut to nothing, ends at 0.
  if (known.paths && mode == OpenMode::kCreate)
    known.paths->end(known.place) = 0;
  *file = std::make_unique<PosixFile>(fd, mode, std::move(known));
  return Status::Ok();
}

// The regular files among entries of the host directory dir, in the
// entries' order. Among case twins the first in byte order is the one open
// finds, so its size is the one given. An entry that has vanished sets
// *vanished (when given) and ends the walk.
std::vector<FoundFile> regular_files(const std::string& dir,
                                     const std::vector<DosEntry>& entries,
                                     bool* vanished) {
  std::map<std::string, std::string> host_name_of;
  std::vector<FoundFile> in_order;
  for (const DosEntry& entry : entries) {
    struct stat st;
    if (stat((dir + entry.host_name).c_str(), &st) != 0) {
      if (errno == ENOENT && vanished) {
        *vanished = true;
        return {};
      }
      continue;
    }
    if (!S_ISREG(st.st_mode)) continue;
    const std::string& dos_name = entry.dos_name;
    auto known = host_name_of.find(dos_name);
    if (known != host_name_of.end()) {
      if (entry.host_name < known->second) {
        known->second = entry.host_name;
        for (FoundFile& f : in_order) {
          if (f.name == dos_name) f.size = st.st_size;
        }
      }
      continue;
    }
    host_name_of[dos_name] = entry.host_name;
    in_order.push_back(FoundFile{dos_name, static_cast<int64_t>(st.st_size)});
  }
  return in_order;
}

// dir followed by name in out, ended by a NUL; false when they do not fit.
bool join_host_path(std::string_view dir, std::string_view name,
                    char (&out)[PATH_MAX]) {
  const size_t length = dir.size() + name.size();
  if (length >= sizeof out) return false;
  std::memcpy(out, dir.data(), dir.size());
  std::memcpy(out + dir.size(), name.data(), name.size());
  out[length] = '\0';
  return true;
}

// True when the last component, from start on, is a name of its own (not
// empty, "." or ".."), so that the text before it is the directory that
// holds it, as parsing the path would find.
bool names_an_entry(const std::string& path, size_t start) {
  size_t length = path.size() - start;
  return length > 0 &&
         !(length <= 2 && path.compare(start, length, "..", length) == 0);
}

}  // namespace

PathCache path_cache_from(const std::string& setting) {
  return dos_upper(setting) == "OFF" ? PathCache::kOff : PathCache::kOn;
}

PosixFileSystem::PosixFileSystem(std::string current_dir_host_path,
                                 std::string dos_drives_text, PathCache cache)
    : current_dir_(absolute(current_dir_host_path)),
      drives_(parse_drive_map(dos_drives_text)),
      caching_(cache == PathCache::kOn),
      listings_(caching_, caching_ ? &watch_ : nullptr),
      known_paths_(std::make_shared<KnownPaths>()) {
  if (caching_) {
    const size_t capacity = HeldFiles::capacity_for_this_process();
    if (capacity > 0) held_ = std::make_shared<HeldFiles>(capacity);
  }
  for (DriveMapping& entry : drives_.entries()) {
    entry.host_dir = absolute(entry.host_dir);
  }
}

PosixFileSystem::~PosixFileSystem() {
  // Files still open close their descriptors themselves when let go.
  if (held_) held_->close_all();
}

PosixFileSystem::PosixFileSystem(std::string current_dir_host_path,
                                 std::string dos_drives_text)
    : PosixFileSystem(std::move(current_dir_host_path),
                      std::move(dos_drives_text), [] {
                        const char* setting = std::getenv("DOS_PATH_CACHE");
                        return path_cache_from(setting ? setting : "");
                      }()) {}

Status PosixFileSystem::parse(const std::string& path, DosPath* out) {
  Status status = parse_dos_path(path, current_dir_, drives_, out);
  if (status.error == kInvalidDrive && unmapped_path_.empty()) {
    unmapped_path_ = path;
  }
  return status;
}

Status PosixFileSystem::host_directory(const std::string& dos_dir,
                                       std::string* host_path) {
  just_absent_.dos_path.clear();
  host_path->clear();
  DosPath parsed;
  Status status = parse(dos_dir, &parsed);
  if (status.ok())
    status = resolve_host_directory(parsed, listings_, host_path);
  if (status.ok() && host_path->size() > 1 && host_path->back() == '/') {
    host_path->pop_back();
  }
  return status;
}

Status PosixFileSystem::directory_identity(const std::string& dos_dir,
                                           DirectoryIdentity* identity) {
  *identity = DirectoryIdentity();
  std::string host_dir;
  Status status = host_directory(dos_dir, &host_dir);
  if (!status.ok()) return status;
  char resolved[PATH_MAX];
  struct stat st;
  if (realpath(host_dir.c_str(), resolved) == nullptr ||
      stat(resolved, &st) != 0) {
    return errno_status();
  }
  identity->resolved_path = resolved;
  identity->device = static_cast<uint64_t>(st.st_dev);
  identity->inode = static_cast<uint64_t>(st.st_ino);
  return Status::Ok();
}

Status PosixFileSystem::sync_directory(const std::string& dos_dir) {
  std::string host_dir;
  Status status = host_directory(dos_dir, &host_dir);
  if (!status.ok()) return status;
  int fd = ::open(host_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno_status();
  status = fsync(fd) == 0 ? Status::Ok() : errno_status();
  ::close(fd);
  return status;
}

bool PosixFileSystem::infer_drive(const std::string& found_in,
                                  const std::string& named_dir) {
  just_absent_.dos_path.clear();
  char letter = 0;
  std::vector<std::string> dirs;
  if (named_dir.size() < 2 || named_dir[1] != ':' ||
      !parse_drive_directory(named_dir, &letter, &dirs) ||
      drives_.find(letter, dirs) != nullptr) {
    return false;
  }
  DosPath parsed;
  std::string host_dir;
  if (!parse_dos_path(found_in, current_dir_, drives_, &parsed).ok() ||
      !resolve_host_directory(parsed, listings_, &host_dir).ok()) {
    return false;
  }
  if (std::optional<InferredDrive> drive =
          infer_drive_root(named_dir, host_dir)) {
    drives_.map(drive->letter, {}, drive->root);
    return true;
  }
  if (host_dir.size() > 1 && host_dir.back() == '/') host_dir.pop_back();
  drives_.map(letter, dirs, host_dir);
  guessed_directory_ = DriveMapping{letter, dirs, host_dir};
  return true;
}

// A kept directory names every component exactly as the DOS path gives it,
// and a look-up takes the exact name first, so while the directory is there
// a fresh look-up would reach that very directory; one found under names of
// another case is the one a look-up finds for as long as its watch tells of
// no change. Only a failure that can mean it has gone (any but a missing
// last component, which the directory's own listing answered) sends the
// path through a fresh look-up.
Status PosixFileSystem::host_path_of(const std::string& path,
                                     LastComponent last, HostPath* host_path,
                                     uint64_t* watch_generation,
                                     const uint64_t* now) {
  just_absent_.dos_path.clear();
  if (watch_generation) *watch_generation = kNotKept;
  const size_t start = last_component_start(path);
  const bool has_name = names_an_entry(path, start);
  const std::string_view dir_text = std::string_view(path).substr(0, start);
  Status status;
  auto kept = has_name ? kept_dirs_.find(dir_text) : kept_dirs_.end();
  if (kept != kept_dirs_.end() &&
      !still_holds(kept->second.watch_generation, now)) {
    kept_dirs_.erase(kept);
    kept = kept_dirs_.end();
  }
  if (kept != kept_dirs_.end()) {
    const KeptDir& dir = kept->second;
    std::string name = path.substr(start);
    status =
        resolve_in_directory(dir.host_dir, name, last, listings_, host_path);
    if (status.error == kFileNotFound) {
      // Assigned member by member, into the texts' room from last time.
      just_absent_.dos_path = path;
      just_absent_.host_path.dir = dir.host_dir;
      just_absent_.host_path.name = name;
      just_absent_.host_path.found = false;
      just_absent_.host_path.exact = true;
      just_absent_.watch_generation = dir.watch_generation;
    }
    if (status.ok() || status.error == kFileNotFound) {
      if (watch_generation) *watch_generation = dir.watch_generation;
      return status;
    }
    kept_dirs_.erase(kept);
  }
  DosPath parsed;
  status = parse(path, &parsed);
  if (!status.ok()) return status;
  status = resolve_host_path(parsed, last, listings_, host_path);
  if (status.ok() && has_name) {
    const uint64_t generation = keep_generation(&parsed, true, host_path->dir,
                                                host_path->dir_watch_end);
    if (generation != kNotKept) {
      kept_dirs_.emplace(dir_text, KeptDir{host_path->dir, generation});
    }
    if (watch_generation) *watch_generation = generation;
  }
  return status;
}

uint64_t PosixFileSystem::keep_generation(DosPath* parsed, bool drop_last,
                                          const std::string& host_dir,
                                          size_t watch_end) {
  if (!caching_) return kNotKept;
  if (watch_end == 0) return 0;
  if (!watch_.watch(host_dir, watch_end)) return kNotKept;
  const uint64_t generation = watch_.generation();
  // A change made between the look-up and the start of the watch goes
  // unreported, so the look-up is made once more under the watch.
  if (drop_last && !parsed->components.empty()) parsed->components.pop_back();
  std::string again;
  size_t again_end = 0;
  if (!resolve_host_directory(*parsed, listings_, &again, nullptr, &again_end)
           .ok() ||
      again != host_dir || again_end != watch_end) {
    return kNotKept;
  }
  return generation;
}

Status PosixFileSystem::know_and_make_file(const std::string& path,
                                           const std::string& host_dir,
                                           uint64_t watch_generation,
                                           const Opened& opened, OpenMode mode,
                                           std::unique_ptr<File>* file) {
  if (!caching_ || watch_generation == kNotKept) {
    return file_of(opened.fd, mode, file);
  }
  const size_t place = known_paths_->add(path);
  if (!last_known_dir_ || *last_known_dir_ != host_dir) {
    last_known_dir_ = std::make_shared<const std::string>(host_dir);
  }
  known_paths_->set_host_dir(place, last_known_dir_, watch_generation);
  return file_of(opened.fd, mode, file,
                 through(place, *last_known_dir_, opened));
}

OpenedThrough PosixFileSystem::through(size_t place,
                                       const std::string& host_dir,
                                       const Opened& opened) {
  OpenedThrough known;
  known.paths = known_paths_;
  known.place = place;
  known.held = held_;
  known.modifications = opened.modifications;
  known.holding =
      held_ &&
      (opened.taken ||
       (opened.reads_and_writes &&
        watch_.watch_entry(host_dir, std::string(known_paths_->name(place))) &&
        held_->adopt(place, opened.fd, opened.generation)));
  return known;
}

Status PosixFileSystem::open(const std::string& path, OpenMode mode,
                             std::unique_ptr<File>* file) {
  run_interrupt_check();
  // Let go first, so that the new file takes its room (and its descriptor
  // is held before the next is looked for).
  file->reset();
  const int flags = open_flags(mode);
  // What the watch had told before the host was asked: a descriptor that
  // the host gives after this is held no longer than this generation lasts.
  Opened opened;
  if (held_) {
    opened.generation = watch_.generation();
    opened.modifications = watch_.modifications();
  }
  bool* both = held_ ? &opened.reads_and_writes : nullptr;
  // Made straight after a look-up found it absent (an append that falls
  // back to creating): O_EXCL, so that a file that has appeared since is
  // left to the full way.
  // The texts stay in just_absent_, only marked used, so that the next
  // absent file is noted there without making them again.
  char host[PATH_MAX];
  if (!just_absent_.dos_path.empty()) {
    const bool creating =
        mode == OpenMode::kCreate && just_absent_.dos_path == path;
    just_absent_.dos_path.clear();
    const HostPath& absent = just_absent_.host_path;
    if (creating) {
      watch_.expect_entry(absent.dir, absent.name);
      opened.fd = join_host_path(absent.dir, absent.name, host)
                      ? open_for(host, flags | O_EXCL, both)
                      : open_for(absent.path().c_str(), flags | O_EXCL, both);
      if (opened.fd >= 0) {
        listings_.added(absent.dir, absent.name);
        return know_and_make_file(path, absent.dir,
                                  just_absent_.watch_generation, opened, mode,
                                  file);
      }
      watch_.forget_expected(absent.dir, absent.name);
      listings_.refresh(absent.dir);
    }
  }
  // A known path names every component exactly as the host holds it, and
  // a look-up takes the exact name first, so when the file opens there
  // again, a fresh look-up would have found the same file. Without O_CREAT,
  // so that a file gone from there is looked up again (it may be there
  // under another case now) rather than made anew. Any failure, or a change
  // that the watch of its directory reports, takes the full way. Where the
  // descriptor of an earlier file of the path is held, it serves without
  // asking the host: given out only in the generation it was opened in, it
  // is open on the file that the path leads to.
  const size_t known = known_paths_->find(path);
  const std::string* known_dir =
      known == KnownPaths::kNone ? nullptr : known_paths_->host_dir(known);
  if (known_dir && !still_holds(known_paths_->watch_generation(known),
                                held_ ? &opened.generation : nullptr)) {
    known_paths_->set_host_dir(known, nullptr);
    known_dir = nullptr;
  }
  if (known_dir) {
    if (held_) {
      const int fd = held_->take(known, opened.generation);
      if (fd >= 0) {
        if (mode == OpenMode::kCreate) held_->discard_tail(known);
        if (mode != OpenMode::kCreate || ftruncate(fd, 0) == 0) {
          opened.fd = fd;
          opened.taken = true;
          return file_of(fd, mode, file, through(known, *known_dir, opened),
                         /*regular=*/true);
        }
        held_->let_go(known);
      }
      // The file the host opens may be one whose tail is held, through
      // this path or another spelling of it.
      held_->hand_over_all();
    }
    const std::string_view name =
        std::string_view(path).substr(known_paths_->name_start(known));
    if (join_host_path(*known_dir, name, host)) {
      opened.fd = open_for(host, flags & ~O_CREAT, both);
      if (opened.fd >= 0) {
        return file_of(opened.fd, mode, file,
                       through(known, *known_dir, opened));
      }
    }
    known_paths_->set_host_dir(known, nullptr);
  }
  HostPath host_path;
  uint64_t watch_generation = kNotKept;
  Status status = host_path_of(
      path,
      mode == OpenMode::kCreate ? LastComponent::kMayBeNew
                                : LastComponent::kMustExist,
      &host_path, &watch_generation, held_ ? &opened.generation : nullptr);
  if (!status.ok()) return status;
  if (held_) held_->hand_over_all();
  const bool making = !host_path.found && (flags & O_CREAT);
  if (making) watch_.expect_entry(host_path.dir, host_path.name);
  opened.fd = open_for(host_path.path().c_str(), flags, both);
  if (opened.fd < 0) {
    if (making) watch_.forget_expected(host_path.dir, host_path.name);
    return errno_status();
  }
  if (!host_path.found) listings_.added(host_path.dir, host_path.name);
  const size_t start = last_component_start(path);
  if (!names_an_entry(path, start) ||
      std::string_view(path).substr(start) != host_path.name) {
    return file_of(opened.fd, mode, file);
  }
  // Found afresh: what the end was is no guide to this file.
  if (known != KnownPaths::kNone) known_paths_->end(known) = -1;
  return know_and_make_file(path, host_path.dir, watch_generation, opened, mode,
                            file);
}

Status PosixFileSystem::remove(const std::string& path) {
  if (held_) held_->hand_over_all();
  HostPath host_path;
  Status status = host_path_of(path, LastComponent::kMustExist, &host_path);
  if (!status.ok()) return status;
  if (unlink(host_path.path().c_str()) != 0) return errno_status();
  listings_.forget(host_path.dir);
  return Status::Ok();
}

Status PosixFileSystem::rename(const std::string& from, const std::string& to) {
  if (held_) held_->hand_over_all();
  HostPath host_from;
  HostPath host_to;
  Status status = host_path_of(from, LastComponent::kMustExist, &host_from);
  if (!status.ok()) return status;
  status = host_path_of(to, LastComponent::kMayBeNew, &host_to);
  if (!status.ok()) return status;
  if (::rename(host_from.path().c_str(), host_to.path().c_str()) != 0) {
    return errno_status();
  }
  listings_.forget(host_from.dir);
  listings_.forget(host_to.dir);
  return Status::Ok();
}

bool PosixFileSystem::exists(const std::string& path) {
  HostPath host_path;
  if (!host_path_of(path, LastComponent::kMustExist, &host_path).ok()) {
    return false;
  }
  struct stat st;
  return stat(host_path.path().c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Status PosixFileSystem::find(const std::string& pattern,
                             std::vector<FoundFile>* found) {
  run_interrupt_check();
  just_absent_.dos_path.clear();
  found->clear();
  const size_t start = last_component_start(pattern);
  const bool has_name = names_an_entry(pattern, start);
  const std::string_view dir_text = std::string_view(pattern).substr(0, start);
  std::string name_pattern;
  std::string looked_up_dir;
  const std::string* dir = &looked_up_dir;
  auto look_up = [&] {
    dir = &looked_up_dir;
    DosPath parsed;
    Status looked = parse(pattern, &parsed);
    if (!looked.ok()) return looked;
    name_pattern.clear();
    if (!parsed.components.empty()) {
      name_pattern = std::move(parsed.components.back());
      parsed.components.pop_back();
    }
    size_t watch_end = 0;
    looked = resolve_host_directory(parsed, listings_, &looked_up_dir, nullptr,
                                    &watch_end);
    if (looked.ok() && has_name) {
      const uint64_t generation =
          keep_generation(&parsed, false, looked_up_dir, watch_end);
      if (generation != kNotKept) {
        kept_dirs_.emplace(dir_text, KeptDir{looked_up_dir, generation});
      }
    }
    return looked;
  };
  // A kept directory (see host_path_of) that cannot be listed any more is
  // looked up afresh.
  auto kept = has_name ? kept_dirs_.find(dir_text) : kept_dirs_.end();
  if (kept != kept_dirs_.end() && !still_holds(kept->second.watch_generation)) {
    kept_dirs_.erase(kept);
    kept = kept_dirs_.end();
  }
  bool from_kept = kept != kept_dirs_.end();
  Status status;
  if (from_kept) {
    dir = &kept->second.host_dir;
    name_pattern = pattern.substr(start);
  } else {
    status = look_up();
    if (!status.ok()) return status;
  }
  std::string pattern_form = dos_search_form(name_pattern);
  // An entry listed but gone from the host means the listing is behind:
  // it is read again once.
  for (int attempt = 0;; ++attempt) {
    std::vector<DosEntry> entries;
    if (!listings_.matching_entries(*dir, pattern_form, &entries)) {
      if (from_kept) {
        from_kept = false;
        kept_dirs_.erase(kept);
        status = look_up();
        if (!status.ok()) return status;
        --attempt;
        continue;
      }
      return errno == ENOENT ? Status::Error(kPathNotFound) : errno_status();
    }
    bool behind = false;
    std::vector<FoundFile> in_order =
        regular_files(*dir, entries, attempt == 0 ? &behind : nullptr);
    if (behind) {
      listings_.refresh(*dir);
      continue;
    }
    if (in_order.empty()) return Status::Error(kNoMoreFiles);
    if (held_) add_tails(dir_text, &in_order);
    *found = std::move(in_order);
    return Status::Ok();
  }
}

void PosixFileSystem::add_tails(std::string_view dir_text,
                                std::vector<FoundFile>* found) const {
  std::string path(dir_text);
  for (FoundFile& file : *found) {
    path.resize(dir_text.size());
    path += file.name;
    const size_t place = known_paths_->find(path);
    if (place == KnownPaths::kNone) continue;
    const std::string& tail = held_->tail(place);
    if (!tail.empty()) {
      file.size = held_->tail_at(place) + static_cast<int64_t>(tail.size());
    }
  }
}

}  // namespace dos
