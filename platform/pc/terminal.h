// Where the PC screen and keyboard really are: a terminal back end.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/pc/display.h"
#include "platform/pc/key_event.h"
#include "platform/pc/mouse_event.h"

namespace pc {

// The terminal could not be set up (no TERM, unknown TERM, not a terminal).
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class EndPicture {
  kKeep,   // the last picture stays visible in the terminal
  kClear,  // the screen is left cleared
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Takes over the terminal; harmless when already started. Throws
  // TerminalUnavailable when it cannot be done.
  virtual void start() = 0;
  // Gives the terminal back; harmless when not started.
  virtual void stop(EndPicture picture) = 0;
  virtual bool started() const = 0;

  // The adapter the terminal stands for: monochrome without colours.
  virtual Adapter adapter() = 0;

  // Makes the display visible as it is now.
  virtual void show(const Display& display) = 0;
  // True when a key has been typed and not yet read (or, while the mouse
  // is reported, a mouse event waits).
  virtual bool key_waiting() = 0;
  // Waits for the next key press; mouse events before it are dropped.
  virtual KeyEvent read_key() = 0;

  // Mouse reporting is off until a program turns it on, so that a program
  // that never asks sees no mouse event and the terminal keeps its own use
  // of the mouse. Returns true when the terminal now reports the mouse.
  virtual bool report_mouse(bool on) {
    (void)on;
    return false;
  }
  // Waits for the next key press or, while the mouse is reported, mouse
  // event.
  virtual Input read_input() { return read_key(); }
  // The speaker: a tone of the given frequency and length (or the bell).
  virtual void beep(int hz, int ms) = 0;
};

}  // namespace pc
