// What an open file can do through its other calls, for the files that have
// no quicker way.
#include "platform/dos/file_system.h"

namespace dos {

Status File::size(int64_t* bytes) {
  int64_t here = tell();
  Status status = seek(0, Whence::kEnd);
  if (!status.ok()) return status;
  *bytes = tell();
  return seek(here, Whence::kSet);
}

Status File::read_at(int64_t offset, void* buf, size_t n, size_t* got) {
  *got = 0;
  int64_t here = tell();
  Status status = seek(offset, Whence::kSet);
  if (status.ok()) status = read(buf, n, got);
  Status back = seek(here, Whence::kSet);
  return status.ok() ? back : status;
}

}  // namespace dos
