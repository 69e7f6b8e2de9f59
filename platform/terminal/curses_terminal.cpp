#include "platform/terminal/curses_terminal.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <variant>
#include <vector>

#include "platform/pc/cp437.h"
#include "platform/terminal/color_map.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/mouse_report.h"
#include "platform/terminal/too_small_screen.h"

// Last: curses defines macros with common names.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace term {
namespace {

constexpr int kEscapeDelayMs = 25;
constexpr int kPollMs = 60;

bool locale_is_utf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 ||
                     std::strcmp(codeset, "utf8") == 0);
}

chtype line_drawing_char(pc::LineDrawing line) {
  switch (line) {
    case pc::LineDrawing::kHorizontal:
      return ACS_HLINE;
    case pc::LineDrawing::kVertical:
      return ACS_VLINE;
    case pc::LineDrawing::kTopLeft:
      return ACS_ULCORNER;
    case pc::LineDrawing::kTopRight:
      return ACS_URCORNER;
    case pc::LineDrawing::kBottomLeft:
      return ACS_LLCORNER;
    case pc::LineDrawing::kBottomRight:
      return ACS_LRCORNER;
    case pc::LineDrawing::kTeeRight:
      return ACS_LTEE;
    case pc::LineDrawing::kTeeLeft:
      return ACS_RTEE;
    case pc::LineDrawing::kTeeUp:
      return ACS_BTEE;
    case pc::LineDrawing::kTeeDown:
      return ACS_TTEE;
    case pc::LineDrawing::kCross:
      return ACS_PLUS;
    case pc::LineDrawing::kBlock:
      return ACS_BLOCK;
    case pc::LineDrawing::kShade:
      return ACS_CKBOARD;
    case pc::LineDrawing::kNone:
      break;
  }
  return 0;
}

attr_t video_attrs(const Look& look) {
  attr_t a = A_NORMAL;
  if (look.bold) a |= A_BOLD;
  if (look.blink) a |= A_BLINK;
  if (look.reverse) a |= A_REVERSE;
  if (look.underline) a |= A_UNDERLINE;
  return a;
}

// Whether the picture's cursor is to be seen: not hidden by its shape and
// on the screen.
bool cursor_in_sight(const pc::Display& d) {
  int row = d.cursor_row(), col = d.cursor_col();
  return !d.cursor_shape().hidden() && row >= 0 && row < pc::kRows &&
         col >= 0 && col < pc::kCols;
}

// A terminfo string capability, or null when the terminal lacks it.
const char* capability(const char* name) {
  char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

}  // namespace

struct CursesTerminal::Impl : InputSource {
  Impl(bool no_colour, std::function<void()> poll_fn,
       std::function<void()> quit_fn)
      : no_color(no_colour),
        poll(std::move(poll_fn)),
        quit(std::move(quit_fn)),
        decoder(*this, false) {}

  bool no_color;
  std::function<void()> poll;
  std::function<void()> quit;
  KeyDecoder decoder;
  SCREEN* screen = nullptr;
  std::FILE* tty = nullptr;  // the controlling terminal, when opened
  std::FILE* out = nullptr;
  bool started = false;
  bool utf8 = false;
  ColourDepth depth = ColourDepth::kMono;
  int max_pairs = 0;
  bool too_small = false;
  std::optional<pc::Display> last;      // the picture last asked for
  std::deque<pc::Input> ready;          // read ahead by key_waiting
  bool mouse_wanted = false;            // the program asked for the mouse
  bool mouse_on = false;                // curses reports it now
  std::vector<pc::MouseEvent> arrived;  // mouse events that next() met

  void open();
  void apply_mouse_mode();
  void drop_mouse_events();
  bool read_ahead(int wait_ms);
  void read_while_too_small();
  void draw(const pc::Display& d);
  void draw_cell(int row, int col, pc::Cell cell);
  void place_cursor(const pc::Display& d);
  void write_picture();
  void write_attr_change(uint8_t attr);

  std::optional<TerminalInput> next(int wait_ms) override {
    wtimeout(stdscr, wait_ms < 0 ? -1 : wait_ms);
    int c = wgetch(stdscr);
    if (c == ERR) return std::nullopt;
    if (c == KEY_RESIZE) {
      if (last) draw(*last);
      return std::nullopt;
    }
    if (c == KEY_MOUSE) {
      // A mouse event ends a key's sequence; read_ahead queues it after
      // the key.
      take_mouse_event();
      return std::nullopt;
    }
    if (c >= KEY_MIN) {
      const char* name = keyname(c);
      return TerminalInput::of_name(name ? name : "KEY_" + std::to_string(c));
    }
    return TerminalInput::of_byte(c & 0xFF);
  }

