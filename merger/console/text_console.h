// A PC text console on the platform display, in the manner of the DOS
// compilers' console libraries: a window given by its corners, a current
// attribute, a cursor, text output that wraps at the window's right edge
// and scrolls at its bottom, copies of screen rectangles, the text mode,
// key bytes with the 0 prefix for extended keys, and the cursor's scan
// lines. Screen coordinates are 1-based; the cursor is relative to the
// window.
#pragma once

#include <array>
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
  void window(int left, int top, int right, int bottom) {
    if (!on_screen(left, top, right, bottom)) return;
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    col_ = row_ = 1;
    sync_cursor();
  }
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
  void move_to(int col, int row) {
    if (col < 1 || row < 1 || col > window_width() || row > window_height()) {
      return;
    }
    col_ = col;
    row_ = row;
    sync_cursor();
  }
  int col() const { return col_; }
  int row() const { return row_; }

  // Writes text at the cursor in the current attribute. CR goes to column
  // 1, LF one row down (scrolling at the bottom row), BEL rings the bell;
  // every other byte is drawn as its glyph, and after the right edge the
  // cursor goes to the next row, scrolling the window past its bottom.
  void write(std::string_view text);
  void put_char(uint8_t ch);
  // CR LF, as write("\r\n") does them.
  void new_line();
  // Draws text at column col of the cursor's row in the current attribute,
  // as write would draw it, but leaves the cursor where it is and shows
  // nothing: for a caller that redraws a few cells of a line it drew, and
  // then puts the cursor and shows the picture as its drawing did. The text
  // is glyphs only; text that would not fit the window's row is ignored.
  void patch(int col, std::string_view text);

  // A caller that redraws a row often may leave a note on it, in its own
  // terms, of what it drew there. The note reads back for as long as
  // nothing has changed the row's cells since, so that the caller can
  // redraw only what differs. Rows are screen rows, 1-based.
  using RowNote = std::array<int32_t, 16>;
  void note_row(int row, const RowNote& note) {
    if (row < 1 || row > pc::kRows) return;
    notes_[row - 1] = {true, screen_.display().row_stamp(row - 1), note};
  }
  // The row's note, to read or to change; nullptr when it has none, or the
  // row changed since.
  RowNote* row_note(int row) {
    if (row < 1 || row > pc::kRows) return nullptr;
    KeptNote& kept = notes_[row - 1];
    if (!kept.kept || kept.row_stamp != screen_.display().row_stamp(row - 1)) {
      return nullptr;
    }
    return &kept.note;
  }
  // For a caller that read its note, redrew what changed on the row and
  // changed the note to match: the note stands for the row as it is now.
  // A row without a note keeps none.
  void renote_row(int row) {
    if (row < 1 || row > pc::kRows || !notes_[row - 1].kept) return;
    notes_[row - 1].row_stamp = screen_.display().row_stamp(row - 1);
  }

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
  void write_runs(std::string_view text);
  void new_row();
  void scroll_up();
  void sync_cursor() {
    screen_.display().move_cursor(top_ + row_ - 2, left_ + col_ - 2);
  }
  static bool on_screen(int left, int top, int right, int bottom) {
    return left >= 1 && top >= 1 && right <= pc::kCols &&
           bottom <= pc::kRows && left <= right && top <= bottom;
  }

  pc::Screen& screen_;
  int left_ = 1, top_ = 1, right_ = pc::kCols, bottom_ = pc::kRows;
  int col_ = 1, row_ = 1;
  uint8_t attr_ = 0x07;
  int pending_scan_ = -1;  // second byte of an extended key
  struct KeptNote {
    bool kept = false;
    uint64_t row_stamp = 0;  // the display's stamp for the row when noted
    RowNote note{};
  };
  std::array<KeptNote, pc::kRows> notes_{};
};

}  // namespace merger
