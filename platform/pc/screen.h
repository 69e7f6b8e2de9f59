// The PC as a program draws on it: the display, the keyboard and the
// speaker, shown on a terminal. Drawing goes to the display; the terminal
// sees it when the program waits for a key, sleeps or presents, and during
// long runs without waiting at most every twentieth of a second.
#pragma once

#include "platform/dos/clock.h"
#include "platform/pc/display.h"
#include "platform/pc/terminal.h"

namespace pc {

class Screen {
 public:
  // Asks the terminal for its adapter, which may start it.
  Screen(Terminal& terminal, dos::Clock& clock);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  Display& display() { return display_; }
  const Display& display() const { return display_; }
  Adapter adapter() const { return display_.adapter(); }

  // Starts the terminal (if needed) and shows the display now.
  void present();
  // Call after drawing without waiting: presents when the last picture is
  // older than a twentieth of a second. With nothing changed since the last
  // picture it returns without a look at the clock.
  void drawn() {
    if (display_.version() == shown_version_) return;
    if (shown_version_ == kNeverShown ||
        clock_.milliseconds() - last_show_ms_ >= kRefreshMs) {
      present();
    }
  }
  bool key_waiting();
  KeyEvent read_key();  // presents first
  // A key press or, while the mouse is reported, a mouse event; presents
  // first.
  Input read_input();
  // Turns mouse reporting on or off (Terminal::report_mouse).
  bool report_mouse(bool on) { return terminal_.report_mouse(on); }
  void beep(int hz, int ms);
  void sleep_ms(int ms);  // presents first
  // Hands the terminal back; the next present starts it again. With kKeep
  // the display as it is now is what stays in the terminal.
  void stop(EndPicture picture);

  // How the terminal is to be left when the program ends (kKeep unless the
  // program asks otherwise); the host reads it when it stops the terminal.
  void set_end_picture(EndPicture picture) { end_picture_ = picture; }
  EndPicture end_picture() const { return end_picture_; }

  Terminal& terminal() { return terminal_; }

 private:
  static constexpr uint64_t kRefreshMs = 50;  // a twentieth of a second
  static constexpr uint64_t kNeverShown = ~uint64_t{0};

  Terminal& terminal_;
  dos::Clock& clock_;
  Display display_;
  uint64_t shown_version_ = kNeverShown;
  uint64_t last_show_ms_ = 0;
  EndPicture end_picture_ = EndPicture::kKeep;
};

}  // namespace pc
