#include "merger/counters.h"

#include <cstdio>

#include "merger/console/console.h"
#include "merger/merge_steps.h"

namespace merger {

namespace {

constexpr int kCountersRow = 18;  // of the work area

const char* ending(int count, const char* plural) {
  return count == 1 ? "" : plural;
}

}  // namespace

std::string counters_line(const Counters& n) {
  char line[120];
  std::snprintf(line, sizeof line,
                "  Written: %4d msg%s %3d PPN%s %3d file%s    Killed: %4d "
                "msg%s %3d PPN%s",
                n.written_count, ending(n.written_count, "s"), n.ppn_count,
                ending(n.ppn_count, "'s"), n.file_count,
                ending(n.file_count, "s"), n.killed_count,
                ending(n.killed_count, "s"), n.killed_ppn_count,
                ending(n.killed_ppn_count, "'s"));
  return line;
}

void show_counters(Run& run) {
  Console& c = *run.console;
  c.select(Region::kWork);
  c.set_attr(c.colour(Role::kFiles));
  c.move_to(1, kCountersRow);
  c.write(counters_line(run.counters));
  c.clear_to_eol();
}

}  // namespace merger