  void take_mouse_event() {
    MEVENT ev{};
    if (getmouse(&ev) != OK || !mouse_on || too_small) return;
    ReportedMouse r;
    r.y = ev.y;
    r.x = ev.x;
    r.button1 = ev.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED);
    r.button4 = ev.bstate & BUTTON4_PRESSED;
    r.button5 = ev.bstate & BUTTON5_PRESSED;
    if (std::optional<pc::MouseEvent> m = pc_mouse_event(r)) {
      arrived.push_back(*m);
    }
  }
};

// Button 1 and the wheel only: motion and the other buttons stay the
// terminal's. No click interval, so that a press is reported at once.
void CursesTerminal::Impl::apply_mouse_mode() {
  constexpr mmask_t kReported =
      BUTTON1_PRESSED | BUTTON1_CLICKED | BUTTON4_PRESSED | BUTTON5_PRESSED;
  if (!mouse_wanted && !mouse_on) return;  // curses' mouse left untouched
  if (mouse_wanted) mouseinterval(0);
  mouse_on =
      mousemask(mouse_wanted ? kReported : 0, nullptr) != 0 && mouse_wanted;
  if (!mouse_on) drop_mouse_events();
}

void CursesTerminal::Impl::drop_mouse_events() {
  arrived.clear();
  ready.erase(
      std::remove_if(ready.begin(), ready.end(),
                     [](const pc::Input& in) {
                       return std::holds_alternative<pc::MouseEvent>(in);
                     }),
      ready.end());
}

// One key press (when it comes within wait_ms) and the mouse events met
// while reading it, queued in arrival order; nothing while the terminal is
// too small, where a key that quits calls quit instead. True when a key
// came.
bool CursesTerminal::Impl::read_ahead(int wait_ms) {
  std::optional<pc::KeyEvent> k = decoder.read(wait_ms);
  if (k && !too_small) ready.push_back(*k);
  if (k && too_small && quit && quits_too_small_screen(*k)) quit();
  for (const pc::MouseEvent& m : arrived) ready.push_back(m);
  arrived.clear();
  return k.has_value();
}

// While the request to enlarge shows, what the terminal sent is read even
// when the program is busy and asks for no key: the key that quits must
// work then too, and curses learns of a resize only as it reads. Stops at
// the first read that gives no key (nothing there, a resize, a mouse
// event); the next picture reads on.
void CursesTerminal::Impl::read_while_too_small() {
  constexpr int kMostAtOnce = 64;
  for (int i = 0; i < kMostAtOnce && too_small; ++i) {
    if (!read_ahead(0)) break;
  }
}

void CursesTerminal::Impl::open() {
  static bool locale_set = false;
  if (!locale_set) {
    std::setlocale(LC_ALL, "");
    locale_set = true;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    throw pc::TerminalUnavailable("TERM is not set");
  }
  std::FILE* in = stdin;
  out = stdout;
  if (!isatty(fileno(stdin)) || !isatty(fileno(stdout))) {
    tty = std::fopen("/dev/tty", "r+");
    if (tty == nullptr) {
      throw pc::TerminalUnavailable("not running in a terminal");
    }
    in = out = tty;
  }
  screen = newterm(term, out, in);
  if (screen == nullptr) {
    if (tty) std::fclose(tty);
    tty = nullptr;
    throw pc::TerminalUnavailable(std::string("unknown terminal type \"") +
                                  term + "\"");
  }
  set_term(screen);
  if (capability("cup") == nullptr) {
    endwin();
    delscreen(screen);
    screen = nullptr;
    if (tty) std::fclose(tty);
    tty = nullptr;
    throw pc::TerminalUnavailable(std::string("the terminal type \"") + term +
                                  "\" cannot place the cursor");
  }
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  utf8 = locale_is_utf8();
  decoder.set_utf8(utf8);
  int colours = 0;
  if (has_colors() && !no_color) {
    start_color();
    colours = COLORS;
  }
  depth = depth_for(colours, no_color);
  max_pairs = depth == ColourDepth::kMono ? 0 : COLOR_PAIRS;
  for (int p = 1; p <= pair_count(depth) && p < max_pairs; ++p) {
    PairColours c = pair_colours(p, depth);
    init_pair(short(p), short(c.fg), short(c.bg));
  }
}

