#include "platform/dos/ascii.h"

#include <gtest/gtest.h>

#include <clocale>

namespace dos {
namespace {

// The classes must not follow the locale: a Latin-1 letter is no letter to
// a DOS name or an EasyPlex header, and keeps its case.
TEST(Ascii, BytesAbove127AreInNoClassAndKeepTheirCase) {
  std::setlocale(LC_ALL, "C.UTF-8");
  for (int b = 128; b < 256; ++b) {
    char c = static_cast<char>(b);
    SCOPED_TRACE(b);
    EXPECT_FALSE(is_alnum(c) || is_space(c) || is_blank(c));
    EXPECT_EQ(ascii_upper(c), c);
    EXPECT_EQ(ascii_lower(c), c);
  }
  std::setlocale(LC_ALL, "C");
}

TEST(Ascii, ClassesAndCaseOfPlainAscii) {
  struct Case {
    char c;
    bool digit, letter, blank, space;
    char upper, lower;
  } cases[] = {
      {'7', true, false, false, false, '7', '7'},
      {'q', false, true, false, false, 'Q', 'q'},
      {'Q', false, true, false, false, 'Q', 'q'},
      {' ', false, false, true, true, ' ', ' '},
      {'\t', false, false, false, true, '\t', '\t'},
      {'\r', false, false, false, true, '\r', '\r'},
      {'@', false, false, false, false, '@', '@'},
      {'[', false, false, false, false, '[', '['},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(is_digit(c.c), c.digit);
    EXPECT_EQ(is_letter(c.c), c.letter);
    EXPECT_EQ(is_alnum(c.c), c.digit || c.letter);
    EXPECT_EQ(is_blank(c.c), c.blank);
    EXPECT_EQ(is_space(c.c), c.space);
    EXPECT_EQ(ascii_upper(c.c), c.upper);
    EXPECT_EQ(ascii_lower(c.c), c.lower);
  }
}

// Both halves of the mask, their edges, and bytes that fall outside it.
TEST(AsciiSet, HoldsExactlyItsCharacters) {
  constexpr AsciiSet set("\x01 ?@\x7F");
  for (int b = 0; b < 256; ++b) {
    char c = static_cast<char>(b);
    bool member = b == 0x01 || b == ' ' || b == '?' || b == '@' || b == 0x7F;
    EXPECT_EQ(set.contains(c), member) << b;
  }
  EXPECT_FALSE(AsciiSet("\xC1").contains('\xC1'));
  EXPECT_FALSE(AsciiSet("\xC1").contains('A'));
}

}  // namespace
}  // namespace dos
