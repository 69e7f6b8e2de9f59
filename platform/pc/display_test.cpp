/*
 * Checks that the block operations of the text screen give the same cells as plain writes one cell
 * at a time, and that its change marks can be relied on for redrawing. The scroll and run tests
 * draw everything twice, once through the operation and once through a simple model, then compare
 * the full 25 x 80 grid. The remaining tests look at the screen's edges, at when the version and
 * the row stamps move, and at the text and mode queries.
 */
#include "platform/pc/display.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pc {
namespace {

TEST(Display, OffScreenCellsReadBlankAndIgnoreWrites) {
  Display d;
  d.fill(Cell{'#', 0x1E});
  // Read after fill(), which raises the version even when it changes no cell, so that only the
  // writes below could move it.
  uint64_t v = d.version();
  // One position just past each of the four edges; the corner cell checked at the end is the last
  // one still inside.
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
  // Only the attribute differs here, which is enough to count as a change of the cell.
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
  // Unlike the default cell's attribute 0x07, so a row filled with this blank can be told from
  // cells read from off the screen.
  const Cell blank{' ', 0x1F};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Display moved, expected;
    for (int r = 0; r < kRows; ++r) {
      for (int col = 0; col < kCols; ++col) {
        // The attribute is the row number, so a cell never equals the one below it and every case
        // here has something to move.
        Cell patterned{static_cast<uint8_t>('A' + (r * 7 + col) % 26),
                       static_cast<uint8_t>(r)};
        moved.set_cell(r, col, patterned);
        expected.set_cell(r, col, patterned);
      }
    }
    // Top row first, because each row must be read before it is overwritten. In the corner case
    // row 24 takes its cells from row 25, which reads as the default cell, and the blank then goes
    // to row 26, where it is ignored.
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
  // Columns 0 to 79 take the path that moves whole rows, which must compare the cells to notice
  // that nothing changed.
  blanks.scroll_up(5, 0, 20, 79, Cell{});
  EXPECT_EQ(blanks.version(), v) << "blanks moved over blanks change nothing";
}

// Whole rows scroll by moving rows, not cells: what is drawn after them,
// in whole rows or in part, lands where it would on a plain grid of cells.
TEST(Display, DrawingAfterWholeRowScrollsLandsWhereItWould) {
  Display d;
  // Default cells, the same as those of a new Display, so both sides start equal.
  std::vector<std::vector<Cell>> grid(kRows, std::vector<Cell>(kCols));
  // Applies one scroll to both sides. The grid has no bounds checks, so the arguments must lie on
  // the screen.
  auto scroll = [&](int top, int left, int bottom, int right, Cell blank) {
    d.scroll_up(top, left, bottom, right, blank);
    for (int r = top; r < bottom; ++r) {
      for (int c = left; c <= right; ++c) grid[r][c] = grid[r + 1][c];
    }
    for (int c = left; c <= right; ++c) grid[bottom][c] = blank;
  };
  // Forty steps go past the 25 rows, so rows whose storage has already moved are drawn on again.
  // The text is at most seven characters from column 39 at the furthest, so it stays within the
  // row.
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
    // The top runs from row 3 to row 7 while the bottom stays at 18, which mixes the order of the
    // stored rows differently from step to step.
    scroll(3 + step % 5, 0, 18, 79, {' ', 0x1F});
    // Only columns 10 to 50 move here, so cells are copied between rows that may no longer be
    // neighbours in storage.
    if (step % 3 == 0) scroll(1, 10, 20, 50, {'.', 2});
  }
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      ASSERT_EQ(d.cell(r, c), grid[r][c]) << "row " << r << " column " << c;
    }
  }
}

// Over cells that already hold some of the run, in runs short and long
// (sixteen cells go at a time), the run writes what set_cell would one by
// one, and moves the version only when a cell changed.
TEST(Display, PutRunWritesAsCellByCellWould) {
  // At 81 characters it is long enough for the 80-cell runs.
  const std::string text =
      "The quick brown fox jumps over the lazy dog, and then it jumps over "
      "the next one.";
  struct Case {
    const char* what;
    int row, col;
    size_t size;
    uint8_t attr;
  } cases[] = {
      {"inside a row", 3, 10, 3, 0x07},
      {"up to the last column", 24, 75, 5, 0x07},
      {"past the last column", 2, 77, 5, 0x07},
      {"left of the screen", 0, -2, 4, 0x07},
      {"below the screen", 25, 0, 20, 0x07},
      {"one short of a block", 6, 1, 15, 0x07},
      {"one block", 7, 0, 16, 0x1E},
      {"a block and a cell", 8, 3, 17, 0x07},
      {"blocks and a part", 9, 9, 57, 0x07},
      {"a whole row", 10, 0, 80, 0x07},
      {"a whole row past the edge", 11, 1, 80, 0x07},
  };
  for (const Case& c : cases) {
    // The second pass starts with the run already in place, so nothing may change and the version
    // must hold still.
    for (bool over_itself : {false, true}) {
      SCOPED_TRACE(std::string(c.what) +
                   (over_itself ? ", over what it writes" : ""));
      std::string chars = text.substr(0, c.size);
      Display run, expected;
      for (Display* d : {&run, &expected}) {
        // Every third cell holds what the run puts there already.
        for (int col = 0; col < kCols; ++col) {
          // The index into the run for this column, negative to the left of it. A run from column
          // -2 meets the screen at index 2.
          const int at = col - c.col;
          const bool same = over_itself || (at % 3 == 0);
          d->set_cell(c.row, col,
                      at >= 0 && at < static_cast<int>(c.size) && same
                          ? Cell{static_cast<uint8_t>(chars[at]), c.attr}
                          : Cell{'.', 0x70});
        }
      }
      const uint64_t before = run.version();
      const uint64_t expected_before = expected.version();
      int col = c.col;
      for (char ch : chars) {
        expected.set_cell(c.row, col++, {static_cast<uint8_t>(ch), c.attr});
      }
      run.put_run(c.row, c.col, chars, c.attr);
      // Only whether the version moved is compared, not by how much. For the three-cell run two
      // cells differ, so set_cell raises it twice and put_run once.
      EXPECT_EQ(run.version() != before,
                expected.version() != expected_before);
      for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kCols; ++k) {
          ASSERT_EQ(run.cell(r, k), expected.cell(r, k))
              << "row " << r << " column " << k;
        }
      }
    }
  }
}

