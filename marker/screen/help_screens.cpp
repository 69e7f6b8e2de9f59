#include "marker/screen/help_screens.h"

#include "marker/screen/marking_screen.h"
#include "marker/screen/screen_ops.h"

namespace marker {

namespace {

constexpr int kHelpScreens = 3;

// The catalogue line of the first line of each help screen; the second
// line follows it.
constexpr int kFirstLine[kHelpScreens] = {CAT_HELP0_1, CAT_HELP1_1,
                                          CAT_HELP2_1};

}  // namespace

void put_normal_help(Gleaner& g) {
  colour_help_row(g, HELPLINE1);
  colour_help_row(g, HELPLINE2);
  int screen = g.mark.WHICHHELPSCR;
  if (screen < 0 || screen >= kHelpScreens) screen = 0;
  put_help_rows(g, SL(g, kFirstLine[screen]), SL(g, kFirstLine[screen] + 1));
}

void next_help_screen(MarkScreen& m) {
  m.WHICHHELPSCR = m.WHICHHELPSCR < kHelpScreens - 1 ? m.WHICHHELPSCR + 1 : 0;
}

}  // namespace marker
