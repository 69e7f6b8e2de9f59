/*
 * Passes the arguments after the program name to gleaner_run, on the host that run_on_real_host
 * supplies.
 */
#include <string>
#include <vector>

#include "marker/gleaner.h"
#include "platform/real_host.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return platform::run_on_real_host(
      args, marker::kGleanerInfo,
      [&](platform::Host& host) { return marker::gleaner_run(host, args); });
}
