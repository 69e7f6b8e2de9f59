/*
 * Replaces the whole screen with the banner and usage text, obtaining the console on demand, so it
 * needs no main screen drawn before.
 */
#include "merger/screen/usage.h"

#include <vector>

#include "merger/console/console.h"
#include "merger/screen/banner.h"

namespace merger {

void show_usage(Run& run) {
  Console& console = run.ensure_console();
  console.select(Region::kScreen);
  console.set_attr(0x07);
  console.clear();
  console.write(banner_text());
  const auto& lines = usage_lines();
  console.print_lines(std::vector<std::string>(lines.begin(), lines.end()));
  throw platform::ProgramExit(0);
}

}  // namespace merger