void CursesTerminal::Impl::draw_cell(int row, int col, pc::Cell cell) {
  Look look = look_of(cell.attr, depth, max_pairs);
  attr_t attrs = video_attrs(look);
  uint8_t ch = look.blank ? ' ' : cell.ch;
  if (utf8) {
    wchar_t text[2] = {wchar_t(pc::cp437_to_unicode(ch)), L'\0'};
    cchar_t cc;
    setcchar(&cc, text, attrs, short(look.pair), nullptr);
    mvwadd_wch(stdscr, row, col, &cc);
    return;
  }
  pc::Fallback f = pc::cp437_fallback(ch);
  chtype line = line_drawing_char(f.line);
  chtype glyph = line ? line : chtype(static_cast<unsigned char>(f.ascii));
  mvwaddch(stdscr, row, col, glyph | attrs | COLOR_PAIR(look.pair));
}

void CursesTerminal::Impl::place_cursor(const pc::Display& d) {
  if (!cursor_in_sight(d)) {
    curs_set(0);
    return;
  }
  // A cursor of three scan lines or more is the tall (insert) one.
  pc::CursorShape shape = d.cursor_shape();
  bool tall = shape.end >= shape.start && shape.end - shape.start >= 2;
  curs_set(tall ? 2 : 1);
  wmove(stdscr, d.cursor_row(), d.cursor_col());
}

void CursesTerminal::Impl::draw(const pc::Display& d) {
  int lines = getmaxy(stdscr), cols = getmaxx(stdscr);
  bool small = lines < pc::kRows || cols < pc::kCols;
  if (small || small != too_small) werase(stdscr);
  too_small = small;
  if (small) {
    curs_set(0);
    wattrset(stdscr, A_NORMAL);
    std::vector<std::string> rows = too_small_rows(cols, lines);
    for (size_t r = 0; r < rows.size(); ++r) {
      mvwaddnstr(stdscr, int(r), 0, rows[r].c_str(), cols);
    }
    wrefresh(stdscr);
    return;
  }
  for (int r = 0; r < pc::kRows; ++r) {
    for (int c = 0; c < pc::kCols; ++c) draw_cell(r, c, d.cell(r, c));
  }
  place_cursor(d);
  wrefresh(stdscr);
}

void CursesTerminal::Impl::write_attr_change(uint8_t attr) {
  const char* sgr0 = capability("sgr0");
  if (sgr0) std::fputs(sgr0, out);
  Look look = look_of(attr, depth, max_pairs);
  if (depth != ColourDepth::kMono) {
    const char* setaf = capability("setaf");
    const char* setab = capability("setab");
    PairColours c = pair_colours(look.pair, depth);
    if (setaf) std::fputs(tiparm(setaf, c.fg), out);
    if (setab) std::fputs(tiparm(setab, c.bg), out);
  }
  const char* modes[] = {"bold", "blink", "rev", "smul"};
  bool on[] = {look.bold, look.blink, look.reverse, look.underline};
  for (int i = 0; i < 4; ++i) {
    const char* s = on[i] ? capability(modes[i]) : nullptr;
    if (s) std::fputs(s, out);
  }
}

