// The mouse events that curses reports, in terms free of curses types, and
// the PC mouse event each becomes.
#pragma once

#include <optional>

#include "platform/pc/mouse_event.h"

namespace term {

// One event as curses read it: the cell (row y, column x of the terminal)
// and which of the buttons that the terminal layer asks for it names.
struct ReportedMouse {
  int y = 0;
  int x = 0;
  bool button1 = false;  // button 1 pressed or clicked
  bool button4 = false;  // pressed: the wheel turned up
  bool button5 = false;  // pressed: the wheel turned down
};

// The PC mouse event; nothing for an event that names none of the buttons
// (a release, a motion) or a cell outside the 80 x 25 display, which shows
// at the terminal's top left.
std::optional<pc::MouseEvent> pc_mouse_event(const ReportedMouse& reported);

}  // namespace term
