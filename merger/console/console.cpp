#include "merger/console/console.h"

#include <algorithm>
#include <new>

#include "merger/console/fatal_error.h"
#include "merger/console/key_codes.h"

namespace merger {

namespace {

constexpr int kPanelColumn = 3;
constexpr int kRtfmColumn = 39, kRtfmRow = 10;

// The cursor's start scan line in monochrome for shapes 1 to 6; it ends at
// line 12 there and at line 7 in colour.
constexpr uint8_t kMonoStartLine[] = {11, 10, 8, 6, 4, 2};
constexpr uint8_t kMonoEndLine = 12, kColourEndLine = 7;
constexpr uint8_t kHiddenStartLine = 0x20;

}  // namespace

Console::Console(pc::Screen& screen, const Colours& colours, bool mono)
    : TextConsole(screen),
      colours_(colours),
      mono_(mono),
      editor_(*this, [this](int shape) { return get_key(shape); }) {}

bool Console::screen_save() {
  if (saved_.size() >= kSavedScreens) {
    throw FatalError("screen save overflow");
  }
  std::unique_ptr<std::vector<pc::Cell>> copy(new (std::nothrow)
                                                  std::vector<pc::Cell>);
  if (!copy) return false;
  try {
    *copy = copy_out(1, rows::kWorkTop, pc::kCols, rows::kWorkBottom);
    saved_.push_back(std::move(copy));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void Console::screen_restore() {
  if (saved_.empty()) throw FatalError("screen restore underflow");
  std::unique_ptr<std::vector<pc::Cell>> copy = std::move(saved_.back());
  saved_.pop_back();
  copy_in(1, rows::kWorkTop, pc::kCols, rows::kWorkBottom, *copy);
}

bool Console::message_show(std::string_view text) {
  if (message_up_) return false;
  screen_save();  // the panel is drawn even when no copy could be kept
  select(Region::kWork);
  set_attr(colour(Role::kMsgs));
  clear();
  for (size_t line = 1; line <= kPanelLines && !text.empty(); ++line) {
    move_to(kPanelColumn, static_cast<int>(line));
    size_t cr = text.find('\r');
    // A long line runs on into the rows below, but stops short of the work
    // area's last cell, where it would scroll the panel: however long the
    // line, the panel shows what fits and no more is drawn.
    size_t cells_left = static_cast<size_t>(
        window_width() - col() + window_width() * (window_height() - row()));
    write(text.substr(0, std::min(cr, cells_left)));
    if (cr == std::string_view::npos) break;
    text.remove_prefix(std::min(cr + 2, text.size()));
  }
  message_up_ = true;
  return true;
}

void Console::message_hide() {
  if (message_up_) screen_restore();
  message_up_ = false;
}

void Console::rtfm_show() {
  if (!screen_save()) return;
  select(Region::kWork);
  set_attr(kRtfmAttr);
  clear();
  move_to(kRtfmColumn, kRtfmRow);
  write("RTFM");
}

int Console::edit_field(int width, std::string_view initial,
                        bool keep_on_other_keys, bool file_name_mode,
                        bool allow_dot) {
  return editor_.edit(width, initial, keep_on_other_keys, file_name_mode,
                      allow_dot);
}

int Console::get_key(int shape) {
  set_cursor(shape);
  int code = read_key_byte();
  if (code == 0) code = kExtendedKey + read_key_byte();
  set_cursor(0);
  return code;
}

void Console::set_cursor(int shape) {
  if (shape == 0) {
    set_cursor_type(kHiddenStartLine, 0);
  } else if (shape >= 1 && shape <= 6) {
    if (mono_) {
      set_cursor_type(kMonoStartLine[shape - 1], kMonoEndLine);
    } else {
      set_cursor_type(static_cast<uint8_t>(kColourEndLine - shape),
                      kColourEndLine);
    }
  }
}

void Console::print_lines(const std::vector<std::string>& texts, size_t n) {
  n = std::min(n, texts.size());
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) write("\r\n");
    write(texts[i]);
  }
}

void Console::repeat_char(uint8_t ch, int n) {
  for (int i = 0; i < n; ++i) put_char(ch);
}

}  // namespace merger
