/*
 * Composes the marking screen's longer moves from single steps on g.mark, each of which returns
 * false when it cannot move. Line and page moves branch on page-wise scrolling. Section moves
 * compare current_section from one thread to the next, so a run is bounded by its neighbours and
 * the same section further on is a separate run.
 */
#include "marker/screen/marking_keys.h"

#include "marker/screen/marking_screen.h"

namespace marker {

namespace {

bool page_wise(const Gleaner& g) { return g.settings.page_scrolling; }

// Rows of one page as PgUp and PgDn count them: kPageRows + 1.
constexpr int kPageMoves = kPageRows + 1;

}  // namespace

void line_back(Gleaner& g) {
  if (page_wise(g)) return page_back(g);
  if (!scroll_back(g)) {
    g.term.beep();
    return;
  }
  // The scroll leaves the highlight on its row, now one thread earlier; a step down returns it to
  // its thread unless that thread dropped off the bottom.
  if (g.mark.current < g.mark.last_shown) move_down(g);
}

void line_forward(Gleaner& g) {
  if (page_wise(g)) return page_forward(g);
  if (!scroll_forward(g)) {
    g.term.beep();
    return;
  }
  if (g.mark.current > g.mark.first_shown) move_up(g);
}

void page_back(Gleaner& g) {
  MarkScreen& m = g.mark;
  if (m.current == 1) {
    g.term.beep();
    return;
  }
  if (m.first_shown == 1) {
    go_to_top(g);
    return;
  }
  if (page_wise(g)) {
    for (int i = 0; i < kPageMoves; ++i) move_up(g);
    go_to_top(g);
    return;
  }
  const int former_top = m.first_shown;
  for (int i = m.bottom_row - kFirstThreadRow + 1; i > 0; --i) scroll_back(g);
  go_to_bottom(g);
  while (m.current >= former_top && move_up(g)) {
  }
}

void page_forward(Gleaner& g) {
  MarkScreen& m = g.mark;
  if (m.current == m.group_size) {
    g.term.beep();
    return;
  }
  if (m.last_shown == m.group_size) {
    go_to_bottom(g);
    return;
  }
  if (page_wise(g)) {
    for (int i = 0; i < kPageMoves; ++i) move_down(g);
    go_to_top(g);
    return;
  }
  const int former_bottom = m.last_shown;
  for (int i = m.bottom_row - kFirstThreadRow + 1; i > 0; --i)
    scroll_forward(g);
  go_to_top(g);
  // With 40 threads and 21 rows, only 19 scrolls succeed from the top: the list starts at 20 and
  // the highlight walks past former_bottom 21 to 22.
  while (m.current <= former_bottom && move_down(g)) {
  }
}

void to_last_thread(Gleaner& g) {
  g.mark.hide_working = true;
  while (move_down(g)) {
  }
  g.mark.hide_working = false;
}

void mark_section_run(Gleaner& g) {
  // Read before the walk, because the run's first thread may carry a different mark.
  const char former = group_thread(g, g.mark.current).mark;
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
  // Taken after one step up, so that from a run's first thread the target is the run before.
  const std::string section = current_section(g);
  while (arrow_up(g)) {
    if (current_section(g) != section) {
      arrow_down(g);
      return;
    }
  }
}

}  // namespace marker
