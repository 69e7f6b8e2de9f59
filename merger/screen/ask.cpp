/*
 * Asks in the prompt window and leaves it empty again, whatever key answers.
 */
#include "merger/screen/ask.h"

#include "merger/console/console.h"
#include "merger/screen/fatal_error.h"

namespace merger {

constexpr size_t kMaxQuestion = 199;
constexpr int kThinCursor = 1;
constexpr char kBell = 7;

int ask(Run& run, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = vformat_cut(kMaxQuestion, format, args);
  va_end(args);

  Console& console = *run.screen.console;
  console.select(Region::kPrompt);
  console.set_attr(console.colour(Role::kPrompt));
  console.clear();
  if (run.settings.beep) console.put_char(kBell);
  console.write(text);
  int key = console.get_key(kThinCursor);
  console.clear();
  // Only a to z is folded: 'y' (121) becomes 'Y' (89), while extended keys, from 0x100 up, lie
  // outside the range and pass unchanged.
  if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
  return key;
}

}  // namespace merger
