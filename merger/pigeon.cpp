/*
 * Builds a Run on the given host, hands it to run_merger and turns a ProgramExit into the exit
 * status, with the help texts beside it as data.
 */
#include "merger/pigeon.h"

#include "merger/banner.h"
#include "merger/start_up.h"

namespace merger {

const platform::ProgramInfo kPigeonInfo{
    "pigeon", kVersion, "pigeon [/OPTION...]",
    "Files the EasyPlex mail that TAPCIS received and sent into one message\n"
    "file per correspondent, in date order.\n"
    "\n"
    "Options begin with \"/\" or \"-\" and may also be given in the PIGEON\n"
    "variable; \"pigeon ?\" lists them.\n"};

int pigeon_run(platform::Host& host, const std::vector<std::string>& args) {
  int status = 0;
  try {
    // Scoped to the try block, so the Run is destroyed before the final present below.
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
