/*
 * Shows an error message in the form that suits how far the screen has got, then unwinds with
 * status 1.
 */
#include "merger/screen/fatal_error.h"

#include <algorithm>
#include <cstdio>

#include "merger/console/console.h"
#include "merger/screen/banner.h"
#include "merger/screen/main_screen.h"

namespace merger {

constexpr size_t kMaxMessage = 99;

void report_fatal(Run& run, const std::string& message) {
  Console& console = run.ensure_console();
  std::string text = message.substr(0, kMaxMessage);
  if (run.screen.main_screen_drawn) {
    console.select(Region::kPrompt);
    console.set_attr(console.colour(Role::kPrompt));
    console.write(text);
    console.clear_to_eol();
    restore_bottom_line(run);
  } else {
    console.write("\r\n" + banner_text() + text + "\r\n");
  }
  throw platform::ProgramExit(1);
}

// vsnprintf needs the extra byte for its NUL and returns the uncut length: 150 with max_chars 99
// is resized to 99, and a negative result gives an empty text.
std::string vformat_cut(size_t max_chars, const char* format, va_list args) {
  std::string text(max_chars + 1, '\0');
  int length = std::vsnprintf(&text[0], text.size(), format, args);
  text.resize(length < 0 ? 0 : std::min<size_t>(length, max_chars));
  return text;
}

void fatal_error(Run& run, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = vformat_cut(kMaxMessage, format, args);
  va_end(args);
  report_fatal(run, text);
}

}  // namespace merger
