// Host directories watched for changes to some of their entries, so that a
// host path found under names of another case can be used again without
// looking its names up. A look-up takes a name's exact entry first, else
// the first in byte order of those equal to it ignoring case, so what it
// finds in a directory changes only when an entry of that name, in some
// case, is made, removed or renamed there, or the directory itself goes.
// Any of those in a watched directory makes a new generation; a path found
// in an earlier one is looked up afresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dos {

// The watches of a process share one host watch, made at the first and kept
// until the process ends: ending one makes the host wait for its readers to
// be done with it, some milliseconds that a program would otherwise pay
// each time it is done with a file system. A change that any of them is
// told of makes a new generation for all.
class DirectoryWatch {
 public:
  // Watches each directory of host_dir (a host path ending in "/") from
  // the host root down to the one that ends at `end`, for the entry of
  // host_dir that follows it. False when the host watches none (a host
  // without the means, or one that refuses a directory).
  bool watch(const std::string& host_dir, size_t end);
  // Watches host_dir (a host path ending in "/") for its entry `name` as
  // the host holds it, which a look-up of that very name finds until the
  // entry is removed or renamed from or onto, and the directories above it
  // for the names that lead to it, as watch does.
  // True when host_dir was watched already before this call, so that any
  // change to the entry since the last generation() is on its way; only the
  // first entry of a directory costs calls to the host, and gets false.
  bool watch_entry(const std::string& host_dir, const std::string& name);

  // The generation after every change reported so far: one call to the
  // host, when anything is watched. Starts at 1.
  uint64_t generation();
  // How many writes to watched entries (see watch_entry), by anyone, the
  // reports read by generation() have told of, and more where reports were
  // lost: while it stays the same, no watched entry was written to. No
  // call to the host.
  uint64_t modifications() const;

  // What a directory watched for its entries (see watch_entry) is known to
  // hold: two equal marks of it mean that between them no entry was made,
  // removed or renamed there other than those expected, and no report was
  // lost. Reads the host's reports first (as generation() does). False
  // for a directory not so watched.
  struct NamesMark {
    uint64_t epoch = 0;
    uint64_t changes = 0;
    bool operator==(const NamesMark& other) const {
      return epoch == other.epoch && changes == other.changes;
    }
  };
  bool names_mark(const std::string& host_dir, NamesMark* mark);
  // The owner is about to make name in host_dir: that it is made there
  // changes no mark. Announced before the host is asked, so that the report
  // cannot come first; taken back when the host did not make it.
  void expect_entry(const std::string& host_dir, const std::string& name);
  void forget_expected(const std::string& host_dir, const std::string& name);
};

}  // namespace dos
