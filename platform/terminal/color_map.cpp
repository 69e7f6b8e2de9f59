/*
 * Translates PC attribute bytes into curses pairs and video attributes. The depth picked from the
 * terminal's colour count sets how many foregrounds each background has, and pair numbering and
 * its inverse both rest on that count, so they must change together.
 */
#include "platform/terminal/color_map.h"

namespace term {
namespace {

// Foreground colours per background in the pair numbering.
int foregrounds(ColourDepth depth) {
  return depth == ColourDepth::kSixteen ? 16 : 8;
}

int pair_of(int fg, int bg, ColourDepth depth) {
  // With 16 foregrounds, 14 on 1 is 1 + 16 + 14 = 31.
  return 1 + bg * foregrounds(depth) + fg;
}

}  // namespace

ColourDepth depth_for(int colours, bool no_color) {
  if (no_color || colours < 8) return ColourDepth::kMono;
  return colours >= 16 ? ColourDepth::kSixteen : ColourDepth::kEight;
}

int curses_colour(int pc_colour) {
  int low = pc_colour & 7;
  // Bit 1 stays put: 6 (110) becomes 3 (011).
  int swapped = (low & 2) | ((low & 1) << 2) | ((low & 4) >> 2);
  return swapped + 8 * ((pc_colour >> 3) & 1);
}

int pair_count(ColourDepth depth) {
  return depth == ColourDepth::kMono ? 0 : 8 * foregrounds(depth);
}

PairColours pair_colours(int pair, ColourDepth depth) {
  int n = foregrounds(depth);
  int fg = (pair - 1) % n;
  int bg = (pair - 1) / n;
  return PairColours{curses_colour(fg), curses_colour(bg)};
}

Look look_of(uint8_t attr, ColourDepth depth, int max_pairs) {
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;
  Look look;
  look.blink = attr & 0x80;
  if (depth == ColourDepth::kMono) {
    // Only the light grey background is reversed, as on the monochrome
    // adapter; the darker ones show as black.
    look.reverse = bg == 7;
    if (fg == bg) {
      look.blank = true;
      return look;
    }
    // The mask lets bright blue, 9, be underlined too.
    look.underline = bg == 0 && (fg & 7) == 1;
    look.bold = fg & 8;
    return look;
  }
  if (depth == ColourDepth::kEight) {
    look.bold = fg & 8;
    // Folded to 0-7 after bold is taken; 8 or more would run into the next background's pairs.
    fg &= 7;
  }
  look.pair = pair_of(fg, bg, depth);
  if (look.pair >= max_pairs) {
    look.pair = pair_of(0, bg, depth);
    look.blank = true;
    look.bold = false;
  }
  return look;
}

}  // namespace term
