// A PC text console on the platform display, in the manner of the DOS
// compilers' console libraries: a window given by its corners, a current
// attribute, a cursor, text output that wraps at the window's right edge
// and scrolls at its bottom, copies of screen rectangles, the text mode,
// key bytes with the 0 prefix for extended keys, and the cursor's scan
// lines. Screen coordinates are 1-based; the cursor is relative to the
// window.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pc/display.h"
#include "platform/pc/screen.h"

namespace merger {

class TextConsole {
 public:
  // The bell that character 7 rings.
  static constexpr int kBellHz = 800;
  static constexpr int kBellMs = 150;

  // The whole screen is the window, attribute 7, cursor at its top left.
  explicit TextConsole(pc::Screen& screen);

  pc::Screen& screen() { return screen_; }

  // Makes the rectangle from (left, top) to (right, bottom), screen
  // coordinates, the active window and puts the cursor at its top left.
  // Corners off the screen or crossed leave everything as it was.
  void window(int left, int top, int right, int bottom);
  int window_left() const { return left_; }
  int window_top() const { return top_; }
  int window_width() const { return right_ - left_ + 1; }
  int window_height() const { return bottom_ - top_ + 1; }

  void set_attr(uint8_t attr) { attr_ = attr; }
  uint8_t attr() const { return attr_; }

  // Blanks the active window in the current attribute; cursor to (1, 1).
  void clear();
  // Blanks from the cursor to the window's right edge; the cursor stays.
  void clear_to_eol();

  // Cursor in window coordinates; a position outside the window is ignored.
  void move_to(int col, int row);
  int col() const { return col_; }
  int row() const { return row_; }

  // Writes text at the cursor in the current attribute. CR goes to column
  // 1, LF one row down (scrolling at the bottom row), BEL rings the bell;
  // every other byte is drawn as its glyph, and after the right edge the
  // cursor goes to the next row, scrolling the window past its bottom.
  void write(std::string_view text);
  void put_char(uint8_t ch);

  // The cells of a screen rectangle, row by row.
  std::vector<pc::Cell> copy_out(int left, int top, int right,
                                 int bottom) const;
  // Writes cells taken by copy_out back; false (and nothing drawn) when the
  // rectangle is off the screen or the count does not fit it.
  bool copy_in(int left, int top, int right, int bottom,
               const std::vector<pc::Cell>& cells);

  // The BIOS video mode: 3 colour, 7 monochrome.
  int text_mode() const { return screen_.display().text_mode(); }

  // One key without echo: a character key's code, or 0 and then, at the
  // next call, the scan code of an extended key.
  int read_key_byte();

  // The hardware cursor's start and end scan lines; start 0x20 hides it.
  void set_cursor_type(uint8_t start, uint8_t end);

 private:
  void emit(uint8_t ch);
  void new_row();
  void scroll_up();
  void sync_cursor();
  static bool on_screen(int left, int top, int right, int bottom);

  pc::Screen& screen_;
  int left_ = 1, top_ = 1, right_ = pc::kCols, bottom_ = pc::kRows;
  int col_ = 1, row_ = 1;
  uint8_t attr_ = 0x07;
  int pending_scan_ = -1;  // second byte of an extended key
};

}  // namespace merger
