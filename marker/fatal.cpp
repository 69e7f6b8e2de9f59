/*
 * Formats a run-time error as one console line with the version, error number and statement
 * number, and supplies the exit status 1.
 */
#include "marker/fatal.h"

#include "marker/screen/screen_ops.h"

namespace marker {

std::string fatal_line(int error, int statement) {
  return std::string("Version ") + kVersion + ": Fatal error #" +
         std::to_string(error) + " in statement " + std::to_string(statement);
}

int report_fatal(Gleaner& g, const RuntimeError& error) {
  write_console_line(g, fatal_line(error.error(), error.statement()));
  return 1;
}

}  // namespace marker
