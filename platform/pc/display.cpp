#include "platform/pc/display.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace pc {

namespace {

// A cell is its two bytes and nothing else, so rows compare and copy as
// bytes.
static_assert(sizeof(Cell) == 2 && std::is_trivially_copyable_v<Cell>,
              "a cell is two plain bytes");

bool same_cells(const Cell* a, const Cell* b, size_t n) {
  return std::memcmp(a, b, n * sizeof(Cell)) == 0;
}

}  // namespace

Display::Display(Adapter adapter) : adapter_(adapter) {
  for (int row = 0; row < kRows; ++row)
    row_at_[row] = static_cast<uint8_t>(row);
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

void Display::put_run(int row, int col, std::string_view chars, uint8_t attr) {
  if (!on_screen(row, col) ||
      !on_screen(row, col + static_cast<int>(chars.size()) - 1)) {
    for (char ch : chars)
      set_cell(row, col++, {static_cast<uint8_t>(ch), attr});
    return;
  }
  // The run fits one row: its cells are made first, so that comparing and
  // copying them are plain byte operations.
  std::array<Cell, kCols> run;
  const size_t n = chars.size();
  for (size_t i = 0; i < n; ++i)
    run[i] = {static_cast<uint8_t>(chars[i]), attr};
  Cell* at = row_cells(row) + col;
  if (same_cells(at, run.data(), n)) return;
  std::memcpy(at, run.data(), n * sizeof(Cell));
  ++version_;
}

void Display::scroll_up(int top, int left, int bottom, int right, Cell blank) {
  if (top > bottom || left > right) return;
  if (!on_screen(top, left) || !on_screen(bottom, right)) {
    for (int r = top; r < bottom; ++r) {
      for (int c = left; c <= right; ++c) set_cell(r, c, cell(r + 1, c));
    }
    for (int c = left; c <= right; ++c) set_cell(bottom, c, blank);
    return;
  }
  bool changed = false;
  const size_t width = static_cast<size_t>(right - left + 1);
  if (width == kCols) {
    // Whole rows: each takes the storage of the row below it, and the
    // storage of the top row, blanked, becomes the bottom row.
    const Cell* old_bottom = row_cells(bottom);
    changed = std::any_of(old_bottom, old_bottom + kCols,
                          [blank](const Cell& c) { return c != blank; });
    for (int r = top; r < bottom && !changed; ++r) {
      changed = !same_cells(row_cells(r), row_cells(r + 1), kCols);
    }
    std::rotate(row_at_.begin() + top, row_at_.begin() + top + 1,
                row_at_.begin() + bottom + 1);
    Cell* last = row_cells(bottom);
    std::fill(last, last + kCols, blank);
    if (changed) ++version_;
    return;
  }
  for (int r = top; r <= bottom; ++r) {
    Cell* to = row_cells(r) + left;
    if (r < bottom) {
      const Cell* from = row_cells(r + 1) + left;
      if (!same_cells(from, to, width)) {
        std::memcpy(to, from, width * sizeof(Cell));
        changed = true;
      }
    } else if (std::any_of(to, to + width,
                           [blank](const Cell& c) { return c != blank; })) {
      std::fill(to, to + width, blank);
      changed = true;
    }
  }
  if (changed) ++version_;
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
