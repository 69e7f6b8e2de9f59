// The message catalogue: every fixed line that gleaner shows, stored once at
// start in the side string store. DLKEYS holds the handles in string form,
// kHandleChars characters per line, in line order.
// Screens show lines with show_catalogue_lines (running text) or fetch them
// with SL.
#pragma once

#include <string>

#include "marker/side_store.h"

namespace marker {

struct Gleaner;

// Catalogue line numbers, in catalogue order. *_FIRST / *_LAST name the
// ends of a block that is shown as a whole with show_catalogue_lines(first,
// last).
enum CatalogueLine : int {
  // The forum navigation prompt.
  CAT_NAV_BLANK = 1,
  CAT_NAV_NEXT,    // "Press <right arrow> to skip to the next forum."
  CAT_NAV_PREV,    // "Press <left arrow> to skip to the previous forum."
  CAT_NAV_FINISH,  // "Press <Esc> if you are finished marking all forums.  "
  // The banner shown by new_screen: an empty line, the product line, an empty
  // line.
  CAT_BANNER_BLANK1,
  CAT_BANNER,  // "GLEANER V" VERSION
  CAT_BANNER_BLANK2,
  // Start-up.
  CAT_NO_PARAMS_1,  // "GLEANER can't find your TAPCIS parameters file ..."
  CAT_NO_PARAMS_2,
  CAT_NO_PARAMS_3,
  CAT_NO_PARAMS_4,
  CAT_NO_PARAMS_5,
  CAT_NO_PARAMS_6,   // "   C>set tappath=c:\tapcis"
  CAT_PARAMS_SHORT,  // "Error reading PARAMS.CIS!"
  CAT_INFO_1,        // the information screen, 16 lines with its blanks
  CAT_INFO_2,
  CAT_INFO_3,
  CAT_INFO_4,
  CAT_INFO_5,
  CAT_INFO_6,
  CAT_INFO_7,
  CAT_INFO_8,
  CAT_INFO_9,
  CAT_INFO_10,
  CAT_INFO_11,
  CAT_INFO_12,
  CAT_INFO_13,
  CAT_INFO_14,
  CAT_INFO_15,
  CAT_INFO_16,
  CAT_LOOKING_FOR,  // "Looking for " (then PATHNAME "*.QSN")
  CAT_NO_QSN_1,     // "No QSN files found!" and its four lines
  CAT_NO_QSN_2,
  CAT_NO_QSN_3,
  CAT_NO_QSN_4,
  CAT_NO_QSN_5,
  CAT_THANK_YOU,  // "Thank you for using GLEANER" (then PARAMSNAME "!")
  // The forum loop.
  CAT_FORUM,             // "Forum: " (then the forum name)
  CAT_AT_FIRST_FORUM,    // "You are already at the first forum."
  CAT_EMBEDDED_SPACE,    // "Sorry, I can't handle a forum name with an embedded
                         // space."
  CAT_PROCESSING,        // "Processing " (then a file name and "...")
  CAT_HAS_BEEN_DELETED,  // " has been deleted!" (after QSNFILE)
  CAT_NO_THREADS,        // "No threads found in .QSN file."
  // The files of a forum.
  CAT_ALREADY_EXISTS,     // " already exists!" (after MARKFILE)
  CAT_PRESS_APPEND,       // "Press A to append or change marks for this forum."
  CAT_PRESS_OVERWRITE,    // "Press O to overwrite (redo) this forum."
  CAT_UNKNOWN_MARK_LINE,  // "Unknown line in mark file:"
  CAT_FORMAT_ERROR,       // "Format error in " (then GLNFILE ":")
  CAT_NOTHING_MARKED,     // "You haven't marked any threads for this forum."
  CAT_PRESS_KILL,  // "Press "K" if you'd like me to kill " (then QSNFILE ".  ")
  CAT_READING_PREFS,   // "Reading GLEANER.GLN (global preferences file)..."
  CAT_UPDATING_PREFS,  // "Updating global preferences..."
  CAT_CANT_WRITE,      // "Can't create or write to " (then the file name)
  // The group headings, in group order.
  CAT_GROUP_TO_YOU,
  CAT_GROUP_READ,
  CAT_GROUP_SECTIONS,
  CAT_GROUP_INTERESTED,
  CAT_GROUP_BYPASSED,
  CAT_GROUP_NOT_INTERESTED,
  CAT_GROUP_UNKNOWN,
  CAT_GROUP_MARKED,
  CAT_GROUP_NOT_MARKED,
  // The marking screen.
  CAT_STATUS_TITLE,   // "GLEANER " VERSION
  CAT_THREADS,        // " threads" (after FORUM ": " THREADCOUNT)
  CAT_AT,             // "(at " (then KROW)
  CAT_OF,             // " of " (then NTHREADS)
  CAT_IN_GROUP,       // " in group)"
  CAT_WORKING,        // "   *** WORKING ***      " (24 characters)
  CAT_END_OF_GROUP,   // "END OF GROUP"
  CAT_MEM,            // "(mem=" (then the free memory and ")")
  CAT_TOO_MANY,       // "Maximum of " MAXTOMARK " threads exceeded."
  CAT_PRESS_TO_SKIP,  // "Press any key to skip this forum.  "
  CAT_HELP0_1,        // the three help screens; each second line ends
  CAT_HELP0_2,        // with "<F1>=more keys"
  CAT_HELP1_1,
  CAT_HELP1_2,
  CAT_HELP2_1,
  CAT_HELP2_2,
  // The preference dialogues.
  CAT_PREMARK_SECTION,  // "Press Y to pre-mark Section " (then the section)
  CAT_NEXT_TIME,        // " next time GLEANER is run."
  CAT_CANCEL_PREMARK,  // "Press N to cancel pre-marking, any other key to leave
                       // it in effect."
  CAT_CANCEL_FUNCTION,  // "Press any other key to cancel this function."
  CAT_WORDS_1,  // "Global preferences:  Select word with left/right arrows.
                // Press Y if"
  CAT_WORDS_2,  // "word is of interest, N if word is not of interest, <Enter>
                // when done."
  CAT_AUTOMATICALLY,  // "          Automatically " (then "read" or "bypass")
  CAT_THREADS_CONTAINING,  // " threads containing " (then the word in double
                           // quotes)
  CAT_CONFIRM,  // "          Press <Enter> to confirm, any other key to abort."

