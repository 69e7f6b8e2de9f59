#include "platform/dos/directory_watch.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/dos_name.h"

#ifdef __linux__
#include <sys/inotify.h>
#endif

namespace dos {

DirectoryWatch::~DirectoryWatch() {
  if (fd_ >= 0) ::close(fd_);
}

void DirectoryWatch::give_up() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  given_up_ = true;
  names_.clear();
  ++generation_;
}

#ifdef __linux__

namespace {

// A change to an entry, and the directory's own removal or move.
constexpr uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                              IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                              IN_ONLYDIR;
// Reports that end the watch of one directory, or say some were lost.
constexpr uint32_t kEnds =
    IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_Q_OVERFLOW;

}  // namespace

bool DirectoryWatch::watch(const std::string& host_dir, size_t end) {
  if (given_up_ || end == 0 || end > host_dir.size()) return false;
  if (fd_ < 0) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
      give_up();
      return false;
    }
  }
  for (size_t at = host_dir.find('/'); at != std::string::npos && at < end;
       at = host_dir.find('/', at + 1)) {
    const size_t name_end = host_dir.find('/', at + 1);
    if (name_end == std::string::npos) break;
    const std::string dir = host_dir.substr(0, at + 1);
    int wd = inotify_add_watch(fd_, dir.c_str(), kChanges);
    if (wd < 0) return false;
    names_[wd].insert(dos_upper(host_dir.substr(at + 1, name_end - at - 1)));
  }
  return true;
}

void DirectoryWatch::take(const char* reports, size_t length) {
  size_t at = 0;
  while (at + sizeof(inotify_event) <= length) {
    inotify_event event;
    std::memcpy(&event, reports + at, sizeof event);
    const char* name = reports + at + sizeof event;
    at += sizeof event + event.len;
    if (event.mask & kEnds) {
      ++generation_;
      if (event.mask & IN_IGNORED) names_.erase(event.wd);
      continue;
    }
    auto watched = names_.find(event.wd);
    if (event.len == 0 || watched == names_.end()) continue;
    if (watched->second.count(dos_upper(std::string(name))) != 0) {
      ++generation_;
    }
  }
}

uint64_t DirectoryWatch::generation() {
  if (fd_ < 0) return generation_;
  alignas(inotify_event) char reports[4096];
  for (;;) {
    ssize_t got = ::read(fd_, reports, sizeof reports);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) break;
    if (got <= 0) {
      give_up();
      break;
    }
    take(reports, static_cast<size_t>(got));
  }
  return generation_;
}

#else

bool DirectoryWatch::watch(const std::string&, size_t) { return false; }
void DirectoryWatch::take(const char*, size_t) {}
uint64_t DirectoryWatch::generation() { return generation_; }

#endif

}  // namespace dos
