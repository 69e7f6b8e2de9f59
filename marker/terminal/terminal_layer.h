// gleaner's terminal layer on the PC screen: an off-screen buffer of 25 x 80
// characters that the text operations write and show() puts on the display, row
// colours written straight to the display, an output position separate from the
// hardware cursor, and the keyboard and speaker.
//
// The layer starts on its first use: it takes the colours the user had from
// the cell at row 24, column 0 (top bit cleared) as the normal attribute,
// and clears the screen and the buffer. shutdown() clears the screen, sets a
// normal cursor and hands the terminal back; the next operation starts it
// again.
//
// A position, length or argument outside its range throws RuntimeError
// (kIllegalArgument) and changes nothing.
//
// The mouse is reported only between mouse_on() and mouse_off(), and never
// when NO_MOUSE is set and not empty; get_key drops mouse events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "marker/terminal/key_codes.h"
#include "platform/host.h"
#include "platform/pc/mouse_event.h"
#include "platform/pc/screen.h"

namespace marker {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;
constexpr size_t kMaxDisplayLength = 255;

// What the user did at a wait that takes the mouse: a key code, or a mouse
// event over the screen.
struct ScreenInput {
  KeyCode key = 0;                      // when no mouse event
  std::optional<pc::MouseEvent> mouse;  // the mouse event, if it was one
};

class TerminalLayer {
 public:
  TerminalLayer(pc::Screen& screen, const platform::Environment& env);

  // Moves the output position to (row, col); row 0-24, col 0-79.
  void move_to(int row, int col);
  // Writes s into the buffer at the output position and moves the position
  // on by its length; the column plus the length may reach 80, s at most
  // 255 characters.
  void write(const std::string& s);
  // Blanks the buffer from the output position to the end of its row.
  void clear_to_row_end();
  // Shows the whole buffer on the display in one step.
  void show();
  // Every cell a blank in the normal attribute, the buffer blank, the
  // hardware cursor at (0, 0); the output position stays.
  void clear_screen();
  // Every cell of row takes attr on the display at once, without show();
  // nothing happens when the row's first cell has attr already. The terminal
  // sees it with the next show() or key wait, so that all the row colours
  // and text of one key press reach it as one update.
  void set_row_colour(int row, uint8_t attr);
  // Buffer rows top+1..bottom move up one row; row bottom becomes blank.
  // Characters move, attributes stay. 0 <= top <= bottom <= 24.
  void scroll_up(int top, int bottom);
  // Buffer rows top..bottom-1 move down one row; row top becomes blank.
  void scroll_down(int top, int bottom);
  // nchars characters of the buffer at the output position; the position
  // moves on. The column plus nchars at most 80.
  std::string read_text(int nchars);
  // The character at the output position; the position moves on.
  std::string read_char();
  // One key code. Keys typed ahead are dropped first unless keep_typeahead;
  // while waiting the hardware cursor stands at the output position, and
  // afterwards it is moved out of sight (row 25).
  KeyCode get_key(bool keep_typeahead);
  // get_key that also returns the mouse events the terminal reports while
  // the mouse is on; type-ahead includes them.
  ScreenInput read_input(bool keep_typeahead);
  // Asks the terminal to report the mouse, unless NO_MOUSE is set and not
  // empty; mouse_off() gives the mouse back to the terminal.
  void mouse_on();
  void mouse_off();
  // A 400 Hz tone of 100 ms.
  void beep();
  // "C" for a colour adapter, "M" for a monochrome one.
  std::string display_type();
  // Moves the hardware cursor at once (any position; off the screen hides it).
  void move_cursor(int row, int col);
  // The value of the environment variable named s in upper case, compared
  // exactly (a trailing blank is part of the name); nullopt when none.
  std::optional<std::string> environment_value(const std::string& s) const;

  // Ends the layer before a line goes to the standard output or the program
  // stops at once. Harmless when it has not started.
  void shutdown();

  bool started() const { return started_; }
  int row() const { return row_; }
  int col() const { return col_; }
  uint8_t normal_attribute() const { return normal_attr_; }
  uint8_t reverse_attribute() const { return reverse_attr_; }

 private:
  void start();
  // Drops type-ahead unless keep_typeahead, then waits with the hardware
  // cursor at the output position.
  pc::Input wait_input(bool keep_typeahead, bool with_mouse);
  char* buffer_row(int row) { return &buffer_[row * kScreenCols]; }

  pc::Screen& screen_;
  const platform::Environment& env_;
  bool started_ = false;
  bool mouse_asked_ = false;
  std::vector<char> buffer_;
  int row_ = 0;
  int col_ = 0;
  uint8_t normal_attr_ = 0x07;
  uint8_t reverse_attr_ = 0x70;
};

// The mouse reported while it lives.
class MouseReporting {
 public:
  explicit MouseReporting(TerminalLayer& term) : term_(term) {
    term_.mouse_on();
  }
  ~MouseReporting() { term_.mouse_off(); }
  MouseReporting(const MouseReporting&) = delete;
  MouseReporting& operator=(const MouseReporting&) = delete;

 private:
  TerminalLayer& term_;
};

}  // namespace marker
