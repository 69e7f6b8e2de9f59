/*
 * Keeps a 25 x 80 character buffer and an output position, and copies the buffer to the PC display
 * only in show(). Colours do not pass through the buffer: they go straight to the display cells,
 * which is why scrolling moves text alone. Operations on the buffer or the keyboard call start()
 * first, so the buffer exists and the user's colours are known before use. Arguments are checked
 * before the buffer or the position changes.
 */
#include "marker/terminal/terminal_layer.h"

#include <algorithm>
#include <cstring>
#include <variant>

#include "marker/terminal/runtime_error.h"
#include "marker/terminal/text_case.h"

namespace marker {

namespace {

constexpr uint8_t kBlank = ' ';
constexpr int kHiddenRow = 25;  // the hardware cursor below the last row

[[noreturn]] void out_of_range(int statement, const std::string& what) {
  throw RuntimeError(kIllegalArgument, statement, what);
}

void check_row(int row, int statement, const char* op) {
  if (row < 0 || row >= kScreenRows)
    out_of_range(statement, std::string(op) + ": row " + std::to_string(row) +
                                " outside 0-24");
}

void check_scroll(int top, int bottom, int statement, const char* op) {
  if (top < 0 || top > bottom || bottom >= kScreenRows)
    out_of_range(statement, std::string(op) + "(" + std::to_string(top) + ", " +
                                std::to_string(bottom) +
                                "): rows outside 0 <= top <= bottom <= 24");
}

}  // namespace

// Both references are kept, so the screen and the environment must outlive the layer. Nothing is
// drawn until the first operation.
TerminalLayer::TerminalLayer(pc::Screen& screen,
                             const platform::Environment& env)
    : screen_(screen), env_(env) {}

void TerminalLayer::start() {
  if (started_) return;
  // Set before clear_screen(), which calls start() itself and would otherwise recurse without end.
  started_ = true;
  buffer_.assign(kScreenRows * kScreenCols, kBlank);
  // Read before clear_screen() overwrites the cell. Clearing the top bit turns 0x9E into 0x1E, and
  // swapping the two halves gives 0xE1 for reverse.
  uint8_t attr = screen_.display().cell(kScreenRows - 1, 0).attr & 0x7F;
  normal_attr_ = attr;
  reverse_attr_ = static_cast<uint8_t>(((attr & 0x0F) << 4) | (attr >> 4));
  clear_screen();
}

void TerminalLayer::shutdown() {
  if (!started_) return;
  pc::Display& display = screen_.display();
  display.fill(pc::Cell{kBlank, normal_attr_});
  display.move_cursor(0, 0);
  display.set_cursor_shape(pc::CursorShape{});
  screen_.stop(pc::EndPicture::kClear);
  // The buffer is given up here; start() builds a blank one when the layer is used again. The
  // output position stays.
  buffer_.clear();
  buffer_.shrink_to_fit();
  started_ = false;
}

void TerminalLayer::move_to(int row, int col) {
  start();
  check_row(row, kStatementAt, "AT");
  if (col < 0 || col >= kScreenCols)
    out_of_range(kStatementAt,
                 "AT: column " + std::to_string(col) + " outside 0-79");
  // Set only after both checks, so a refused move leaves the old position.
  row_ = row;
  col_ = col;
}

void TerminalLayer::write(const std::string& s) {
  start();
  // The size is tested first, so the cast to int sees at most 255. The column may end at 80, where
  // only an empty text still fits.
  if (s.size() > kMaxDisplayLength ||
      col_ + static_cast<int>(s.size()) > kScreenCols)
    out_of_range(kStatementDisplay, "DISPLAY: " + std::to_string(s.size()) +
                                        " characters at column " +
                                        std::to_string(col_));
  std::memcpy(buffer_row(row_) + col_, s.data(), s.size());
  col_ += static_cast<int>(s.size());
}

void TerminalLayer::clear_to_row_end() {
  start();
  std::fill(buffer_row(row_) + col_, buffer_row(row_) + kScreenCols, kBlank);
}

void TerminalLayer::show() {
  start();
  pc::Display& display = screen_.display();
  // Only characters are copied; the cells keep the colours set_row_colour gave them.
  for (int r = 0; r < kScreenRows; ++r) {
    const char* text = buffer_row(r);
    for (int c = 0; c < kScreenCols; ++c)
      display.set_char(r, c, static_cast<uint8_t>(text[c]));
  }
  screen_.present();
}

void TerminalLayer::clear_screen() {
  start();
  pc::Display& display = screen_.display();
  display.fill(pc::Cell{kBlank, normal_attr_});
  std::fill(buffer_.begin(), buffer_.end(), kBlank);
  display.move_cursor(0, 0);
  screen_.drawn();
}

void TerminalLayer::set_row_colour(int row, uint8_t attr) {
  start();
  check_row(row, kStatementRowColor, "row colour");
  pc::Display& display = screen_.display();
  // The first cell stands for the whole row, so the shortcut relies on rows being coloured as a
  // whole.
  if (display.cell(row, 0).attr == attr) return;
  for (int c = 0; c < kScreenCols; ++c) display.set_attr(row, c, attr);
}

void TerminalLayer::scroll_up(int top, int bottom) {
  start();
  check_scroll(top, bottom, kStatementScrollUp, "SCROLLUP");
  // Source and target overlap, hence memmove. For rows 2 to 22 it moves 20 rows, 1600 characters,
  // up by one.
  std::memmove(buffer_row(top), buffer_row(top + 1),
               static_cast<size_t>(bottom - top) * kScreenCols);
  std::fill(buffer_row(bottom), buffer_row(bottom) + kScreenCols, kBlank);
}

void TerminalLayer::scroll_down(int top, int bottom) {
  start();
  check_scroll(top, bottom, kStatementScrollDown, "SCROLLDOWN");
  std::memmove(buffer_row(top + 1), buffer_row(top),
               static_cast<size_t>(bottom - top) * kScreenCols);
  std::fill(buffer_row(top), buffer_row(top) + kScreenCols, kBlank);
}

std::string TerminalLayer::read_text(int nchars) {
  start();
  if (nchars < 0 || col_ + nchars > kScreenCols)
    out_of_range(kStatementReadString, "READSTRING: " + std::to_string(nchars) +
                                           " characters at column " +
                                           std::to_string(col_));
  std::string text(buffer_row(row_) + col_, static_cast<size_t>(nchars));
  col_ += nchars;
  return text;
}

std::string TerminalLayer::read_char() {
  start();
  // Column 80 is reached once a row has been written or read to its end; move_to does not allow
  // it.
  if (col_ >= kScreenCols)
    out_of_range(kStatementReadChar, "READCHAR: column 80");
  std::string text(1, buffer_row(row_)[col_]);
  ++col_;
  return text;
}

pc::Input TerminalLayer::wait_input(bool keep_typeahead, bool with_mouse) {
  start();
  // Keys typed before the terminal was taken over are waiting as well.
  if (!screen_.terminal().started()) screen_.present();
  // read_input() takes mouse events as well as keys, so both kinds of type-ahead are dropped.
  if (!keep_typeahead)
    while (screen_.key_waiting()) screen_.read_input();
  pc::Display& display = screen_.display();
  // With input already waiting there is no wait, so the cursor is not brought out.
  if (!screen_.key_waiting()) display.move_cursor(row_, col_);
  pc::Input in =
      with_mouse ? screen_.read_input() : pc::Input(screen_.read_key());
  display.move_cursor(kHiddenRow, 0);
  return in;
}

KeyCode TerminalLayer::get_key(bool keep_typeahead) {
  // Without the mouse, wait_input() wraps the result of read_key(), so std::get finds a key event.
  return key_code(std::get<pc::KeyEvent>(wait_input(keep_typeahead, false)));
}

ScreenInput TerminalLayer::read_input(bool keep_typeahead) {
  pc::Input in = wait_input(keep_typeahead, true);
  if (const pc::MouseEvent* mouse = std::get_if<pc::MouseEvent>(&in))
    return ScreenInput{0, *mouse};
  return ScreenInput{key_code(std::get<pc::KeyEvent>(in)), std::nullopt};
}

void TerminalLayer::mouse_on() {
  std::optional<std::string> no_mouse = environment_value("NO_MOUSE");
  // A return here does not set mouse_asked_, so mouse_off() has nothing to undo.
  if (no_mouse && !no_mouse->empty()) return;
  mouse_asked_ = true;
  screen_.report_mouse(true);
}

void TerminalLayer::mouse_off() {
  if (!mouse_asked_) return;
  mouse_asked_ = false;
  screen_.report_mouse(false);
}

void TerminalLayer::beep() {
  start();
  screen_.beep(400, 100);
}

std::string TerminalLayer::display_type() {
  start();
  return screen_.adapter() == pc::Adapter::kMono ? "M" : "C";
}

void TerminalLayer::move_cursor(int row, int col) {
  start();
  screen_.display().move_cursor(row, col);
  screen_.drawn();
}

std::optional<std::string> TerminalLayer::environment_value(
    const std::string& s) const {
  // Only the name asked for is upper-cased; a variable stored with lower-case letters is never
  // found.
  auto it = env_.find(to_upper(s));
  if (it == env_.end()) return std::nullopt;
  return it->second;
}

}  // namespace marker
