// Test support: a pc::Screen on a terminal that plays a list of key events
// and counts what it was asked to do.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>

#include "merger/console/text_console.h"
#include "platform/dos/clock.h"
#include "platform/pc/screen.h"
#include "platform/pc/terminal.h"

namespace merger {

class ScriptedTerminal : public pc::Terminal {
 public:
  explicit ScriptedTerminal(pc::Adapter adapter) : adapter_(adapter) {}

  void start() override { started_ = true; }
  void stop(pc::EndPicture) override { started_ = false; }
  bool started() const override { return started_; }
  pc::Adapter adapter() override { return adapter_; }
  void show(const pc::Display& display) override {
    ++shows;
    shown_shape = display.cursor_shape();
  }
  bool key_waiting() override { return !keys.empty(); }
  pc::KeyEvent read_key() override {
    if (keys.empty()) throw std::runtime_error("no key left in the script");
    pc::KeyEvent key = keys.front();
    keys.pop_front();
    return key;
  }
  void beep(int, int) override { ++beeps; }

  std::deque<pc::KeyEvent> keys;
  int shows = 0;
  int beeps = 0;
  pc::CursorShape shown_shape;  // at the last show

 private:
  pc::Adapter adapter_;
  bool started_ = false;
};

// Empty when the two displays hold the same cells, characters and
// attributes, and the same cursor; else where they first differ.
inline std::string display_difference(const pc::Display& a,
                                      const pc::Display& b) {
  for (int row = 0; row < pc::kRows; ++row) {
    for (int col = 0; col < pc::kCols; ++col) {
      if (a.cell(row, col) != b.cell(row, col)) {
        return "cell " + std::to_string(row + 1) + "," +
               std::to_string(col + 1) + ": '" + a.row_text(row) + "' and '" +
               b.row_text(row) + "'";
      }
    }
  }
  if (a.cursor_row() != b.cursor_row() || a.cursor_col() != b.cursor_col()) {
    return "cursor " + std::to_string(a.cursor_row()) + "," +
           std::to_string(a.cursor_col()) + " and " +
           std::to_string(b.cursor_row()) + "," +
           std::to_string(b.cursor_col());
  }
  if (!(a.cursor_shape() == b.cursor_shape())) return "cursor shape";
  return "";
}

// Empty when the two consoles have the same window, position and
// attribute; else which of them differs.
inline std::string console_difference(const TextConsole& a,
                                      const TextConsole& b) {
  if (a.window_left() != b.window_left() || a.window_top() != b.window_top() ||
      a.window_width() != b.window_width() ||
      a.window_height() != b.window_height()) {
    return "window";
  }
  if (a.col() != b.col() || a.row() != b.row()) return "position";
  if (a.attr() != b.attr()) return "attribute";
  return "";
}

struct ScreenRig {
  explicit ScreenRig(pc::Adapter adapter = pc::Adapter::kColour)
      : terminal(adapter), screen(terminal, clock) {}

  // Screen row and column, 1-based, as the console counts them.
  pc::Cell cell(int row, int col) const {
    return screen.display().cell(row - 1, col - 1);
  }
  // count characters of a screen row from col, 1-based.
  std::string text(int row, int col, int count) const {
    return screen.display().row_text(row - 1).substr(col - 1, count);
  }

  ScriptedTerminal terminal;
  dos::ManualClock clock;
  pc::Screen screen;
};

}  // namespace merger
