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
  if (!scroll_back(g)) {
    g.term.beep();
    return;
  }
  if (g.mark.KROW < g.mark.KLAST) move_down(g);
}

void line_forward(Gleaner& g) {
  if (page_wise(g)) return page_forward(g);
  if (!scroll_forward(g)) {
    g.term.beep();
    return;
  }
  if (g.mark.KROW > g.mark.KFIRST) move_up(g);
}

void page_back(Gleaner& g) {
  MarkScreen& m = g.mark;
  if (m.KROW == 1) {
    g.term.beep();
    return;
  }
  if (m.KFIRST == 1) {
    go_to_top(g);
    return;
  }
  if (page_wise(g)) {
    for (int i = 0; i < kPageMoves; ++i) move_up(g);
    go_to_top(g);
    return;
  }
  const int former_top = m.KFIRST;
  for (int i = m.BOTTOM - FIRSTROW + 1; i > 0; --i) scroll_back(g);
  go_to_bottom(g);
  while (m.KROW >= former_top && move_up(g)) {
  }
}

void page_forward(Gleaner& g) {
  MarkScreen& m = g.mark;
  if (m.KROW == m.NTHREADS) {
    g.term.beep();
    return;
  }
  if (m.KLAST == m.NTHREADS) {
    go_to_bottom(g);
    return;
  }
  if (page_wise(g)) {
    for (int i = 0; i < kPageMoves; ++i) move_down(g);
    go_to_top(g);
    return;
  }
  const int former_bottom = m.KLAST;
  for (int i = m.BOTTOM - FIRSTROW + 1; i > 0; --i) scroll_forward(g);
  go_to_top(g);
  while (m.KROW <= former_bottom && move_down(g)) {
  }
}

void to_last_thread(Gleaner& g) {
  g.mark.WORKOFF = true;
  while (move_down(g)) {
  }
  g.mark.WORKOFF = false;
}

void mark_section_run(Gleaner& g) {
  const char former = group_thread(g, g.mark.KROW).mark;
  const std::string section = current_section(g);
  while (arrow_up(g)) {
    if (current_section(g) != section) {
      arrow_down(g);
      break;
    }
  }
  const char mark = former == ' ' ? 'R' : ' ';
  do {
    put_mark(g, mark);
  } while (arrow_down(g) && current_section(g) == section);
}

void next_section(Gleaner& g) {
  const std::string section = current_section(g);
  do {
    if (!arrow_down(g)) {
      g.term.beep();
      return;
    }
  } while (current_section(g) == section);
}

void previous_section(Gleaner& g) {
  if (!arrow_up(g)) {
    g.term.beep();
    return;
  }
  const std::string section = current_section(g);
  while (arrow_up(g)) {
    if (current_section(g) != section) {
      arrow_down(g);
      return;
    }
  }
}

}  // namespace marker
