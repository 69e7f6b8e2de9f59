#include "platform/pc/display.h"

#include <gtest/gtest.h>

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