  CAT_COUNT = CAT_CONFIRM,  // the number of lines
  CAT_NAV_FIRST = CAT_NAV_BLANK,
  CAT_NAV_LAST = CAT_NAV_FINISH,
  CAT_BANNER_FIRST = CAT_BANNER_BLANK1,
  CAT_BANNER_LAST = CAT_BANNER_BLANK2,
  CAT_NO_PARAMS_FIRST = CAT_NO_PARAMS_1,
  CAT_NO_PARAMS_LAST = CAT_NO_PARAMS_6,
  CAT_INFO_FIRST = CAT_INFO_1,
  CAT_INFO_LAST = CAT_INFO_16,
  CAT_NO_QSN_FIRST = CAT_NO_QSN_1,
  CAT_NO_QSN_LAST = CAT_NO_QSN_5,
};

// The final text of line n, as the catalogue stores it (for building and
// for tests); n from 1 to CAT_COUNT.
std::string catalogue_text(int n);

// Stores text with code -1 and appends its handle to dlkeys. Returns false
// (and changes nothing) when the store is full.
bool AL(SideStore& store, std::string& dlkeys, const std::string& text);
// Line n of the catalogue.
std::string SL(const SideStore& store, const std::string& dlkeys, int n);
std::string SL(const Gleaner& g, int n);

// Resets the store, stores every catalogue line in order and sets the mark:
// what lies below the mark stays for the whole run.
void build_catalogue(SideStore& store, std::string& dlkeys);
void build_catalogue(Gleaner& g);

}  // namespace marker
