// A mouse event on the PC screen, as a terminal that reports the mouse
// gives it: the left button pressed, or the wheel turned one notch, over a
// cell of the 80 x 25 display.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/pc/key_event.h"

namespace pc {

struct MouseEvent {
  enum Action : uint8_t {
    kButton1,    // the left button pressed (or clicked)
    kWheelUp,    // one notch away from the user
    kWheelDown,  // one notch towards the user
  };
  Action action = kButton1;
  int row = 0;  // 0-24
  int col = 0;  // 0-79

  bool operator==(const MouseEvent& o) const {
    return action == o.action && row == o.row && col == o.col;
  }
};

// What the user did next: a key press, or a mouse event where the program
// asked for them.
using Input = std::variant<KeyEvent, MouseEvent>;

// A readable form for tests and for the key viewer: "Button-1 at 5,9",
// "Wheel-Up at 12,40", "Wheel-Down at 0,0" (row, column).
std::string describe(const MouseEvent& mouse);

}  // namespace pc
