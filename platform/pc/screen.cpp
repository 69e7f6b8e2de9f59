/*
 * Keeps the terminal in step with the display by comparing versions: present() sends a picture
 * only when the display has changed since the last one shown. The calls that wait go through
 * present() first, so the user sees the current picture before the program blocks.
 */
#include "platform/pc/screen.h"

namespace pc {

Screen::Screen(Terminal& terminal, dos::Clock& clock)
    : terminal_(terminal), clock_(clock), display_(terminal.adapter()) {}

void Screen::present() {
  terminal_.start();
  if (display_.version() == shown_version_) return;  // the terminal has it
  terminal_.show(display_);
  shown_version_ = display_.version();
  last_show_ms_ = clock_.milliseconds();
}

bool Screen::key_waiting() {
  return terminal_.started() && terminal_.key_waiting();
}

KeyEvent Screen::read_key() {
  present();
  return terminal_.read_key();
}

Input Screen::read_input() {
  present();
  return terminal_.read_input();
}

void Screen::beep(int hz, int ms) {
  if (terminal_.started()) present();  // the picture the beep belongs to
  terminal_.beep(hz, ms);
}

void Screen::sleep_ms(int ms) {
  present();
  clock_.sleep_ms(ms);
}

void Screen::stop(EndPicture picture) {
  if (!terminal_.started()) return;
  if (picture == EndPicture::kKeep) terminal_.show(display_);
  terminal_.stop(picture);
  // A restarted terminal needs the picture again, so the next present() must send it even if the
  // display has not changed.
  shown_version_ = kNeverShown;
}

}  // namespace pc
