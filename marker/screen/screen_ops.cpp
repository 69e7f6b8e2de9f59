/*
 * Puts gleaner's colours, running text and program endings on top of g.term. Running text goes
 * through show_line, which keeps the next free row in g.text_row; the banner, prompts and messages
 * are built on it, and clear_screen sets it back to 0. The endings differ in whether the terminal
 * is shut down before the program exits.
 */
#include "marker/screen/screen_ops.h"

#include "marker/state/dos_routines.h"
#include "platform/host.h"

namespace marker {

namespace {

// The attribute of a row kind: its colour setting, or the fixed monochrome
// value without use_colour. Colour settings are used by their low byte.
void row_colour(Gleaner& g, int row, int colour, uint8_t mono) {
  // The cast keeps the low byte, so a setting of 262 gives attribute 6.
  uint8_t attr = g.settings.use_colour ? static_cast<uint8_t>(colour) : mono;
  g.term.set_row_colour(row, attr);
}

constexpr uint8_t kMonoNormal = 7, kMonoBright = 15;

}  // namespace

void colour_normal_row(Gleaner& g, int row) {
  row_colour(g, row, g.settings.normal_colour, kMonoNormal);
}
void colour_highlight_row(Gleaner& g, int row) {
  row_colour(g, row, g.settings.highlight_colour, kMonoBright);
}
void colour_word_highlight_row(Gleaner& g, int row) {
  row_colour(g, row, g.settings.word_highlight_colour, kMonoBright);
}
void colour_status_row(Gleaner& g, int row) {
  row_colour(g, row, g.settings.status_colour, kMonoNormal);
}
void colour_help_row(Gleaner& g, int row) {
  row_colour(g, row, g.settings.help_colour, kMonoNormal);
}
void colour_dialog_help_row(Gleaner& g, int row) {
  row_colour(g, row, g.settings.dialog_help_colour, kMonoNormal);
}

void colour_thread_rows(Gleaner& g) {
  for (int row = kFirstThreadRow; row <= kLastThreadRow; ++row)
    colour_normal_row(g, row);
}

void clear_screen(Gleaner& g) {
  g.term.clear_screen();
  g.text_row = 0;
}

KeyCode get_key(Gleaner& g) {
  return g.term.get_key(g.settings.keep_typeahead);
}

ScreenInput key_or_mouse(Gleaner& g) {
  return g.term.read_input(g.settings.keep_typeahead);
}

void show_line(Gleaner& g, const std::string& s) {
  // The scroll waits until another line needs the room. After row 24 is written text_row is 25 and
  // the full screen stays as it is; the next line then scrolls it and goes on row 24.
  if (g.text_row > kScreenRows - 1) {
    g.text_row = kScreenRows - 1;
    g.term.scroll_up(0, kScreenRows - 1);
  }
  g.term.move_to(g.text_row, 0);
  g.term.write(s);
  g.term.move_cursor(g.text_row, static_cast<int>(s.size()));
  ++g.text_row;
  g.term.show();
}

void show_catalogue_lines(Gleaner& g, int a, int b) {
  // Line a is shown outside the loop, so it appears even when b is below a.
  show_line(g, catalogue_line(g, a));
  for (int n = a + 1; n <= b; ++n) show_line(g, catalogue_line(g, n));
}

void new_screen(Gleaner& g) {
  clear_screen(g);
  show_catalogue_lines(g, kLineBannerFirst, kLineBannerLast);
}

KeyCode ask_next_or_previous(Gleaner& g) {
  show_catalogue_lines(g, kLineNavFirst, kLineNavLast);
  return get_key(g);
}

void say_processing(Gleaner& g, const std::string& s) {
  show_line(g, catalogue_line(g, kLineProcessing) + s + "...");
}

void report_failed_write(Gleaner& g, const std::string& s) {
  show_line(g, catalogue_line(g, kLineCantWrite) + s);
  normal_end(g, 1);
}

void normal_end(Gleaner& g, int status) {
  // The terminal is not shut down here, which is what leaves the messages on the screen.
  show_line(g, "");
  exit_program(status);
}

void quick_end(Gleaner& g) {
  g.term.shutdown();
  exit_program(0);
}

void write_console_line(Gleaner& g, const std::string& line) {
  // The shutdown comes first, because it clears the screen and would take a line written earlier
  // with it.
  g.term.shutdown();
  g.host.out << line << '\n';
  g.host.out.flush();
}

}  // namespace marker
