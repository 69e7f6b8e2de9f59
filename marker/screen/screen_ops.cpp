/*
 * Gives the rest of the program row colours, running text and its ways to end, all on the terminal
 * layer in g.term. The row functions pick an attribute and pass it to ROWCOLOR. The message
 * functions all go through DISPLINE, which writes at DISPLINEROW, the next free row, and CLS sets
 * that row back to 0. BADWRITE ends through NORMAL_END, which leaves the terminal layer running,
 * while QUICK_END shuts it down first.
 */
#include "marker/screen/screen_ops.h"

#include "marker/dos_routines.h"
#include "platform/host.h"

namespace marker {

namespace {

// The attribute of a row kind: its colour setting, or the fixed monochrome
// value without COLORFLAG. Colour settings are used by their low byte.
void row_colour(Gleaner& g, int row, int colour, uint8_t mono) {
  // The cast keeps the low byte, so a setting of 262 gives attribute 6.
  uint8_t attr = g.settings.COLORFLAG ? static_cast<uint8_t>(colour) : mono;
  g.term.ROWCOLOR(row, attr);
}

constexpr uint8_t kMonoNormal = 7, kMonoBright = 15;

}  // namespace

void NORMALROW(Gleaner& g, int row) {
  row_colour(g, row, g.settings.NORMALCOLOR, kMonoNormal);
}
void REVERSEROW(Gleaner& g, int row) {
  row_colour(g, row, g.settings.REVERSECOLOR, kMonoBright);
}
void GREVERSEROW(Gleaner& g, int row) {
  row_colour(g, row, g.settings.GREVERSECOLOR, kMonoBright);
}
void STATUSROW(Gleaner& g, int row) {
  row_colour(g, row, g.settings.STATUSCOLOR, kMonoNormal);
}
void HELPROW(Gleaner& g, int row) {
  row_colour(g, row, g.settings.HELPCOLOR, kMonoNormal);
}
void GHELPROW(Gleaner& g, int row) {
  row_colour(g, row, g.settings.GHELPCOLOR, kMonoNormal);
}

void NORMALDATA(Gleaner& g) {
  for (int row = FIRSTROW; row <= LASTROW; ++row) NORMALROW(g, row);
}

void CLS(Gleaner& g) {
  g.term.CLS();
  g.DISPLINEROW = 0;
}

KeyCode GETKEY(Gleaner& g) { return g.term.GETKEY(g.settings.NOKEYCLRFLAG); }

ScreenInput key_or_mouse(Gleaner& g) {
  return g.term.read_input(g.settings.NOKEYCLRFLAG);
}

void DISPLINE(Gleaner& g, const std::string& s) {
  // After row 24 is filled DISPLINEROW stands at 25, and the scroll waits until another line
  // comes. The 26th line then moves rows 1-24 up and goes on row 24.
  if (g.DISPLINEROW > kScreenRows - 1) {
    g.DISPLINEROW = kScreenRows - 1;
    g.term.SCROLLUP(0, kScreenRows - 1);
  }
  g.term.AT(g.DISPLINEROW, 0);
  g.term.DISPLAY(s);
  // A line of 80 characters puts the cursor at column 80, which AT would reject but MOVECURS
  // accepts.
  g.term.MOVECURS(g.DISPLINEROW, static_cast<int>(s.size()));
  ++g.DISPLINEROW;
  g.term.UPDATE();
}

void DL(Gleaner& g, int a, int b) {
  // Line a is shown outside the loop, so it appears whatever b is; DL(g, 5, 7) shows 5, 6 and 7.
  DISPLINE(g, SL(g, a));
  for (int n = a + 1; n <= b; ++n) DISPLINE(g, SL(g, n));
}

void NEWSCREEN(Gleaner& g) {
  CLS(g);
  DL(g, CAT_BANNER_FIRST, CAT_BANNER_LAST);
}

KeyCode GETNORP(Gleaner& g) {
  DL(g, CAT_NAV_FIRST, CAT_NAV_LAST);
  return GETKEY(g);
}

void SAYPROC(Gleaner& g, const std::string& s) {
  DISPLINE(g, SL(g, CAT_PROCESSING) + s + "...");
}

void BADWRITE(Gleaner& g, const std::string& s) {
  DISPLINE(g, SL(g, CAT_CANT_WRITE) + s);
  NORMAL_END(g, 1);
}

void NORMAL_END(Gleaner& g, int status) {
  DISPLINE(g, "");
  EXIT2DOS(status);
}

void QUICK_END(Gleaner& g) {
  g.term.shutdown();
  EXIT2DOS(0);
}

void write_console_line(Gleaner& g, const std::string& line) {
  // Shutting down clears the screen, so it has to come before the line is written.
  g.term.shutdown();
  g.host.out << line << '\n';
  g.host.out.flush();
}

}  // namespace marker
