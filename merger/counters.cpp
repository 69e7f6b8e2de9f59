/*
 * Builds one line of text from the run's message, PPN and file counts, which is either returned as
 * a string or drawn on a fixed row of the work area.
 */
#include "merger/counters.h"

#include "merger/column_line.h"
#include "merger/console/console.h"
#include "merger/merge_steps.h"

namespace merger {

namespace {

constexpr int kCountersRow = 18;  // of the work area

// Only 1 is singular, so a count of 0 gives "msgs".
const char* ending(int count, const char* plural) {
  return count == 1 ? "" : plural;
}

ColumnLine counters_columns(const Counters& n) {
  ColumnLine line;
  line.text("  Written: ").number(n.written_count, 4).text(" msg");
  line.text(ending(n.written_count, "s")).text(" ").number(n.ppn_count, 3);
  line.text(" PPN").text(ending(n.ppn_count, "'s")).text(" ");
  line.number(n.file_count, 3).text(" file").text(ending(n.file_count, "s"));
  line.text("    Killed: ").number(n.killed_count, 4).text(" msg");
  line.text(ending(n.killed_count, "s")).text(" ");
  line.number(n.killed_ppn_count, 3).text(" PPN");
  line.text(ending(n.killed_ppn_count, "'s"));
  return line;
}

}  // namespace

std::string counters_line(const Counters& n) {
  return counters_columns(n).take();
}

void show_counters(Run& run) {
  Console& c = *run.console;
  c.select(Region::kWork);
  c.set_attr(c.colour(Role::kFiles));
  c.move_to(1, kCountersRow);
  // The temporary line lives until this statement ends, so its view is good only during the call.
  c.write(counters_columns(run.counters).view());
  // The line can shrink: a count going from 0 to 1 drops its "s", and the old tail must be
  // blanked.
  c.clear_to_eol();
}

}  // namespace merger
