/*
 * Builds the message for a terminal too small for the PC screen and recognises the keys that quit
 * from it. Each sentence is wrapped on its own and so starts a new row; the cut to the terminal's
 * height comes last.
 */
#include "platform/terminal/too_small_screen.h"

#include <algorithm>
#include <sstream>

#include "platform/pc/display.h"

namespace term {
namespace {

constexpr uint8_t kCtrlC = 3;
// Joins the parts of a size, so that "80 x 25" is never split between rows.
constexpr char kKeptBlank = '\x01';

std::string size_text(int cols, int lines) {
  return std::to_string(cols) + kKeptBlank + "x" + kKeptBlank +
         std::to_string(lines);
}

// Greedy word wrap into rows of at most width characters.
void wrap_into(const std::string& text, size_t width,
               std::vector<std::string>* rows) {
  std::istringstream words(text);
  std::string word, row;
  while (words >> word) {
    std::replace(word.begin(), word.end(), kKeptBlank, ' ');
    if (!row.empty() && row.size() + 1 + word.size() <= width) {
      row += " " + word;
      continue;
    }
    if (!row.empty()) rows->push_back(row);
    // At width 5, "Please" gives the row "Pleas" and leaves "e" to start the next.
    while (word.size() > width) {
      rows->push_back(word.substr(0, width));
      word.erase(0, width);
    }
    row = word;
  }
  if (!row.empty()) rows->push_back(row);
}

}  // namespace

std::vector<std::string> too_small_rows(int cols, int lines) {
  const std::string texts[] = {
      "Please make the terminal at least " + size_text(pc::kCols, pc::kRows) +
          ".",
      "It is " + size_text(cols, lines) + ".",
      "Press q or Ctrl-C to quit.",
  };
  std::vector<std::string> rows;
  // A width of 0 would keep the cutting loop in wrap_into running forever.
  if (cols <= 0 || lines <= 0) return rows;
  for (const std::string& text : texts) wrap_into(text, size_t(cols), &rows);
  if (rows.size() > size_t(lines)) rows.resize(size_t(lines));
  return rows;
}

bool quits_too_small_screen(const pc::KeyEvent& key) {
  return key.ascii == 'q' || key.ascii == 'Q' || key.ascii == kCtrlC;
}

}  // namespace term
