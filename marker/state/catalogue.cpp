/*
 * Holds the program's message texts and moves them into the side store, from which they are read
 * back by number. build_catalogue resets the store, takes the texts from catalogue_text in the
 * order 1 to kCatalogueLines, and has add_catalogue_line store each one and append its handle to
 * dlkeys. catalogue_line goes the other way: the number gives a place in dlkeys, the handle there
 * gives the entry, and the store gives the text. Store and handle string belong together; changing
 * one without the other makes numbers find wrong texts or none.
 */
#include "marker/state/catalogue.h"

#include <stdexcept>

#include "marker/state/gleaner_state.h"
#include "marker/terminal/runtime_error.h"

namespace marker {

namespace {

// Both strings go into the table of lines, which is built at the first call of catalogue_lines. A
// static initialiser in another source file that asked for a text could run before these two are
// set.
const std::string kVersionText = kVersion;
const std::string kF1More = "<F1>=more keys";

// The number repeats the entry's place in the table, counted from 1, so that catalogue_text can
// compare the two.
struct Line {
  int number;
  std::string text;
};

// Every line in catalogue order; the numbers are checked when the catalogue
// is built, so a line added in the wrong place cannot go unnoticed.
const Line* catalogue_lines() {
  // Built once and kept until the program ends, so the returned pointer stays valid. Blanks at
  // either end of a text are part of it: section_dialog joins "Press Y to pre-mark Section ", " 3"
  // and " next time GLEANER is run." with nothing between them. A text of more than 80 characters
  // would be stored whole but come back cut, because fetch stops at kSideStoreFetchLimit.
  static const Line lines[] = {
      {kLineNavBlank, ""},
      {kLineNavNext, "Press <right arrow> to skip to the next forum."},
      {kLineNavPrev, "Press <left arrow> to skip to the previous forum."},
      {kLineNavFinish, "Press <Esc> if you are finished marking all forums.  "},

      {kLineBannerBlank1, ""},
      {kLineBanner, "GLEANER V" + kVersionText},
      {kLineBannerBlank2, ""},

      {kLineNoParams1,
       "GLEANER can't find your TAPCIS parameters file (called PARAMS.CIS)."},
      {kLineNoParams2, ""},
      {kLineNoParams3,
       "Either run GLEANER from the same subdirectory where you run TAPCIS,"},
      {kLineNoParams4, "or set the TAPPATH environment variable like this:"},
      {kLineNoParams5, ""},
      {kLineNoParams6, "   C>set tappath=c:\\tapcis"},
      {kLineParamsShort, "Error reading PARAMS.CIS!"},

      {kLineInfo1,
       "GLEANER is an intelligent thread marking program to be used instead "
       "of the"},
      {kLineInfo2,
       "TAPCIS \"M\" command.  Use the TAPCIS \"N\" command to create .QSN "
       "files for your"},
      {kLineInfo3,
       "\"Q\" fora, then exit TAPCIS and run GLEANER, and finally, run TAPCIS "
       "and issue"},
      {kLineInfo4, "the \"O\" command to read the threads marked by GLEANER."},
      {kLineInfo5, ""},
      {kLineInfo6,
       "GLEANER will consolidate threads with the same name; pre-mark threads "
       "which"},
      {kLineInfo7,
       "a) contain messages to you, b) you've read before, or c) contain a "
       "keyword in"},
      {kLineInfo8,
       "which you've expressed interest; and \"pre-unmark\" (i.e., allow quick "
       "bypass of)"},
      {kLineInfo9,
       "threads which you've bypassed before or which contain keywords in "
       "which you've"},
      {kLineInfo10, "expressed a lack of interest."},
      {kLineInfo11, ""},
      {kLineInfo12,
       "The full value of GLEANER cannot be realized unless it is run for at "
       "least"},
      {kLineInfo13,
       "three to five consecutive days, allowing the program to accumulate "
       "enough"},
      {kLineInfo14,
       "information to be truly useful.  Using the \"Global preferences\" "
       "capability"},
      {kLineInfo15,
       "(to specify keywords of interest or non-interest) will allow you to "
       "derive"},
      {kLineInfo16, "additional benefit from GLEANER."},
      {kLineLookingFor, "Looking for "},
      {kLineNoQsn1, "No QSN files found!"},
      {kLineNoQsn2, ""},
      {kLineNoQsn3,
       "GLEANER must be run immediately after TAPCIS processes at least"},
      {kLineNoQsn4,
       "one \"Q\" forum.  Run TAPCIS and issue the \"N\" command with a \"Q\""},
      {kLineNoQsn5, "forum active, and then run GLEANER again."},
      {kLineThankYou, "Thank you for using GLEANER"},

      {kLineForum, "Forum: "},
      {kLineAtFirstForum, "You are already at the first forum."},
      {kLineEmbeddedSpace,
       "Sorry, I can't handle a forum name with an embedded space."},
      {kLineProcessing, "Processing "},
      {kLineHasBeenDeleted, " has been deleted!"},
      {kLineNoThreads, "No threads found in .QSN file."},

      {kLineAlreadyExists, " already exists!"},
      {kLinePressAppend, "Press A to append or change marks for this forum."},
      {kLinePressOverwrite, "Press O to overwrite (redo) this forum."},
      {kLineUnknownMarkLine, "Unknown line in mark file:"},
      {kLineFormatError, "Format error in "},
      {kLineNothingMarked, "You haven't marked any threads for this forum."},
      {kLinePressKill, "Press \"K\" if you'd like me to kill "},
      {kLineReadingPrefs, "Reading GLEANER.GLN (global preferences file)..."},
      {kLineUpdatingPrefs, "Updating global preferences..."},
      {kLineCantWrite, "Can't create or write to "},

      {kLineGroupToYou, "These threads contain messages addressed to you."},
      {kLineGroupRead, "You've previously read these threads."},
      {kLineGroupSections, "You've indicated interest in these sections:"},
      {kLineGroupInterested, "You're probably interested in these threads."},
      {kLineGroupBypassed, "You've previously bypassed these threads."},
      {kLineGroupNotInterested,
       "You're probably not interested in these threads."},
      {kLineGroupUnknown, "I don't know anything about these threads."},
      {kLineGroupMarked, "You've already marked these threads."},
      {kLineGroupNotMarked, "You haven't marked these threads."},

      {kLineStatusTitle, "GLEANER " + kVersionText},
      {kLineThreads, " threads"},
      {kLineAt, "(at "},
      {kLineOf, " of "},
      {kLineInGroup, " in group)"},
      {kLineWorking, "   *** WORKING ***      "},
      {kLineEndOfGroup, "END OF GROUP"},
      {kLineMemory, "(mem="},
      {kLineTooMany,
       "Maximum of " + std::to_string(kMaxGroupThreads) + " threads exceeded."},
      {kLinePressToSkip, "Press any key to skip this forum.  "},
      {kLineHelp0Top,
       "Select thread with up/down arrows.  Press R to read, <space> to "
       "bypass."},
      {kLineHelp0Bottom,
       "Press right arrow when you are finished marking each group.  " +
           kF1More},
      {kLineHelp1Top,
       "Press S to mark/unmark an entire section, Alt-S for permanent "
       "section"},
      {kLineHelp1Bottom,
       "preferences.  Press G to specify global preferences.         " +
           kF1More},
      {kLineHelp2Top,
       "These keys \"forget\" all current marks:  Alt-K kills .MRK & .QSN "
       "file, Alt-R"},
      {kLineHelp2Bottom,
       "remarks forum, Alt-N skips forum, Alt-C for quick exit.      " +
           kF1More},

      {kLinePremarkSection, "Press Y to pre-mark Section "},
      {kLineNextTime, " next time GLEANER is run."},
      {kLineCancelPremark,
       "Press N to cancel pre-marking, any other key to leave it in effect."},
      {kLineCancelFunction, "Press any other key to cancel this function."},
      {kLineWords1,
       "Global preferences:  Select word with left/right arrows.  Press Y "
       "if"},
      {kLineWords2,
       "word is of interest, N if word is not of interest, <Enter> when "
       "done."},
      {kLineAutomatically, "          Automatically "},
      {kLineThreadsContaining, " threads containing "},
      {kLineConfirm,
       "          Press <Enter> to confirm, any other key to abort."},
  };
  // A missing or surplus entry stops the build here. Two entries in exchanged places pass this
  // test and are found by catalogue_text.
  static_assert(sizeof lines / sizeof lines[0] == kCatalogueLines,
                "one text per catalogue line");
  return lines;
}

}  // namespace

std::string catalogue_text(int n) {
  // Numbers start at 1, so kCatalogueLines is itself a valid number. The test has to stand before
  // the table is indexed with n - 1.
  if (n < 1 || n > kCatalogueLines)
    throw std::out_of_range("catalogue line " + std::to_string(n));
  const Line& line = catalogue_lines()[n - 1];
  // If entries 5 and 6 changed places, n = 5 would reach index 4, find the number 6 there and
  // throw.
  if (line.number != n)
    throw std::logic_error("catalogue line " + std::to_string(n) +
                           " is out of order");
  return line.text;
}

bool add_catalogue_line(SideStore& store, std::string& dlkeys,
                        const std::string& text) {
  std::optional<std::string> handle = side_store_by_code(store, -1, text);
  if (!handle) return false;
  // The handle is appended after the store has succeeded, so a failed call leaves dlkeys as it
  // was. Since nothing but handles goes in, the handle of line n stays at place n.
  dlkeys += *handle;
  return true;
}

std::string catalogue_line(const SideStore& store, const std::string& dlkeys,
                           int n) {
  size_t at = kHandleChars * static_cast<size_t>(n - 1);
  // The last line's handle ends exactly at dlkeys.size(), so equality is allowed. With dlkeys
  // still empty, before build_catalogue has run, each number is refused here.
  if (n < 1 || at + kHandleChars > dlkeys.size())
    throw RuntimeError(kIllegalArgument, kStatementCatalogue,
                       "no catalogue line " + std::to_string(n));
  return store.fetch(string_handle(dlkeys.substr(at, kHandleChars)));
}

std::string catalogue_line(const Gleaner& g, int n) {
  return catalogue_line(g.store, g.catalogue_handles, n);
}

void build_catalogue(SideStore& store, std::string& dlkeys) {
  // The reset makes earlier handles stale, so dlkeys is emptied with it. Without the clear a
  // second build would append behind the old handles, and line n would go on using the old one.
  side_store_by_code(store, -4);
  dlkeys.clear();
  // The ascending order is what lets catalogue_line compute a handle's place from the number
  // alone.
  for (int n = 1; n <= kCatalogueLines; ++n)
    if (!add_catalogue_line(store, dlkeys, catalogue_text(n)))
      throw RuntimeError(kOutOfStringSpace, kStatementCatalogue,
                         "the catalogue does not fit the side store");
  // The mark goes behind the last line, so a later release frees what was stored after the
  // catalogue and keeps the catalogue itself. Set any earlier, it would let a release give up
  // lines whose handles are still in dlkeys.
  side_store_by_code(store, -3);
}

// Fills both members in one call, which keeps g.store and g.catalogue_handles matched for the
// catalogue_line overload that takes g.
void build_catalogue(Gleaner& g) {
  build_catalogue(g.store, g.catalogue_handles);
}

}  // namespace marker
