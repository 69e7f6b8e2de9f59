/*
 * Builds the longer moves from the single steps of the marking screen, which keep KROW, CURROW and
 * the shown range in step and return false at the ends of the group. Loops here rely on that false
 * to stop. The DM steps serve the section keys, the GO and SCRL steps the lines and pages.
 */
#include "marker/screen/marking_keys.h"

#include "marker/screen/marking_screen.h"

namespace marker {

namespace {

bool page_wise(const Gleaner& g) { return g.settings.TAPSCRLFLAG; }

// Rows of one page as PgUp and PgDn count them: NUMROWS + 1.
constexpr int kPageMoves = NUMROWS + 1;

}  // namespace

void line_back(Gleaner& g) {
  if (page_wise(g)) return page_back(g);
  if (!SCRLDN(g)) {
    g.term.BEEP();
    return;
  }
  // SCRLDN left the highlight on its row, one thread earlier, so a step down returns it to its
  // thread. On the bottom row that thread has left the screen, and GODOWN would scroll the list
  // back.
  if (g.mark.KROW < g.mark.KLAST) GODOWN(g);
}

void line_forward(Gleaner& g) {
  if (page_wise(g)) return page_forward(g);
  if (!SCRLUP(g)) {
    g.term.BEEP();
    return;
  }
  if (g.mark.KROW > g.mark.KFIRST) GOUP(g);
}

void page_back(Gleaner& g) {
  MarkScreen& m = g.mark;
  if (m.KROW == 1) {
    g.term.BEEP();
    return;
  }
  if (m.KFIRST == 1) {
    GOTOP(g);
    return;
  }
  if (page_wise(g)) {
    for (int i = 0; i < kPageMoves; ++i) GOUP(g);
    GOTOP(g);
    return;
  }
  const int former_top = m.KFIRST;
  for (int i = m.BOTTOM - FIRSTROW + 1; i > 0; --i) SCRLDN(g);
  GOBOTTOM(g);
  // Near the start fewer scrolls succeed. With ten rows showing 6 to 15, the list stops at 1 to
  // 10, and the highlight climbs from 10 to 5, just before the former top.
  while (m.KROW >= former_top && GOUP(g)) {
  }
}

void page_forward(Gleaner& g) {
  MarkScreen& m = g.mark;
  if (m.KROW == m.NTHREADS) {
    g.term.BEEP();
    return;
  }
  if (m.KLAST == m.NTHREADS) {
    GOBOTTOM(g);
    return;
  }
  if (page_wise(g)) {
    for (int i = 0; i < kPageMoves; ++i) GODOWN(g);
    GOTOP(g);
    return;
  }
  const int former_bottom = m.KLAST;
  for (int i = m.BOTTOM - FIRSTROW + 1; i > 0; --i) SCRLUP(g);
  GOTOP(g);
  // With ten rows showing 6 to 15 of 18, the list stops at 9 to 18, and the highlight goes down
  // from 9 to 16.
  while (m.KROW <= former_bottom && GODOWN(g)) {
  }
}

void to_last_thread(Gleaner& g) {
  g.mark.WORKOFF = true;
  while (GODOWN(g)) {
  }
  g.mark.WORKOFF = false;
}

void mark_section_run(Gleaner& g) {
  // Read before the climb, which moves the highlight off this thread.
  const char former = group_thread(g, g.mark.KROW).mark;
  const std::string section = CURSECT(g);
  while (DMUP(g)) {
    if (CURSECT(g) != section) {
      DMDOWN(g);
      break;
    }
  }
  const char mark = former == ' ' ? 'R' : ' ';
  do {
    PUTMARK(g, mark);
  } while (DMDOWN(g) && CURSECT(g) == section);
}

void next_section(Gleaner& g) {
  const std::string section = CURSECT(g);
  do {
    if (!DMDOWN(g)) {
      g.term.BEEP();
      return;
    }
  } while (CURSECT(g) == section);
}

void previous_section(Gleaner& g) {
  if (!DMUP(g)) {
    g.term.BEEP();
    return;
  }
  // Taken after the first step up, so from the first thread of a run it is the section of the run
  // before.
  const std::string section = CURSECT(g);
  while (DMUP(g)) {
    if (CURSECT(g) != section) {
      DMDOWN(g);
      return;
    }
  }
}

}  // namespace marker
