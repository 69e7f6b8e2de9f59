// gleaner's options: the option text from the environment and the command
// line, the colour option and the option letters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "marker/gleaner_state.h"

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
// 1st NORMALCOLOR, 2nd REVERSECOLOR, 3rd STATUSCOLOR and HELPCOLOR, 4th
// GREVERSECOLOR and GHELPCOLOR. Numbers are taken modulo 65536, without a
// range test. Returns false, changing nothing, when there is none.
bool take_colour_option(std::string& text, Settings& settings);

// COLORFLAG: a colour adapter ("C") and no letter C left in the option
// text, so a lone C forces monochrome.
bool colour_wanted(const std::string& display_type, const std::string& text);

// Sets the flag of every option letter N, M, S, T, K, D (either case) that
// occurs anywhere in text, FREEZEROW -1 with T, and MSGLEADER.
void set_option_flags(const std::string& text, Settings& settings);

}  // namespace marker
