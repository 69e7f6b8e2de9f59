#include "platform/pc/display.h"

#include <algorithm>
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

void fill_cells(Cell* at, size_t n, Cell c) {
  uint16_t word;
  std::memcpy(&word, &c, sizeof word);
  for (size_t i = 0; i < n; ++i) {
    std::memcpy(static_cast<void*>(at + i), &word, sizeof word);
  }
}

// Sixteen bytes as one value, which GCC and Clang take byte by byte in
// arithmetic and comparisons, in vector instructions where the machine has
// them: a run's cells are made, compared and copied sixteen at a time.
using Bytes16 = uint8_t __attribute__((vector_size(16)));
constexpr size_t kRunBlock = sizeof(Bytes16);

Bytes16 load16(const void* from) {
  Bytes16 bytes;
  std::memcpy(&bytes, from, sizeof bytes);
  return bytes;
}

// Writes sixteen characters in attribute attrs (sixteen copies of it) from
// at on, and returns the bits that differ from the cells they replace.
Bytes16 put_block(Cell* at, const char* chars, Bytes16 attrs) {
  const Bytes16 glyphs = load16(chars);
  // Each character followed by the attribute, as a cell holds them.
  const Bytes16 first = __builtin_shufflevector(
      glyphs, attrs, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
  const Bytes16 second =
      __builtin_shufflevector(glyphs, attrs, 8, 24, 9, 25, 10, 26, 11, 27, 12,
                              28, 13, 29, 14, 30, 15, 31);
  const Bytes16 differ = (load16(at) ^ first) | (load16(at + 8) ^ second);
  std::memcpy(static_cast<void*>(at), &first, sizeof first);
  std::memcpy(static_cast<void*>(at + 8), &second, sizeof second);
  return differ;
}

// Writes a run of kRunBlock cells or more in blocks, the last one reaching
// back over cells already written to end with the run's last cell; true
// when a cell changed.
bool put_blocks(Cell* at, std::string_view chars, uint8_t attr) {
  const Bytes16 attrs = Bytes16{} + attr;
  const size_t n = chars.size();
  Bytes16 differ{};
  for (size_t i = 0; i + kRunBlock <= n; i += kRunBlock) {
    differ |= put_block(at + i, chars.data() + i, attrs);
  }
  differ |= put_block(at + n - kRunBlock, chars.data() + n - kRunBlock, attrs);
  uint64_t halves[2];
  std::memcpy(halves, &differ, sizeof halves);
  return (halves[0] | halves[1]) != 0;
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
  stored_stamps_.fill(++version_);
}

void Display::put_run(int row, int col, std::string_view chars, uint8_t attr) {
  if (!on_screen(row, col) ||
      !on_screen(row, col + static_cast<int>(chars.size()) - 1)) {
    for (char ch : chars)
      set_cell(row, col++, {static_cast<uint8_t>(ch), attr});
    return;
  }
  Cell* at = row_cells(row) + col;
  bool changed = false;
  if (chars.size() < kRunBlock) {
    // A few cells, such as a number redrawn, go one by one.
    for (size_t i = 0; i < chars.size(); ++i) {
      const Cell c{static_cast<uint8_t>(chars[i]), attr};
      if (at[i] == c) continue;
      at[i] = c;
      changed = true;
    }
  } else {
    changed = put_blocks(at, chars, attr);
  }
  if (changed) row_changed(row);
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
    const uint8_t top_row = row_at_[top];
    std::memmove(&row_at_[top], &row_at_[top + 1],
                 static_cast<size_t>(bottom - top));
    row_at_[bottom] = top_row;
    fill_cells(row_cells(bottom), kCols, blank);
    if (changed) row_changed(bottom);
    return;
  }
  const uint64_t stamp = version_ + 1;
  for (int r = top; r <= bottom; ++r) {
    Cell* to = row_cells(r) + left;
    bool row_changes = false;
    if (r < bottom) {
      const Cell* from = row_cells(r + 1) + left;
      if (!same_cells(from, to, width)) {
        std::memcpy(to, from, width * sizeof(Cell));
        row_changes = true;
      }
    } else if (std::any_of(to, to + width,
                           [blank](const Cell& c) { return c != blank; })) {
      fill_cells(to, width, blank);
      row_changes = true;
    }
    if (row_changes) stored_stamps_[row_at_[r]] = stamp;
    changed = changed || row_changes;
  }
  if (changed) version_ = stamp;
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
