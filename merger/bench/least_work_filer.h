// The least work that files EasyPlex mail as an automatic pigeon run does:
// both files read whole, cut into messages, merged in date order, each
// message appended to the file named after its sender's last name, with the
// same opens, closes of the least recently written file when the open-file
// limit is reached, and fsyncs, straight on POSIX calls. Nothing is shown,
// asked or checked beyond that. It knows only the mail the benchmarks
// generate (no PPN-less messages, no end-of-file marks, no earlier files).
#pragma once

#include <string>

namespace bench {

struct FilerCounts {
  long opens = 0;
  long closes_for_a_slot = 0;
  long fsyncs = 0;
};

// Files the mail of EASYPLEX.MSG and EASYPLEX.SAV in dir (a host directory
// ending in "/") with at most max_open message files open at once, forces
// every message file to the disk and deletes the two. False when a system
// call failed.
bool file_least_work(const std::string& dir, int max_open, FilerCounts* counts);

}  // namespace bench
