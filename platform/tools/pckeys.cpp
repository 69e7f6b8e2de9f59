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
#include "platform/real_host.h"
#include "platform/terminal/curses_terminal.h"

namespace {

constexpr uint8_t kTitleAttr = 0x70;
constexpr uint8_t kTextAttr = 0x07;
constexpr uint8_t kHeadingAttr = 0x0F;
constexpr size_t kHistory = 10;

const platform::ProgramInfo kAbout{
    "pckeys", "1.0", "pckeys",
    "Shows which PC key each key press becomes in gleaner and pigeon, and\n"
    "what the terminal sent for it; also the 16 colours on the 8 backgrounds\n"
    "and PC line and block characters. Alt-X or Ctrl-\\ ends it.\n"};

struct Press {
  int number;
  pc::KeyEvent key;
  std::string raw;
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
  const Press& last = presses.front();
  put(d, 2, 0,
      "Press " + std::to_string(last.number) + ": " + name_cells(last.key),
      kHeadingAttr);
  put(d, 3, 0,
      "  scan " + hex(last.key.scan) + "  ascii " + hex(last.key.ascii) +
          "  held:" + held(last.key),
      kTextAttr);
  put(d, 4, 0, padded("  terminal sent: " + last.raw, 80), kTextAttr);
  for (size_t i = 1; i < presses.size(); ++i) {
    const Press& p = presses[i];
    std::string line = padded(std::to_string(p.number), 5) +
                       padded(name_cells(p.key), 16) + hex(p.key.scan) + " " +
                       hex(p.key.ascii) + padded(held(p.key), 22) + p.raw;
    put(d, 5 + int(i), 2, padded(line, 78), kTextAttr);
  }
}

// Alt-X with or without Shift, as the PC reports both the same; Ctrl-Break.
bool ends(const pc::KeyEvent& k) {
  return (k.alt() && k.ascii == 0 && k.scan == pc::letter_scan_code('X')) ||
         (k.scan == 0 && k.ascii == 0);
}

int show_keys(platform::Host& host, term::CursesTerminal& terminal) {
  pc::Display& d = host.screen.display();
  d.set_cursor_shape(pc::CursorShape{0x20, 0});
  draw_fixed_parts(d);
  std::deque<Press> presses;
  for (int number = 1;; ++number) {
    draw_presses(d, presses);
    pc::KeyEvent key = host.screen.read_key();
    if (ends(key)) return 0;
    presses.push_front(Press{number, key, terminal.last_raw_key()});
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
