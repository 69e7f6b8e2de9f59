/*
 * Runs pigeon on a given host and turns the way the run ends into an exit status. pigeon_run
 * builds a Run, passes it with the arguments to run_merger and, unless a signal cut the run short,
 * presents the last screen. The table before it is help data that pigeon_run itself does not read.
 */
#include "merger/pigeon.h"

#include "merger/screen/banner.h"
#include "merger/start_up.h"

namespace merger {

// An entry with an empty name carries on the text of the entry above it, as for the second half of
// the /N forms. The defaults are written out as text, so a changed default has to be changed here
// too.
const platform::ProgramInfo kPigeonInfo{
    "pigeon",
    kVersion,
    "pigeon [/OPTION...]",
    "Files the EasyPlex mail that TAPCIS received and sent into one message\n"
    "file per correspondent, in date order.\n"
    "Options begin with \"/\", \"-\" or neither, in either case, and may also\n"
    "be given in PIGEON; an option followed by \"-\" takes its default back.\n",
    {
        {"/TAPPATH=path",
         "the folder of PARAMS.CIS (default: the current one)"},
        {"/MPATH=path",
         "the folder of the message files (default: the data directory)"},
        {"/MEXT=ext", "the message files' extension (default .M)"},
        {"/MERGE[=name]", "all messages into one file (default EASYPLEX.M)"},
        {"/Nform", "file names from F, L, FLI, FIL, FMIL, LFI, LFMI,"},
        {"", "F.L, F.LI, L.F, L.FI or L.FMI (default L)"},
        {"/C[=a,b,c,d,e]", "no numbers: monochrome; else the colours"},
        {"/A", "name new files without asking"},
        {"/S", "keep EASYPLEX.MSG and EASYPLEX.SAV without asking"},
        {"/D", "delete EASYPLEX.MSG and EASYPLEX.SAV without asking"},
        {"/B", "no beep"},
        {"/K", "the help line names the function keys"},
        {"/M", "stop at every message, not once per correspondent"},
        {"/X", "expert mode: no confirmations"},
        {"/#=n", "the most files open at once (default 10, at least 4)"},
        {"?", "show the usage screen, and end"},
    },
    {
        {"PIGEON", "options, read before the command line"},
        {"TAPPATH", "the folder of PARAMS.CIS, read as /TAPPATH="},
        {"DOS_DRIVES",
         "DOS drives and directories as host folders: C=/home/jane/dos"},
        {"NO_COLOR", "set and not empty: monochrome"},
        {"XDG_STATE_HOME", "the run journal's folder (default ~/.local/state)"},
        {"HOME", "the default of XDG_STATE_HOME"},
        {"TERM", "the terminal type"},
    },
    {
        {"0", "a normal run, a quit, the usage screen"},
        {"1", "an error, told on the screen"},
    },
};

int pigeon_run(platform::Host& host, const std::vector<std::string>& args) {
  int status = 0;
  try {
    // Run lives inside the try block, so it is already destroyed when the screen is presented
    // below.
    Run run(host);
    run_merger(run, args);
  } catch (const platform::Interrupted&) {
    // Passed on unchanged: an interrupted run yields no status and skips the final present().
    throw;
  } catch (const platform::ProgramExit& end) {
    // The status travels in the exception; 0 is kept when run_merger simply returns.
    status = end.status();
  }
  // What pigeon drew last is what stays on the terminal after it.
  host.screen.present();
  return status;
}

}  // namespace merger
