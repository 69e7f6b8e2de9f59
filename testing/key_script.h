// Readable key scripts for the headless terminal:
//   keys("jones", "Enter", "Alt-K")
// Each argument is a key name that pc::describe() gives ("Enter", "F1",
// "Shift-F1", "Alt-K", "Ctrl-Left", "PgDn", "Esc", "Shift-Tab", "Backspace",
// "Ctrl-Break", "Keypad-5", "Space" ...), or else plain text typed character
// by character. One character is always text: keys("a") is the key a.
// Mouse events go into the script beside the keys:
//   s.script(keys("Down")); s.script_mouse(click(5, MARKCOL));
#pragma once

#include <string>
#include <vector>

#include "platform/pc/key_event.h"
#include "platform/pc/mouse_event.h"

namespace test_support {

// The key of that name; throws std::invalid_argument for an unknown name.
pc::KeyEvent key(const std::string& name);
// The keys that type the text, character by character (US keyboard).
std::vector<pc::KeyEvent> text(const std::string& typed);

std::vector<pc::KeyEvent> keys_of(const std::vector<std::string>& parts);

// Button 1 pressed over the cell at row, col; one notch of the wheel there.
pc::MouseEvent click(int row, int col);
pc::MouseEvent wheel_up(int row = 12, int col = 40);
pc::MouseEvent wheel_down(int row = 12, int col = 40);

template <typename... Parts>
std::vector<pc::KeyEvent> keys(const Parts&... parts) {
  return keys_of(std::vector<std::string>{std::string(parts)...});
}

}  // namespace test_support
