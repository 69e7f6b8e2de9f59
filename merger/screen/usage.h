// pigeon's usage screen, shown for an argument that begins with "?".
#pragma once

#include <array>
#include <string>

#include "merger/run/run_state.h"

namespace merger {

constexpr int kUsageLineCount = 20;

// The usage lines in order, without line ends; the rules and the column
// divider are the PC's line characters 196 and 179.
const std::array<std::string, kUsageLineCount>& usage_lines();

// Clears the screen and writes the banner and the usage lines (CR LF
// between them, none after the last); then ends the program with status 0
// by throwing platform::ProgramExit(0).
[[noreturn]] void show_usage(Run& run);

}  // namespace merger
