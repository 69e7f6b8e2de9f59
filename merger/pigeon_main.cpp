// pigeon: files the EasyPlex mail of a TAPCIS data directory by correspondent.
#include <string>
#include <vector>

#include "merger/pigeon.h"
#include "platform/real_host.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return platform::run_on_real_host(
      args, merger::kPigeonInfo,
      [&](platform::Host& host) { return merger::pigeon_run(host, args); });
}
