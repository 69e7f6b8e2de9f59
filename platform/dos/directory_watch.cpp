#include "platform/dos/directory_watch.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <unordered_map>

#include "platform/dos/dos_name.h"

#ifdef __linux__
#include <sys/inotify.h>
#endif

namespace dos {

namespace {

struct HostWatch {
  int fd = -1;
  bool given_up = false;
  uint64_t generation = 1;
  // Watch to the upper-cased names watched in its directory.
  std::unordered_map<int, std::set<std::string>> names;

  // Watches nothing from now on, and starts a generation no path is in.
  void give_up() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    given_up = true;
    names.clear();
    ++generation;
  }
};

// Never destroyed: see DirectoryWatch.
HostWatch& host_watch() {
  static HostWatch* const shared = new HostWatch;
  return *shared;
}

}  // namespace

#ifdef __linux__

namespace {

// A change to an entry, and the directory's own removal or move.
constexpr uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                              IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                              IN_ONLYDIR;
// Reports that end the watch of one directory, or say some were lost.
constexpr uint32_t kEnds =
    IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_Q_OVERFLOW;

// Takes in the reports read from the host.
void take(HostWatch& watch, const char* reports, size_t length) {
  size_t at = 0;
  while (at + sizeof(inotify_event) <= length) {
    inotify_event event;
    std::memcpy(&event, reports + at, sizeof event);
    const char* name = reports + at + sizeof event;
    at += sizeof event + event.len;
    if (event.mask & kEnds) {
      ++watch.generation;
      if (event.mask & IN_IGNORED) watch.names.erase(event.wd);
      continue;
    }
    auto watched = watch.names.find(event.wd);
    if (event.len == 0 || watched == watch.names.end()) continue;
    if (watched->second.count(dos_upper(std::string(name))) != 0) {
      ++watch.generation;
    }
  }
}

}  // namespace

bool DirectoryWatch::watch(const std::string& host_dir, size_t end) {
  HostWatch& watch = host_watch();
  if (watch.given_up || end == 0 || end > host_dir.size()) return false;
  if (watch.fd < 0) {
    watch.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch.fd < 0) {
      watch.give_up();
      return false;
    }
  }
  for (size_t at = host_dir.find('/'); at != std::string::npos && at < end;
       at = host_dir.find('/', at + 1)) {
    const size_t name_end = host_dir.find('/', at + 1);
    if (name_end == std::string::npos) break;
    const std::string dir = host_dir.substr(0, at + 1);
    int wd = inotify_add_watch(watch.fd, dir.c_str(), kChanges);
    if (wd < 0) return false;
    watch.names[wd].insert(
        dos_upper(host_dir.substr(at + 1, name_end - at - 1)));
  }
  return true;
}

uint64_t DirectoryWatch::generation() {
  HostWatch& watch = host_watch();
  if (watch.fd < 0) return watch.generation;
  alignas(inotify_event) char reports[4096];
  for (;;) {
    ssize_t got = ::read(watch.fd, reports, sizeof reports);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) break;
    if (got <= 0) {
      watch.give_up();
      break;
    }
    take(watch, reports, static_cast<size_t>(got));
  }
  return watch.generation;
}

#else

bool DirectoryWatch::watch(const std::string&, size_t) { return false; }
uint64_t DirectoryWatch::generation() { return host_watch().generation; }

#endif

}  // namespace dos
