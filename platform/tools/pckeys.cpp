// pckeys: shows which PC key each key press becomes, and what the terminal
// sent for it, so that a key that does not work in the programs can be
// traced. It also shows the 16 colours on the 8 backgrounds and a range of
// PC line and block characters. Alt-X or Ctrl-\ ends it.
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/pc/key_event.h"
#include "platform/pc/mouse_event.h"
#include "platform/real_host.h"
#include "platform/terminal/curses_terminal.h"

namespace {

constexpr uint8_t kTitleAttr = 0x70;
constexpr uint8_t kTextAttr = 0x07;
constexpr uint8_t kHeadingAttr = 0x0F;
constexpr size_t kHistory = 10;

const platform::ProgramInfo kAbout{
    "pckeys",
    "1.0",
    "pckeys",
    "Shows which PC key each key press becomes in gleaner and pigeon, and\n"
    "what the terminal sent for it; also the 16 colours on the 8 backgrounds\n"
    "and PC line and block characters, and mouse events where the terminal\n"
    "reports them. Alt-X or Ctrl-\\ ends it.\n",
    {},
    {
        {"NO_COLOR", "set and not empty: monochrome"},
        {"NO_MOUSE", "set and not empty: the mouse is not asked for"},
        {"TERM", "the terminal type, whose key names and colours are used"},
    },
    {{"0", "ended by Alt-X or Ctrl-\\"}},
    false,
};

// A key press, or a mouse event where the terminal reports the mouse.
struct Press {
  int number;
  pc::Input input;
  std::string raw;  // what the terminal sent for a key
};

void put(pc::Display& d, int row, int col, const std::string& text,
         uint8_t attr) {
  for (size_t i = 0; i < text.size(); ++i) {
    d.set_cell(row, col + int(i), pc::Cell{uint8_t(text[i]), attr});
  }
}

std::string hex(uint8_t b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", b);
  return buf;
}

std::string held(const pc::KeyEvent& k) {
  std::string s;
  if (k.shifted()) s += " Shift";
  if (k.ctrl()) s += " Ctrl";
  if (k.alt()) s += " Alt";
  if (k.numlock()) s += " NumLock";
  if (k.keypad) s += " Keypad";
  return s.empty() ? " -" : s;
}

std::string padded(std::string s, size_t width) {
  if (s.size() > width) s.resize(width);
  return s + std::string(width - s.size(), ' ');
}

// The key's name as display cells: a character from the upper half of the
// PC set is shown as itself (describe() spells it in UTF-8).
std::string name_cells(const pc::KeyEvent& k) {
  if (k.ascii >= 0x80 && k.scan == 0 && !k.keypad) {
    return std::string(1, char(k.ascii));
  }
  return pc::describe(k);
}

std::string mouse_name(const pc::MouseEvent& m) {
  switch (m.action) {
    case pc::MouseEvent::kWheelUp:
      return "Mouse wheel up";
    case pc::MouseEvent::kWheelDown:
      return "Mouse wheel down";
    case pc::MouseEvent::kButton1:
      break;
  }
  return "Mouse button 1";
}

std::string mouse_cell(const pc::MouseEvent& m) {
  return "row " + std::to_string(m.row) + ", column " + std::to_string(m.col);
}

// The three lines about the last press.
void draw_last(pc::Display& d, const Press& last) {
  std::string title = "Press " + std::to_string(last.number) + ": ";
  if (const pc::MouseEvent* m = std::get_if<pc::MouseEvent>(&last.input)) {
    put(d, 2, 0, title + mouse_name(*m), kHeadingAttr);
    put(d, 3, 0, "  at " + mouse_cell(*m), kTextAttr);
    return;
  }
  const pc::KeyEvent& key = std::get<pc::KeyEvent>(last.input);
  put(d, 2, 0, title + name_cells(key), kHeadingAttr);
  put(d, 3, 0,
      "  scan " + hex(key.scan) + "  ascii " + hex(key.ascii) +
          "  held:" + held(key),
      kTextAttr);
  put(d, 4, 0, padded("  terminal sent: " + last.raw, 80), kTextAttr);
}

// One line of the earlier presses.
std::string history_line(const Press& p) {
  std::string line = padded(std::to_string(p.number), 5);
  if (const pc::MouseEvent* m = std::get_if<pc::MouseEvent>(&p.input)) {
    return line + padded(mouse_name(*m), 22) + mouse_cell(*m);
  }
  const pc::KeyEvent& key = std::get<pc::KeyEvent>(p.input);
  return line + padded(name_cells(key), 16) + hex(key.scan) + " " +
         hex(key.ascii) + padded(held(key), 22) + p.raw;
}

void draw_fixed_parts(pc::Display& d) {
  put(d, 0, 0,
      padded(" pckeys - the PC key of each key press", 58) +
          "Alt-X or Ctrl-\\ ends ",
      kTitleAttr);
  put(d, 5, 0, "Earlier presses:", kHeadingAttr);
  put(d, 16, 0, "Colours: foreground 0-F on background 0-7", kHeadingAttr);
  for (int bg = 0; bg < 8; ++bg) {
    put(d, 17 + bg, 0, std::to_string(bg), kTextAttr);
    for (int fg = 0; fg < 16; ++fg) {
      std::string cell = " " + std::string(1, "0123456789ABCDEF"[fg]) + " ";
      put(d, 17 + bg, 2 + fg * 3, cell, uint8_t(bg << 4 | fg));
    }
  }
  put(d, 16, 52, "Characters 176-223:", kHeadingAttr);
  for (int ch = 176; ch < 224; ++ch) {
    int i = ch - 176;
    d.set_cell(17 + i / 24, 52 + i % 24, pc::Cell{uint8_t(ch), kTextAttr});
  }
}

void draw_presses(pc::Display& d, const std::deque<Press>& presses) {
  for (int row = 2; row <= 4; ++row)
    put(d, row, 0, std::string(80, ' '), kTextAttr);
  for (int row = 6; row < 16; ++row)
    put(d, row, 0, std::string(80, ' '), kTextAttr);
  if (presses.empty()) {
    put(d, 2, 0, "Press a key.", kTextAttr);
    return;
  }
  draw_last(d, presses.front());
  for (size_t i = 1; i < presses.size(); ++i) {
    put(d, 5 + int(i), 2, padded(history_line(presses[i]), 78), kTextAttr);
  }
}

// Alt-X with or without Shift, as the PC reports both the same; Ctrl-Break.
bool ends(const pc::KeyEvent& k) {
  return (k.alt() && k.ascii == 0 && k.scan == pc::letter_scan_code('X')) ||
         (k.scan == 0 && k.ascii == 0);
}

// The mouse is shown too, unless NO_MOUSE is set and not empty.
bool mouse_wanted(const platform::Host& host) {
  auto it = host.env.find("NO_MOUSE");
  return it == host.env.end() || it->second.empty();
}

int show_keys(platform::Host& host, term::CursesTerminal& terminal) {
  pc::Display& d = host.screen.display();
  d.set_cursor_shape(pc::CursorShape{0x20, 0});
  draw_fixed_parts(d);
  bool mouse = mouse_wanted(host) && host.screen.report_mouse(true);
  put(d, 1, 0,
      mouse ? "The mouse is shown: button 1 and the wheel."
            : "The mouse is not reported.",
      kTextAttr);
  std::deque<Press> presses;
  for (int number = 1;; ++number) {
    draw_presses(d, presses);
    pc::Input in = host.screen.read_input();
    const pc::KeyEvent* key = std::get_if<pc::KeyEvent>(&in);
    if (key && ends(*key)) return 0;
    presses.push_front(Press{number, in, key ? terminal.last_raw_key() : ""});
    if (presses.size() > kHistory + 1) presses.pop_back();
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return platform::run_on_real_host(args, kAbout, [](platform::Host& host) {
    auto* terminal =
        dynamic_cast<term::CursesTerminal*>(&host.screen.terminal());
    if (terminal == nullptr) return 1;
    return show_keys(host, *terminal);
  });
}
