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

#include "marker/state/catalogue.h"
#include "marker/state/dos_routines.h"
#include "marker/state/side_store.h"
#include "marker/terminal/terminal_layer.h"
#include "platform/host.h"

namespace marker {

// Fixed constants.
inline constexpr char kVersion[] = "1.43";
constexpr int kMaxHistoryKeys =
    250;  // cap of the carried-over history per forum
constexpr int kMaxGroupThreads =
    300;  // most threads in one group; most FORUM.GLN lines read
constexpr int kTitleRow = 0, kHeadingRow = 1;  // the status rows
constexpr int kPositionColumn =
    54;  // column of the thread count and the position field
constexpr int kFirstThreadRow = 2, kLastThreadRow = 22;  // the thread list
constexpr int kPageRows = 20;  // rows of one page step
constexpr int kHelpRow1 = 23, kHelpRow2 = 24;
constexpr int kMarkColumn = 9, kSubjectColumn = 12;  // on a thread row
inline constexpr char kWordChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// Set once during start-up, read-only afterwards.
struct Settings {
  bool new_format = false;     // N: "REA THR NUM:" mark lines, "#: " headers
  bool skip_msg_file = false;  // M: the forum's .MSG file is not read
  bool suppress_single =
      false;                    // S: single-message threads to the user get "x"
  bool page_scrolling = false;  // T: page-wise scrolling (freeze_row -1)
  bool keep_typeahead = false;  // K: keys typed ahead are kept
  bool show_free_memory = false;  // D: the marking screen shows the free memory
  bool use_colour = false;  // colour attributes (else the monochrome ones)
  std::string msg_leader = "## ";  // "#: " with N

  // The colour values of the row kinds; the monochrome values are fixed
  // (7, 15, 15, 7, 7, 7). Taken from the C= option without a range test:
  // a row colour uses the low byte.
  int normal_colour = 27;
  int highlight_colour = 31;
  int word_highlight_colour = 47;  // the highlight while a word is chosen
  int status_colour = 111;
  int help_colour = 111;
  int dialog_help_colour = 47;  // help rows of the section and word dialogues

  int freeze_row = 12;  // -1 with T: never matches a row

  std::string data_dir;       // line 14 of PARAMS.CIS, a prefix as it stands
  std::string greeting_name;  // ", " and the user's first name, or empty
  std::string prefs_path;     // data_dir "GLEANER.GLN"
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
  std::vector<std::string> names;  // sorted, each once
  int position = 0;  // 1-based position in names; 0 before the first
};

// The data of the forum being processed; emptied when a forum starts.
struct ForumData {
  std::string name;  // the forum name
  std::string qsn_path, msg_path, history_path,
      mark_path;             // data_dir name ".QSN" ...
  bool append_mode = false;  // adding to the existing mark file

  // Thread key (2-character section and lower-case subject) -> record,
  // while the .QSN file is read; dropped once threads is built.
  std::map<std::string, ThreadRecord> thread_table;
  // Section (2 characters) -> the last section name read for it.
  std::map<std::string, std::string> section_names;
  // The threads in thread-key order. Thread k of the forum (k from 1) is
  // threads[k - 1].
  std::vector<ThreadRecord> threads;
  int thread_count = 0;

  // Message numbers of the old mark file (append mode).
  std::set<std::string> marked_numbers;
  // Thread keys read before ("R" lines of FORUM.GLN) and bypassed before
  // (" " lines).
  std::set<std::string> read_keys;
  std::set<std::string> bypassed_keys;
  // Pre-marked sections (2 characters).
  std::set<std::string> premarked_sections;
  // Thread key -> the number of a message to the user in that thread.
  std::map<std::string, std::string> keys_to_user;
};

// The global keyword preferences; they live for the whole run.
struct Preferences {
  std::set<std::string> wanted_words;    // lower-case words of interest
  std::set<std::string> unwanted_words;  // lower-case words of no interest
  // A word's preference changed: GLEANER.GLN is rewritten at the end.
  bool words_changed = false;
};

// One (column, word) pair of a subject's word list; column from 1.
struct Word {
  int column = 0;
  std::string word;
};
using WordList = std::vector<Word>;

// How the user left the marking screens of a forum.
enum class MarkingOutcome {
  kAllDone,   // every group ended normally
  kPrevious,  // left arrow, Ctrl-S
  kKill,      // Alt-K
  kRedo,      // Alt-R
  kSkip,      // Alt-N, or a group too large to show
};

// The variables that the marking screen's operations share.
struct MarkScreen {
  // Group position k (1..group_size) -> the 0-based position in g.forum.threads
  // of the group's k-th thread; entry 0 is unused.
  std::vector<int> positions;
  int group_size = 0;   // threads in the group
  int current = 0;      // group position of the highlighted thread
  int current_row = 0;  // screen row of the highlight
  int first_shown = 0;  // group position shown on kFirstThreadRow
  int last_shown = 0;   // group position shown on bottom_row
  int bottom_row = 0;   // last row that shows a thread
  // The normal help screen, 0, 1 or 2; kept across groups and forums.
  int help_screen = 0;
  bool hide_working = false;  // while End runs: no working indicator
  MarkingOutcome outcome = MarkingOutcome::kAllDone;
};

// A classification tag, its group's default mark and the group heading.
struct TagGroup {
  char tag;
  char default_mark;
  int heading;  // catalogue line; 0 for "x", which is never shown
};

// The default mark of every tag. The first kShownGroups entries are the
// groups in the order the marking screen shows them; "x" is never shown.
constexpr int kShownGroups = 9;
inline constexpr TagGroup kTagGroups[] = {
    {'1', 'R', kLineGroupToYou},     {'2', 'R', kLineGroupRead},
    {'6', 'R', kLineGroupSections},  {'4', 'R', kLineGroupInterested},
    {'3', ' ', kLineGroupBypassed},  {'5', ' ', kLineGroupNotInterested},
    {'0', ' ', kLineGroupUnknown},   {'y', 'R', kLineGroupMarked},
    {'n', ' ', kLineGroupNotMarked}, {'x', 'R', 0},
};

struct Gleaner {
  explicit Gleaner(platform::Host& h)
      : host(h), term(h.screen, h.env), finder(h.files) {}
  Gleaner(const Gleaner&) = delete;
  Gleaner& operator=(const Gleaner&) = delete;

  platform::Host& host;
  TerminalLayer term;
  int text_row = 0;  // row of the next running-text line, 0 to 25

  SideStore store;  // the message catalogue below the mark, subjects above
  std::string
      catalogue_handles;  // handles of the catalogue lines, in string form
  FileFinder finder;      // the find_file search in progress

  Settings settings;
  Preferences prefs;
  ForumList fora;
  ForumData forum;
  MarkScreen mark;
};

}  // namespace marker
