// The disk of a recorded run under the persistence model that
// crash_explorer.h states: what the run sees (live), and what of it is not
// durable yet, so that each state a power loss may leave is built from a
// few choices: how much of each directory's unsynced names and of each
// file's unsynced bytes the disk kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "testing/disk_image.h"
#include "testing/operation_log.h"

namespace test_support {

// A name made, moved or removed in a directory since its last sync.
struct NameChange {
  enum Kind { kMade, kRenamed, kRemoved };
  Kind kind = kMade;
  std::string path;  // host path; kRenamed: the source
  std::string to;    // kRenamed: the target
  int file = 0;      // kMade: the file it names
};

struct UnsyncedDirectory {
  std::string path;
  std::vector<NameChange> changes;  // oldest first
};

// The writes and truncates of one file since its last sync.
struct UnsyncedFile {
  std::string known_as;  // the host path the run first reached it by
  // Of each operation, oldest first: the bytes written, 0 for a truncate
  // (which a crash keeps whole or not at all).
  std::vector<size_t> sizes;
};

// How much of one file's unsynced operations a crash state keeps.
struct FileKept {
  size_t operations = 0;  // this many of the oldest
  // When the last one kept is a write, the first last_bytes of its bytes
  // (1 up to its size; its size keeps it whole).
  size_t last_bytes = 0;
};

// One entry per UnsyncedDirectory and per UnsyncedFile, in the order the
// model lists them.
struct CrashChoices {
  std::vector<size_t> names_kept;  // the oldest name changes kept
  std::vector<FileKept> data_kept;
};

class CrashModel {
 public:
  // durable: the disk before the first operation, all of it durable.
  explicit CrashModel(const DiskImage& durable);

  // Follows one recorded operation. Throws std::logic_error for one that
  // the model cannot follow: an operation on a file it does not hold, a
  // rename from one directory to another.
  void apply(const Operation& op);

  // The disk as the run sees it now.
  DiskImage live() const;
  // What a power loss may take away now, in the order choices give it:
  // the one whose oldest unsynced change came first in the run first, so
  // that a seed gives the same choices whatever the host paths are.
  std::vector<UnsyncedDirectory> unsynced_directories() const;
  std::vector<UnsyncedFile> unsynced_files() const;

  // The disk a power loss now leaves with these choices. Throws
  // std::invalid_argument for choices that do not fit the lists above.
  DiskImage crash_state(const CrashChoices& choices) const;

 private:
  struct DataChange {
    bool truncate = false;
    int64_t offset = 0;  // truncate: the length
    std::string bytes;
  };
  struct File {
    std::string known_as;
    std::string durable;
    std::string live;
    std::vector<DataChange> unsynced;
    uint64_t unsynced_since = 0;  // the operation of the oldest
  };
  struct Directory {
    std::map<std::string, int> durable;  // host path to file
    std::map<std::string, int> live;
    std::vector<NameChange> unsynced;
    uint64_t unsynced_since = 0;
  };

  Directory& directory_of(const std::string& path);
  int live_file(const std::string& path);
  File& open_file(int handle);
  void change(File& file, DataChange data);
  void change(Directory& dir, NameChange name);
  // The directories and files with unsynced changes, in choice order.
  std::vector<const Directory*> unsynced_directory_order(
      std::vector<std::string>* paths) const;
  std::vector<const File*> unsynced_file_order() const;

  std::set<std::string> directories_;
  std::map<std::string, Directory> names_;  // by the directory's host path
  std::vector<File> files_;
  std::map<int, int> handles_;  // open file to file
  uint64_t applied_ = 0;        // operations followed so far
};

}  // namespace test_support
