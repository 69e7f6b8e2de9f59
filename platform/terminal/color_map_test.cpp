/*
 * Checks the attribute translation from both ends: an attribute is turned into a look, and the
 * look's pair is turned back into curses colours. This catches a numbering whose two directions
 * disagree. Other cases cover the depth limits, a terminal short of pairs and the looks used
 * without colour.
 */
#include "platform/terminal/color_map.h"

#include <gtest/gtest.h>

namespace term {
namespace {

// 8 and 16 are the lowest counts of their depths, and no_color wins even over 256 colours.
TEST(ColorMap, DepthFollowsColoursAndNoColor) {
  EXPECT_EQ(depth_for(256, false), ColourDepth::kSixteen);
  EXPECT_EQ(depth_for(16, false), ColourDepth::kSixteen);
  EXPECT_EQ(depth_for(8, false), ColourDepth::kEight);
  EXPECT_EQ(depth_for(0, false), ColourDepth::kMono);
  EXPECT_EQ(depth_for(256, true), ColourDepth::kMono);
}

TEST(ColorMap, PcColoursSwapRedAndBlue) {
  // PC: 1 blue, 2 green, 3 cyan, 4 red, 6 brown, 9 light blue, 14 yellow.
  // curses: 1 red, 2 green, 3 yellow, 4 blue, 6 cyan.
  const int expected[16] = {0, 4,  2,  6,  1, 5,  3,  7,
                            8, 12, 10, 14, 9, 13, 11, 15};
  for (int c = 0; c < 16; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(curses_colour(c), expected[c]);
  }
}

TEST(ColorMap, ColourAttributesUseTheirOwnPair) {
  struct Case {
    uint8_t attr;
    ColourDepth depth;
    int fg, bg;  // curses colours of the pair
    bool bold, blink;
  } cases[] = {
      {0x07, ColourDepth::kSixteen, 7, 0, false, false},
      {0x1E, ColourDepth::kSixteen, 11, 4, false, false},
      {0x9F, ColourDepth::kSixteen, 15, 4, false, true},
      {0x1E, ColourDepth::kEight, 3, 4, true, false},
      {0x4F, ColourDepth::kEight, 7, 1, true, false},
      {0x70, ColourDepth::kEight, 0, 7, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.attr));
    // 1 << 15 is far above the 128 pairs of the largest depth, so no cell falls back to blank
    // here.
    Look look = look_of(c.attr, c.depth, 1 << 15);
    ASSERT_GE(look.pair, 1);
    ASSERT_LE(look.pair, pair_count(c.depth));
    // For 0x1E with 8 colours, foreground 14 turns into bold 6 and the pair is 1 + 8 + 6 = 15;
    // taken back, that is 6 on 1, or 3 on 4 in curses colours.
    PairColours pc = pair_colours(look.pair, c.depth);
    EXPECT_EQ(pc.fg, c.fg);
    EXPECT_EQ(pc.bg, c.bg);
    EXPECT_EQ(look.bold, c.bold);
    EXPECT_EQ(look.blink, c.blink);
    EXPECT_FALSE(look.blank);
  }
}

TEST(ColorMap, EveryCombinationHasADistinctPair) {
  for (ColourDepth depth : {ColourDepth::kSixteen, ColourDepth::kEight}) {
    // One slot more than there are pairs, since numbering starts at 1 and the pair is the index.
    std::vector<bool> used(pair_count(depth) + 1, false);
    int foregrounds = depth == ColourDepth::kSixteen ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < foregrounds; ++fg) {
        int pair = look_of(uint8_t(bg << 4 | fg), depth, 1 << 15).pair;
        SCOPED_TRACE(std::to_string(fg) + " on " + std::to_string(bg));
        ASSERT_GE(pair, 1);
        EXPECT_FALSE(used[pair]);
        used[pair] = true;
      }
    }
  }
}

TEST(ColorMap, TooFewPairsDrawsTheCellBlank) {
  // An 8-colour terminal with 64 pairs (0-63) has no room for pair 64,
  // light grey on light grey, which shows nothing anyway.
  Look look = look_of(0x77, ColourDepth::kEight, 64);
  EXPECT_TRUE(look.blank);
  EXPECT_LT(look.pair, 64);
  EXPECT_EQ(pair_colours(look.pair, ColourDepth::kEight).bg, 7);
}

// Underline needs a black background, so 0x71 is reversed only. 0x17 looks like plain 0x07, as a
// blue background shows as black. 0x77 is both blank and reversed, because reverse is set before
// equal colours end the work.
TEST(ColorMap, MonochromeLooks) {
  struct Case {
    uint8_t attr;
    bool bold, reverse, underline, blank, blink;
  } cases[] = {
      {0x07, false, false, false, false, false},
      {0x0F, true, false, false, false, false},
      {0x70, false, true, false, false, false},
      {0x01, false, false, true, false, false},
      {0x09, true, false, true, false, false},
      {0x00, false, false, false, true, false},
      {0x87, false, false, false, false, true},
      {0x17, false, false, false, false, false},
      {0x1F, true, false, false, false, false},
      {0x71, false, true, false, false, false},
      {0x11, false, false, false, true, false},
      {0x77, false, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.attr));
    // A limit of 0 pairs does no harm, as monochrome returns before the limit is compared.
    Look look = look_of(c.attr, ColourDepth::kMono, 0);
    EXPECT_EQ(look.pair, 0);
    EXPECT_EQ(look.bold, c.bold);
    EXPECT_EQ(look.reverse, c.reverse);
    EXPECT_EQ(look.underline, c.underline);
    EXPECT_EQ(look.blank, c.blank);
    EXPECT_EQ(look.blink, c.blink);
  }
}

}  // namespace
}  // namespace term
