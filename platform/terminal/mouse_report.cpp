/*
 * Narrows a reported mouse event to at most one PC mouse event, rejecting the cell first and then
 * choosing the action.
 */
#include "platform/terminal/mouse_report.h"

#include "platform/pc/display.h"

namespace term {

std::optional<pc::MouseEvent> pc_mouse_event(const ReportedMouse& r) {
  if (r.y < 0 || r.y >= pc::kRows || r.x < 0 || r.x >= pc::kCols) {
    return std::nullopt;
  }
  pc::MouseEvent::Action action;
  // If several flags are set, the wheel wins over button 1, and up wins over down.
  if (r.button4) {
    action = pc::MouseEvent::kWheelUp;
  } else if (r.button5) {
    action = pc::MouseEvent::kWheelDown;
  } else if (r.button1) {
    action = pc::MouseEvent::kButton1;
  } else {
    return std::nullopt;
  }
  return pc::MouseEvent{action, r.y, r.x};
}

}  // namespace term
