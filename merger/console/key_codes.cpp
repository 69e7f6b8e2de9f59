#include "merger/console/key_codes.h"

namespace merger {

namespace {
// The enhanced keyboard's grey cursor keys came with this in place of a
// character; they are extended keys like their keypad twins.
constexpr uint8_t kGreyKeyPrefix = 0xE0;
}  // namespace

int key_code(const pc::KeyEvent& event) {
  if (event.scan == pc::scan::kBackspace && !event.alt()) {
    return event.ctrl() ? key::kCtrlBackspace : key::kBackspace;
  }
  bool character = event.ascii != 0 &&
                   !(event.ascii == kGreyKeyPrefix && event.scan != 0) &&
                   !(event.alt() && event.scan != 0);
  return character ? event.ascii : kExtendedKey + event.scan;
}

}  // namespace merger
