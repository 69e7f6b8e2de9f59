/*
 * Runs each option function on tables of texts and compares the settings or text that come out.
 * The cases are independent: where settings are involved, each starts from a fresh Settings, so a
 * field the text does not name must show its default.
 */
#include "marker/options.h"

#include <gtest/gtest.h>

namespace marker {
namespace {

// In the first case GLEANER exists, so "ignored" is not used: "n t", a blank, and "d /c=1". The
// blank is added even when one side is empty, which gives "m " and " Demo". An empty GLEANER gives
// " " and not "m ".
TEST(OptionText, EnvironmentValueThenOneBlankThenTheArgumentsJoined) {
  const struct {
    const char* name;
    std::optional<std::string> gleaner, gleaner_blank;
    std::vector<std::string> args;
    std::string text;
  } cases[] = {
      {"GLEANER and arguments", "n t", "ignored", {"d", "/c=1"}, "n t d /c=1"},
      {"only GLEANER with a blank", std::nullopt, "m", {}, "m "},
      {"neither variable", std::nullopt, std::nullopt, {"Demo"}, " Demo"},
      {"GLEANER set but empty", "", "m", {}, " "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(option_text(c.gleaner, c.gleaner_blank, c.args), c.text)
        << c.name;
}

// The expected values 27, 31, 111 and 47 are the defaults of fields that got no number. In
// "/c=,,112" two commas skip two fields, and 112 goes to the status and help colours. A fifth
// number is not consumed, so "c=1,2,3,4,5" leaves the blank and ",5".
TEST(ColourOption, EachNumberGivenReplacesItsFields) {
  const struct {
    std::string text, left;
    int normal, reverse, status_help, dialogue;
  } cases[] = {
      {"/c=,,112", "/ ", 27, 31, 112, 47},
      {"C = 1 , 2 ,3, 4 n", "  n", 1, 2, 3, 4},
      {"c=1,2,3,4,5", " ,5", 1, 2, 3, 4},
      {"x c=", "x  ", 27, 31, 111, 47},
      {"c=,,,9", " ", 27, 31, 111, 9},
      {"c 7 C=5", "c 7  ", 5, 31, 111, 47},  // the first "C" with an "="
      {"c=65537", " ", 1, 31, 111, 47},      // no range test: modulo 65536
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Settings settings;
    std::string text = c.text;
    EXPECT_TRUE(take_colour_option(text, settings));
    EXPECT_EQ(text, c.left);
    EXPECT_EQ(settings.normal_colour, c.normal);
    EXPECT_EQ(settings.highlight_colour, c.reverse);
    EXPECT_EQ(settings.status_colour, c.status_help);
    EXPECT_EQ(settings.help_colour, c.status_help);
    EXPECT_EQ(settings.word_highlight_colour, c.dialogue);
    EXPECT_EQ(settings.dialog_help_colour, c.dialogue);
  }
}

TEST(ColourOption, TextWithoutOneStaysAsItIs) {
  // In "c,=1" a comma stands between the C and the "=", where only blanks may, so it is no colour
  // option.
  for (std::string text : {"c", "n t d", "c,=1", ""}) {
    Settings settings;
    std::string left = text;
    EXPECT_FALSE(take_colour_option(left, settings)) << text;
    EXPECT_EQ(left, text);
    EXPECT_EQ(settings.normal_colour, 27) << text;
  }
}

// The texts stand for what is left once a colour option has been taken out. "Cat" counts as a C
// because the letter is found inside words, "/ " is what remains of "/c=,,112", and adapter "M"
// gives no colour whatever the text says.
TEST(ColourFlag, ALoneCForcesMonochromeOnAColourAdapter) {
  const struct {
    const char* adapter;
    std::string text;
    bool colour;
  } cases[] = {
      {"C", " n", true},  {"C", " c", false}, {"C", "Cat", false},
      {"M", " n", false}, {"C", "/ ", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(colour_wanted(c.adapter, c.text), c.colour)
        << c.adapter << " '" << c.text << "'";
}

// " Demo" switches on D and M, though it is one word, and "/x?" switches on nothing. Without T,
// freeze_row keeps its default of 12.
TEST(OptionFlags, EveryLetterCountsAnywhereInEitherCase) {
  const struct {
    std::string text;
    bool n, m, s, t, k, d;
  } cases[] = {
      {"n t d", true, false, false, true, false, true},
      {" Demo", false, true, false, false, false, true},
      {"SK", false, false, true, false, true, false},
      {"/x?", false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Settings settings;
    set_option_flags(c.text, settings);
    EXPECT_EQ(settings.new_format, c.n);
    EXPECT_EQ(settings.skip_msg_file, c.m);
    EXPECT_EQ(settings.suppress_single, c.s);
    EXPECT_EQ(settings.page_scrolling, c.t);
    EXPECT_EQ(settings.keep_typeahead, c.k);
    EXPECT_EQ(settings.show_free_memory, c.d);
    EXPECT_EQ(settings.freeze_row, c.t ? -1 : 12);
    EXPECT_EQ(settings.msg_leader, c.n ? "#: " : "## ");
  }
}

}  // namespace
}  // namespace marker
