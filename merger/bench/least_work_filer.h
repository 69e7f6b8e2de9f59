// The least work that files EasyPlex mail as an automatic pigeon run does:
// both files read whole, cut into messages, merged in date order, each
// message appended to the file named after its sender's last name, with the
// same opens, closes of the least recently written file when the open-file
// limit is reached, and syncs, straight on POSIX calls. Nothing is shown,
// asked or checked beyond that. It knows only the mail the benchmarks
// generate (no PPN-less messages, no end-of-file marks, no earlier files).
#pragma once

#include <string>

namespace bench {

// How the filer makes its files durable before it deletes the EasyPlex
// files: an fsync of each, as a careful filer does, or one syncfs of the
// file system that holds them, the least that this disk allows.
enum class FilerSync { kEachFile, kOneSyncfs };

struct FilerCounts {
  long opens = 0;
  long closes_for_a_slot = 0;
  long syncs = 0;  // fsyncs, or the one syncfs
};

// Files the mail of EASYPLEX.MSG and EASYPLEX.SAV in dir (a host directory
// ending in "/") with at most max_open message files open at once, forces
// every message file to the disk as sync says and deletes the two. False
// when a system call failed.
bool file_least_work(const std::string& dir, int max_open, FilerSync sync,
                     FilerCounts* counts);

}  // namespace bench
