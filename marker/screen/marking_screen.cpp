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

bool freeze_mode(const Gleaner& g) { return !g.settings.TAPSCRLFLAG; }

// Sets KROW from CURROW, the invariant that ties them.
void sync_krow(MarkScreen& m) { m.KROW = m.KFIRST + m.CURROW - FIRSTROW; }

}  // namespace

ThreadRecord& group_thread(Gleaner& g, int k) {
  return g.forum.QARRAY[static_cast<size_t>(g.mark.MKARRAY[k])];
}

const ThreadRecord& group_thread(const Gleaner& g, int k) {
  return g.forum.QARRAY[static_cast<size_t>(g.mark.MKARRAY[k])];
}

std::string thread_section(const Gleaner& g, const ThreadRecord& t) {
  return g.store.fetch(t.subject).substr(0, 2);
}

std::string thread_subject(const Gleaner& g, const ThreadRecord& t) {
  std::string entry = g.store.fetch(t.subject);
  return entry.size() > 2 ? entry.substr(2) : std::string();
}

std::string thread_row_text(const Gleaner& g, int k) {
  const ThreadRecord& t = group_thread(g, k);
  std::string section = thread_section(g, t);
  std::string subject = thread_subject(g, t);
  auto name = g.forum.STBL.find(section);

  std::string text = pad_left("[" + std::to_string(t.count), kCountWidth);
  text += "]  ";
  text += t.mark;
  text += "  ";
  text += pad_right(subject, kSubjectWidth);
  text += "  S" + pad_left(section, 2) + " / ";
  if (name != g.forum.STBL.end()) text += name->second;
  if (text.size() > kRowTextWidth) text.resize(kRowTextWidth);
  if (k == g.mark.NTHREADS)
    text = pad_right(text, kRowTextWidth) + SL(g, CAT_END_OF_GROUP);
  return pad_right(std::string(kTextCol, ' ') + text, kScreenCols)
      .substr(0, kScreenCols);
}

void draw_thread_row(Gleaner& g, int row, int k) {
  g.term.move_to(row, 0);
  g.term.write(thread_row_text(g, k));
}

void draw_page(Gleaner& g, int jfirst) {
  MarkScreen& m = g.mark;
  if (!m.WORKOFF) show_working(g);
  m.KFIRST = jfirst;
  int k = jfirst;
  for (int row = FIRSTROW; row <= LASTROW; ++row) {
    if (k <= m.NTHREADS) {
      draw_thread_row(g, row, k);
      m.BOTTOM = row;
      m.KLAST = k;
      ++k;
    } else {
      g.term.move_to(row, 0);
      g.term.clear_to_row_end();
    }
  }
}

void go_to_top(Gleaner& g) {
  g.mark.CURROW = FIRSTROW;
  g.mark.KROW = g.mark.KFIRST;
}

void go_to_bottom(Gleaner& g) {
  g.mark.CURROW = g.mark.BOTTOM;
  g.mark.KROW = g.mark.KLAST;
}

bool move_up(Gleaner& g) {
  MarkScreen& m = g.mark;
  if (m.CURROW > FIRSTROW) {
    --m.CURROW;
    --m.KROW;
    return true;
  }
  return scroll_back(g);
}

bool move_down(Gleaner& g) {
  MarkScreen& m = g.mark;
  if (m.CURROW < m.BOTTOM) {
    ++m.CURROW;
    ++m.KROW;
    return true;
  }
  return scroll_forward(g);
}

bool arrow_up(Gleaner& g) {
  if (g.mark.CURROW == g.settings.FREEZEROW && scroll_back(g)) return true;
  return move_up(g);
}

bool arrow_down(Gleaner& g) {
  if (g.mark.CURROW == g.settings.FREEZEROW && scroll_forward(g)) return true;
  return move_down(g);
}

bool scroll_back(Gleaner& g) {
  MarkScreen& m = g.mark;
  if (m.KFIRST == 1) return false;
  if (freeze_mode(g)) {
    --m.KFIRST;
    --m.KLAST;
    g.term.scroll_down(FIRSTROW, m.BOTTOM);
    draw_thread_row(g, FIRSTROW, m.KFIRST);
    --m.KROW;
  } else {
    draw_page(g, std::max(1, m.KFIRST - 1 - NUMROWS));
    m.CURROW = m.BOTTOM;
    sync_krow(m);
  }
  return true;
}

bool scroll_forward(Gleaner& g) {
  MarkScreen& m = g.mark;
  if (m.KLAST == m.NTHREADS) return false;
  if (freeze_mode(g)) {
    ++m.KFIRST;
    ++m.KLAST;
    g.term.scroll_up(FIRSTROW, m.BOTTOM);
    draw_thread_row(g, m.BOTTOM, m.KLAST);
    ++m.KROW;
  } else {
    draw_page(g, m.KLAST + 1);
    m.CURROW = FIRSTROW;
    m.KROW = m.KFIRST;
  }
  return true;
}

void put_mark(Gleaner& g, char mark) {
  group_thread(g, g.mark.KROW).mark = mark;
  draw_thread_row(g, g.mark.CURROW, g.mark.KROW);
}

std::string current_section(const Gleaner& g) {
  return thread_section(g, group_thread(g, g.mark.KROW));
}

void show_position(Gleaner& g) {
  std::string text = SL(g, CAT_AT) + std::to_string(g.mark.KROW) +
                     SL(g, CAT_OF) + std::to_string(g.mark.NTHREADS) +
                     SL(g, CAT_IN_GROUP);
  g.term.move_to(STATLINE2, STATCOLR);
  g.term.write(pad_right(text, kStatusWidth));
}

void show_working(Gleaner& g) {
  g.term.move_to(STATLINE2, STATCOLR);
  g.term.write(SL(g, CAT_WORKING));
  g.term.show();
}

void put_help_rows(Gleaner& g, const std::string& first,
                   const std::string& second) {
  const int help_col = 4;
  g.term.move_to(HELPLINE1, help_col);
  g.term.clear_to_row_end();
  g.term.write(first);
  g.term.move_to(HELPLINE2, help_col);
  g.term.clear_to_row_end();
  g.term.write(second);
}

}  // namespace marker
