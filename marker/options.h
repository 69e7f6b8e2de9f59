// gleaner's options: the option text from the environment and the command
// line, the colour option and the option letters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "marker/state/gleaner_state.h"

namespace marker {

// The value of GLEANER (or, when that does not exist, of "GLEANER " with
// its trailing blank, else the empty text), one blank, and the command-line
// tail: the arguments joined by blanks.
std::string option_text(const std::optional<std::string>& gleaner,
                        const std::optional<std::string>& gleaner_blank,
                        const std::vector<std::string>& args);

// Finds the first colour option "C=n,n,n,n" (either case; blanks allowed
// around "=" and the commas; every part after "=" optional), replaces it in
// text by one blank and puts each number given into its colour settings:
// 1st normal_colour, 2nd highlight_colour, 3rd status_colour and help_colour,
// 4th word_highlight_colour and dialog_help_colour. Numbers are taken modulo
// 65536, without a range test. Returns false, changing nothing, when there is
// none.
bool take_colour_option(std::string& text, Settings& settings);

// use_colour: a colour adapter ("C") and no letter C left in the option
// text, so a lone C forces monochrome.
bool colour_wanted(const std::string& display_type, const std::string& text);

// Sets the flag of every option letter N, M, S, T, K, D (either case) that
// occurs anywhere in text, freeze_row -1 with T, and msg_leader.
void set_option_flags(const std::string& text, Settings& settings);

}  // namespace marker
