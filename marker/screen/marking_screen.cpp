/*
 * Keeps the window of group threads shown on the marking screen and draws it on the terminal. The
 * state is in g.mark: first_shown and last_shown bound the window, bottom_row is its last used
 * row, and current_row and current name the highlighted thread. The moves change the highlight
 * inside the window and fall through to the scroll functions at its edges, which either shift the
 * window by one line or call draw_page. Row colours are left to the callers.
 */
#include "marker/screen/marking_screen.h"

#include <algorithm>

#include "marker/screen/screen_ops.h"

namespace marker {

namespace {

constexpr size_t kRowTextWidth = 65;  // a thread row's text, from column 2
constexpr size_t kCountWidth = 4;     // "[" and the count
constexpr size_t kStatusWidth = 24;
constexpr int kTextCol = 2;

std::string pad_right(std::string s, size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

std::string pad_left(const std::string& s, size_t width) {
  return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

bool freeze_mode(const Gleaner& g) { return !g.settings.page_scrolling; }

// Sets current from current_row, the invariant that ties them.
void sync_krow(MarkScreen& m) {
  m.current = m.first_shown + m.current_row - kFirstThreadRow;
}

}  // namespace

// g.mark.positions turns the 1-based group position into an index into g.forum.threads, and the
// reference lets put_mark change the record itself.
ThreadRecord& group_thread(Gleaner& g, int k) {
  return g.forum.threads[static_cast<size_t>(g.mark.positions[k])];
}

const ThreadRecord& group_thread(const Gleaner& g, int k) {
  return g.forum.threads[static_cast<size_t>(g.mark.positions[k])];
}

std::string thread_section(const Gleaner& g, const ThreadRecord& t) {
  return g.store.fetch(t.subject).substr(0, 2);
}

std::string thread_subject(const Gleaner& g, const ThreadRecord& t) {
  std::string entry = g.store.fetch(t.subject);
  // The test comes first because substr(2) throws on an entry shorter than two characters.
  return entry.size() > 2 ? entry.substr(2) : std::string();
}

std::string thread_row_text(const Gleaner& g, int k) {
  const ThreadRecord& t = group_thread(g, k);
  std::string section = thread_section(g, t);
  std::string subject = thread_subject(g, t);
  auto name = g.forum.section_names.find(section);

  // The padding keeps the mark in column 9 for counts of up to three digits: 7 gives "  [7" and 12
  // gives " [12" before the bracket closes.
  std::string text = pad_left("[" + std::to_string(t.count), kCountWidth);
  text += "]  ";
  text += t.mark;
  text += "  ";
  text += pad_right(subject, kSubjectWidth);
  text += "  S" + pad_left(section, 2) + " / ";
  if (name != g.forum.section_names.end()) text += name->second;
  // Cutting before the end-of-group text is added keeps a long section name from pushing that text
  // along the row.
  if (text.size() > kRowTextWidth) text.resize(kRowTextWidth);
  if (k == g.mark.group_size)
    text = pad_right(text, kRowTextWidth) + catalogue_line(g, kLineEndOfGroup);
  // A full-width row overwrites whatever the row showed before, so draw_thread_row needs no
  // clearing.
  return pad_right(std::string(kTextCol, ' ') + text, kScreenCols)
      .substr(0, kScreenCols);
}

void draw_thread_row(Gleaner& g, int row, int k) {
  g.term.move_to(row, 0);
  g.term.write(thread_row_text(g, k));
}

// Leaves current_row and current alone, so the caller must set them afterwards. jfirst must not
// exceed group_size: bottom_row and last_shown are set only when a thread is drawn, and would
// otherwise keep their old values.
void draw_page(Gleaner& g, int jfirst) {
  MarkScreen& m = g.mark;
  if (!m.hide_working) show_working(g);
  m.first_shown = jfirst;
  int k = jfirst;
  for (int row = kFirstThreadRow; row <= kLastThreadRow; ++row) {
    if (k <= m.group_size) {
      draw_thread_row(g, row, k);
      m.bottom_row = row;
      m.last_shown = k;
      ++k;
    } else {
      g.term.move_to(row, 0);
      g.term.clear_to_row_end();
    }
  }
}

void go_to_top(Gleaner& g) {
  g.mark.current_row = kFirstThreadRow;
  g.mark.current = g.mark.first_shown;
}

void go_to_bottom(Gleaner& g) {
  g.mark.current_row = g.mark.bottom_row;
  g.mark.current = g.mark.last_shown;
}

bool move_up(Gleaner& g) {
  MarkScreen& m = g.mark;
  if (m.current_row > kFirstThreadRow) {
    --m.current_row;
    --m.current;
    return true;
  }
  return scroll_back(g);
}

bool move_down(Gleaner& g) {
  MarkScreen& m = g.mark;
  if (m.current_row < m.bottom_row) {
    ++m.current_row;
    ++m.current;
    return true;
  }
  return scroll_forward(g);
}

bool arrow_up(Gleaner& g) {
  // When the list is already at the group's first thread the scroll fails, and the highlight
  // itself moves up from the freeze row.
  if (g.mark.current_row == g.settings.freeze_row && scroll_back(g))
    return true;
  return move_up(g);
}

bool arrow_down(Gleaner& g) {
  if (g.mark.current_row == g.settings.freeze_row && scroll_forward(g))
    return true;
  return move_down(g);
}

bool scroll_back(Gleaner& g) {
  MarkScreen& m = g.mark;
  if (m.first_shown == 1) return false;
  if (freeze_mode(g)) {
    // The window bounds change before the drawing, since the row that opens at the top must show
    // the new first_shown. current_row stays, so current drops by one to keep the invariant.
    --m.first_shown;
    --m.last_shown;
    g.term.scroll_down(kFirstThreadRow, m.bottom_row);
    draw_thread_row(g, kFirstThreadRow, m.first_shown);
    --m.current;
  } else {
    draw_page(g, std::max(1, m.first_shown - 1 - kPageRows));
    m.current_row = m.bottom_row;
    sync_krow(m);
  }
  return true;
}

bool scroll_forward(Gleaner& g) {
  MarkScreen& m = g.mark;
  if (m.last_shown == m.group_size) return false;
  if (freeze_mode(g)) {
    ++m.first_shown;
    ++m.last_shown;
    g.term.scroll_up(kFirstThreadRow, m.bottom_row);
    draw_thread_row(g, m.bottom_row, m.last_shown);
    ++m.current;
  } else {
    // The page may be short, but last_shown was below group_size, so its top row surely holds a
    // thread for the highlight.
    draw_page(g, m.last_shown + 1);
    m.current_row = kFirstThreadRow;
    m.current = m.first_shown;
  }
  return true;
}

void put_mark(Gleaner& g, char mark) {
  // The record changes first, because the redrawn row reads its mark from there.
  group_thread(g, g.mark.current).mark = mark;
  draw_thread_row(g, g.mark.current_row, g.mark.current);
}

std::string current_section(const Gleaner& g) {
  return thread_section(g, group_thread(g, g.mark.current));
}

void show_position(Gleaner& g) {
  std::string text =
      catalogue_line(g, kLineAt) + std::to_string(g.mark.current) +
      catalogue_line(g, kLineOf) + std::to_string(g.mark.group_size) +
      catalogue_line(g, kLineInGroup);
  g.term.move_to(kHeadingRow, kPositionColumn);
  // The padding wipes the rest of a longer earlier text; "(at 100 of 100 in group)" just fills the
  // 24 columns.
  g.term.write(pad_right(text, kStatusWidth));
}

void show_working(Gleaner& g) {
  g.term.move_to(kHeadingRow, kPositionColumn);
  g.term.write(catalogue_line(g, kLineWorking));
  g.term.show();
}

void put_help_rows(Gleaner& g, const std::string& first,
                   const std::string& second) {
  const int help_col = 4;
  g.term.move_to(kHelpRow1, help_col);
  g.term.clear_to_row_end();
  g.term.write(first);
  g.term.move_to(kHelpRow2, help_col);
  g.term.clear_to_row_end();
  g.term.write(second);
}

}  // namespace marker
