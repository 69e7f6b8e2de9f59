/*
 * Builds the readable form of a mouse event; an action that is neither wheel turn is named
 * Button-1.
 */
#include "platform/pc/mouse_event.h"

namespace pc {

std::string describe(const MouseEvent& mouse) {
  const char* what = mouse.action == MouseEvent::kWheelUp     ? "Wheel-Up"
                     : mouse.action == MouseEvent::kWheelDown ? "Wheel-Down"
                                                              : "Button-1";
  return std::string(what) + " at " + std::to_string(mouse.row) + "," +
         std::to_string(mouse.col);
}

}  // namespace pc
