// A terminal held in memory for tests: it records the last picture shown
// and the beeps, and hands out scripted key presses and mouse events.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pc/display.h"
#include "platform/pc/key_event.h"
#include "platform/pc/mouse_event.h"
#include "platform/pc/terminal.h"

namespace term {

// Thrown when the program waits for a key after the script ran out. It ends
// the program under test; what() holds the screen as the user saw it.
class KeyScriptExhausted : public std::runtime_error {
 public:
  explicit KeyScriptExhausted(const std::string& screen_text);
  const std::string& screen_text() const { return screen_text_; }

 private:
  std::string screen_text_;
};

class HeadlessTerminal : public pc::Terminal {
 public:
  explicit HeadlessTerminal(pc::Adapter adapter = pc::Adapter::kColour);

  // Keys pressed one at a time, each when the program waits for a key.
  void script(const std::vector<pc::KeyEvent>& keys);
  // Keys typed ahead: after the keys scripted so far have been read they are
  // already waiting (key_waiting() is true), typed while the program worked.
  void type_ahead(const std::vector<pc::KeyEvent>& keys);
  // A mouse event, the user's next action after the keys scripted so far.
  // It reaches the program only while the mouse is reported; otherwise it
  // is dropped when its turn comes.
  void script_mouse(const pc::MouseEvent& mouse);
  // A mouse event made while the program worked, waiting as a key typed
  // ahead does.
  void type_ahead_mouse(const pc::MouseEvent& mouse);
  // Scripted keys and mouse events not yet read, typed ahead ones included.
  size_t keys_left() const;

  // A terminal without a mouse: report_mouse() then turns nothing on.
  void set_has_mouse(bool has) { has_mouse_ = has; }
  bool mouse_reported() const { return mouse_on_; }
  // How often a program asked for the mouse.
  int mouse_requests() const { return mouse_requests_; }

  // The picture last shown, in CP437 bytes: 25 rows of 80 characters.
  const pc::Display& shown() const { return shown_; }
  // The shown rows with trailing blanks cut, one "\n" after each row, in
  // UTF-8, for messages; trailing empty rows are left out.
  std::string screen_text() const;
  // One shown row in CP437 bytes, trailing blanks cut.
  std::string row(int r) const;
  uint8_t attr(int r, int c) const { return shown_.cell(r, c).attr; }
  int cursor_row() const { return shown_.cursor_row(); }
  int cursor_col() const { return shown_.cursor_col(); }
  pc::CursorShape cursor_shape() const { return shown_.cursor_shape(); }

  int beeps() const { return beeps_; }
  int shows() const { return shows_; }
  int starts() const { return starts_; }
  // How the terminal was last given back; kKeep before any stop.
  pc::EndPicture last_end() const { return last_end_; }

  void start() override;
  void stop(pc::EndPicture picture) override;
  bool started() const override { return started_; }
  pc::Adapter adapter() override { return adapter_; }
  void show(const pc::Display& display) override;
  bool key_waiting() override;
  pc::KeyEvent read_key() override;
  bool report_mouse(bool on) override;
  pc::Input read_input() override;
  void beep(int hz, int ms) override;

 private:
  struct Press {
    pc::Input input;
    bool ahead;
  };
  // Moves the typed-ahead keys at the front of the script into the buffer,
  // and drops mouse events there that the terminal does not report.
  void take_typed_ahead();

  pc::Adapter adapter_;
  pc::Display shown_;
  std::deque<Press> script_;
  std::deque<pc::Input> buffer_;  // typed ahead, waiting to be read
  bool started_ = false;
  bool has_mouse_ = true;
  bool mouse_on_ = false;
  int mouse_requests_ = 0;
  int beeps_ = 0;
  int shows_ = 0;
  int starts_ = 0;
  pc::EndPicture last_end_ = pc::EndPicture::kKeep;
};

}  // namespace term
