// The operations that the marking screen and its dialogues share, on the
// group state of g.mark: drawing thread rows, moving the highlight,
// scrolling one line or a page, marks, the status field and the help rows.
//
// Rows kFirstThreadRow..bottom_row show group positions
// first_shown..last_shown, and current = first_shown + current_row -
// kFirstThreadRow. Every move returns false when it could not be made, and then
// nothing has changed.
#pragma once

#include <string>

#include "marker/state/gleaner_state.h"

namespace marker {

// Width of the subject field of a thread row, which starts at kSubjectColumn;
// the word selection reads the subject back from it.
constexpr int kSubjectWidth = 24;

// The thread record at group position k (1..group_size).
ThreadRecord& group_thread(Gleaner& g, int k);
const ThreadRecord& group_thread(const Gleaner& g, int k);
// The 2-character section and the subject of a thread, from the side store.
std::string thread_section(const Gleaner& g, const ThreadRecord& t);
std::string thread_subject(const Gleaner& g, const ThreadRecord& t);

// The text of a thread row from column 0: two blanks, then
// "[count]  M  subject  S ss / section name", cut to 65 characters; on the
// group's last thread padded to 65 and followed by "END OF GROUP"
// (columns 67-78). Always 80 characters, blanks to the end.
std::string thread_row_text(const Gleaner& g, int k);

// Draws group position k on row.
void draw_thread_row(Gleaner& g, int row, int k);
// Draws the threads from jfirst on rows kFirstThreadRow..kLastThreadRow, blanks
// the rows after the group's last thread, sets first_shown, last_shown and
// bottom_row. Shows the working indicator first unless hide_working.
void draw_page(Gleaner& g, int jfirst);

void go_to_top(Gleaner& g);
void go_to_bottom(Gleaner& g);
// One row up (down); at the top (bottom) row the list scrolls instead.
bool move_up(Gleaner& g);
bool move_down(Gleaner& g);
// The arrow keys: on freeze_row the list scrolls under the highlight while it
// can, elsewhere the highlight moves.
bool arrow_up(Gleaner& g);
bool arrow_down(Gleaner& g);
// The list one line back (forward) under a highlight that keeps its row;
// with page-wise scrolling a whole page back (forward). False at the
// group's first (last) thread.
bool scroll_back(Gleaner& g);
bool scroll_forward(Gleaner& g);

// Gives the highlighted thread the mark m and draws its row again.
void put_mark(Gleaner& g, char m);
// The highlighted thread's 2-character section.
std::string current_section(const Gleaner& g);

// "(at " current " of " group_size " in group)" in the position field (1, 54).
void show_position(Gleaner& g);
// "*** WORKING ***" in the position field, shown at once.
void show_working(Gleaner& g);
// The two help rows from column 4, each blanked to its end first.
void put_help_rows(Gleaner& g, const std::string& first,
                   const std::string& second);

}  // namespace marker
