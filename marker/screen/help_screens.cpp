#include "marker/screen/help_screens.h"

#include "marker/screen/marking_screen.h"
#include "marker/screen/screen_ops.h"

namespace marker {

namespace {

constexpr int kHelpScreens = 3;

// The catalogue line of the first line of each help screen; the second
// line follows it.
constexpr int kFirstLine[kHelpScreens] = {kLineHelp0Top, kLineHelp1Top,
                                          kLineHelp2Top};

}  // namespace

void put_normal_help(Gleaner& g) {
  colour_help_row(g, kHelpRow1);
  colour_help_row(g, kHelpRow2);
  int screen = g.mark.help_screen;
  if (screen < 0 || screen >= kHelpScreens) screen = 0;
  put_help_rows(g, catalogue_line(g, kFirstLine[screen]),
                catalogue_line(g, kFirstLine[screen] + 1));
}

void next_help_screen(MarkScreen& m) {
  m.help_screen = m.help_screen < kHelpScreens - 1 ? m.help_screen + 1 : 0;
}

}  // namespace marker
