// gleaner's own screen operations on the terminal layer: row colours from
// the colour settings, running text for the plain message screens,
// catalogue lines, the fixed prompts, and the three ways the program ends.
#pragma once

#include <string>

#include "marker/gleaner_state.h"
#include "marker/screen/key_codes.h"
#include "marker/screen/text_case.h"

namespace marker {

// Row colours: the colour setting of the row kind when COLORFLAG is on,
// otherwise 7, 15, 15, 7, 7, 7.
void NORMALROW(Gleaner& g, int row);
void REVERSEROW(Gleaner& g, int row);
void GREVERSEROW(Gleaner& g, int row);
void STATUSROW(Gleaner& g, int row);
void HELPROW(Gleaner& g, int row);
void GHELPROW(Gleaner& g, int row);
// NORMALROW for FIRSTROW to LASTROW.
void NORMALDATA(Gleaner& g);

// The terminal CLS, then DISPLINEROW := 0.
void CLS(Gleaner& g);
// One key code; type-ahead is dropped unless option K.
KeyCode GETKEY(Gleaner& g);
// GETKEY that also returns mouse events while the mouse is on.
ScreenInput key_or_mouse(Gleaner& g);

// Running text: s on the next row (the screen scrolls up one row once it is
// full), the hardware cursor just after it, then UPDATE.
void DISPLINE(Gleaner& g, const std::string& s);
// Catalogue lines a to b as running text; only line a when b is 0 or below a.
void DL(Gleaner& g, int a, int b = 0);
// CLS, then the banner lines.
void NEWSCREEN(Gleaner& g);
// The four navigation lines, then one key code.
KeyCode GETNORP(Gleaner& g);
// "Processing " s "...".
void SAYPROC(Gleaner& g, const std::string& s);
// "Can't create or write to " s, then the normal end with exit status 1.
[[noreturn]] void BADWRITE(Gleaner& g, const std::string& s);

// The normal end: an empty running-text line, then the program ends with
// the status. The screen stays as it was.
[[noreturn]] void NORMAL_END(Gleaner& g, int status);
// The quick end: the terminal layer shuts down (the screen is cleared) and
// the program ends at once with status 0.
[[noreturn]] void QUICK_END(Gleaner& g);
// Shuts the terminal layer down, then writes line and a line end to the
// standard output.
void write_console_line(Gleaner& g, const std::string& line);

}  // namespace marker
