#include "merger/pigeon.h"

#include "merger/start_up.h"

namespace merger {

int pigeon_run(platform::Host& host, const std::vector<std::string>& args) {
  int status = 0;
  try {
    Run run(host);
    run_merger(run, args);
  } catch (const platform::Interrupted&) {
    throw;
  } catch (const platform::ProgramExit& end) {
    status = end.status();
  }
  // What pigeon drew last is what stays on the terminal after it.
  host.screen.present();
  return status;
}

}  // namespace merger
