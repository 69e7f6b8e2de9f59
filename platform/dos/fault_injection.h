// A FileSystem wrapper for tests: makes chosen operations fail with a chosen
// errno and records what was created, written, renamed and removed.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/file_system.h"
#include "platform/dos/forwarding_file_system.h"

namespace dos {

// kOpen counts opens of an existing file for reading or update (a file that
// is there but cannot be opened, as one without read permission); opens of
// a missing file stay "not found" and are not counted.
enum class FaultOperation {
  kCreate,
  kWrite,
  kClose,
  kRename,
  kRemove,
  kRead,
  kOpen,
  kSync,           // a file's bytes forced to the disk
  kSyncDirectory,  // a directory's names forced to the disk
};

// One armed fault: the nth operation of its kind (counted from 1 from the
// moment it is armed, and only among operations on matching paths) fails
// with the DOS error of err. With every_after set, all later ones fail too.
struct Fault {
  FaultOperation operation = FaultOperation::kWrite;
  int nth = 1;
  int err = 0;  // a POSIX errno, reported as its DOS error number
  // DOS wildcard pattern for the last path component (a rename matches on
  // either name); empty matches every path.
  std::string name_pattern;
  bool every_after = false;
};

// One attempted operation, in the order they happened.
struct FileEvent {
  FaultOperation operation;
  std::string path;  // DOS path as the program gave it (rename: source)
  std::string to;    // rename target
  size_t bytes = 0;  // write: byte count
  Status status;     // how the operation ended
};

class FaultInjectingFileSystem : public ForwardingFileSystem {
 public:
  // inner must outlive this object and every file opened through it.
  explicit FaultInjectingFileSystem(FileSystem& inner)
      : ForwardingFileSystem(inner) {}

  void arm(const Fault& fault);
  // Shorthand: the nth operation fails with err.
  void fail_nth(FaultOperation operation, int nth, int err,
                const std::string& name_pattern = "");
  void disarm_all();
  // Calls watch before every operation that the faults count, with its kind
  // and path: the moment just before it, as a kill would find the disk.
  // Empty to stop.
  void watch(std::function<void(FaultOperation, const std::string&)> watch) {
    watch_ = std::move(watch);
  }

  // Creates, writes, syncs, closes, renames, removes and directory syncs,
  // whether they failed or not.
  const std::vector<FileEvent>& events() const { return events_; }
  // Only the events of one kind that succeeded.
  std::vector<FileEvent> done(FaultOperation operation) const;
  // The calls of exists and find so far: how often the program asked the
  // host which names a directory holds.
  int looks() const { return looks_; }

  Status open(const std::string& path, OpenMode mode,
              std::unique_ptr<File>* file) override;
  Status remove(const std::string& path) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status sync_directory(const std::string& dos_dir) override;
  // Never fail by a fault; each call counts in looks().
  bool exists(const std::string& path) override;
  Status find(const std::string& pattern,
              std::vector<FoundFile>* found) override;

  // Counts one operation against the armed faults; returns the injected
  // failure, or success when none applies. Used by the files it opens.
  Status check(FaultOperation operation, const std::string& path,
               const std::string& other_path = "");
  void record(const FileEvent& event) { events_.push_back(event); }

 private:
  struct ArmedFault {
    Fault fault;
    int seen = 0;
  };

  std::vector<ArmedFault> faults_;
  std::vector<FileEvent> events_;
  int looks_ = 0;
  std::function<void(FaultOperation, const std::string&)> watch_;
};

}  // namespace dos
