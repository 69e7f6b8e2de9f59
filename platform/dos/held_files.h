// Files let go, held for the next open of the same path, and the bytes last
// appended to them, held for the host.
//
// A program that cycles through more files than it may keep open closes one
// to open the next, and opening a file again costs the host a look-up of
// every name in its path and a file of its own to make and later take down,
// where taking a held descriptor costs nothing. A descriptor is held
// together with the generation of the DirectoryWatch it was opened in, and
// given out only in that same generation: while the watch tells of no change
// to the file's name or to the names of the directories above it, the path
// still leads to the file the descriptor is open on.
//
// Each append costs the host more than anything else a program does with
// a file, so the bytes appended at a file's end are kept as its tail and
// handed to the host in one piece: when the tail is long, when the file is
// read there, written elsewhere, cut or synced, when anything else might
// look at it (see PosixFileSystem), and at the end. What a process that is
// killed has not handed over is lost, as what the host had not written is
// lost when the power goes: only a sync makes bytes safe, from either.
//
// Places are those of a KnownPaths table. Beyond the capacity, the file let
// go the longest ago is handed over and closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/status.h"

namespace dos {

class HeldFiles {
 public:
  explicit HeldFiles(size_t capacity) : capacity_(capacity) {}
  ~HeldFiles() { close_all(); }
  HeldFiles(const HeldFiles&) = delete;
  HeldFiles& operator=(const HeldFiles&) = delete;

  // How many descriptors a process may hold, from its limit on open
  // files: half of what the limit leaves beyond a margin for the program's
  // own files, so that holding never makes an open fail.
  static size_t capacity_for_this_process();
  // Raises the process's soft limit on open files toward its hard limit, as
  // far as the most a table would ever hold needs: a program that files
  // mail for thousands of correspondents is then served by held
  // descriptors, not by an open of each file again. For a program's host to
  // call at its start; a process that may not raise it keeps its own.
  static void raise_limit_for_this_process();

  // True when the file of fd ends at `at`, as far as one look tells: a read
  // of the two bytes from the one before it gives just one (see
  // PosixFile::size), or of one byte at 0 none. *last (when given)
  // receives the byte before `at` that the look read.
  static bool file_ends_at(int fd, int64_t at, unsigned char* last = nullptr);

  // The descriptor held for place, if it was held in generation, now in
  // use by the file that takes it; -1 when there is none, or it is in use.
  // One held in another generation has its tail handed over and is closed.
  int take(size_t place, uint64_t generation);
  bool in_use(size_t place) const {
    return place < held_.size() && held_[place].in_use;
  }
  // fd, just opened for place in generation, becomes the place's held
  // descriptor, in use. False, and fd stays the caller's, when the place
  // holds one already or the table holds none.
  bool adopt(size_t place, int fd, uint64_t generation);
  // The file of place, which was in use, is let go: its descriptor and
  // tail stay for the next open.
  void let_go(size_t place);

  // Where the tail of place starts in its file (the file's length on the
  // host while the tail is held), and its bytes; empty when there is none.
  int64_t tail_at(size_t place) const {
    return place < held_.size() ? held_[place].tail_at : 0;
  }
  const std::string& tail(size_t place) const {
    return place < held_.size() ? held_[place].tail : no_tail_;
  }
  // Whether the file of place was last seen to end where its tail starts
  // while the count of writes to watched entries (see
  // DirectoryWatch::modifications) was `modifications`; and noting that it
  // was. A tail started anew has not been seen so.
  bool tail_checked_in(size_t place, uint64_t modifications) const {
    return held_[place].checked && held_[place].checked_in == modifications;
  }
  void note_tail_checked(size_t place, uint64_t modifications) {
    held_[place].checked = true;
    held_[place].checked_in = modifications;
  }
  // Appends n bytes to the tail of place, which starts at `at` when it is
  // empty; a tail grown long is handed over first (the error of that).
  Status append(size_t place, int64_t at, const void* bytes, size_t n);
  // Hands the tail of place to the host at its place in the file, or at
  // the file's end where someone else has changed its length since; on an
  // error what is left of it stays, for the next try to report again.
  Status hand_over(size_t place);
  // Forgets the tail of place, for a file cut to nothing.
  void discard_tail(size_t place);
  // Hands over every tail; false when one failed (it stays, for its own
  // file to report).
  bool hand_over_all();
  // Hands over every tail and closes every held descriptor; later ones
  // are closed as they are let go.
  void close_all();

  size_t held_count() const { return count_; }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  struct Held {
    int fd = -1;
    bool in_use = false;
    uint64_t generation = 0;
    int64_t tail_at = 0;
    std::string tail;
    bool listed = false;   // in with_tail_
    bool checked = false;  // see tail_checked_in
    uint64_t checked_in = 0;
    // The order they were let go in, for those not in use: newer toward
    // newest_.
    size_t newer = kNone;
    size_t older = kNone;
  };

  Status hand_over_at(size_t place, int64_t at);
  // At the file's end as the host has it now, where it no longer is where
  // the tail starts (someone else changed the file): what was written is
  // never written over.
  Status hand_over_at_end(size_t place);
  void link_newest(size_t place);
  void unlink(size_t place);
  // Hands over the tail of place, not in use, and closes its descriptor;
  // false (and nothing closed) when the tail could not be handed over.
  bool drop(size_t place);
  void evict_beyond_capacity();

  size_t capacity_;
  std::vector<Held> held_;  // by place
  size_t count_ = 0;        // descriptors held, in use or not
  size_t newest_ = kNone;   // of those not in use
  size_t oldest_ = kNone;
  std::vector<size_t> with_tail_;  // every place with a tail, and others
  size_t tail_bytes_ = 0;          // in all tails
  const std::string no_tail_;
};

}  // namespace dos
