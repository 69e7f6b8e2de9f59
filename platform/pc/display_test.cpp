#include "platform/pc/display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc {
namespace {

TEST(Display, OffScreenCellsReadBlankAndIgnoreWrites) {
  Display d;
  d.fill(Cell{'#', 0x1E});
  uint64_t v = d.version();
  for (auto [row, col] : {std::pair{-1, 0}, {25, 0}, {0, -1}, {0, 80}}) {
    SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
    d.set_cell(row, col, Cell{'x', 0x70});
    EXPECT_EQ(d.cell(row, col), (Cell{' ', 0x07}));
  }
  EXPECT_EQ(d.version(), v);
  EXPECT_EQ(d.cell(24, 79), (Cell{'#', 0x1E}));
}

TEST(Display, VersionMovesOnlyOnChanges) {
  Display d;
  uint64_t v = d.version();
  d.set_char(3, 4, ' ');  // already a blank
  d.move_cursor(0, 0);
  d.set_cursor_shape(CursorShape{});
  EXPECT_EQ(d.version(), v);
  d.set_attr(3, 4, 0x1F);
  EXPECT_GT(d.version(), v);
  EXPECT_EQ(d.cell(3, 4), (Cell{' ', 0x1F}));
}

// The block move gives what moving cell by cell gives, on and off the
// screen's edges, and leaves the version alone when nothing changes.
TEST(Display, ScrollUpMovesABlockAsCellByCellWould) {
  struct Case {
    const char* what;
    int top, left, bottom, right;
  } cases[] = {
      {"a window inside the screen", 4, 1, 19, 78},
      {"the whole screen", 0, 0, 24, 79},
      {"whole rows inside the screen", 2, 0, 17, 79},
      {"one row", 7, 10, 7, 20},
      {"past the bottom right corner", 20, 70, 26, 85},
      {"above and left of the screen", -2, -3, 2, 5},
  };
  const Cell blank{' ', 0x1F};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Display moved, expected;
    for (int r = 0; r < kRows; ++r) {
      for (int col = 0; col < kCols; ++col) {
        Cell patterned{static_cast<uint8_t>('A' + (r * 7 + col) % 26),
                       static_cast<uint8_t>(r)};
        moved.set_cell(r, col, patterned);
        expected.set_cell(r, col, patterned);
      }
    }
    for (int r = c.top; r < c.bottom; ++r) {
      for (int col = c.left; col <= c.right; ++col) {
        expected.set_cell(r, col, expected.cell(r + 1, col));
      }
    }
    for (int col = c.left; col <= c.right; ++col) {
      expected.set_cell(c.bottom, col, blank);
    }
    uint64_t v = moved.version();
    moved.scroll_up(c.top, c.left, c.bottom, c.right, blank);
    EXPECT_GT(moved.version(), v);
    for (int r = 0; r < kRows; ++r) {
      for (int col = 0; col < kCols; ++col) {
        ASSERT_EQ(moved.cell(r, col), expected.cell(r, col))
            << "row " << r << " column " << col;
      }
    }
  }
  Display blanks;
  uint64_t v = blanks.version();
  blanks.scroll_up(5, 0, 20, 79, Cell{});
  EXPECT_EQ(blanks.version(), v) << "blanks moved over blanks change nothing";
}

// Whole rows scroll by moving rows, not cells: what is drawn after them,
// in whole rows or in part, lands where it would on a plain grid of cells.
TEST(Display, DrawingAfterWholeRowScrollsLandsWhereItWould) {
  Display d;
  std::vector<std::vector<Cell>> grid(kRows, std::vector<Cell>(kCols));
  auto scroll = [&](int top, int left, int bottom, int right, Cell blank) {
    d.scroll_up(top, left, bottom, right, blank);
    for (int r = top; r < bottom; ++r) {
      for (int c = left; c <= right; ++c) grid[r][c] = grid[r + 1][c];
    }
    for (int c = left; c <= right; ++c) grid[bottom][c] = blank;
  };
  for (int step = 0; step < 40; ++step) {
    int row = step % kRows;
    std::string text = "step " + std::to_string(step);
    d.put_run(row, step % 60, text, static_cast<uint8_t>(step));
    for (size_t i = 0; i < text.size(); ++i) {
      grid[row][step % 60 + i] = {static_cast<uint8_t>(text[i]),
                                  static_cast<uint8_t>(step)};
    }
    d.set_cell(24 - row, 79, {'#', 1});
    grid[24 - row][79] = {'#', 1};
    scroll(3 + step % 5, 0, 18, 79, {' ', 0x1F});
    if (step % 3 == 0) scroll(1, 10, 20, 50, {'.', 2});
  }
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      ASSERT_EQ(d.cell(r, c), grid[r][c]) << "row " << r << " column " << c;
    }
  }
}

TEST(Display, PutRunWritesAsCellByCellWould) {
  struct Case {
    const char* what;
    int row, col;
    std::string chars;
  } cases[] = {
      {"inside a row", 3, 10, "abc"},
      {"up to the last column", 24, 75, "vwxyz"},
      {"past the last column", 2, 77, "12345"},
      {"left of the screen", 0, -2, "abcd"},
      {"nothing new", 5, 0, "     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Display run, expected;
    int col = c.col;
    for (char ch : c.chars) {
      expected.set_cell(c.row, col++, {static_cast<uint8_t>(ch), 0x07});
    }
    run.put_run(c.row, c.col, c.chars, 0x07);
    EXPECT_EQ(run.version() > 0, expected.version() > 0);
    for (int r = 0; r < kRows; ++r)
      EXPECT_EQ(run.row_text(r), expected.row_text(r));
  }
}

TEST(Display, RowTextKeepsBytesAndAdapterGivesTheMode) {
  Display mono(Adapter::kMono);
  mono.set_char(1, 0, 0xC4);
  mono.set_char(1, 79, 'z');
  EXPECT_EQ(mono.row_text(1), "\xC4" + std::string(78, ' ') + "z");
  EXPECT_EQ(mono.text_mode(), 7);
  EXPECT_EQ(Display().text_mode(), 3);
}

}  // namespace
}  // namespace pc
