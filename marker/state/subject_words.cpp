/*
 * Splits a text into its words by scanning the lower-cased copy once, run by run, and noting where
 * each run starts.
 */
#include "marker/state/subject_words.h"

#include <string_view>

#include "marker/terminal/text_case.h"

namespace marker {

namespace {

bool is_word_char(char c) {
  return std::string_view(kWordChars).find(c) != std::string_view::npos;
}

}  // namespace

std::optional<WordList> split_words(const std::string& text) {
  const std::string lower = to_lower(text);
  WordList words;
  size_t i = 0;
  while (i < lower.size()) {
    if (!is_word_char(lower[i])) {
      ++i;
      continue;
    }
    size_t run_end = i;
    while (run_end < lower.size() && is_word_char(lower[run_end])) ++run_end;
    // In "A+ tips" the lone a is passed over, and tips at index 3 gets column 4.
    if (run_end - i >= 2)
      words.push_back(
          Word{static_cast<int>(i) + 1, lower.substr(i, run_end - i)});
    i = run_end;
  }
  if (words.empty()) return std::nullopt;
  return words;
}

}  // namespace marker
