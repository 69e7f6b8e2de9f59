// pigeon's option words and the three places they come from: the TAPPATH
// variable, the PIGEON variable and the command line, read in that order so
// that a later source overrides an earlier one.
#pragma once

#include <string>
#include <vector>

#include "merger/run/run_state.h"

namespace merger {

// Applies one option word ("/MPATH=C:\MAIL", "-abx", "NFLI", "#12" ...) to
// the settings. A leading "-" or "/" is skipped; the letters after it are
// options one after another. Throws FatalError with the user's message on a
// bad word ("error in option A", "unrecognized option Q").
void parse_option(Settings& settings, const std::string& word);

enum class OptionsOutcome { kRun, kUsage };

// Reads every option source in order. An argument that begins with "?"
// stops the reading and asks for the usage screen (the arguments after it
// are not looked at). After all sources, a use of the F or L flag throws
// FatalError ("Please use NF to specify first name.").
OptionsOutcome apply_option_sources(Settings& settings,
                                    const platform::Environment& env,
                                    const std::vector<std::string>& args);

}  // namespace merger
