// DOS paths that a file system has found held on the host under the very
// names they give, each with the host directory it found the file in and
// where the last write through the path ended: the files opened through a
// path share the table to note their writes. A program that cycles through
// thousands of files looks one up for every open, so the table is a flat
// array of slots probed in order, which touches a couple of cache lines
// where a node-based map chases several.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

class KnownPaths {
 public:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // The place of path, or kNone when it was never added.
  size_t find(std::string_view path) const;
  // The place of path, added with no end and no host directory when it is
  // new. Places stay the same for the life of the table.
  size_t add(std::string_view path);

  // Where the last component of the path begins (see last_component_start).
  size_t name_start(size_t place) const { return entries_[place].name_start; }
  // The last component itself.
  std::string_view name(size_t place) const {
    return std::string_view(entries_[place].path).substr(name_start(place));
  }
  // Where the last write through the path ended, -1 when unknown.
  int64_t& end(size_t place) { return entries_[place].end; }
  int64_t end(size_t place) const { return entries_[place].end; }
  // The host directory (ending in "/") that holds the path's file under
  // the name the path gives, as last found; null while it is not known to,
  // and the path has to be looked up afresh. Paths of one directory share
  // its text.
  const std::string* host_dir(size_t place) const {
    return entries_[place].host_dir.get();
  }
  // The generation of the DirectoryWatch that the host directory was found
  // in, for one found under names of another case; 0 for one found under
  // the very names the path gives, which holds for as long as it is there.
  uint64_t watch_generation(size_t place) const {
    return entries_[place].watch_generation;
  }
  void set_host_dir(size_t place, std::shared_ptr<const std::string> dir,
                    uint64_t watch_generation = 0) {
    entries_[place].host_dir = std::move(dir);
    entries_[place].watch_generation = watch_generation;
  }

  size_t size() const { return entries_.size(); }

  // What the files opened through each path wrote and what of it is on the
  // disk: so that one sync of a whole file system can stand for the syncs
  // of many of its files, each of which then needs no call of its own.
  void note_write(size_t place) {
    Entry& e = entries_[place];
    e.written = true;
    if (!e.unsynced) {
      e.unsynced = true;
      ++unsynced_count_;
    }
  }
  // Written through the path, and all of it on the disk.
  bool synced(size_t place) const {
    return entries_[place].written && !entries_[place].unsynced;
  }
  bool unsynced(size_t place) const { return entries_[place].unsynced; }
  void note_synced(size_t place);
  // One sync of the file system of place's host directory took every write
  // made so far: each path held in that directory is synced. A path whose
  // directory is not known stays as it was.
  void note_directory_synced(size_t place);
  // Paths written through and not yet synced.
  size_t unsynced_count() const { return unsynced_count_; }

 private:
  struct Entry {
    std::string path;
    size_t name_start = 0;
    int64_t end = -1;
    std::shared_ptr<const std::string> host_dir;
    uint64_t watch_generation = 0;
    bool written = false;
    bool unsynced = false;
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
  size_t unsynced_count_ = 0;
};

}  // namespace dos
