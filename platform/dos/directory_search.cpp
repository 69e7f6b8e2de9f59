/*
 * Hands out the matches of one search: find_first has the whole list filled in, and find_next
 * steps through it.
 */
#include "platform/dos/file_system.h"

namespace dos {

Status DirectorySearch::find_first(const std::string& pattern, FoundFile* out) {
  found_.clear();
  next_ = 0;
  Status status = fs_.find(pattern, &found_);
  if (!status.ok()) {
    // Whatever a failed find left must not reach a later find_next.
    found_.clear();
    return status;
  }
  if (found_.empty()) return Status::Error(kNoMoreFiles);
  return find_next(out);
}

Status DirectorySearch::find_next(FoundFile* out) {
  if (next_ >= found_.size()) return Status::Error(kNoMoreFiles);
  *out = found_[next_++];
  return Status::Ok();
}

}  // namespace dos
