// pigeon, the EasyPlex mail merger, as a program on a host.
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/program_info.h"

namespace merger {

// What pigeon says to --help and --version.
extern const platform::ProgramInfo kPigeonInfo;

// Runs pigeon with its arguments (the program name not among them) and
// returns the exit status: 0 after a normal run or the usage screen, 1
// after any fatal error. A signal's end (platform::Interrupted) goes on up.
int pigeon_run(platform::Host& host, const std::vector<std::string>& args);

}  // namespace merger
