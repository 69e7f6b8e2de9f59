// DOS paths that a file system has found held on the host under the very
// names they give, each with where the last write through it ended: the
// files opened through a path share the table to note their writes. A
// program that cycles through thousands of files looks one up for every
// open, so the table is a flat array of slots probed in order, which
// touches a couple of cache lines where a node-based map chases several.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

class KnownPaths {
 public:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // The place of path, or kNone when it was never added.
  size_t find(std::string_view path) const;
  // The place of path, added with no end known, and not exact, when it is
  // new. Places stay the same for the life of the table.
  size_t add(std::string_view path);

  // Where the last write through the path ended, -1 when unknown.
  int64_t& end(size_t place) { return entries_[place].end; }
  int64_t end(size_t place) const { return entries_[place].end; }
  // Whether the path is still held as it was found; a path that is not is
  // looked up afresh, and made exact again by the look-up.
  bool exact(size_t place) const { return entries_[place].exact; }
  void set_exact(size_t place, bool exact) { entries_[place].exact = exact; }

  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string path;
    int64_t end = -1;
    bool exact = false;
  };
  // A slot holds the upper half of the path's hash, to pass over most
  // other paths without reading their entries, and the entry's place + 1
  // (0 for an empty slot).
  struct Slot {
    uint32_t hash_high = 0;
    uint32_t entry = 0;
  };

  // The slot where path is, or the empty slot where it would go.
  size_t slot_of(std::string_view path, uint64_t hash) const;
  void grow();

  std::vector<Entry> entries_;
  std::vector<Slot> slots_;  // a power of two, at most half full
};

}  // namespace dos
