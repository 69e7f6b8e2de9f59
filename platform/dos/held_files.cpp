#include "platform/dos/held_descriptors.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace dos {

namespace {

// Descriptors left to the program beyond those held: its streams, the
// terminal, the journal, the files it has open at once.
constexpr size_t kLeftToTheProgram = 256;
// However high the limit, a table of this many is enough for any mail.
constexpr size_t kMostHeld = 65536;

}  // namespace

size_t HeldDescriptors::capacity_for_this_process() {
  struct rlimit limit;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return 0;
  const size_t open_files = static_cast<size_t>(limit.rlim_cur);
  if (open_files <= kLeftToTheProgram) return 0;
  return std::min((open_files - kLeftToTheProgram) / 2, kMostHeld);
}

int HeldDescriptors::take(size_t place, uint64_t generation) {
  if (place >= held_.size() || held_[place].fd < 0) return -1;
  if (held_[place].generation != generation) {
    drop(place);
    return -1;
  }
  const int fd = held_[place].fd;
  unlink(place);
  held_[place].fd = -1;
  --count_;
  return fd;
}

void HeldDescriptors::hold(size_t place, int fd, uint64_t generation) {
  if (capacity_ == 0) {
    ::close(fd);
    return;
  }
  if (place >= held_.size()) held_.resize(place + 1);
  if (held_[place].fd >= 0) {
    ::close(fd);
    return;
  }
  if (count_ == capacity_) drop(oldest_);
  Held& h = held_[place];
  h.fd = fd;
  h.generation = generation;
  h.older = newest_;
  h.newer = kNone;
  if (newest_ != kNone) held_[newest_].newer = place;
  newest_ = place;
  if (oldest_ == kNone) oldest_ = place;
  ++count_;
}

void HeldDescriptors::close_all() {
  while (oldest_ != kNone) drop(oldest_);
  capacity_ = 0;
}

void HeldDescriptors::unlink(size_t place) {
  Held& h = held_[place];
  if (h.newer != kNone) {
    held_[h.newer].older = h.older;
  } else {
    newest_ = h.older;
  }
  if (h.older != kNone) {
    held_[h.older].newer = h.newer;
  } else {
    oldest_ = h.newer;
  }
  h.newer = h.older = kNone;
}

void HeldDescriptors::drop(size_t place) {
  unlink(place);
  // A close error cannot be told to anyone now; the file's own sync, which
  // a program makes before it relies on the bytes, reports write errors.
  ::close(held_[place].fd);
  held_[place].fd = -1;
  --count_;
}

}  // namespace dos
