#include "merger/screen/counters.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "merger/console/console.h"
#include "merger/run/merge_steps.h"
#include "merger/screen/column_line.h"

namespace merger {

namespace {

constexpr int kCountersRow = 18;  // of the work area
constexpr int kCountersScreenRow = rows::kWorkTop + kCountersRow - 1;

// One count of the line: the text before it, its width (and the first
// count too wide for it), its word and the word's plural ending, dropped
// when the count is 1.
struct CountField {
  std::string_view before;
  size_t width;
  int too_wide;
  std::string_view word;
  std::string_view plural;
  int16_t Counters::*count;
};

constexpr CountField kFields[] = {
    {"  Written: ", 4, 10000, " msg", "s", &Counters::written_count},
    {" ", 3, 1000, " PPN", "'s", &Counters::ppn_count},
    {" ", 3, 1000, " file", "s", &Counters::file_count},
    {"    Killed: ", 4, 10000, " msg", "s", &Counters::killed_count},
    {" ", 3, 1000, " PPN", "'s", &Counters::killed_ppn_count},
};
constexpr size_t kFieldCount = std::size(kFields);

// The note left on the counters row: each count, the column its number
// starts at, then the line's attribute and length.
constexpr size_t kNoteColumns = kFieldCount;
constexpr size_t kNoteAttr = 2 * kFieldCount;
constexpr size_t kNoteLength = kNoteAttr + 1;
static_assert(kNoteLength < std::tuple_size_v<TextConsole::RowNote>);

std::string_view ending(int count, std::string_view plural) {
  return count == 1 ? "" : plural;
}

// The line, and where each count's number starts in it (0-based).
ColumnLine counters_columns(const Counters& n,
                            std::array<size_t, kFieldCount>* starts = nullptr) {
  ColumnLine line;
  for (size_t i = 0; i < kFieldCount; ++i) {
    const CountField& f = kFields[i];
    const int count = n.*f.count;
    line.text(f.before);
    if (starts) (*starts)[i] = line.view().size();
    line.number(count, f.width).text(f.word).text(ending(count, f.plural));
  }
  return line;
}

// The cells a count's number takes: its field's width, or more for a count
// too wide for it.
size_t number_cells(int count, const CountField& f) {
  if (count >= 0 && count < f.too_wide) return f.width;
  char digits[kDecimalMax];
  return std::max(f.width, decimal(count, digits).size());
}

// A count's number as the line shows it, right-aligned in the cells it
// takes there.
std::string_view number_text(int count, size_t cells,
                             char (&text)[kDecimalMax]) {
  char digits[kDecimalMax];
  const std::string_view number = decimal(count, digits);
  const size_t blanks = cells - number.size();
  std::memset(text, ' ', blanks);
  std::memcpy(text + blanks, number.data(), number.size());
  return std::string_view(text, cells);
}

// Draws the line whole, written and the rest of its row cleared, and leaves
// a note of it on the row for the next drawing.
void draw_line(Console& c, const Counters& n) {
  std::array<size_t, kFieldCount> starts;
  const ColumnLine line = counters_columns(n, &starts);
  c.write(line.view());
  c.clear_to_eol();
  // A line that reaches the right edge moves on to the next row and is not
  // kept to be redrawn in part.
  if (line.view().size() >= static_cast<size_t>(c.window_width())) return;
  TextConsole::RowNote note{};
  for (size_t i = 0; i < kFieldCount; ++i) {
    note[i] = n.*kFields[i].count;
    note[kNoteColumns + i] = static_cast<int32_t>(starts[i]) + 1;
  }
  note[kNoteAttr] = c.attr();
  note[kNoteLength] = static_cast<int32_t>(line.view().size());
  c.note_row(kCountersScreenRow, note);
}

// With the row as the note says it was drawn, only the numbers of the counts
// that changed are drawn again, when each of them keeps its cells and its
// ending so that the rest of the line stays where it is; the cursor ends
// where writing the line would leave it, and the picture is offered to the
// terminal where writing and clearing the rest of the row would offer it.
// False, with nothing drawn, when the line has to be written whole.
bool redraw_changed_counts(Console& c, TextConsole::RowNote& shown,
                           const Counters& n) {
  if (shown[kNoteAttr] != c.attr()) return false;
  size_t changed[kFieldCount];
  size_t cells[kFieldCount];
  size_t changes = 0;
  for (size_t i = 0; i < kFieldCount; ++i) {
    const CountField& f = kFields[i];
    const int was = shown[i], now = n.*f.count;
    if (was == now) continue;
    cells[changes] = number_cells(now, f);
    if ((was == 1) != (now == 1) || number_cells(was, f) != cells[changes]) {
      return false;
    }
    changed[changes++] = i;
  }
  for (size_t k = 0; k < changes; ++k) {
    const size_t i = changed[k];
    const int was = shown[i], now = n.*kFields[i].count;
    const int column = shown[kNoteColumns + i];
    char text[kDecimalMax];
    if (was >= 0 && now == was + 1 && was % 10 != 9) {
      // One more, as after most messages: only the last digit changes.
      text[0] = static_cast<char>('0' + now % 10);
      c.patch(column + static_cast<int>(cells[k]) - 1,
              std::string_view(text, 1));
    } else {
      c.patch(column, number_text(now, cells[k], text));
    }
    shown[i] = now;
  }
  c.move_to(shown[kNoteLength] + 1, kCountersRow);
  // Writing the line and clearing the rest of its row each offer the
  // picture to the terminal: offering it as often keeps what the terminal
  // sees, and when, the same as after a whole line.
  c.screen().drawn();
  c.screen().drawn();
  c.renote_row(kCountersScreenRow);
  return true;
}

}  // namespace

std::string counters_line(const Counters& n) {
  return counters_columns(n).take();
}

void show_counters(Run& run) {
  Console& c = *run.screen.console;
  c.select(Region::kWork);
  c.set_attr(c.colour(Role::kFiles));
  c.move_to(1, kCountersRow);
  TextConsole::RowNote* shown = c.row_note(kCountersScreenRow);
  if (shown && redraw_changed_counts(c, *shown, run.counters)) return;
  draw_line(c, run.counters);
}

}  // namespace merger
