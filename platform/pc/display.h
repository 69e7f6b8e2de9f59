// The PC's 80 x 25 colour text screen: CP437 character bytes, attribute
// bytes, a hardware cursor and the adapter kind.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

constexpr int kRows = 25;
constexpr int kCols = 80;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;  // bits 0-3 foreground, 4-6 background, 7 blink
  bool operator==(const Cell& o) const { return ch == o.ch && attr == o.attr; }
  bool operator!=(const Cell& o) const { return !(*this == o); }
};

enum class Adapter { kColour, kMono };

// The cursor's scan lines as the video BIOS takes them; a start line with
// bit 5 set (0x20) hides the cursor.
struct CursorShape {
  uint8_t start = 6;
  uint8_t end = 7;
  bool hidden() const { return start & 0x20; }
  bool operator==(const CursorShape& o) const {
    return start == o.start && end == o.end;
  }
};

class Display {
 public:
  explicit Display(Adapter adapter = Adapter::kColour);

  Adapter adapter() const { return adapter_; }
  // The BIOS video mode: 3 on a colour adapter, 7 on a monochrome one.
  int text_mode() const { return adapter_ == Adapter::kMono ? 7 : 3; }

  // Cells outside the screen read as a blank in attribute 7 and ignore writes.
  Cell cell(int row, int col) const {
    return on_screen(row, col) ? row_cells(row)[col] : Cell{};
  }
  void set_cell(int row, int col, Cell c) {
    if (!on_screen(row, col)) return;
    Cell& at = row_cells(row)[col];
    if (at == c) return;
    at = c;
    row_changed(row);
  }
  void set_char(int row, int col, uint8_t ch);
  void set_attr(int row, int col, uint8_t attr);
  void fill(Cell c);
  // Writes the characters in one attribute from (row, col) on along the
  // row, as set_cell would one by one.
  void put_run(int row, int col, std::string_view chars, uint8_t attr);
  // Moves the cells of rows top + 1 to bottom, columns left to right, up by
  // one row and fills row bottom's with blank, as cell and set_cell would
  // cell by cell.
  void scroll_up(int top, int left, int bottom, int right, Cell blank);

  // The hardware cursor; row 25 (or any row off the screen) puts it out of
  // sight.
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }
  void move_cursor(int row, int col) {
    if (row == cursor_row_ && col == cursor_col_) return;
    cursor_row_ = row;
    cursor_col_ = col;
    ++version_;
  }
  CursorShape cursor_shape() const { return cursor_shape_; }
  void set_cursor_shape(CursorShape shape);

  // Grows at every change, so a terminal can tell whether to redraw. Writes
  // that change nothing leave it alone.
  uint64_t version() const { return version_; }
  // A mark of what a row holds: it stays the same while the row's cells
  // do, and changes whenever any of them changes (and at times when none
  // does, as when whole rows scroll). Rows off the screen read as 0.
  uint64_t row_stamp(int row) const {
    if (row < 0 || row >= kRows) return 0;
    return stored_stamps_[row_at_[row]] * kRows + row_at_[row] + 1;
  }

  // One row's characters as text, CP437 bytes unchanged.
  std::string row_text(int row) const;

 private:
  static bool on_screen(int row, int col) {
    return row >= 0 && row < kRows && col >= 0 && col < kCols;
  }

  void row_changed(int row) { stored_stamps_[row_at_[row]] = ++version_; }

  Cell* row_cells(int row) { return &cells_[row_at_[row] * kCols]; }
  const Cell* row_cells(int row) const { return &cells_[row_at_[row] * kCols]; }

  Adapter adapter_;
  std::array<Cell, kRows * kCols> cells_{};
  // Where each screen row's cells are kept in cells_: a scroll of whole
  // rows moves these, not the cells.
  std::array<uint8_t, kRows> row_at_;
  // For each row of cells_, the version its last change made: a row's
  // stamp is this and where it is kept, so that a scroll of whole rows
  // changes the stamps of the rows it moves without touching them.
  std::array<uint64_t, kRows> stored_stamps_{};
  int cursor_row_ = 0;
  int cursor_col_ = 0;
  CursorShape cursor_shape_{};
  uint64_t version_ = 0;
};

}  // namespace pc
