// gleaner's own screen operations on the terminal layer: row colours from
// the colour settings, running text for the plain message screens,
// catalogue lines, the fixed prompts, and the three ways the program ends.
#pragma once

#include <string>

#include "marker/state/gleaner_state.h"
#include "marker/terminal/key_codes.h"
#include "marker/terminal/text_case.h"

namespace marker {

// Row colours: the colour setting of the row kind when use_colour is on,
// otherwise 7, 15, 15, 7, 7, 7.
void colour_normal_row(Gleaner& g, int row);
void colour_highlight_row(Gleaner& g, int row);
void colour_word_highlight_row(Gleaner& g, int row);
void colour_status_row(Gleaner& g, int row);
void colour_help_row(Gleaner& g, int row);
void colour_dialog_help_row(Gleaner& g, int row);
// colour_normal_row for kFirstThreadRow to kLastThreadRow.
void colour_thread_rows(Gleaner& g);

// The terminal's clear_screen; running text starts again at the top row.
void clear_screen(Gleaner& g);
// One key code; type-ahead is dropped unless option K.
KeyCode get_key(Gleaner& g);
// get_key that also returns mouse events while the mouse is on.
ScreenInput key_or_mouse(Gleaner& g);

// Running text: s on the next row (the screen scrolls up one row once it is
// full), the hardware cursor just after it, then show().
void show_line(Gleaner& g, const std::string& s);
// Catalogue lines a to b as running text; only line a when b is 0 or below a.
void show_catalogue_lines(Gleaner& g, int a, int b = 0);
// clear_screen, then the banner lines.
void new_screen(Gleaner& g);
// The four navigation lines, then one key code.
KeyCode ask_next_or_previous(Gleaner& g);
// "Processing " s "...".
void say_processing(Gleaner& g, const std::string& s);
// "Can't create or write to " s, then the normal end with exit status 1.
[[noreturn]] void report_failed_write(Gleaner& g, const std::string& s);

// The normal end: an empty running-text line, then the program ends with
// the status. The screen stays as it was.
[[noreturn]] void normal_end(Gleaner& g, int status);
// The quick end: the terminal layer shuts down (the screen is cleared) and
// the program ends at once with status 0.
[[noreturn]] void quick_end(Gleaner& g);
// Shuts the terminal layer down, then writes line and a line end to the
// standard output.
void write_console_line(Gleaner& g, const std::string& line);

}  // namespace marker
