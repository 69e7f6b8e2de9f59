// The PC character set (code page 437): its characters in Unicode, and what
// to draw for them on a terminal that cannot show Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pc {

// The character the PC shows for the byte: 0x01-0x1F are the PC's glyphs
// (smileys, card suits, arrows), 0x7F is the house, 0x00 and 0xFF blanks.
char32_t cp437_to_unicode(uint8_t ch);
std::string cp437_to_utf8(uint8_t ch);
std::string cp437_text_to_utf8(const std::string& text);

// The byte whose glyph is the Unicode character; nothing when the PC
// character set has none. Printable ASCII maps to itself.
std::optional<uint8_t> cp437_from_unicode(char32_t u);

// Line-drawing forms a terminal without Unicode still offers.
enum class LineDrawing {
  kNone,
  kHorizontal,
  kVertical,
  kTopLeft,
  kTopRight,
  kBottomLeft,
  kBottomRight,
  kTeeRight,  // ├: a vertical line with a branch to the right
  kTeeLeft,   // ┤
  kTeeUp,     // ┴
  kTeeDown,   // ┬
  kCross,
  kBlock,  // a solid block
  kShade,  // a checker board
};

struct Fallback {
  char ascii;        // a plain ASCII stand-in
  LineDrawing line;  // the line-drawing form, when there is one
};

// What to draw for the byte where Unicode is not available.
Fallback cp437_fallback(uint8_t ch);

}  // namespace pc
