#include "merger/console/text_console.h"

#include <algorithm>
#include <cstring>

#include "merger/console/key_codes.h"

namespace merger {

TextConsole::TextConsole(pc::Screen& screen) : screen_(screen) {
  sync_cursor();
}

void TextConsole::clear() {
  pc::Display& d = screen_.display();
  for (int r = top_; r <= bottom_; ++r) {
    for (int c = left_; c <= right_; ++c)
      d.set_cell(r - 1, c - 1, {' ', attr_});
  }
  col_ = row_ = 1;
  sync_cursor();
  screen_.drawn();
}

void TextConsole::clear_to_eol() {
  pc::Display& d = screen_.display();
  int r = top_ + row_ - 1;
  for (int c = left_ + col_ - 1; c <= right_; ++c) {
    d.set_cell(r - 1, c - 1, {' ', attr_});
  }
  screen_.drawn();
}

void TextConsole::scroll_up() {
  screen_.display().scroll_up(top_ - 1, left_ - 1, bottom_ - 1, right_ - 1,
                              {' ', attr_});
}

namespace {

constexpr uint8_t kBell = 7, kCr = 13, kLf = 10;

// One test for the three control characters: all are below 14.
bool is_plain(char ch) {
  constexpr unsigned kControls = 1u << kBell | 1u << kCr | 1u << kLf;
  auto byte = static_cast<unsigned char>(ch);
  return byte >= 14 || (kControls >> byte & 1u) == 0;
}

// Sixteen bytes as one value, which GCC and Clang compare byte by byte, in
// vector instructions where the machine has them.
using Bytes16 = uint8_t __attribute__((vector_size(16)));

Bytes16 load16(const char* from) {
  Bytes16 bytes;
  std::memcpy(&bytes, from, sizeof bytes);
  return bytes;
}

// True when some byte is below 14, as the three control characters are
// (and a few glyphs): plain text, written most, is looked at sixteen bytes
// at a time, the last sixteen reaching back over bytes already seen.
bool has_low_byte(std::string_view text) {
  constexpr unsigned char kFirstHigh = 14;
  if (text.size() < sizeof(Bytes16)) {
    return std::any_of(text.begin(), text.end(), [](char ch) {
      return static_cast<unsigned char>(ch) < kFirstHigh;
    });
  }
  const Bytes16 first_high = Bytes16{} + kFirstHigh;
  const char* last = text.data() + text.size() - sizeof(Bytes16);
  auto low = reinterpret_cast<Bytes16>(load16(last) < first_high);
  for (const char* at = text.data(); at < last; at += sizeof(Bytes16)) {
    low |= reinterpret_cast<Bytes16>(load16(at) < first_high);
  }
  uint64_t halves[2];
  std::memcpy(halves, &low, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

}  // namespace

void TextConsole::emit(uint8_t ch) {
  switch (ch) {
    case kBell:
      screen_.beep(kBellHz, kBellMs);
      return;
    case kCr:
      col_ = 1;
      return;
    case kLf:
      break;
    default:
      screen_.display().set_cell(top_ + row_ - 2, left_ + col_ - 2,
                                 {ch, attr_});
      if (++col_ <= window_width()) return;
      col_ = 1;
      break;
  }
  new_row();
}

// Past the bottom the window scrolls instead.
void TextConsole::new_row() {
  if (++row_ > window_height()) {
    row_ = window_height();
    scroll_up();
  }
}

void TextConsole::write(std::string_view text) {
  // Glyphs that end short of the window's right edge are one run.
  if (text.size() < static_cast<size_t>(window_width() - col_ + 1) &&
      !has_low_byte(text)) {
    screen_.display().put_run(top_ + row_ - 2, left_ + col_ - 2, text, attr_);
    col_ += static_cast<int>(text.size());
  } else {
    write_runs(text);
  }
  sync_cursor();
  screen_.drawn();
}

// Plain characters go to the row in runs, as far as the row has room.
void TextConsole::write_runs(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    size_t run = 0;
    const size_t room = std::min(static_cast<size_t>(window_width() - col_ + 1),
                                 text.size() - i);
    const char* at = text.data() + i;
    while (run < room && is_plain(at[run])) ++run;
    if (run == 0) {
      emit(static_cast<uint8_t>(text[i++]));
      continue;
    }
    screen_.display().put_run(top_ + row_ - 2, left_ + col_ - 2,
                              text.substr(i, run), attr_);
    i += run;
    col_ += static_cast<int>(run);
    if (col_ > window_width()) {
      col_ = 1;
      new_row();
    }
  }
}

void TextConsole::new_line() {
  col_ = 1;
  new_row();
  sync_cursor();
  screen_.drawn();
}

void TextConsole::patch(int col, std::string_view text) {
  if (col < 1 || text.size() > static_cast<size_t>(window_width() - col + 1)) {
    return;
  }
  pc::Display& d = screen_.display();
  const int row = top_ + row_ - 2;
  if (text.size() == 1) {  // a digit, as a rule: the cell alone costs less
    d.set_cell(row, left_ + col - 2, {static_cast<uint8_t>(text[0]), attr_});
  } else {
    d.put_run(row, left_ + col - 2, text, attr_);
  }
}

void TextConsole::put_char(uint8_t ch) {
  emit(ch);
  sync_cursor();
  screen_.drawn();
}

std::vector<pc::Cell> TextConsole::copy_out(int left, int top, int right,
                                            int bottom) const {
  std::vector<pc::Cell> cells;
  if (!on_screen(left, top, right, bottom)) return cells;
  cells.reserve(static_cast<size_t>(right - left + 1) * (bottom - top + 1));
  const pc::Display& d = screen_.display();
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) cells.push_back(d.cell(r - 1, c - 1));
  }
  return cells;
}

bool TextConsole::copy_in(int left, int top, int right, int bottom,
                          const std::vector<pc::Cell>& cells) {
  if (!on_screen(left, top, right, bottom) ||
      cells.size() !=
          static_cast<size_t>(right - left + 1) * (bottom - top + 1)) {
    return false;
  }
  pc::Display& d = screen_.display();
  size_t i = 0;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) d.set_cell(r - 1, c - 1, cells[i++]);
  }
  screen_.drawn();
  return true;
}

int TextConsole::read_key_byte() {
  if (pending_scan_ >= 0) {
    int scan = pending_scan_;
    pending_scan_ = -1;
    return scan;
  }
  int code = key_code(screen_.read_key());
  if (code < kExtendedKey) return code;
  pending_scan_ = code - kExtendedKey;
  return 0;
}

void TextConsole::set_cursor_type(uint8_t start, uint8_t end) {
  screen_.display().set_cursor_shape(pc::CursorShape{start, end});
}

}  // namespace merger
