/*
 * Checks the tokenizer alone first, then split_name on top of it, with tables of names and
 * expected parts. A wrong split can thus be told apart from a wrong cut.
 */
#include "merger/naming/name_split.h"

#include <gtest/gtest.h>

#include <string>

namespace merger {
namespace {

// Covers a bracket with and without its partner, "/" taking the rest of the name, and a "." that
// ends a word without a blank, as in "Jr.Smith". The byte \xFC must stay inside its word.
TEST(NameTokenizerTest, CutsNamesIntoTokens) {
  struct Case {
    const char* name;
    const char* tokens;  // joined by "|"
  } cases[] = {
      {"  John   Q. Public ", "John|Q.|Public"},
      {"Bob (CIS staff) Jones", "Bob|(CIS staff)|Jones"},
      {"A [b] <c> {d}", "A|[b]|<c>|{d}"},
      {"Ann (no close", "Ann|(|no|close"},
      {"Jones, Bob", "Jones|,|Bob"},
      {"Al / Sysop of X", "Al|/ Sysop of X"},
      {"Jr.Smith O'Neil", "Jr.|Smith|O|'|Neil"},
      {"J.R. Ewing", "J.|R.|Ewing"},
      {"M\xFCller-Lee", "M\xFCller|-|Lee"},
      {". .x", ".|.|x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NameTokenizer tokens(c.name);
    std::string joined;
    for (std::string_view t = tokens.next_name_token(); !t.empty();
         t = tokens.next_name_token()) {
      if (!joined.empty()) joined += '|';
      joined += t;
    }
    EXPECT_EQ(joined, c.tokens);
  }
}

// Cases with trailing initials, a lone word or no name word at all show when first, last or both
// come back empty.
TEST(SplitNameTest, FindsFirstLastAndInitials) {
  struct Case {
    const char* name;
    const char* first;
    const char* last;
    const char* initials;
  } cases[] = {
      {"John Paul Smith", "John", "Smith", "JP"},
      {"John Paul Smith MD", "John", "Smith", "JP"},  // MD is no name word
      {"JOHN SMITH", "JOHN", "SMITH", "J"},  // all capitals: name words
      {"Smith", "", "Smith", ""},
      {"Bob (CIS staff) Jones", "Bob", "Jones", "B"},
      {"Jones, Bob", "", "Jones", ""},
      {"Al Jones / Sysop", "Al", "Jones", "A"},
      {"John Smith J. R.", "John", "Smith",
       "J"},  // trailing initials do not count
      {"John R.", "John", "R.", "J"},
      {"J. R. R. Tolliver", "", "Tolliver", "JRR"},
      {"A B C D E Fgh", "A", "Fgh", "ABC"},
      {"Sysop Fred", "", "Fred", ""},
      {"Dr. Jane Q. Public Jr.", "Jane", "Public", "JQ"},
      {"(CIS)", "", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string_view first, last;
    // Old contents must be cleared even when the name gives no initials, as for "(CIS)".
    std::string initials = "old";
    split_name(c.name, &first, &last, &initials);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(initials, c.initials);
    // Passing no initials string must not change how the first and last names are found.
    split_name(c.name, &first, &last, nullptr);
    EXPECT_EQ(first, c.first) << "without an initials buffer";
  }
}

}  // namespace
}  // namespace merger
