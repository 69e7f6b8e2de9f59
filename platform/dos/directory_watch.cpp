#include "platform/dos/directory_watch.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <set>
#include <unordered_map>
#include <unordered_set>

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
  // Writes to watched entries told of so far (see modifications()).
  uint64_t modifications = 0;
  // Watch to the upper-cased names watched in its directory.
  std::unordered_map<int, std::set<std::string>> names;
  // The directories watched for entries of their own (see watch_entry),
  // to their watch, and watch to the entries' names as the host holds
  // them: what a look-up of one of those exact names finds changes only
  // when that entry is removed, or renamed from or onto, not when a name
  // of another case is made beside it.
  std::unordered_map<std::string, int> entry_dirs;
  std::unordered_map<int, std::unordered_set<std::string>> entries;
  // For each of those directories, how many of its entries were made,
  // removed or renamed other than those expected, and the names whose
  // making is expected (see names_mark); and the epoch, which moves on
  // where reports may have been lost.
  std::unordered_map<int, uint64_t> name_changes;
  std::unordered_map<int, std::unordered_set<std::string>> expected;
  uint64_t epoch = 0;

  // Watches nothing from now on, and starts a generation no path is in.
  void give_up() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    given_up = true;
    names.clear();
    entry_dirs.clear();
    entries.clear();
    name_changes.clear();
    expected.clear();
    ++generation;
    ++modifications;
    ++epoch;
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
      ++watch.modifications;
      ++watch.epoch;
      if (event.mask & IN_IGNORED) {
        watch.names.erase(event.wd);
        watch.entries.erase(event.wd);
        watch.name_changes.erase(event.wd);
        watch.expected.erase(event.wd);
        for (auto dir = watch.entry_dirs.begin(); dir != watch.entry_dirs.end();
             ++dir) {
          if (dir->second == event.wd) {
            watch.entry_dirs.erase(dir);
            break;
          }
        }
      }
      continue;
    }
    if (event.len == 0) continue;
    auto changes = watch.name_changes.find(event.wd);
    if (changes != watch.name_changes.end() &&
        (event.mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO))) {
      auto expected = watch.expected.find(event.wd);
      if (!(event.mask & IN_CREATE) || expected == watch.expected.end() ||
          expected->second.erase(name) == 0) {
        ++changes->second;
      }
    }
    auto watched = watch.names.find(event.wd);
    if (watched != watch.names.end() &&
        watched->second.count(dos_upper(std::string(name))) != 0) {
      ++watch.generation;
      continue;
    }
    auto entries = watch.entries.find(event.wd);
    if (entries == watch.entries.end() || entries->second.count(name) == 0)
      continue;
    if (event.mask & (IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO)) {
      ++watch.generation;
    } else if (event.mask & IN_MODIFY) {
      ++watch.modifications;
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
    int wd = inotify_add_watch(watch.fd, dir.c_str(), kChanges | IN_MASK_ADD);
    if (wd < 0) return false;
    watch.names[wd].insert(
        dos_upper(host_dir.substr(at + 1, name_end - at - 1)));
  }
  return true;
}

bool DirectoryWatch::watch_entry(const std::string& host_dir,
                                 const std::string& name) {
  HostWatch& watch = host_watch();
  auto dir = watch.entry_dirs.find(host_dir);
  if (dir != watch.entry_dirs.end()) {
    watch.entries[dir->second].insert(name);
    return true;
  }
  if (!this->watch(host_dir, host_dir.size())) return false;
  int wd = inotify_add_watch(watch.fd, host_dir.c_str(),
                             kChanges | IN_MODIFY | IN_MASK_ADD);
  if (wd < 0) return false;
  watch.entry_dirs.emplace(host_dir, wd);
  watch.entries[wd].insert(name);
  watch.name_changes.emplace(wd, 0);
  return false;
}

uint64_t DirectoryWatch::modifications() const {
  return host_watch().modifications;
}

bool DirectoryWatch::names_mark(const std::string& host_dir, NamesMark* mark) {
  HostWatch& watch = host_watch();
  if (watch.entry_dirs.count(host_dir) == 0) return false;
  generation();
  auto dir = watch.entry_dirs.find(host_dir);
  if (watch.fd < 0 || dir == watch.entry_dirs.end()) return false;
  auto changes = watch.name_changes.find(dir->second);
  if (changes == watch.name_changes.end()) return false;
  *mark = NamesMark{watch.epoch, changes->second};
  return true;
}

void DirectoryWatch::expect_entry(const std::string& host_dir,
                                  const std::string& name) {
  HostWatch& watch = host_watch();
  auto dir = watch.entry_dirs.find(host_dir);
  if (dir != watch.entry_dirs.end()) watch.expected[dir->second].insert(name);
}

void DirectoryWatch::forget_expected(const std::string& host_dir,
                                     const std::string& name) {
  HostWatch& watch = host_watch();
  auto dir = watch.entry_dirs.find(host_dir);
  if (dir == watch.entry_dirs.end()) return;
  auto expected = watch.expected.find(dir->second);
  if (expected != watch.expected.end()) expected->second.erase(name);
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
    // The host hands over as many reports as fit; room left for one more
    // of the longest means there were no more.
    if (sizeof reports - static_cast<size_t>(got) >=
        sizeof(inotify_event) + NAME_MAX + 1) {
      break;
    }
  }
  return watch.generation;
}

#else

bool DirectoryWatch::watch(const std::string&, size_t) { return false; }
bool DirectoryWatch::watch_entry(const std::string&, const std::string&) {
  return false;
}
uint64_t DirectoryWatch::generation() { return host_watch().generation; }
uint64_t DirectoryWatch::modifications() const {
  return host_watch().modifications;
}
bool DirectoryWatch::names_mark(const std::string&, NamesMark*) {
  return false;
}
void DirectoryWatch::expect_entry(const std::string&, const std::string&) {}
void DirectoryWatch::forget_expected(const std::string&, const std::string&) {}

#endif

}  // namespace dos
