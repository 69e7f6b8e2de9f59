#include "marker/screen/screen_ops.h"

#include "marker/dos_routines.h"
#include "platform/host.h"

namespace marker {

namespace {

// The attribute of a row kind: its colour setting, or the fixed monochrome
// value without COLORFLAG. Colour settings are used by their low byte.
void row_colour(Gleaner& g, int row, int colour, uint8_t mono) {
  uint8_t attr = g.settings.COLORFLAG ? static_cast<uint8_t>(colour) : mono;
  g.term.set_row_colour(row, attr);
}

constexpr uint8_t kMonoNormal = 7, kMonoBright = 15;

}  // namespace

void colour_normal_row(Gleaner& g, int row) {
  row_colour(g, row, g.settings.NORMALCOLOR, kMonoNormal);
}
void colour_highlight_row(Gleaner& g, int row) {
  row_colour(g, row, g.settings.REVERSECOLOR, kMonoBright);
}
void colour_word_highlight_row(Gleaner& g, int row) {
  row_colour(g, row, g.settings.GREVERSECOLOR, kMonoBright);
}
void colour_status_row(Gleaner& g, int row) {
  row_colour(g, row, g.settings.STATUSCOLOR, kMonoNormal);
}
void colour_help_row(Gleaner& g, int row) {
  row_colour(g, row, g.settings.HELPCOLOR, kMonoNormal);
}
void colour_dialog_help_row(Gleaner& g, int row) {
  row_colour(g, row, g.settings.GHELPCOLOR, kMonoNormal);
}

void colour_thread_rows(Gleaner& g) {
  for (int row = FIRSTROW; row <= LASTROW; ++row) colour_normal_row(g, row);
}

void clear_screen(Gleaner& g) {
  g.term.clear_screen();
  g.DISPLINEROW = 0;
}

KeyCode get_key(Gleaner& g) { return g.term.get_key(g.settings.NOKEYCLRFLAG); }

ScreenInput key_or_mouse(Gleaner& g) {
  return g.term.read_input(g.settings.NOKEYCLRFLAG);
}

void show_line(Gleaner& g, const std::string& s) {
  if (g.DISPLINEROW > kScreenRows - 1) {
    g.DISPLINEROW = kScreenRows - 1;
    g.term.scroll_up(0, kScreenRows - 1);
  }
  g.term.move_to(g.DISPLINEROW, 0);
  g.term.write(s);
  g.term.move_cursor(g.DISPLINEROW, static_cast<int>(s.size()));
  ++g.DISPLINEROW;
  g.term.show();
}

void show_catalogue_lines(Gleaner& g, int a, int b) {
  show_line(g, SL(g, a));
  for (int n = a + 1; n <= b; ++n) show_line(g, SL(g, n));
}

void new_screen(Gleaner& g) {
  clear_screen(g);
  show_catalogue_lines(g, CAT_BANNER_FIRST, CAT_BANNER_LAST);
}

KeyCode ask_next_or_previous(Gleaner& g) {
  show_catalogue_lines(g, CAT_NAV_FIRST, CAT_NAV_LAST);
  return get_key(g);
}

void say_processing(Gleaner& g, const std::string& s) {
  show_line(g, SL(g, CAT_PROCESSING) + s + "...");
}

void report_failed_write(Gleaner& g, const std::string& s) {
  show_line(g, SL(g, CAT_CANT_WRITE) + s);
  normal_end(g, 1);
}

void normal_end(Gleaner& g, int status) {
  show_line(g, "");
  EXIT2DOS(status);
}

void quick_end(Gleaner& g) {
  g.term.shutdown();
  EXIT2DOS(0);
}

void write_console_line(Gleaner& g, const std::string& line) {
  g.term.shutdown();
  g.host.out << line << '\n';
  g.host.out.flush();
}

}  // namespace marker
