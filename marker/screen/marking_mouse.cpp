/*
 * Maps one mouse event to at most one key code, so the mouse shares the keys' actions; a click
 * first walks the highlight row by row with move_up and move_down.
 */
#include "marker/screen/marking_mouse.h"

#include "marker/screen/marking_screen.h"
#include "marker/screen/screen_ops.h"

namespace marker {

namespace {

bool on_mark_field(int col) {
  return col >= kMarkColumn - 1 && col <= kMarkColumn + 1;
}

// The highlight onto the thread of row, which shows a thread, so that the
// moves never scroll.
void highlight_row(Gleaner& g, int row) {
  MarkScreen& m = g.mark;
  if (row == m.current_row) return;
  colour_normal_row(g, m.current_row);
  while (m.current_row < row && move_down(g)) {
  }
  while (m.current_row > row && move_up(g)) {
  }
}

}  // namespace

std::optional<KeyCode> mouse_key(Gleaner& g, const pc::MouseEvent& mouse) {
  switch (mouse.action) {
    case pc::MouseEvent::kWheelUp:
      return kUpArrow;
    case pc::MouseEvent::kWheelDown:
      return kDownArrow;
    case pc::MouseEvent::kButton1:
      break;
  }
  // bottom_row is the last row that holds a thread: with three threads it is 4, and row 5 counts
  // as off the list.
  if (mouse.row < kFirstThreadRow || mouse.row > g.mark.bottom_row)
    return std::nullopt;
  highlight_row(g, mouse.row);
  if (!on_mark_field(mouse.col)) return std::nullopt;
  return group_thread(g, g.mark.current).mark == 'R' ? kSpaceKey : KeyCode{'R'};
}

}  // namespace marker