// Writes the last picture to the normal screen, cleared first, in its
// colours; trailing blank rows in the normal attribute are left out. The
// terminal's cursor ends at the start of the line after the picture's
// cursor, or after the picture when its cursor is out of sight (scrolling,
// as the PC did, when that is past the bottom).
void CursesTerminal::Impl::write_picture() {
  if (!last) return;
  const pc::Display& d = *last;
  auto row_is_plain_blank = [&](int r) {
    for (int c = 0; c < pc::kCols; ++c) {
      pc::Cell cell = d.cell(r, c);
      if (cell.ch != ' ' || (cell.attr & 0x70) != 0) return false;
    }
    return true;
  };
  int rows = pc::kRows;
  while (rows > 0 && row_is_plain_blank(rows - 1)) --rows;
  const char* sgr0 = capability("sgr0");
  if (const char* clear = capability("clear")) std::fputs(clear, out);
  for (int r = 0; r < rows; ++r) {
    if (r > 0) std::fputs("\r\n", out);
    int attr = -1;
    for (int c = 0; c < pc::kCols; ++c) {
      pc::Cell cell = d.cell(r, c);
      if (cell.attr != attr) {
        attr = cell.attr;
        write_attr_change(cell.attr);
      }
      Look look = look_of(cell.attr, depth, max_pairs);
      uint8_t ch = look.blank ? ' ' : cell.ch;
      if (utf8) {
        std::fputs(pc::cp437_to_utf8(ch).c_str(), out);
      } else {
        std::fputc(pc::cp437_fallback(ch).ascii, out);
      }
    }
    if (sgr0) std::fputs(sgr0, out);
  }
  // The shell's prompt follows on the line after the cursor's, as the DOS
  // prompt began with a new line; so a farewell at the cursor stays visible.
  int next = cursor_in_sight(d) ? d.cursor_row() + 1 : rows;
  const char* cup = capability("cup");
  if (next < rows && cup) {
    std::fputs(tiparm(cup, next, 0), out);
  } else {
    for (int r = std::max(rows - 1, 0); r < next; ++r) std::fputs("\r\n", out);
  }
  std::fflush(out);
}

CursesTerminal::CursesTerminal(bool no_color, std::function<void()> poll,
                               std::function<void()> quit)
    : impl_(std::make_unique<Impl>(no_color, std::move(poll),
                                   std::move(quit))) {}

CursesTerminal::~CursesTerminal() {
  if (impl_->started) {
    if (impl_->mouse_on) mousemask(0, nullptr);
    endwin();
  }
  if (impl_->screen) delscreen(impl_->screen);
  if (impl_->tty) std::fclose(impl_->tty);
}

void CursesTerminal::start() {
  if (impl_->started) return;
  if (impl_->screen == nullptr) {
    impl_->open();
  } else {
    set_term(impl_->screen);
    clearok(curscr, TRUE);
    wrefresh(stdscr);  // back from endwin into the program's screen
  }
  impl_->started = true;
  if (impl_->mouse_wanted) impl_->apply_mouse_mode();
}

void CursesTerminal::stop(pc::EndPicture picture) {
  if (!impl_->started) return;
  curs_set(1);
  werase(stdscr);
  wrefresh(stdscr);
  // The terminal's mouse mode goes back with curses' mask reset; start()
  // asks for it again.
  if (impl_->mouse_on) mousemask(0, nullptr);
  impl_->mouse_on = false;
  endwin();
  impl_->started = false;
  impl_->ready.clear();
  impl_->arrived.clear();
  if (picture == pc::EndPicture::kKeep) {
    impl_->write_picture();
  } else if (const char* clear = capability("clear")) {
    std::fputs(clear, impl_->out);
    std::fflush(impl_->out);
  }
}

bool CursesTerminal::started() const { return impl_->started; }

pc::Adapter CursesTerminal::adapter() {
  start();
  return impl_->depth == ColourDepth::kMono ? pc::Adapter::kMono
                                            : pc::Adapter::kColour;
}

void CursesTerminal::show(const pc::Display& display) {
  start();
  impl_->last = display;
  impl_->draw(display);
  impl_->read_while_too_small();
}

bool CursesTerminal::key_waiting() {
  if (!impl_->started) return false;
  if (impl_->ready.empty()) impl_->read_ahead(0);
  return !impl_->ready.empty();
}

pc::Input CursesTerminal::read_input() {
  start();
  while (impl_->ready.empty()) {
    if (impl_->poll) impl_->poll();
    impl_->read_ahead(kPollMs);
  }
  pc::Input in = impl_->ready.front();
  impl_->ready.pop_front();
  return in;
}

pc::KeyEvent CursesTerminal::read_key() {
  for (;;) {
    pc::Input in = read_input();
    if (const pc::KeyEvent* key = std::get_if<pc::KeyEvent>(&in)) return *key;
  }
}

bool CursesTerminal::report_mouse(bool on) {
  impl_->mouse_wanted = on;
  if (on) start();
  if (impl_->started) impl_->apply_mouse_mode();
  return impl_->mouse_on;
}

void CursesTerminal::beep(int, int) {
  if (impl_->started) ::beep();
}

std::string CursesTerminal::last_raw_key() const {
  return impl_->decoder.last_raw();
}

}  // namespace term
