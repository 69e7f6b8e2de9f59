#include "platform/pc/display.h"

namespace pc {
namespace {

bool on_screen(int row, int col) {
  return row >= 0 && row < kRows && col >= 0 && col < kCols;
}

}  // namespace

Display::Display(Adapter adapter) : adapter_(adapter) {}

Cell Display::cell(int row, int col) const {
  return on_screen(row, col) ? cells_[row * kCols + col] : Cell{};
}

void Display::set_cell(int row, int col, Cell c) {
  if (!on_screen(row, col)) return;
  Cell& at = cells_[row * kCols + col];
  if (at == c) return;
  at = c;
  ++version_;
}

void Display::set_char(int row, int col, uint8_t ch) {
  Cell c = cell(row, col);
  c.ch = ch;
  set_cell(row, col, c);
}

void Display::set_attr(int row, int col, uint8_t attr) {
  Cell c = cell(row, col);
  c.attr = attr;
  set_cell(row, col, c);
}

void Display::fill(Cell c) {
  cells_.fill(c);
  ++version_;
}

void Display::move_cursor(int row, int col) {
  if (row == cursor_row_ && col == cursor_col_) return;
  cursor_row_ = row;
  cursor_col_ = col;
  ++version_;
}

void Display::set_cursor_shape(CursorShape shape) {
  if (shape == cursor_shape_) return;
  cursor_shape_ = shape;
  ++version_;
}

std::string Display::row_text(int row) const {
  std::string text;
  for (int col = 0; col < kCols; ++col) text += char(cell(row, col).ch);
  return text;
}

}  // namespace pc
