// Host descriptors of files let go, held for the next open of the same path:
// a program that cycles through more files than it may keep open closes one
// to open the next, and opening a file again costs the host a look-up of
// every name in its path and a file of its own to make and later take
// down, where taking a held descriptor costs nothing. A descriptor is
// held together with the generation of the DirectoryWatch it was opened
// in, and given out only in that same generation: while the watch tells of
// no change to the file's name or to the names of the directories above
// it, the path still leads to the file the descriptor is open on.
//
// Places are those of a KnownPaths table. Beyond the capacity, the
// descriptor let go the longest ago is closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dos {

class HeldDescriptors {
 public:
  explicit HeldDescriptors(size_t capacity) : capacity_(capacity) {}
  ~HeldDescriptors() { close_all(); }
  HeldDescriptors(const HeldDescriptors&) = delete;
  HeldDescriptors& operator=(const HeldDescriptors&) = delete;

  // How many descriptors a process may hold, from its limit on open
  // files: half of what the limit leaves beyond a margin for the program's
  // own files, so that holding never makes an open fail.
  static size_t capacity_for_this_process();

  // The descriptor held for place when it was held in generation, taken
  // out of the table; -1 when there is none. One held in another
  // generation is closed.
  int take(size_t place, uint64_t generation);
  // Holds fd for place, opened in generation. A place already holding a
  // descriptor keeps that one and fd is closed, as it is when the table
  // holds nothing (a capacity of 0, or after close_all).
  void hold(size_t place, int fd, uint64_t generation);
  // Closes every held descriptor; later ones are closed as they come.
  void close_all();

  size_t held_count() const { return count_; }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  struct Held {
    int fd = -1;
    uint64_t generation = 0;
    // The order they were let go in: newer toward newest_.
    size_t newer = kNone;
    size_t older = kNone;
  };

  void unlink(size_t place);
  // Closes the descriptor of place, which holds one.
  void drop(size_t place);

  size_t capacity_;
  std::vector<Held> held_;  // by place
  size_t count_ = 0;
  size_t newest_ = kNone;
  size_t oldest_ = kNone;
};

}  // namespace dos
