// Splitting a subject into words.
#pragma once

#include <optional>
#include <string>

#include "marker/state/gleaner_state.h"

namespace marker {

// The word list of text: every run of two or more characters of kWordChars
// (a-z, 0-9) in the text lower-cased (A-Z only), as (1-based column of its
// first character, the run) in column order. Every other character, and a
// word character standing alone, separates words. nullopt when the text
// holds no word.
std::optional<WordList> split_words(const std::string& text);

}  // namespace marker
