// The state of one gleaner run: its settings, the forum list, the data of
// the forum being processed, the keyword preferences and the variables that
// the marking screen's operations share. One Gleaner object holds all of it
// together with the host and the terminal layer and is passed to every
// operation; there is no other state.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "marker/catalogue.h"
#include "marker/dos_routines.h"
#include "marker/screen/terminal_layer.h"
#include "marker/side_store.h"
#include "platform/host.h"

namespace marker {

// Fixed constants.
inline constexpr char VERSION[] = "1.43";
constexpr int MAXKEYS = 250;  // cap of the carried-over history per forum
constexpr int MAXTOMARK =
    300;  // most threads in one group; most FORUM.GLN lines read
constexpr int STATLINE1 = 0, STATLINE2 = 1;  // the status rows
constexpr int STATCOLR =
    54;  // column of the thread count and the position field
constexpr int FIRSTROW = 2, LASTROW = 22;  // the thread list
constexpr int NUMROWS = 20;                // rows of one page step
constexpr int HELPLINE1 = 23, HELPLINE2 = 24;
constexpr int MARKCOL = 9, SUBJCOL = 12;  // on a thread row
inline constexpr char WDCHARS[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// Set once during start-up, read-only afterwards.
struct Settings {
  bool NEWFFLAG = false;      // N: "REA THR NUM:" mark lines, "#: " headers
  bool NOMSGFLAG = false;     // M: the forum's .MSG file is not read
  bool SUPPRESSFLAG = false;  // S: single-message threads to the user get "x"
  bool TAPSCRLFLAG = false;   // T: page-wise scrolling (FREEZEROW -1)
  bool NOKEYCLRFLAG = false;  // K: keys typed ahead are kept
  bool DEBUGFLAG = false;     // D: the marking screen shows the free memory
  bool COLORFLAG = false;     // colour attributes (else the monochrome ones)
  std::string MSGLEADER = "## ";  // "#: " with N

  // The colour values of the row kinds; the monochrome values are fixed
  // (7, 15, 15, 7, 7, 7). Taken from the C= option without a range test:
  // a row colour uses the low byte.
  int NORMALCOLOR = 27;
  int REVERSECOLOR = 31;
  int GREVERSECOLOR = 47;  // the highlight while a word is chosen
  int STATUSCOLOR = 111;
  int HELPCOLOR = 111;
  int GHELPCOLOR = 47;  // help rows of the section and word dialogues

  int FREEZEROW = 12;  // -1 with T: never matches a row

  std::string PATHNAME;    // line 14 of PARAMS.CIS, a prefix as it stands
  std::string PARAMSNAME;  // ", " and the user's first name, or empty
  std::string PREFFILE;    // PATHNAME "GLEANER.GLN"
};

// One thread, kept compact: the mark, the message count and the subject's
// side-store handle in 7 bytes, then the message numbers.
struct ThreadRecord {
  // " " after reading; then a classification tag ("0"-"6", "x", "y", "n");
  // finally "R" (read) or " " (bypass).
  char mark = ' ';
  // Sum over the merged entries of 1 + the entry's reply count (16 bits,
  // wraps as the 16-bit field does).
  uint16_t count = 0;
  // Handle of the side-store entry holding the 2-character section followed
  // by the subject exactly as read.
  SideHandle subject = 0;
  // For each merged entry, in reading order, its message number as read
  // followed by "/": "1234/1250/".
  std::string numbers;
};

// The forums found and the position of the current one.
struct ForumList {
  std::vector<std::string> FORA;  // sorted, each once
  int JFORUM = 0;  // 1-based position in FORA; 0 before the first
};

// The data of the forum being processed; emptied when a forum starts.
struct ForumData {
  std::string FORUM;                                // the forum name
  std::string QSNFILE, MSGFILE, GLNFILE, MARKFILE;  // PATHNAME FORUM ".QSN" ...
  bool APPENDMODE = false;  // adding to the existing mark file

  // Thread key (2-character section and lower-case subject) -> record,
  // while the .QSN file is read; dropped once QARRAY is built.
  std::map<std::string, ThreadRecord> QTBL;
  // Section (2 characters) -> the last section name read for it.
  std::map<std::string, std::string> STBL;
  // The threads in thread-key order. Thread k of the forum (k from 1) is
  // QARRAY[k - 1].
  std::vector<ThreadRecord> QARRAY;
  int THREADCOUNT = 0;

  // Message numbers of the old mark file (append mode).
  std::set<std::string> MARKTBL;
  // Thread keys read before ("R" lines of FORUM.GLN) and bypassed before
  // (" " lines).
  std::set<std::string> YESKEYS;
  std::set<std::string> NOKEYS;
  // Pre-marked sections (2 characters).
  std::set<std::string> PREMARKSECT;
  // Thread key -> the number of a message to the user in that thread.
  std::map<std::string, std::string> MYKEYS;
};

// The global keyword preferences; they live for the whole run.
struct Preferences {
  std::set<std::string> YESPREFS;  // lower-case words of interest
  std::set<std::string> NOPREFS;   // lower-case words of no interest
  // A word's preference changed: GLEANER.GLN is rewritten at the end.
  bool PREF_UPD_FLAG = false;
};

// One (column, word) pair of a subject's word list; column from 1.
struct Word {
  int column = 0;
  std::string word;
};
using WordList = std::vector<Word>;

// The variables that the marking screen's operations share.
struct MarkScreen {
  // Group position k (1..NTHREADS) -> the 0-based position in QARRAY of the
  // group's k-th thread; entry 0 is unused.
  std::vector<int> MKARRAY;
  int NTHREADS = 0;  // threads in the group
  int KROW = 0;      // group position of the highlighted thread
  int CURROW = 0;    // screen row of the highlight
  int KFIRST = 0;    // group position shown on FIRSTROW
  int KLAST = 0;     // group position shown on BOTTOM
  int BOTTOM = 0;    // last row that shows a thread
  // The normal help screen, 0, 1 or 2; kept across groups and forums.
  int WHICHHELPSCR = 0;
  bool WORKOFF = false;  // while End runs: no working indicator
  std::string DMRETURN;  // "KILL", "PREV", "REDO", "SKIP" or empty
};

// A classification tag, its group's default mark and the group heading.
struct TagGroup {
  char tag;
  char default_mark;
  int heading;  // catalogue line; 0 for "x", which is never shown
};

// The default mark of every tag. The first SHOWN_GROUPS entries are the
// groups in the order the marking screen shows them; "x" is never shown.
constexpr int SHOWN_GROUPS = 9;
inline constexpr TagGroup TAGTBL[] = {
    {'1', 'R', CAT_GROUP_TO_YOU},     {'2', 'R', CAT_GROUP_READ},
    {'6', 'R', CAT_GROUP_SECTIONS},   {'4', 'R', CAT_GROUP_INTERESTED},
    {'3', ' ', CAT_GROUP_BYPASSED},   {'5', ' ', CAT_GROUP_NOT_INTERESTED},
    {'0', ' ', CAT_GROUP_UNKNOWN},    {'y', 'R', CAT_GROUP_MARKED},
    {'n', ' ', CAT_GROUP_NOT_MARKED}, {'x', 'R', 0},
};

struct Gleaner {
  explicit Gleaner(platform::Host& h)
      : host(h), term(h.screen, h.env), finder(h.files) {}
  Gleaner(const Gleaner&) = delete;
  Gleaner& operator=(const Gleaner&) = delete;

  platform::Host& host;
  TerminalLayer term;
  int DISPLINEROW = 0;  // row of the next running-text line, 0 to 25

  SideStore store;     // the message catalogue below the mark, subjects above
  std::string DLKEYS;  // handles of the catalogue lines, in string form
  FileFinder finder;   // the FINDFILE search in progress

  Settings settings;
  Preferences prefs;
  ForumList fora;
  ForumData forum;
  MarkScreen mark;
};

}  // namespace marker
