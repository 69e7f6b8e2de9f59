/*
 * Turns short strings into the key and mouse events that a test feeds to a terminal. The strict
 * lookup throws on an unknown name, while the mixed form falls back to typing the string out.
 */
#include "testing/key_script.h"

#include <stdexcept>

namespace test_support {

pc::KeyEvent key(const std::string& name) {
  std::optional<pc::KeyEvent> k = pc::key_from_name(name);
  if (!k) throw std::invalid_argument("no key is named \"" + name + "\"");
  return *k;
}

std::vector<pc::KeyEvent> text(const std::string& typed) {
  std::vector<pc::KeyEvent> out;
  // The cast keeps bytes above 0x7F from going negative where char is signed.
  for (char c : typed) out.push_back(pc::char_key(static_cast<uint8_t>(c)));
  return out;
}

std::vector<pc::KeyEvent> keys_of(const std::vector<std::string>& parts) {
  std::vector<pc::KeyEvent> out;
  for (const std::string& part : parts) {
    std::optional<pc::KeyEvent> named;
    // "Enter" becomes one event, but "up" matches no name and becomes two; an empty part adds
    // nothing.
    if (part.size() > 1) named = pc::key_from_name(part);
    if (named) {
      out.push_back(*named);
    } else {
      for (const pc::KeyEvent& k : text(part)) out.push_back(k);
    }
  }
  return out;
}

pc::MouseEvent click(int row, int col) {
  return pc::MouseEvent{pc::MouseEvent::kButton1, row, col};
}

pc::MouseEvent wheel_up(int row, int col) {
  return pc::MouseEvent{pc::MouseEvent::kWheelUp, row, col};
}

pc::MouseEvent wheel_down(int row, int col) {
  return pc::MouseEvent{pc::MouseEvent::kWheelDown, row, col};
}

}  // namespace test_support
