/*
 * Runs gleaner from start-up to farewell on one Gleaner object, which carries the settings, forum
 * list, preferences and terminal from step to step. The options come first because they can end
 * the run before the parameter file is read; the data directory from that file then leads to the
 * thread lists, the preferences and the forum loop. Ends travel as exceptions from any depth up to
 * gleaner_run, which turns them into an exit status.
 */
#include "marker/gleaner.h"

#include "marker/fatal.h"
#include "marker/forum_loop.h"
#include "marker/options.h"
#include "marker/params.h"
#include "marker/prefs_file.h"
#include "marker/qsn_search.h"
#include "marker/safe_write.h"
#include "marker/screen/screen_ops.h"

namespace marker {

const platform::ProgramInfo kGleanerInfo{
    "gleaner",
    kVersion,
    "gleaner [LETTERS] [C=a,b,c,d] [?]",
    "Marks the threads of the forum thread lists that TAPCIS left in its data\n"
    "directory, forum by forum, for TAPCIS to read in its next run.\n"
    "The option letters count anywhere on the command line or in GLEANER, in\n"
    "either case, also inside a longer word.\n",
    {
        {"N", "the newer form of the forum files (REA THR NUM:, #: headers)"},
        {"M", "do not read the forum's .MSG file"},
        {"S", "do not show single messages to you; take them as read"},
        {"T", "page-wise scrolling on the marking screen"},
        {"K", "keep keys typed ahead"},
        {"D", "show the free memory on the marking screen"},
        {"C", "monochrome, also on a colour display"},
        {"C=a,b,c,d", "colours: normal, highlight, status and help, dialogues"},
        {"?", "show what gleaner does, and end"},
    },
    {
        {"GLEANER", "options, read before the command line"},
        {"TAPPATH", "the folder of PARAMS.CIS (default: the current one)"},
        {"DOS_DRIVES",
         "DOS drives and directories as host folders: C=/home/jane/dos"},
        {"NO_COLOR", "set and not empty: monochrome"},
        {"NO_MOUSE", "set and not empty: the mouse is not asked for"},
        {"TERM", "the terminal type"},
    },
    {
        {"0", "a normal end, the quick end (Alt-C), no thread list found"},
        {"1", "an error: PARAMS.CIS missing or short, a file not written"},
    },
};

namespace {

// Gives the number under which at_statement runs a start-up step: step 8 becomes kStatementStartUp
// + 8.
int statement_of_step(int step) { return kStatementStartUp + step; }

// Start-up steps 2 to 7: the option text, the colour option, use_colour, the
// banner, the information screen and the option letters.
void take_options(Gleaner& g, const std::vector<std::string>& args) {
  // DOS keeps a blank typed before the equals sign as part of the variable's name, so SET GLEANER
  // =N is found only under the second name.
  std::string text = option_text(g.term.environment_value("GLEANER"),
                                 g.term.environment_value("GLEANER "), args);
  Settings& settings = g.settings;
  // The colours and use_colour have to be settled before new_screen draws the banner.
  take_colour_option(text, settings);
  settings.use_colour = colour_wanted(g.term.display_type(), text);
  new_screen(g);
  if (text.find('?') != std::string::npos) {
    show_catalogue_lines(g, kLineInfoFirst, kLineInfoLast);
    // Leaves by exception, so a question mark needs no PARAMS.CIS and the option letters are not
    // taken.
    normal_end(g, 0);
  }
  set_option_flags(text, settings);
}

// The whole run, start-up to farewell; each of its ends leaves by
// ProgramExit or, for a run-time error, by RuntimeError.
void run(Gleaner& g, const std::vector<std::string>& args) {
  at_statement(statement_of_step(1), [&] { build_catalogue(g); });
  at_statement(statement_of_step(2), [&] { take_options(g, args); });
  Settings& settings = g.settings;
  settings.data_dir =
      at_statement(statement_of_step(8), [&] { return read_params(g); });
  std::string first =
      at_statement(statement_of_step(9), [&] { return find_first_qsn(g); });
  settings.prefs_path = settings.data_dir + "GLEANER.GLN";
  SafeTextWriter::remove_leftover(g.host.files, settings.prefs_path);
  at_statement(statement_of_step(10), [&] { read_prefs(g); });
  at_statement(statement_of_step(11), [&] {
    // Takes up the search that step 9 began in g.finder, with its first match handed over; another
    // search on that finder in between would lose the place.
    g.fora.names = collect_fora(g.finder, first);
    run_forum_loop(g);
  });
  at_statement(statement_of_step(12), [&] {
    // The marking screen is drawn by position, not as running text; the
    // closing lines go on a fresh screen rather than over its rows.
    if (g.text_row == 0) new_screen(g);
    // Reached only when the forum loop returns; an end by exception inside it leaves the
    // preferences file as it was.
    if (g.prefs.words_changed) write_prefs(g);
    show_line(g, "");
    // greeting_name brings its own comma, as in ", Jane", so an empty one still gives a
    // well-formed line.
    show_line(g,
              catalogue_line(g, kLineThankYou) + settings.greeting_name + "!");
  });
  normal_end(g, 0);
}

}  // namespace

int gleaner_run(platform::Host& host, const std::vector<std::string>& args) {
  // Declared outside the try block so that the terminal still exists when report_fatal needs it.
  Gleaner g(host);
  try {
    run(g, args);
  } catch (const RuntimeError& error) {
    return report_fatal(g, error);
  } catch (const platform::ProgramExit& end) {
    return end.status();
  }
  return 0;
}

}  // namespace marker
