/*
 * Checks the code page table in both directions, the UTF-8 text form, and the ASCII and
 * line-drawing fallbacks. Chosen bytes are compared with expected values, and a last sweep over
 * the whole byte range checks that fallbacks stay printable.
 */
#include "platform/pc/cp437.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(Cp437, PcGlyphsAndLinesInUnicode) {
  struct Case {
    uint8_t ch;
    char32_t u;
  } cases[] = {
      {0x01, 0x263A}, {0x03, 0x2665}, {0x1F, 0x25BC}, {'A', 'A'},
      {0x7F, 0x2302}, {0x82, 0x00E9}, {0xB3, 0x2502}, {0xC4, 0x2500},
      {0xC9, 0x2554}, {0xDC, 0x2584}, {0xDF, 0x2580}, {0xE1, 0x00DF},
      {0xFE, 0x25A0}, {0xFF, 0x00A0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.ch));
    EXPECT_EQ(cp437_to_unicode(c.ch), c.u);
    // Asserted before the dereference below, since reading an empty optional is undefined.
    ASSERT_TRUE(cp437_from_unicode(c.u).has_value());
    EXPECT_EQ(*cp437_from_unicode(c.u), c.ch);
  }
  EXPECT_FALSE(cp437_from_unicode(0x20AC).has_value());  // no euro sign
  // The ASCII byte stays one byte while each line glyph becomes three: 0xC4 is U+2500, which is E2
  // 94 80.
  EXPECT_EQ(cp437_text_to_utf8("a\xC4\xB3"), "a\xE2\x94\x80\xE2\x94\x82");
}

TEST(Cp437, FallbacksKeepLinesAndDropAccents) {
  struct Case {
    uint8_t ch;
    char ascii;
    LineDrawing line;
  } cases[] = {
      {'x', 'x', LineDrawing::kNone},
      {0x82, 'e', LineDrawing::kNone},
      {0xC4, '-', LineDrawing::kHorizontal},
      {0xBA, '|', LineDrawing::kVertical},
      {0xC9, '+', LineDrawing::kTopLeft},
      {0xD9, '+', LineDrawing::kBottomRight},
      {0xC5, '+', LineDrawing::kCross},
      {0xDB, '#', LineDrawing::kBlock},
      {0xB1, '#', LineDrawing::kShade},
      {0xF8, 'o', LineDrawing::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.ch));
    Fallback f = cp437_fallback(c.ch);
    EXPECT_EQ(f.ascii, c.ascii);
    EXPECT_EQ(f.line, c.line);
  }
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int b = 0; b < 256; ++b) {
    char a = cp437_fallback(uint8_t(b)).ascii;
    EXPECT_TRUE(a >= 0x20 && a < 0x7F) << "byte " << b;
  }
}

}  // namespace
}  // namespace pc
