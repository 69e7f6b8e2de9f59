/*
 * Puts the fixed screen texts into the side string store and fetches them back by line number. The
 * static table is the source: build_catalogue takes each line from it through catalogue_text, and
 * AL stores the text and appends its handle to dlkeys. SL later cuts the nth handle out of dlkeys
 * and asks the store for the text, so a store and a dlkeys string belong together and must come
 * from the same build. A build resets the store, so it has to run before other entries go in, and
 * it sets the mark only after the last line.
 */
#include "marker/catalogue.h"

#include <stdexcept>

#include "marker/gleaner_state.h"
#include "marker/runtime_error.h"

namespace marker {

namespace {

// The table joins this to literals with +, which needs a std::string on one side.
const std::string kVersion = VERSION;
// Closes the second line of each help screen. The spaces in front of it belong to the table rows,
// so a longer text here makes all three lines longer; the tests hold them to 76 characters.
const std::string kF1More = "<F1>=more keys";

// One row of the table. Lookup goes by position; number only repeats that position, so that
// catalogue_text can compare the two.
struct Line {
  int number;
  std::string text;
};

// Every line in catalogue order; the numbers are checked when the catalogue
// is built, so a line added in the wrong place cannot go unnoticed.
const Line* catalogue_lines() {
  // Built on the first call and kept until the program ends, so the returned pointer stays valid.
  // The rows copy kVersion and kF1More, which must be constructed by then: do not call this from a
  // static initialiser in another source file.
  static const Line lines[] = {
      {CAT_NAV_BLANK, ""},
      {CAT_NAV_NEXT, "Press <right arrow> to skip to the next forum."},
      {CAT_NAV_PREV, "Press <left arrow> to skip to the previous forum."},
      {CAT_NAV_FINISH, "Press <Esc> if you are finished marking all forums.  "},

      {CAT_BANNER_BLANK1, ""},
      {CAT_BANNER, "GLEANER V" + kVersion},
      {CAT_BANNER_BLANK2, ""},

      {CAT_NO_PARAMS_1,
       "GLEANER can't find your TAPCIS parameters file (called PARAMS.CIS)."},
      {CAT_NO_PARAMS_2, ""},
      {CAT_NO_PARAMS_3,
       "Either run GLEANER from the same subdirectory where you run TAPCIS,"},
      {CAT_NO_PARAMS_4, "or set the TAPPATH environment variable like this:"},
      {CAT_NO_PARAMS_5, ""},
      {CAT_NO_PARAMS_6, "   C>set tappath=c:\\tapcis"},
      {CAT_PARAMS_SHORT, "Error reading PARAMS.CIS!"},

      {CAT_INFO_1,
       "GLEANER is an intelligent thread marking program to be used instead "
       "of the"},
      {CAT_INFO_2,
       "TAPCIS \"M\" command.  Use the TAPCIS \"N\" command to create .QSN "
       "files for your"},
      {CAT_INFO_3,
       "\"Q\" fora, then exit TAPCIS and run GLEANER, and finally, run TAPCIS "
       "and issue"},
      {CAT_INFO_4, "the \"O\" command to read the threads marked by GLEANER."},
      {CAT_INFO_5, ""},
      {CAT_INFO_6,
       "GLEANER will consolidate threads with the same name; pre-mark threads "
       "which"},
      {CAT_INFO_7,
       "a) contain messages to you, b) you've read before, or c) contain a "
       "keyword in"},
      {CAT_INFO_8,
       "which you've expressed interest; and \"pre-unmark\" (i.e., allow quick "
       "bypass of)"},
      {CAT_INFO_9,
       "threads which you've bypassed before or which contain keywords in "
       "which you've"},
      {CAT_INFO_10, "expressed a lack of interest."},
      {CAT_INFO_11, ""},
      {CAT_INFO_12,
       "The full value of GLEANER cannot be realized unless it is run for at "
       "least"},
      {CAT_INFO_13,
       "three to five consecutive days, allowing the program to accumulate "
       "enough"},
      {CAT_INFO_14,
       "information to be truly useful.  Using the \"Global preferences\" "
       "capability"},
      {CAT_INFO_15,
       "(to specify keywords of interest or non-interest) will allow you to "
       "derive"},
      {CAT_INFO_16, "additional benefit from GLEANER."},
      {CAT_LOOKING_FOR, "Looking for "},
      {CAT_NO_QSN_1, "No QSN files found!"},
      {CAT_NO_QSN_2, ""},
      {CAT_NO_QSN_3,
       "GLEANER must be run immediately after TAPCIS processes at least"},
      {CAT_NO_QSN_4,
       "one \"Q\" forum.  Run TAPCIS and issue the \"N\" command with a \"Q\""},
      {CAT_NO_QSN_5, "forum active, and then run GLEANER again."},
      {CAT_THANK_YOU, "Thank you for using GLEANER"},

      {CAT_FORUM, "Forum: "},
      {CAT_AT_FIRST_FORUM, "You are already at the first forum."},
      {CAT_EMBEDDED_SPACE,
       "Sorry, I can't handle a forum name with an embedded space."},
      {CAT_PROCESSING, "Processing "},
      {CAT_HAS_BEEN_DELETED, " has been deleted!"},
      {CAT_NO_THREADS, "No threads found in .QSN file."},

      {CAT_ALREADY_EXISTS, " already exists!"},
      {CAT_PRESS_APPEND, "Press A to append or change marks for this forum."},
      {CAT_PRESS_OVERWRITE, "Press O to overwrite (redo) this forum."},
      {CAT_UNKNOWN_MARK_LINE, "Unknown line in mark file:"},
      {CAT_FORMAT_ERROR, "Format error in "},
      {CAT_NOTHING_MARKED, "You haven't marked any threads for this forum."},
      {CAT_PRESS_KILL, "Press \"K\" if you'd like me to kill "},
      {CAT_READING_PREFS, "Reading GLEANER.GLN (global preferences file)..."},
      {CAT_UPDATING_PREFS, "Updating global preferences..."},
      {CAT_CANT_WRITE, "Can't create or write to "},

      {CAT_GROUP_TO_YOU, "These threads contain messages addressed to you."},
      {CAT_GROUP_READ, "You've previously read these threads."},
      {CAT_GROUP_SECTIONS, "You've indicated interest in these sections:"},
      {CAT_GROUP_INTERESTED, "You're probably interested in these threads."},
      {CAT_GROUP_BYPASSED, "You've previously bypassed these threads."},
      {CAT_GROUP_NOT_INTERESTED,
       "You're probably not interested in these threads."},
      {CAT_GROUP_UNKNOWN, "I don't know anything about these threads."},
      {CAT_GROUP_MARKED, "You've already marked these threads."},
      {CAT_GROUP_NOT_MARKED, "You haven't marked these threads."},

      {CAT_STATUS_TITLE, "GLEANER " + kVersion},
      {CAT_THREADS, " threads"},
      {CAT_AT, "(at "},
      {CAT_OF, " of "},
      {CAT_IN_GROUP, " in group)"},
      {CAT_WORKING, "   *** WORKING ***      "},
      {CAT_END_OF_GROUP, "END OF GROUP"},
      {CAT_MEM, "(mem="},
      {CAT_TOO_MANY,
       "Maximum of " + std::to_string(MAXTOMARK) + " threads exceeded."},
      {CAT_PRESS_TO_SKIP, "Press any key to skip this forum.  "},
      {CAT_HELP0_1,
       "Select thread with up/down arrows.  Press R to read, <space> to "
       "bypass."},
      {CAT_HELP0_2,
       "Press right arrow when you are finished marking each group.  " +
           kF1More},
      {CAT_HELP1_1,
       "Press S to mark/unmark an entire section, Alt-S for permanent "
       "section"},
      {CAT_HELP1_2,
       "preferences.  Press G to specify global preferences.         " +
           kF1More},
      {CAT_HELP2_1,
       "These keys \"forget\" all current marks:  Alt-K kills .MRK & .QSN "
       "file, Alt-R"},
      {CAT_HELP2_2,
       "remarks forum, Alt-N skips forum, Alt-C for quick exit.      " +
           kF1More},

      {CAT_PREMARK_SECTION, "Press Y to pre-mark Section "},
      {CAT_NEXT_TIME, " next time GLEANER is run."},
      {CAT_CANCEL_PREMARK,
       "Press N to cancel pre-marking, any other key to leave it in effect."},
      {CAT_CANCEL_FUNCTION, "Press any other key to cancel this function."},
      {CAT_WORDS_1,
       "Global preferences:  Select word with left/right arrows.  Press Y "
       "if"},
      {CAT_WORDS_2,
       "word is of interest, N if word is not of interest, <Enter> when "
       "done."},
      {CAT_AUTOMATICALLY, "          Automatically "},
      {CAT_THREADS_CONTAINING, " threads containing "},
      {CAT_CONFIRM,
       "          Press <Enter> to confirm, any other key to abort."},
  };
  // Catches a row left out or added without its enum constant while compiling. Rows that are
  // merely swapped keep the count right and are caught by catalogue_text instead.
  static_assert(sizeof lines / sizeof lines[0] == CAT_COUNT,
                "one text per catalogue line");
  return lines;
}

}  // namespace

std::string catalogue_text(int n) {
  // Lines count from 1 and array places from 0, so n = 1 reads the first row and n = CAT_COUNT the
  // last. The range test has to precede the lookup, since any other n would index outside the
  // table.
  if (n < 1 || n > CAT_COUNT)
    throw std::out_of_range("catalogue line " + std::to_string(n));
  const Line& line = catalogue_lines()[n - 1];
  // If the rows of CAT_NAV_NEXT (2) and CAT_NAV_PREV (3) changed places, n = 2 would find number 3
  // and throw here. The exception is a std::logic_error, as is the out_of_range above, so
  // at_statement turns either into a RuntimeError with kInternalError.
  if (line.number != n)
    throw std::logic_error("catalogue line " + std::to_string(n) +
                           " is out of order");
  return line.text;
}

bool AL(SideStore& store, std::string& dlkeys, const std::string& text) {
  std::optional<std::string> handle = SIDESTORE(store, -1, text);
  // Leaving before the append keeps dlkeys in step with the store: it gains a handle only for a
  // text that was stored.
  if (!handle) return false;
  dlkeys += *handle;
  return true;
}

std::string SL(const SideStore& store, const std::string& dlkeys, int n) {
  size_t at = kHandleChars * static_cast<size_t>(n - 1);
  // The limit is the length of dlkeys, not CAT_COUNT, so an empty or partly filled dlkeys is
  // refused too. The last line ends exactly at dlkeys.size(), hence > and not >=.
  if (n < 1 || at + kHandleChars > dlkeys.size())
    throw RuntimeError(kIllegalArgument, kStatementCatalogue,
                       "no catalogue line " + std::to_string(n));
  return store.fetch(string_handle(dlkeys.substr(at, kHandleChars)));
}

std::string SL(const Gleaner& g, int n) { return SL(g.store, g.DLKEYS, n); }

void build_catalogue(SideStore& store, std::string& dlkeys) {
  // Code -4 empties the store. Handles given out earlier no longer stand for their texts, so
  // dlkeys is cleared along with it.
  SIDESTORE(store, -4);
  dlkeys.clear();
  // The order matters because SL finds a handle by its place alone: the nth append must be line n.
  // If the store fills up, the exception leaves dlkeys partly filled and the mark not yet set for
  // this build.
  for (int n = 1; n <= CAT_COUNT; ++n)
    if (!AL(store, dlkeys, catalogue_text(n)))
      throw RuntimeError(kOutOfStringSpace, kStatementCatalogue,
                         "the catalogue does not fit the side store");
  // Code -3 sets the mark at the present end of the store. It must follow the last line, because a
  // later SIDESTORE with -2 goes back to the mark, and lines stored above it would be overwritten
  // by the next subjects.
  SIDESTORE(store, -3);
}

void build_catalogue(Gleaner& g) { build_catalogue(g.store, g.DLKEYS); }

}  // namespace marker
