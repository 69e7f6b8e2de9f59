// The real host: the process environment, the POSIX file system in DOS
// terms, the steady clock and the curses terminal. Signals SIGTERM, SIGHUP
// and SIGINT are caught and turned into platform::Interrupted at the next
// call into the host.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/program_info.h"

namespace platform {

// Builds the real host and runs program on it; returns the exit status.
// Handles ProgramExit, Interrupted and a terminal that cannot be set up (one
// line on standard error, status 2); the terminal is restored on every way out.
// After the terminal is restored, one line on standard error tells of a
// DOS directory that was taken to be the folder of PARAMS.CIS on a guess
// (dos::FileSystem::infer_drive), and one says how to map the directory
// of a DOS path that no mapping held.
int run_on_real_host(const std::function<int(Host&)>& program,
                     const char* program_name);

// The same for a program with command-line arguments: "--help",
// "--version" and the refusal of any other argument that begins with "--"
// (answer_info_request) come first, on standard output or error, before
// the terminal or anything else is touched.
int run_on_real_host(const std::vector<std::string>& args,
                     const ProgramInfo& info,
                     const std::function<int(Host&)>& program);

}  // namespace platform
