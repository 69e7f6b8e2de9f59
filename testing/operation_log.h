// What a run did to the disk, operation by operation, in the order it
// happened: the data directory's files (RecordingFileSystem) and the state
// folder's (RecordingStateStore) in one sequence, each file named by its
// host path, so that the disk can be rebuilt at any point of the run.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

enum class OpKind {
  kOpen,           // an existing file opened (no change on the disk)
  kCreate,         // a file made, or an existing one cut to nothing
  kWrite,          // bytes written at an offset of an open file
  kTruncate,       // an open file cut (or extended) to a length
  kSync,           // an open file's bytes forced to the disk
  kRename,         // a name moved onto another, replacing it
  kRemove,         // a name removed
  kSyncDirectory,  // a directory's names forced to the disk
};

struct Operation {
  OpKind kind = OpKind::kOpen;
  // The host path of the file (for an open file, the one it was opened
  // by; for a rename, the source), or of the directory.
  std::string path;
  std::string to;      // kRename: the target's host path
  int handle = 0;      // kOpen, kCreate, kWrite, kTruncate, kSync
  int64_t offset = 0;  // kWrite: where the bytes go; kTruncate: the length
  std::string bytes;   // kWrite
};

// An operation of this kind on path (through the open file handle), the
// rest of it empty.
inline Operation operation_on(OpKind kind, const std::string& path,
                              int handle = 0) {
  Operation op;
  op.kind = kind;
  op.path = path;
  op.handle = handle;
  return op;
}

// The operation in words, paths shortened by names (a host path to text).
template <class Names>
std::string describe(const Operation& op, const Names& names);

class OperationLog {
 public:
  // A number for a file just opened, which its later operations carry.
  int new_handle() { return ++handles_; }
  void add(Operation op) { operations_.push_back(std::move(op)); }
  const std::vector<Operation>& operations() const { return operations_; }

 private:
  std::vector<Operation> operations_;
  int handles_ = 0;
};

template <class Names>
std::string describe(const Operation& op, const Names& names) {
  const std::string file = names(op.path);
  switch (op.kind) {
    case OpKind::kOpen:
      return "open " + file;
    case OpKind::kCreate:
      return "create " + file;
    case OpKind::kWrite:
      return "write " + std::to_string(op.bytes.size()) + " bytes at " +
             std::to_string(op.offset) + " of " + file;
    case OpKind::kTruncate:
      return "truncate " + file + " to " + std::to_string(op.offset);
    case OpKind::kSync:
      return "sync " + file;
    case OpKind::kRename:
      return "rename " + file + " to " + names(op.to);
    case OpKind::kRemove:
      return "remove " + file;
    case OpKind::kSyncDirectory:
      return "sync directory " + file;
  }
  return "?";
}

}  // namespace test_support
