/*
 * Redirects the table library's error stream for a run's lifetime, frees its tables, and creates
 * its console on demand.
 */
#include "merger/run/run_state.h"

#include "merger/console/console.h"
#include "merger/console/stream.h"

namespace merger {

Run::Run(platform::Host& h)
    : host(h), earlier_table_output_(&table_error_output(h.err)) {}

Run::~Run() {
  for (tbl_handle* table :
       {&correspondents.file_table, &correspondents.kill_table,
        &correspondents.ppn_table}) {
    // The handles start null, so a run that ended before its tables were made skips them.
    if (*table) tbl_destroy(*table);
    *table = nullptr;
  }
  table_error_output(*earlier_table_output_);
}

Console& Run::ensure_console() {
  if (!screen.console) {
    screen.console =
        std::make_unique<Console>(host.screen, settings.colors, settings.mono);
  }
  return *screen.console;
}

}  // namespace merger
