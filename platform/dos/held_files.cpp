#include "platform/dos/held_files.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace dos {

namespace {

// Descriptors left to the program beyond those held: its streams, the
// terminal, the journal, the files it has open at once.
constexpr size_t kLeftToTheProgram = 256;
// However high the limit, a table of this many is enough for any mail.
constexpr size_t kMostHeld = 65536;
// A tail this long is handed over before it grows: a write of this size
// costs the host little more per byte than a longer one.
constexpr size_t kLongTail = 64 * 1024;
// All tails together are handed over beyond this, so that the memory they
// take stays small beside a program's own.
constexpr size_t kMostTailBytes = 32 * 1024 * 1024;

}  // namespace

size_t HeldFiles::capacity_for_this_process() {
  struct rlimit limit;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return 0;
  const size_t open_files = static_cast<size_t>(limit.rlim_cur);
  if (open_files <= kLeftToTheProgram) return 0;
  return std::min((open_files - kLeftToTheProgram) / 2, kMostHeld);
}

// An empty file is told by a read of one byte at 0, which costs the host
// less than asking for its length.
bool HeldFiles::file_ends_at(int fd, int64_t at, unsigned char* last) {
  unsigned char two[2];
  const size_t want = at == 0 ? 1 : 2;
  const off_t from = static_cast<off_t>(at == 0 ? 0 : at - 1);
  ssize_t r;
  do {
    r = ::pread(fd, two, want, from);
  } while (r < 0 && errno == EINTR);
  if (at > 0 && r == 1 && last) *last = two[0];
  return r == (at == 0 ? 0 : 1);
}

void HeldFiles::raise_limit_for_this_process() {
  struct rlimit limit;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  const rlim_t most = static_cast<rlim_t>(2 * kMostHeld + kLeftToTheProgram);
  const rlim_t wanted =
      limit.rlim_max == RLIM_INFINITY ? most : std::min(limit.rlim_max, most);
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
    limit.rlim_cur = wanted;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

int HeldFiles::take(size_t place, uint64_t generation) {
  if (place >= held_.size() || held_[place].fd < 0 || held_[place].in_use)
    return -1;
  if (held_[place].generation != generation) {
    drop(place);
    return -1;
  }
  unlink(place);
  held_[place].in_use = true;
  return held_[place].fd;
}

bool HeldFiles::adopt(size_t place, int fd, uint64_t generation) {
  if (capacity_ == 0) return false;
  if (place >= held_.size()) held_.resize(place + 1);
  Held& h = held_[place];
  if (h.fd >= 0) return false;
  h.fd = fd;
  h.in_use = true;
  h.generation = generation;
  h.tail_at = 0;
  ++count_;
  return true;
}

void HeldFiles::let_go(size_t place) {
  Held& h = held_[place];
  // After close_all: closed now, unless its tail cannot be handed over, when
  // it stays for the last try as the table goes.
  if (capacity_ == 0 && drop(place)) return;
  h.in_use = false;
  link_newest(place);
  evict_beyond_capacity();
}

Status HeldFiles::append(size_t place, int64_t at, const void* bytes,
                         size_t n) {
  Held& h = held_[place];
  if (!h.tail.empty() && h.tail.size() + n > kLongTail) {
    Status status = hand_over(place);
    if (!status.ok()) return status;
  }
  if (h.tail.empty()) {
    h.tail_at = at;
    h.checked = false;
  }
  if (!h.listed) {
    h.listed = true;
    with_tail_.push_back(place);
  }
  h.tail.append(static_cast<const char*>(bytes), n);
  tail_bytes_ += n;
  if (h.tail.size() >= kLongTail) return hand_over(place);
  if (tail_bytes_ > kMostTailBytes && !hand_over_all()) {
    return hand_over(place);
  }
  return Status::Ok();
}

// The file may have changed since its length was last looked at, long
// before: it is looked at once more, and where it no longer ends where the
// tail starts, the tail goes to its end as it is now.
Status HeldFiles::hand_over(size_t place) {
  Held& h = held_[place];
  if (h.tail.empty()) return Status::Ok();
  if (!file_ends_at(h.fd, h.tail_at)) return hand_over_at_end(place);
  return hand_over_at(place, h.tail_at);
}

Status HeldFiles::hand_over_at_end(size_t place) {
  struct stat st;
  if (fstat(held_[place].fd, &st) != 0)
    return Status::Error(dos_error_from_errno(errno));
  return hand_over_at(place, static_cast<int64_t>(st.st_size));
}

Status HeldFiles::hand_over_at(size_t place, int64_t at) {
  Held& h = held_[place];
  h.tail_at = at;
  size_t done = 0;
  while (done < h.tail.size()) {
    ssize_t w = ::pwrite(h.fd, h.tail.data() + done, h.tail.size() - done,
                         static_cast<off_t>(at) + static_cast<off_t>(done));
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) {
      const int err = errno;
      h.tail.erase(0, done);
      h.tail_at += static_cast<int64_t>(done);
      tail_bytes_ -= done;
      return Status::Error(dos_error_from_errno(err));
    }
    done += static_cast<size_t>(w);
  }
  h.tail_at += static_cast<int64_t>(done);
  tail_bytes_ -= done;
  h.tail.clear();
  return Status::Ok();
}

void HeldFiles::discard_tail(size_t place) {
  Held& h = held_[place];
  tail_bytes_ -= h.tail.size();
  h.tail.clear();
}

bool HeldFiles::hand_over_all() {
  bool all = true;
  std::vector<size_t> places;
  places.swap(with_tail_);
  for (size_t place : places) {
    held_[place].listed = false;
    if (held_[place].tail.empty()) continue;
    if (!hand_over(place).ok()) {
      all = false;
      held_[place].listed = true;
      with_tail_.push_back(place);
    }
  }
  return all;
}

void HeldFiles::close_all() {
  hand_over_all();
  capacity_ = 0;
  size_t place = oldest_;
  while (place != kNone) {
    const size_t next = held_[place].newer;
    drop(place);
    place = next;
  }
}

void HeldFiles::link_newest(size_t place) {
  Held& h = held_[place];
  h.older = newest_;
  h.newer = kNone;
  if (newest_ != kNone) held_[newest_].newer = place;
  newest_ = place;
  if (oldest_ == kNone) oldest_ = place;
}

void HeldFiles::unlink(size_t place) {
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

bool HeldFiles::drop(size_t place) {
  Held& h = held_[place];
  if (!h.tail.empty() && !hand_over(place).ok()) return false;
  if (!h.in_use) unlink(place);
  // A close error cannot be told to anyone now; the file's own sync, which
  // a program makes before it relies on the bytes, reports write errors.
  ::close(h.fd);
  h.fd = -1;
  h.in_use = false;
  --count_;
  return true;
}

void HeldFiles::evict_beyond_capacity() {
  while (count_ > capacity_ && oldest_ != kNone) {
    if (!drop(oldest_)) break;
  }
}

}  // namespace dos
