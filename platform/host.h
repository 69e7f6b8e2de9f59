// The host a program runs on: everything that touches the outside world.
// The real host is built by main; tests build one on a temporary directory,
// a headless terminal and a hand-set clock.
#pragma once

#include <map>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/dos/clock.h"
#include "platform/dos/file_system.h"
#include "platform/pc/screen.h"
#include "platform/state_store.h"

namespace platform {

using Environment = std::map<std::string, std::string>;

struct Host {
  Environment& env;
  dos::FileSystem& files;
  dos::Clock& clock;
  pc::Screen& screen;
  std::ostream& out;
  std::ostream& err;
  // Files of the program's own outside the data directory.
  StateStore& state;
};

// A program end that travels up to run(): thrown where the program decides
// to stop, caught by run(), which returns the status. Exit actions run on the
// way as destructors.
class ProgramExit {
 public:
  explicit ProgramExit(int status) : status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

// The end of a program by a signal (SIGTERM, SIGHUP, SIGINT): thrown by the
// real host's services at their next call after the signal arrived; the
// process then ends with 128 + signal once the exit actions have run.
class Interrupted : public ProgramExit {
 public:
  explicit Interrupted(int signal) : ProgramExit(128 + signal), signal_(signal) {}
  int signal() const { return signal_; }

 private:
  int signal_;
};

}  // namespace platform
