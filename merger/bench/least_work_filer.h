// The least work that files generated mail as an automatic pigeon run does:
// the same opens, appends, closes of the least recently written file when
// the open-file limit is reached, and fsyncs, straight on POSIX calls, with
// nothing else. The yardstick pigeon is measured against.
#pragma once

#include <string>

#include "merger/bench/bench_mail.h"

namespace bench {

struct FilerCounts {
  long opens = 0;
  long closes_for_a_slot = 0;
  long fsyncs = 0;
};

// Files mail whose sources lie in dir (a host directory ending in "/") as
// EASYPLEX.MSG and EASYPLEX.SAV, with at most max_open message files open at
// once, then forces every message file to the disk and deletes the sources.
// False when a system call failed.
bool file_least_work(const std::string& dir, const BenchMail& mail,
                     int max_open, FilerCounts* counts);

}  // namespace bench
