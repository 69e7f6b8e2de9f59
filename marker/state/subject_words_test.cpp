/*
 * Checks split_words against a table of texts, writing each word list as one string so that a case
 * is a single comparison.
 */
#include "marker/state/subject_words.h"

#include <gtest/gtest.h>

namespace marker {
namespace {

std::string shown(const std::optional<WordList>& words) {
  // An absent list shows as none, which keeps it apart from an empty list, shown as an empty
  // string.
  if (!words) return "none";
  std::string out;
  for (const Word& w : *words)
    out += "(" + std::to_string(w.column) + "," + w.word + ")";
  return out;
}

TEST(SplitWordsTest, WordsAreRunsOfTwoOrMoreLettersOrDigits) {
  const struct {
    const char* text;
    const char* words;
  } cases[] = {
      {"Re: A+ tips for 2 users", "(1,re)(8,tips)(13,for)(19,users)"},
      {"x y z", "none"},
      {"", "none"},
      {"MODEM Help", "(1,modem)(7,help)"},
      {"  386/486 vs. Z80-CPU", "(3,386)(7,486)(11,vs)(15,z80)(19,cpu)"},
      {"a1b2_c", "(1,a1b2)"},
      {"\xe9t\xe9 ok", "(5,ok)"},  // letters above 127 separate words
      {"I/O", "none"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shown(split_words(c.text)), c.words) << '"' << c.text << '"';
}

}  // namespace
}  // namespace marker
