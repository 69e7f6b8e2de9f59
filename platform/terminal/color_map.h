// How a PC attribute byte is drawn on a curses terminal: colour pair and
// video attributes, for terminals of 16 colours, 8 colours or none.
#pragma once

#include <cstdint>

namespace term {

enum class ColourDepth { kSixteen, kEight, kMono };

// kMono when no_color (NO_COLOR set and not empty) or the terminal has
// fewer than 8 colours; kSixteen from 16 colours on.
ColourDepth depth_for(int colours, bool no_color);

// The curses colour for PC colour c (0-15): bits 0 and 2 swap (the PC
// counts blue, green, red; curses red, green, blue), bright adds 8.
int curses_colour(int pc_colour);

// The colour pairs the depth uses, numbered from 1 (never pair 0, so light
// grey on black is drawn as such and not in the terminal's own colours).
int pair_count(ColourDepth depth);
struct PairColours {
  int fg;
  int bg;
};
// The curses colours of a pair, 1 <= pair <= pair_count(depth).
PairColours pair_colours(int pair, ColourDepth depth);

struct Look {
  int pair = 0;  // 0 in monochrome
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool blank = false;  // draw blanks, whatever the characters are
};

// The look of an attribute. Colour: the pair of its foreground and
// background (with 8 colours a bright foreground is bold); blink is blink.
// When the pair would not fit under max_pairs, the cell is drawn blank in
// the pair of its background. Monochrome: blank when the foreground equals
// the background (reverse on light grey), else reverse for the light grey
// background, underline for foreground 1 (blue) on black, bold for a bright
// foreground. The darker backgrounds show as black.
Look look_of(uint8_t attr, ColourDepth depth, int max_pairs);

}  // namespace term
