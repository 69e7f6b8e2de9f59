// The PC screen and keyboard on a real terminal, through ncursesw. This
// header is free of curses types; curses_terminal.cpp is the one file of
// the project that includes curses.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/pc/display.h"
#include "platform/pc/key_event.h"
#include "platform/pc/terminal.h"

namespace term {

class CursesTerminal : public pc::Terminal {
 public:
  // no_color: draw in monochrome whatever the terminal offers (NO_COLOR).
  // poll is called about every 60 ms while a key is awaited; it may throw
  // (the real host throws platform::Interrupted from it after a signal).
  // quit is called when a key that quits (see too_small_screen.h) is
  // pressed while the terminal is too small; it must not throw, since it
  // may be called while a picture is shown: the real host notes it as a
  // signal, for poll and the file services to act on.
  CursesTerminal(bool no_color, std::function<void()> poll,
                 std::function<void()> quit);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // Takes over the terminal (the controlling terminal when standard input
  // or output is redirected). Throws TerminalUnavailable with a one-line
  // reason when TERM is unset or unknown or there is no terminal.
  void start() override;
  // kKeep writes the last picture to the normal screen after curses ends,
  // so it stays visible; kClear leaves the screen cleared.
  void stop(pc::EndPicture picture) override;
  bool started() const override;
  // Starts the terminal to learn whether it has colours.
  pc::Adapter adapter() override;
  // Draws what changed since the last picture. A terminal smaller than
  // 80 x 25 shows a request to enlarge it instead, and reads what was
  // typed, so that the key that quits works while the program is busy; a
  // larger one shows the screen at its top left.
  void show(const pc::Display& display) override;
  bool key_waiting() override;
  // Waits for a key; keys typed while the terminal is too small are
  // dropped, but for the key that quits.
  pc::KeyEvent read_key() override;
  // Asks curses for button 1 and the wheel; the terminal's mouse mode is
  // reset whenever curses gives the terminal back, and asked for again when
  // it takes it over. Mouse events outside the 80 x 25 display, and all of
  // them while the terminal is too small, are dropped.
  bool report_mouse(bool on) override;
  pc::Input read_input() override;
  void beep(int hz, int ms) override;

  // The terminal's own form of the last key read (names or bytes).
  std::string last_raw_key() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace term