// A row's stamp tells whether the row may have changed: every change to a
// row's cells gives it a new stamp, and what leaves a row's cells as they
// are leaves its stamp alone, unless it moved the row (a scroll).
TEST(Display, RowStampsChangeWithTheirRows) {
  const struct {
    const char* what;
    std::function<void(Display&)> draw;
    // With -1 for both, no row is exempt, as every row number is greater than -1.
    int first_moved, last_moved;  // rows whose stamps may change regardless
  } cases[] = {
      {"a cell", [](Display& d) { d.set_cell(5, 7, {'#', 0x07}); }, -1, -1},
      {"a cell as it is", [](Display& d) { d.set_cell(5, 7, d.cell(5, 7)); },
       -1, -1},
      {"an attribute", [](Display& d) { d.set_attr(9, 0, 0x4F); }, -1, -1},
      {"a run", [](Display& d) { d.put_run(12, 30, "a new text", 0x07); }, -1,
       -1},
      {"a run as it is",
       [](Display& d) {
         // Row 12 was drawn from column 12 in attribute 12, so this writes back the same 20 cells.
         // That is long enough for the path that goes by blocks of sixteen.
         d.put_run(12, 12, d.row_text(12).substr(12, 20), 12);
       },
       -1, -1},
      {"whole rows scrolled",
       [](Display& d) { d.scroll_up(4, 0, 19, 79, {}); }, 4, 19},
      {"part of rows scrolled",
       [](Display& d) { d.scroll_up(4, 10, 19, 40, {}); }, 4, 19},
      {"the screen filled", [](Display& d) { d.fill({'*', 0x1F}); }, 0, 24},
      {"the cursor moved", [](Display& d) { d.move_cursor(3, 3); }, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Display d;
    for (int r = 0; r < kRows; ++r) {
      // Each row gets its own letter, attribute and starting column, so scrolling one row onto
      // another shows up as a change.
      d.put_run(r, r, "row " + std::string(20, char('A' + r)),
                static_cast<uint8_t>(r));
    }
    std::vector<std::vector<Cell>> cells(kRows);
    std::vector<uint64_t> stamps;
    for (int r = 0; r < kRows; ++r) {
      for (int k = 0; k < kCols; ++k) cells[r].push_back(d.cell(r, k));
      stamps.push_back(d.row_stamp(r));
    }
    c.draw(d);
    for (int r = 0; r < kRows; ++r) {
      bool changed = false;
      for (int k = 0; k < kCols; ++k) changed |= d.cell(r, k) != cells[r][k];
      // A changed row needs a new stamp even inside the exempt range; the exemption only covers
      // rows whose cells stayed the same.
      if (changed) {
        EXPECT_NE(d.row_stamp(r), stamps[r]) << "row " << r;
      } else if (r < c.first_moved || r > c.last_moved) {
        EXPECT_EQ(d.row_stamp(r), stamps[r]) << "row " << r;
      }
    }
  }
  // Rows on the screen have stamps of 1 or more, so 0 cannot be mistaken for one of them.
  EXPECT_EQ(Display().row_stamp(-1), 0u);
  EXPECT_EQ(Display().row_stamp(kRows), 0u);
}

TEST(Display, RowTextKeepsBytesAndAdapterGivesTheMode) {
  Display mono(Adapter::kMono);
  mono.set_char(1, 0, 0xC4);
  mono.set_char(1, 79, 'z');
  // One byte, 78 blanks and one byte make the full 80 columns; the row is not trimmed or converted
  // to UTF-8.
  EXPECT_EQ(mono.row_text(1), "\xC4" + std::string(78, ' ') + "z");
  EXPECT_EQ(mono.text_mode(), 7);
  EXPECT_EQ(Display().text_mode(), 3);
}

}  // namespace
}  // namespace pc
