// The message catalogue: every fixed line that gleaner shows, stored once at
// start in the side string store. catalogue_handles holds the handles in string
// form, kHandleChars characters per line, in line order. Screens show lines
// with show_catalogue_lines (running text) or fetch them with catalogue_line.
#pragma once

#include <string>

#include "marker/state/side_store.h"

namespace marker {

struct Gleaner;

// Catalogue line numbers, in catalogue order. *_FIRST / *_LAST name the
// ends of a block that is shown as a whole with show_catalogue_lines(first,
// last).
enum CatalogueLine : int {
  // The forum navigation prompt.
  kLineNavBlank = 1,
  kLineNavNext,    // "Press <right arrow> to skip to the next forum."
  kLineNavPrev,    // "Press <left arrow> to skip to the previous forum."
  kLineNavFinish,  // "Press <Esc> if you are finished marking all forums.  "
  // The banner shown by new_screen: an empty line, the product line, an empty
  // line.
  kLineBannerBlank1,
  kLineBanner,  // "GLEANER V" kVersion
  kLineBannerBlank2,
  // Start-up.
  kLineNoParams1,  // "GLEANER can't find your TAPCIS parameters file ..."
  kLineNoParams2,
  kLineNoParams3,
  kLineNoParams4,
  kLineNoParams5,
  kLineNoParams6,    // "   C>set tappath=c:\tapcis"
  kLineParamsShort,  // "Error reading PARAMS.CIS!"
  kLineInfo1,        // the information screen, 16 lines with its blanks
  kLineInfo2,
  kLineInfo3,
  kLineInfo4,
  kLineInfo5,
  kLineInfo6,
  kLineInfo7,
  kLineInfo8,
  kLineInfo9,
  kLineInfo10,
  kLineInfo11,
  kLineInfo12,
  kLineInfo13,
  kLineInfo14,
  kLineInfo15,
  kLineInfo16,
  kLineLookingFor,  // "Looking for " (then data_dir "*.QSN")
  kLineNoQsn1,      // "No QSN files found!" and its four lines
  kLineNoQsn2,
  kLineNoQsn3,
  kLineNoQsn4,
  kLineNoQsn5,
  kLineThankYou,  // "Thank you for using GLEANER" (then greeting_name "!")
  // The forum loop.
  kLineForum,           // "Forum: " (then the forum name)
  kLineAtFirstForum,    // "You are already at the first forum."
  kLineEmbeddedSpace,   // "Sorry, I can't handle a forum name with an embedded
                        // space."
  kLineProcessing,      // "Processing " (then a file name and "...")
  kLineHasBeenDeleted,  // " has been deleted!" (after qsn_path)
  kLineNoThreads,       // "No threads found in .QSN file."
  // The files of a forum.
  kLineAlreadyExists,    // " already exists!" (after mark_path)
  kLinePressAppend,      // "Press A to append or change marks for this forum."
  kLinePressOverwrite,   // "Press O to overwrite (redo) this forum."
  kLineUnknownMarkLine,  // "Unknown line in mark file:"
  kLineFormatError,      // "Format error in " (then history_path ":")
  kLineNothingMarked,    // "You haven't marked any threads for this forum."
  kLinePressKill,  // "Press "K" if you'd like me to kill " (then qsn_path ". ")
  kLineReadingPrefs,   // "Reading GLEANER.GLN (global preferences file)..."
  kLineUpdatingPrefs,  // "Updating global preferences..."
  kLineCantWrite,      // "Can't create or write to " (then the file name)
  // The group headings, in group order.
  kLineGroupToYou,
  kLineGroupRead,
  kLineGroupSections,
  kLineGroupInterested,
  kLineGroupBypassed,
  kLineGroupNotInterested,
  kLineGroupUnknown,
  kLineGroupMarked,
  kLineGroupNotMarked,
  // The marking screen.
  kLineStatusTitle,  // "GLEANER " kVersion
  kLineThreads,      // " threads" (after name ": " thread_count)
  kLineAt,           // "(at " (then current)
  kLineOf,           // " of " (then group_size)
  kLineInGroup,      // " in group)"
  kLineWorking,      // "   *** WORKING ***      " (24 characters)
  kLineEndOfGroup,   // "END OF GROUP"
  kLineMemory,       // "(mem=" (then the free memory and ")")
  kLineTooMany,      // "Maximum of " kMaxGroupThreads " threads exceeded."
  kLinePressToSkip,  // "Press any key to skip this forum.  "
  kLineHelp0Top,     // the three help screens; each second line ends
  kLineHelp0Bottom,  // with "<F1>=more keys"
  kLineHelp1Top,
  kLineHelp1Bottom,
  kLineHelp2Top,
  kLineHelp2Bottom,
  // The preference dialogues.
  kLinePremarkSection,  // "Press Y to pre-mark Section " (then the section)
  kLineNextTime,        // " next time GLEANER is run."
  kLineCancelPremark,  // "Press N to cancel pre-marking, any other key to leave
                       // it in effect."
  kLineCancelFunction,  // "Press any other key to cancel this function."
  kLineWords1,  // "Global preferences:  Select word with left/right arrows.
                // Press Y if"
  kLineWords2,  // "word is of interest, N if word is not of interest, <Enter>
                // when done."
  kLineAutomatically,  // "          Automatically " (then "read" or "bypass")
  kLineThreadsContaining,  // " threads containing " (then the word in double
                           // quotes)
  kLineConfirm,  // "          Press <Enter> to confirm, any other key to
                 // abort."

  kCatalogueLines = kLineConfirm,  // the number of lines
  kLineNavFirst = kLineNavBlank,
  kLineNavLast = kLineNavFinish,
  kLineBannerFirst = kLineBannerBlank1,
  kLineBannerLast = kLineBannerBlank2,
  kLineNoParamsFirst = kLineNoParams1,
  kLineNoParamsLast = kLineNoParams6,
  kLineInfoFirst = kLineInfo1,
  kLineInfoLast = kLineInfo16,
  kLineNoQsnFirst = kLineNoQsn1,
  kLineNoQsnLast = kLineNoQsn5,
};

// The final text of line n, as the catalogue stores it (for building and
// for tests); n from 1 to kCatalogueLines.
std::string catalogue_text(int n);

// Stores text with code -1 and appends its handle to dlkeys. Returns false
// (and changes nothing) when the store is full.
bool add_catalogue_line(SideStore& store, std::string& dlkeys,
                        const std::string& text);
// Line n of the catalogue.
std::string catalogue_line(const SideStore& store, const std::string& dlkeys,
                           int n);
std::string catalogue_line(const Gleaner& g, int n);

// Resets the store, stores every catalogue line in order and sets the mark:
// what lies below the mark stays for the whole run.
void build_catalogue(SideStore& store, std::string& dlkeys);
void build_catalogue(Gleaner& g);

}  // namespace marker
